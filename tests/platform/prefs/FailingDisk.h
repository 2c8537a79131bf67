#pragma once
// A disk that fills up on cue: while one of these lives, every SQLite file opened by the
// process goes through it, and once `writesLeft` reaches 0 each further write fails as
// a full disk does. A write that fails stands for the game being stopped at that write:
// whatever the file held before it is what a restart finds.
#include <sqlite3.h>

#include <cstring>

namespace platform::testing {

class FailingDisk {
public:
    FailingDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "failing-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FailingDisk::Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Writes that still succeed; negative for no limit.
    int writesLeft = -1;
    int writes = 0;   // writes that reached the disk
    int refused = 0;  // writes refused as a full disk
    int syncs = 0;    // times a file was flushed to the disk itself

private:
    struct File {
        sqlite3_file base;
        FailingDisk* disk;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        auto* mine = reinterpret_cast<File*>(file);
        std::memset(mine, 0, sizeof(File));
        mine->disk = disk;
        mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
        const int rc = disk->base_->xOpen(disk->base_, name, mine->real, flags, outFlags);
        mine->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), data, n, at);
    }
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        FailingDisk* disk = reinterpret_cast<File*>(f)->disk;
        if (disk->writesLeft == 0) {
            ++disk->refused;
            return SQLITE_FULL;
        }
        if (disk->writesLeft > 0) --disk->writesLeft;
        ++disk->writes;
        return Real(f)->pMethods->xWrite(Real(f), data, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        ++reinterpret_cast<File*>(f)->disk->syncs;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }

    // Version 1: no shared memory and no memory mapping, so every write comes through here.
    static constexpr sqlite3_io_methods kMethods = {1,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr,
                                                    nullptr};

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace platform::testing
