// The cost of one saved game (the game saves at every board advance): nine preferences,
// two of them board texts of a 20-row level. "Unsynced" writes them as the store did
// before saves became durable: nine transactions, no sync. "Synced" is the store as it
// is: one transaction, synced to the disk at its commit. "WalNormal" is the lighter
// durable setting we did not take, for comparison: write-ahead log, synced at checkpoints.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PreferencesStore.h"

namespace {

std::string BoardText(int turn) {
    std::string text;
    for (int i = 0; i < 180; ++i) text += std::to_string((i * 7 + turn) % 40) + (i < 179 ? "," : "");
    return text;
}

std::string TempFile(const char* name) {
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("volley-bench-") + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove(path);
    return path.string();
}

void RemoveWithCompanions(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// The nine keys of a save, as raw statements on one connection in the given settings.
void RawSaves(benchmark::State& state, const char* settings, bool oneTransaction) {
    const std::string path = TempFile("raw.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, settings, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &put, nullptr);
    const auto write = [put](const char* key, const std::string& value) {
        sqlite3_bind_text(put, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        if (oneTransaction) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const char* key : {"f", "e", "d", "g", "m", "n", "o"}) write(key, std::to_string(turn));
        write("h", BoardText(turn));
        write("i", BoardText(turn + 1));
        if (oneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    RemoveWithCompanions(path);
}

void BM_SaveUnsynced(benchmark::State& state) {
    RawSaves(state, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF", false);
}
BENCHMARK(BM_SaveUnsynced)->Unit(benchmark::kMicrosecond);

void BM_SaveWalNormal(benchmark::State& state) {
    RawSaves(state, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", true);
}
BENCHMARK(BM_SaveWalNormal)->Unit(benchmark::kMicrosecond);

// The store itself, as SaveGame uses it.
void BM_SaveSynced(benchmark::State& state) {
    const std::string path = TempFile("prefs.db");
    platform::PreferencesStore store;
    store.Open(path);
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        platform::PreferencesStore::Batch batch(store);
        store.SetInt("f", turn);
        store.SetInt("e", turn);
        store.SetInt("d", turn);
        store.SetInt("g", turn);
        store.SetFloat("m", static_cast<float>(turn));
        store.SetFloat("n", static_cast<float>(-turn));
        store.SetInt("o", turn);
        store.SetString("h", BoardText(turn));
        store.SetString("i", BoardText(turn + 1));
    }
    store.Close();
    RemoveWithCompanions(path);
}
BENCHMARK(BM_SaveSynced)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
