// The browser keeps the page's files in memory and copies them to its own storage
// (IndexedDB) only when asked. SQLite syncs a database file at every commit, so the
// files are handed to the page's storage after every commit: a level's end, a save or
// a payment the game has reported done is in the browser's storage a moment later, not
// on a timer. The copy runs once the current frame is over (the page's flushSoon), when
// no transaction is half written.
//
// How: a database file system of our own, made the default at start, that is SQLite's
// own in every call and, after a successful sync, asks the page to store its files.
#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs gSynced;
sqlite3_vfs* gReal = nullptr;

// Our file: SQLite's own file follows it in the same block.
struct alignas(8) SyncedFile {
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<SyncedFile*>(file)->Real();
}

void FlushSoon() {
    EM_ASM({
        if (Module.volleyFlushSoon) Module.volleyFlushSoon();
    });
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc == SQLITE_OK) FlushSoon();
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// One table per version of the real file's methods, so SQLite sees the same abilities.
sqlite3_io_methods MethodsLike(const sqlite3_io_methods& real) {
    sqlite3_io_methods m{};
    m.iVersion = real.iVersion;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (real.iVersion >= 2) {
        m.xShmMap = ShmMap;
        m.xShmLock = ShmLock;
        m.xShmBarrier = ShmBarrier;
        m.xShmUnmap = ShmUnmap;
    }
    if (real.iVersion >= 3) {
        m.xFetch = Fetch;
        m.xUnfetch = Unfetch;
    }
    return m;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<SyncedFile*>(file);
    ours->base.pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, name, ours->Real(), flags, outFlags);
    const sqlite3_io_methods* real = ours->Real()->pMethods;
    if (real) {
        // Every file of one kind shares the real methods' table; ours is made once for it.
        static sqlite3_io_methods v1, v2, v3;
        sqlite3_io_methods& slot = real->iVersion >= 3 ? v3 : real->iVersion == 2 ? v2 : v1;
        if (!slot.xClose) slot = MethodsLike(*real);
        ours->base.pMethods = &slot;
    }
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = gReal->xDelete(gReal, name, syncDir);
    // A deleted journal is a committed transaction.
    if (rc == SQLITE_OK) FlushSoon();
    return rc;
}

struct Installer {
    Installer() {
        gReal = sqlite3_vfs_find(nullptr);
        if (!gReal) return;
        gSynced = *gReal;
        gSynced.pNext = nullptr;
        gSynced.zName = "volley-synced";
        gSynced.szOsFile = int(sizeof(SyncedFile)) + gReal->szOsFile;
        gSynced.xOpen = Open;
        gSynced.xDelete = Delete;
        sqlite3_vfs_register(&gSynced, /*makeDefault=*/1);
    }
};
const Installer gInstaller;

}  // namespace
