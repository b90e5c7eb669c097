#include "Platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "Platform/DrivePath.h"

namespace kvt {

namespace {
Clock::time_point FromStatx(const struct statx_timestamp &ts) {
    auto d = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(d));
}
}  // namespace

int GetFileTimes(const std::string &path, FileTimes *out) {
    std::string native = NativePath(path);
    struct statx stx {};
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_ATIME | STATX_MTIME | STATX_BTIME, &stx) != 0)
        return errno ? errno : ENOENT;
    FileTimes ft;
    ft.tAccess = FromStatx(stx.stx_atime);
    ft.tWrite = FromStatx(stx.stx_mtime);
    ft.nWriteSeconds = static_cast<std::int64_t>(stx.stx_mtime.tv_sec);
    if (stx.stx_mask & STATX_BTIME) {
        ft.bHasBirth = true;
        ft.tBirth = FromStatx(stx.stx_btime);
    }
    *out = ft;
    return 0;
}

}  // namespace kvt
