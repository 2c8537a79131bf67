/*
 * Keeps all preferences in memory and copies each change to a file. Setters update values_ first
 * and then call Written, which writes at once or, inside Begin and Commit, only notes the key. A
 * failed write sets behind_, and from then on the file is brought up to date by rewriting
 * everything instead of single keys. Getters read memory alone, so they work whatever state the
 * file is in.
 */
#include "platform/prefs/PreferencesStore.h"

#include <cmath>

#include "platform/foundation/Log.h"

namespace platform {

bool PreferencesStore::Open(const std::string& filePath) {
    behind_ = false;
    pending_.clear();
    pendingAll_ = false;
    pendingSynced_ = false;
    return file_.Open(filePath, values_);
}

void PreferencesStore::Close() {
    // A batch still open when the file closes never reaches it: half of it would be worse.
    batchDepth_ = 0;
    pending_.clear();
    pendingAll_ = false;
    pendingSynced_ = false;
    // values_ is left alone, so reads still answer after closing, while later changes stay in
    // memory.
    file_.Close();
}

int PreferencesStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<int32_t>(&it->second);
    // A value of another type counts as missing: a stored 2.5 read as an int gives def.
    return value ? *value : def;
}

float PreferencesStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const auto* value = std::get_if<float>(&it->second)) return *value;
    // Integers are accepted here, so a stored 3 reads as 3.0; beyond 24 bits the result may be
    // rounded.
    if (const auto* value = std::get_if<int32_t>(&it->second)) return static_cast<float>(*value);
    return def;
}

std::string PreferencesStore::GetString(const std::string& key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Store(key, static_cast<int32_t>(value));
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    // NaN never equals itself, so the unchanged test in Store could not recognise it.
    if (std::isnan(value)) {
        Log::Error("preference \"" + key + "\" not set: NaN cannot be stored");
        return;
    }
    Store(key, value);
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

void PreferencesStore::SetDefaultInt(const std::string& key, int value) {
    // A key holding any type counts as set, even one that GetInt would answer with def.
    if (values_.contains(key)) return;
    values_.emplace(key, static_cast<int32_t>(value));
    Written(key, PrefsFile::Durability::Restorable);
}

void PreferencesStore::Store(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    // The comparison includes the type: an int 1 replaced by a float 1.0 is a change and is
    // written.
    if (it != values_.end() && it->second == value) return;  // nothing new for the disk
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        it->second = std::move(value);
    }
    Written(key);
}

void PreferencesStore::Written(const std::string& key, PrefsFile::Durability durability) {
    if (!file_.IsOpen()) return;
    if (batchDepth_ > 0) {
        // Only the key is kept. Commit reads the value from values_, so a key set three times in a
        // batch is written with its last value.
        pending_.insert(key);
        if (durability == PrefsFile::Durability::Synced) pendingSynced_ = true;
        return;
    }
    bool ok = false;
    // Keys whose writes failed earlier are not remembered, so only a full rewrite is sure to
    // include them.
    if (behind_) {
        ok = file_.Rewrite(values_);
    } else if (auto it = values_.find(key); it != values_.end()) {
        ok = file_.Put(key, it->second, durability);
    } else {
        // The key is gone from values_, which is how a deletion arrives here.
        ok = file_.Remove(key);
    }
    ok ? WriteSucceeded() : WriteFailed();
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Written(key);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    if (!file_.IsOpen()) return;
    if (batchDepth_ > 0) {
        // Commit then rewrites the file from values_, which also holds the keys set after this
        // call in the same batch.
        pendingAll_ = true;
        return;
    }
    file_.RemoveAll() ? WriteSucceeded() : WriteFailed();
}

bool PreferencesStore::Save() {
    if (!file_.IsOpen()) return false;
    if (!behind_) return true;
    // On failure behind_ stays set, so the next write or Save tries again.
    if (!file_.Rewrite(values_)) return false;
    WriteSucceeded();
    return true;
}

void PreferencesStore::Begin() {
    ++batchDepth_;
}

void PreferencesStore::Commit() {
    // Only the outermost Commit writes: with depth 2 the first call leaves 1 and returns. A Commit
    // without a Begin does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    const bool all = pendingAll_ || behind_;
    // One change that asked for Synced raises the whole batch to it.
    const auto durability =
        pendingSynced_ ? PrefsFile::Durability::Synced : PrefsFile::Durability::Restorable;
    pendingAll_ = false;
    pendingSynced_ = false;
    if (!file_.IsOpen() || (pending_.empty() && !all)) {
        pending_.clear();
        return;
    }
    const bool ok = all ? file_.Rewrite(values_) : file_.Write(values_, pending_, durability);
    pending_.clear();
    ok ? WriteSucceeded() : WriteFailed();
}

void PreferencesStore::WriteFailed() {
    // Said once per run of failures, not once per Set: a full disk would flood the log.
    if (!behind_)
        Log::Error("cannot write preferences: " + file_.LastError() + "; will retry on the next write");
    behind_ = true;
}

void PreferencesStore::WriteSucceeded() {
    if (behind_) Log::Debug("preferences file is up to date again");
    behind_ = false;
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The keys are copied, so a caller can delete preferences while going through the list.
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

PreferencesStore& Prefs() {
    // Built on the first call and shared by all callers.
    static PreferencesStore store;
    return store;
}

}  // namespace platform
