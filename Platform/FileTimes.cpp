/*
 * Fills a FileTimes from one GetFileInfo call, building it in a local first so that a failure
 * leaves *out untouched.
 */
#include "Platform/FileTimes.h"

#include "Platform/FileSystem.h"

namespace kvt {

int GetFileTimes(const std::string &path, FileTimes *out) {
    FileInfo info;
    if (int err = GetFileInfo(path, &info)) return err;
    FileTimes ft;
    ft.tAccess = info.tLastAccess;
    ft.tWrite = info.tLastWrite;
    ft.nWriteSeconds = info.nModSeconds;
    ft.nAccessSeconds = info.nAccessSeconds;
    ft.bHasBirth = info.bHasBirth;
    // Without a birth time, nBirthSeconds stays 0, which is also a valid time, so callers must
    // test bHasBirth.
    if (info.bHasBirth) {
        ft.tBirth = info.tCreated;
        ft.nBirthSeconds = info.nCreatedSeconds;
    }
    *out = ft;
    return 0;
}

}  // namespace kvt
