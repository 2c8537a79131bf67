#pragma once
// The SQLite file behind the preferences store: one table of key -> value rows.
// Every write is one transaction, committed before the call returns. Rollback journal
// with a full sync at each commit: a committed write survives the game being killed and
// the power going, and the file stays a single file. The one exception is a file this
// Open made: until its first synced write it holds only what the game would write again
// at its next start (its table, defaults), so those commits do not wait for the disk; the
// first synced write takes them to the disk with it.
//
// Opening checks the whole file (table and key index). An index that disagrees with its
// table is rebuilt in place. A file that is damaged beyond that gives up every row that
// can still be read to a new file, built beside it first, before it is moved aside.
#include <set>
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
    // SQLite, no preferences table, a value of the wrong type, pages that do not read) is
    // renamed to <path>.damaged-<unix time>, and a new file with whatever rows could be
    // read from it takes its place; exactly one error line says so. False when no file
    // could be opened at all (also one error line).
    bool Open(const std::string& path, PrefMap& values);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Whether a write must be on the disk when it returns (Synced), or is one the game
    // makes again at its next start should it be lost (Restorable): a default written
    // because the key is missing. Restorable writes wait for the disk too, but in a file
    // this Open made and nothing synced has been written to.
    enum class Durability { Synced, Restorable };
    bool Put(const std::string& key, const PrefValue& value, Durability durability = Durability::Synced);
    bool Remove(const std::string& key);
    bool RemoveAll();
    // Writes `keys` as they stand in `values` (a key absent there is removed), all in one
    // transaction.
    bool Write(const PrefMap& values, const std::set<std::string, std::less<>>& keys,
               Durability durability = Durability::Synced);
    // Replaces every row with `values` in one transaction.
    bool Rewrite(const PrefMap& values);

    // Why the last write failed: the first error of that write, never the clean-up after it.
    const std::string& LastError() const { return lastError_; }

    // The file's journal and sync settings, applied to every connection it opens.
    static constexpr const char* kDurability = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL";

private:
    struct OpenResult {
        std::string problem;   // empty when the file opened and loaded
        std::string repaired;  // what was mended in place, if anything
    };
    OpenResult TryOpen(const std::string& path, PrefMap& values);
    std::string Check();
    std::string Load(PrefMap& values);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool Step(sqlite3_stmt* statement);
    bool Bind(sqlite3_stmt* statement, const std::string& key, const PrefValue& value);
    void NoteError(const char* what);
    // Ends a transaction that failed: rolls back only what is still open, and keeps the
    // error that made it fail.
    void Abandon();
    // Before a write: a synced one ends the file's unsynced start for good.
    bool Before(Durability durability);
    // One row, inside or outside a transaction.
    bool PutRow(const std::string& key, const PrefValue& value);
    bool RemoveRow(const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string lastError_;
    // The file was made by this Open and no synced write has reached it yet.
    bool unsynced_ = false;
};

// Every row of a preferences file that can still be read, skipping pages that cannot and
// rows that do not hold a preference. For a file that is known to be damaged.
PrefMap SalvagePrefsFile(const std::string& path);

}  // namespace platform
