#pragma once
// The SQLite file behind the preferences store: one table of key -> value rows.
// Every write is its own transaction, committed before the call returns. Rollback
// journal without fsync: a committed write is in the operating system's hands, so it
// survives the game being killed (not a power cut), and the file stays a single file.
#include <string>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsFile {
public:
    PrefsFile() = default;
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens or creates the file and fills `values` with its rows. A damaged file (not
    // SQLite, no preferences table, a value of the wrong type) is renamed to
    // <path>.damaged-<unix time> and a fresh file takes its place; exactly one error line
    // says so. False when no file could be opened at all (also one error line).
    bool Open(const std::string& path, PrefMap& values);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    bool Put(const std::string& key, const PrefValue& value);
    bool Remove(const std::string& key);
    bool RemoveAll();
    // Replaces every row with `values` in one transaction.
    bool Rewrite(const PrefMap& values);

    const std::string& LastError() const { return lastError_; }

private:
    // Empty when the file opened and loaded; otherwise why it could not be used.
    std::string TryOpen(const std::string& path, PrefMap& values);
    std::string Load(PrefMap& values);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool Step(sqlite3_stmt* statement);
    bool Bind(sqlite3_stmt* statement, const std::string& key, const PrefValue& value);
    void NoteError(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string lastError_;
};

}  // namespace platform
