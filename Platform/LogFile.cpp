/*
 * The descriptor is the whole state of an open log, with -1 for closed. Open sets it, Write passes
 * its bytes straight to WriteAll, Commit calls fsync, and Close or the destructor gives it up.
 */
#include "Platform/LogFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"

namespace kvt {

namespace {
std::atomic<std::uint64_t> g_nCommits{0};
}  // namespace

CLogFile::~CLogFile() {
    Close();
}

int CLogFile::Open(const std::string &path, bool bTruncate) {
    if (m_iFd >= 0) return EBUSY;
    if (path.empty()) return ENOENT;
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    if (bTruncate) flags |= O_TRUNC;
    const std::string native = NativePath(path);
    int fd;
    do {
        // A signal can interrupt open before a descriptor exists, so EINTR just tries again.
        fd = ::open(native.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    m_iFd = fd;
    return 0;
}

int CLogFile::Write(const void *data, std::size_t size) {
    if (m_iFd < 0) return EBADF;
    return WriteAll(m_iFd, data, size);
}

int CLogFile::Commit() {
    if (m_iFd < 0) return 0;
    // Counted before fsync, so a failed commit counts too.
    g_nCommits.fetch_add(1);
    if (::fsync(m_iFd) != 0) return errno;
    return 0;
}

std::uint64_t CLogFile::CommitCount() {
    return g_nCommits.load();
}

int CLogFile::Close() {
    if (m_iFd < 0) return 0;
    int fd = m_iFd;
    // Cleared before the close, so a second Close cannot hit a descriptor number that was reused
    // meanwhile.
    m_iFd = -1;
    // The descriptor is released even when close reports an error; never retried.
    if (::close(fd) != 0) return errno;
    return 0;
}

}  // namespace kvt
