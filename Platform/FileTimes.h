// The times the file system keeps for a file: last access, last write and, where
// the file system records one, its birth (creation) time.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Clock.h"

namespace kvt {

struct FileTimes {
    Clock::time_point tAccess;
    Clock::time_point tWrite;
    // Birth time; meaningful only when bHasBirth is true.
    Clock::time_point tBirth;
    bool bHasBirth = false;
    // The same times in whole seconds since 1970, for any year the file system
    // keeps (the time points stop at 2262); nBirthSeconds as tBirth.
    std::int64_t nWriteSeconds = 0;
    std::int64_t nAccessSeconds = 0;
    std::int64_t nBirthSeconds = 0;
};

// Times of the file or folder at path (a path as the system writes it, mapped by
// NativePath; links followed) into *out. Result: 0, or the system error code
// (ENOENT when nothing is there).
int GetFileTimes(const std::string &path, FileTimes *out);

}  // namespace kvt
