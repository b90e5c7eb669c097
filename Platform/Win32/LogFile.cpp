// The log file on Windows: the C runtime's descriptors, appending, committed by
// _commit (FlushFileBuffers).
#include "Platform/LogFile.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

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
    int flags = _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT;
    if (bTruncate) flags |= _O_TRUNC;
    int fd = -1;
    errno_t err = _sopen_s(&fd, NativePath(path).c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (err != 0) return err;
    m_iFd = fd;
    return 0;
}

int CLogFile::Write(const void *data, std::size_t size) {
    if (m_iFd < 0) return EBADF;
    return WriteAll(m_iFd, data, size);
}

int CLogFile::Commit() {
    if (m_iFd < 0) return 0;
    g_nCommits.fetch_add(1);
    if (_commit(m_iFd) != 0) return errno;
    return 0;
}

std::uint64_t CLogFile::CommitCount() {
    return g_nCommits.load();
}

int CLogFile::Close() {
    if (m_iFd < 0) return 0;
    int fd = m_iFd;
    m_iFd = -1;
    if (_close(fd) != 0) return errno;
    return 0;
}

}  // namespace kvt
