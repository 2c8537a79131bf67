#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// No declared type on value: SQLite then keeps each value's own kind (integer, real,
// text), which is how the three kinds of preference are told apart.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// Texts may hold NUL bytes, so the length comes from SQLite, not from strlen.
std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// A key read from a damaged file may hold anything; the log line must stay one short line.
std::string ForLog(const std::string& key) {
    std::string out = key.substr(0, 60);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

PrefsFile::~PrefsFile() {
    Close();
}

void PrefsFile::Close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    put_ = nullptr;
    remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefsFile::Open(const std::string& path, PrefMap& values) {
    Close();
    values.clear();
    const bool existed = Exists(path);
    const std::string problem = TryOpen(path, values);
    if (problem.empty()) return true;
    Close();
    values.clear();

    if (!existed || !IsRegularFile(path)) {
        Log::Error("cannot open preferences file " + path + " (" + problem +
                   "); preferences are kept in memory only");
        return false;
    }
    const std::string head = "preferences file " + path + " is damaged (" + problem + ")";
    std::string aside;
    std::string moveError;
    if (!MoveDamagedFileAside(path, aside, moveError)) {
        Log::Error(head + " and cannot be moved aside (" + moveError +
                   "); preferences are kept in memory only");
        return false;
    }
    const std::string second = TryOpen(path, values);
    if (!second.empty()) {
        Close();
        values.clear();
        Log::Error(head + "; moved it to " + aside + " but cannot create a new one (" + second +
                   "); preferences are kept in memory only");
        return false;
    }
    Log::Error(head + "; moved it to " + aside + " and started empty");
    return true;
}

std::string PrefsFile::TryOpen(const std::string& path, PrefMap& values) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_busy_timeout(db_, 1000);
    // The settings already fail on a file that is not SQLite at all.
    if (!Exec("PRAGMA journal_mode=DELETE") || !Exec("PRAGMA synchronous=OFF")) return lastError_;

    // A torn or scribbled-on file can pass the header check and still be broken inside.
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check(1)", &check)) return lastError_;
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        // SQLite's report spans lines; the log line must stay one line.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return "integrity check: " + verdict.substr(0, 200);
    }

    std::string problem = Load(values);
    if (!problem.empty()) return problem;
    if (!Prepare(kPut, &put_) || !Prepare(kRemove, &remove_)) return lastError_;
    return {};
}

std::string PrefsFile::Load(PrefMap& values) {
    sqlite3_stmt* statement = nullptr;
    if (!Prepare("SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_master", &statement)) {
        return lastError_;
    }
    sqlite3_step(statement);
    const int64_t objects = sqlite3_column_int64(statement, 0);
    const int64_t ours = sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
    if (ours == 0) {
        if (objects > 0) return "a SQLite file without the preferences table";
        if (!Exec(kCreateTable)) return lastError_;
        return {};
    }

    if (!Prepare("SELECT key, value FROM prefs", &statement)) return lastError_;
    std::string problem;
    int rc = SQLITE_DONE;
    while (problem.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
            problem = "a key that is not text";
            break;
        }
        std::string key = TextColumn(statement, 0);
        switch (sqlite3_column_type(statement, 1)) {
            case SQLITE_INTEGER: {
                const int64_t v = sqlite3_column_int64(statement, 1);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    problem = "key \"" + ForLog(key) + "\" holds an integer beyond 32 bits";
                } else {
                    values[std::move(key)] = static_cast<int32_t>(v);
                }
                break;
            }
            case SQLITE_FLOAT:
                values[std::move(key)] = static_cast<float>(sqlite3_column_double(statement, 1));
                break;
            case SQLITE_TEXT:
                values[std::move(key)] = TextColumn(statement, 1);
                break;
            default:
                problem = "key \"" + ForLog(key) + "\" holds a value of the wrong type";
                break;
        }
    }
    if (problem.empty() && rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return problem;
}

bool PrefsFile::Put(const std::string& key, const PrefValue& value) {
    if (!db_) return false;
    return Bind(put_, key, value) && Step(put_);
}

bool PrefsFile::Remove(const std::string& key) {
    if (!db_) return false;
    if (sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
        NoteError("bind");
        return false;
    }
    return Step(remove_);
}

bool PrefsFile::RemoveAll() {
    return db_ && Exec("DELETE FROM prefs");
}

bool PrefsFile::Rewrite(const PrefMap& values) {
    if (!db_ || !Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Exec("DELETE FROM prefs");
    for (auto it = values.begin(); ok && it != values.end(); ++it)
        ok = Bind(put_, it->first, it->second) && Step(put_);
    if (ok && Exec("COMMIT")) return true;
    Exec("ROLLBACK");
    return false;
}

bool PrefsFile::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsFile::Prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    NoteError("prepare");
    *statement = nullptr;
    return false;
}

bool PrefsFile::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) NoteError("write");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsFile::Bind(sqlite3_stmt* statement, const std::string& key, const PrefValue& value) {
    // SQLITE_STATIC: the strings outlive the step that follows straight away.
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            rc = sqlite3_bind_int(statement, 2, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(statement, 2, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (rc != SQLITE_OK) {
        NoteError("bind");
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return true;
}

void PrefsFile::NoteError(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
}

}  // namespace platform
