#pragma once
// The preferences store: integers, floats and texts under string keys, kept in memory
// and written through to one SQLite file. Reads never touch the disk; every Set has
// reached the file when it returns, so a write survives the game being killed right
// after. Without Open (tests, a folder that cannot be written) it works in memory only.
//
// Reading a key stored as another kind: an integer read as a float converts (exact for
// any count the game keeps); every other mismatch returns the default, as a missing
// key does. Converting a float to an integer or a text to a number would invent a value
// the game never stored.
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

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every Set is already on disk; Save writes again whatever an earlier write could not
    // (disk full, file locked). True when the file holds everything in memory.
    bool Save();

    std::vector<std::string> Keys() const;
    // Every key with its typed value, sorted by key.
    const PrefMap& Entries() const { return values_; }

private:
    void Store(const std::string& key, PrefValue value);
    void WriteFailed();

    PrefMap values_;
    PrefsFile file_;
    // An earlier write failed: the next write rewrites the whole file.
    bool behind_ = false;
};

// The process-wide store the game uses.
PreferencesStore& Prefs();

}  // namespace platform
