#pragma once
// The preferences store: integers, floats and texts under string keys, kept in memory
// and written through to one SQLite file. Reads never touch the disk; every Set has
// reached the file when it returns, so a write survives the game being killed (or the
// power going) right after. Writes that belong together (a saved game, a level's end)
// go inside a Batch: the file then takes all of them or none, whenever the game stops.
// Without Open (tests, a folder that cannot be written) it works in memory only.
//
// Reading a key stored as another kind: an integer read as a float converts (exact for
// any count the game keeps); every other mismatch returns the default, as a missing
// key does. Converting a float to an integer or a text to a number would invent a value
// the game never stored.
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/PrefsFile.h"

namespace platform {

class PreferencesStore {
public:
    // Loads the file, replacing whatever was held in memory. A damaged file is moved
    // aside (see PrefsFile) and the store starts empty. False when no file could be used:
    // the store then keeps working in memory.
    bool Open(const std::string& filePath);
    // Lets go of the file; the values stay in memory.
    void Close();
    bool IsBackedByFile() const { return file_.IsOpen(); }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    void SetInt(const std::string& key, int value);
    // NaN is refused (one error line): SQLite would store it as NULL.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Sets key to value when it holds nothing: a default the game writes at a start, which
    // the next start writes again should it be lost. In a file this start made, with nothing
    // else written to it yet, it does not wait for the disk (PrefsFile::Durability).
    void SetDefaultInt(const std::string& key, int value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every Set is already on disk; Save writes again whatever an earlier write could not
    // (disk full, file locked). True when the file holds everything in memory. A failure
    // has been said once already, when the write failed.
    bool Save();

    // Begin and Commit bracket writes that must reach the file together: memory changes
    // at once, the file at the outermost Commit, in one transaction. They nest.
    void Begin();
    void Commit();
    // Begin for the life of a scope.
    class Batch {
    public:
        explicit Batch(PreferencesStore& store) : store_(store) { store_.Begin(); }
        ~Batch() { store_.Commit(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferencesStore& store_;
    };

    std::vector<std::string> Keys() const;
    // Every key with its typed value, sorted by key.
    const PrefMap& Entries() const { return values_; }

private:
    void Store(const std::string& key, PrefValue value);
    // Writes the change of one key now, or keeps it for the batch's Commit.
    void Written(const std::string& key, PrefsFile::Durability durability = PrefsFile::Durability::Synced);
    void WriteFailed();
    void WriteSucceeded();

    PrefMap values_;
    PrefsFile file_;
    // An earlier write failed: the next write rewrites the whole file.
    bool behind_ = false;
    int batchDepth_ = 0;
    std::set<std::string, std::less<>> pending_;  // keys changed inside the batch
    bool pendingAll_ = false;                     // DeleteAll inside the batch
    bool pendingSynced_ = false;                  // a change inside the batch that is not a default
};

// The process-wide store the game uses.
PreferencesStore& Prefs();

}  // namespace platform
