#include "Platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"

namespace kvt {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

constexpr std::size_t kWriteBufSize = 64 * 1024;

// The time point of a file time; a time beyond the time point's range gives its
// first or last value.
TimePoint ToTimePoint(std::int64_t sec, std::int64_t nsec) {
    using Duration = TimePoint::duration;
    constexpr std::int64_t kLimitSec =
        std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count() - 1;
    if (sec > kLimitSec) return TimePoint::max();
    if (sec < -kLimitSec) return TimePoint::min();
    return TimePoint(std::chrono::duration_cast<Duration>(std::chrono::seconds(sec) +
                                                          std::chrono::nanoseconds(nsec)));
}

EFileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EFileKind::kFile;
    if (S_ISDIR(mode)) return EFileKind::kFolder;
    return EFileKind::kOther;
}

// Status of native path p, following links; errno on failure.
int StatNative(const std::string &p, FileInfo *info) {
    *info = FileInfo();
    struct stat lst;
    if (lstat(p.c_str(), &lst) != 0) return errno;
    info->bLink = S_ISLNK(lst.st_mode);
    struct statx sx;
    if (statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return errno;
    info->eKind = KindOf(sx.stx_mode);
    info->nSize = static_cast<std::int64_t>(sx.stx_size);
    info->tLastWrite = ToTimePoint(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    info->tLastAccess = ToTimePoint(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    info->bHasBirth = (sx.stx_mask & STATX_BTIME) != 0;
    info->tCreated =
        info->bHasBirth ? ToTimePoint(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec) : info->tLastWrite;
    info->nModSeconds = sx.stx_mtime.tv_sec;
    info->nAccessSeconds = sx.stx_atime.tv_sec;
    info->nCreatedSeconds = info->bHasBirth ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    info->nDevice = static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    info->nInode = sx.stx_ino;
    return 0;
}

// Process-wide switch of the failing-disk double.
struct WriteFaults {
    std::mutex mutex;
    int iSkip = 0;
    int iCount = 0;
    int iCode = ENOSPC;
};

WriteFaults &Faults() {
    static WriteFaults faults;
    return faults;
}

// The error the double assigns to the write operation about to run, or 0.
int TakeWriteFault() {
    WriteFaults &f = Faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.iCount <= 0) return 0;
    if (f.iSkip > 0) {
        --f.iSkip;
        return 0;
    }
    --f.iCount;
    return f.iCode;
}

std::string ParentOf(const std::string &p) {
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// Case-insensitive name order with byte order among equal names.
bool NameLess(const std::string &a, const std::string &b) {
    int c = CompareNoCaseA(a.c_str(), b.c_str());
    if (c != 0) return c < 0;
    return a < b;
}

bool MatchFrom(const char *p, const char *n) {
    // Iterative matcher with one backtrack point for the last '*'.
    const char *star = nullptr;
    const char *starName = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            star = p++;
            starName = n;
        } else if (*p != '\0' && (*p == '?' || ToLowerA(*p) == ToLowerA(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

// Appends the files below folder; chain holds the identities of the folders
// being listed, from the top down.
void ListTreeInto(const std::string &folder,
                  std::vector<std::pair<std::uint64_t, std::uint64_t>> *chain,
                  std::vector<std::string> *out) {
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, "", &entries) != 0) return;
    for (const FolderEntry &e : entries) {
        std::string path = folder + "/" + e.sName;
        if (e.eKind == EFileKind::kFile) {
            out->push_back(path);
        } else if (e.eKind == EFileKind::kFolder) {
            std::pair<std::uint64_t, std::uint64_t> id(e.nDevice, e.nInode);
            if (std::find(chain->begin(), chain->end(), id) != chain->end()) continue;
            chain->push_back(id);
            ListTreeInto(path, chain, out);
            chain->pop_back();
        }
    }
}

}  // namespace

int WriteAll(int fd, const void *data, std::size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int GetFileInfo(const std::string &path, FileInfo *info) {
    return StatNative(NativePath(path), info);
}

bool PathExists(const std::string &path) {
    struct stat st;
    return lstat(NativePath(path).c_str(), &st) == 0;
}

bool IsRegularFile(const std::string &path) {
    struct stat st;
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string &path) {
    struct stat st;
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MatchFileName(const std::string &pattern, const std::string &name) {
    if (pattern.empty() || pattern == "*.*") return true;
    return MatchFrom(pattern.c_str(), name.c_str());
}

int ListFolder(const std::string &folder, const std::string &pattern,
               std::vector<FolderEntry> *out) {
    out->clear();
    std::string dir = NativePath(folder);
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return errno;
    int fd = dirfd(d);
    while (struct dirent *de = readdir(d)) {
        if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) continue;
        if (!MatchFileName(pattern, de->d_name)) continue;
        FolderEntry e;
        e.sName = de->d_name;
        struct stat st;
        if (fstatat(fd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            e.bLink = true;
        }
        if (fstatat(fd, de->d_name, &st, 0) == 0) {
            e.eKind = KindOf(st.st_mode);
            e.nDevice = static_cast<std::uint64_t>(st.st_dev);
            e.nInode = static_cast<std::uint64_t>(st.st_ino);
        }
        out->push_back(std::move(e));
    }
    closedir(d);
    std::sort(out->begin(), out->end(), [](const FolderEntry &a, const FolderEntry &b) {
        return NameLess(a.sName, b.sName);
    });
    return 0;
}

int ListTree(const std::string &folder, std::vector<std::string> *out) {
    std::string shown = folder;
    while (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.pop_back();
    struct stat st;
    if (stat(NativePath(shown).c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> chain;
    chain.emplace_back(static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino));
    ListTreeInto(shown, &chain, out);
    return 0;
}

int ReadWholeFile(const std::string &path, std::string *out) {
    out->clear();
    CFileReader reader;
    if (int err = reader.Open(path)) return err;
    std::int64_t size = reader.Size();
    if (size > 0) out->reserve(static_cast<std::size_t>(size));
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (int err = reader.Read(buf, sizeof(buf), &got)) {
            out->clear();
            return err;
        }
        if (got == 0) break;
        out->append(buf, got);
    }
    return 0;
}

int MakeFolder(const std::string &path) {
    std::string p = NativePath(path);
    if (mkdir(p.c_str(), 0777) == 0) return 0;
    int err = errno;
    struct stat st;
    if (err == EEXIST && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return err;
}

int MakeFolders(const std::string &path) {
    std::string p = NativePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return ENOENT;
    int err = 0;
    for (size_t pos = 1; pos <= p.size(); ++pos) {
        if (pos != p.size() && p[pos] != '/') continue;
        std::string part = p.substr(0, pos);
        if (mkdir(part.c_str(), 0777) == 0) {
            err = 0;
            continue;
        }
        err = errno;
        struct stat st;
        if (err == EEXIST && stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) err = 0;
    }
    return err;
}

int RemovePath(const std::string &path) {
    std::string p = NativePath(path);
    if (::remove(p.c_str()) == 0) return 0;
    return errno;
}

int RenamePath(const std::string &from, const std::string &to) {
    if (::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0) return 0;
    return errno;
}

int CopyFile(const std::string &from, const std::string &to) {
    CFileReader reader;
    if (int err = reader.Open(from)) return err;
    CFileWriter writer;
    if (int err = writer.Open(to, CFileWriter::kReplace)) return err;
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (int err = reader.Read(buf, sizeof(buf), &got)) {
            writer.Abort();
            return err;
        }
        if (got == 0) break;
        if (int err = writer.Write(buf, got)) {
            writer.Abort();
            return err;
        }
    }
    return writer.Close();
}

// --- CFileReader ---

CFileReader::~CFileReader() {
    Close();
}

int CFileReader::Open(const std::string &path) {
    Close();
    int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    m_iFd = fd;
    return 0;
}

std::int64_t CFileReader::Size() const {
    if (m_iFd < 0) return -1;
    struct stat st;
    if (fstat(m_iFd, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

int CFileReader::Read(void *data, std::size_t size, std::size_t *got) {
    *got = 0;
    if (m_iFd < 0) return EBADF;
    char *p = static_cast<char *>(data);
    while (*got < size) {
        ssize_t n = ::read(m_iFd, p + *got, size - *got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        *got += static_cast<std::size_t>(n);
    }
    return 0;
}

void CFileReader::Close() {
    if (m_iFd >= 0) ::close(m_iFd);
    m_iFd = -1;
}

// --- CFileWriter ---

CFileWriter::~CFileWriter() {
    Abort();
}

int CFileWriter::Open(const std::string &path, EMode eMode, bool bSync) {
    Abort();
    m_eMode = eMode;
    m_bSync = bSync;
    m_iError = 0;
    m_arrBuf.clear();
    m_sTemp.clear();
    m_sTarget = NativePath(path);
    if (m_sTarget.empty()) return m_iError = ENOENT;

    if (eMode == kAppend) {
        int fd = ::open(m_sTarget.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) return m_iError = errno;
        m_iFd = fd;
        return 0;
    }

    // Write through a link to its target, so the link stays.
    struct stat st;
    if (lstat(m_sTarget.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *real = realpath(m_sTarget.c_str(), nullptr)) {
            m_sTarget = real;
            std::free(real);
        }
    }
    bool bExisting = stat(m_sTarget.c_str(), &st) == 0;
    if (bExisting && S_ISDIR(st.st_mode)) return m_iError = EISDIR;

    static std::mutex s_mutex;
    static std::mt19937 s_random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned int tag;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            tag = static_cast<unsigned int>(s_random() & 0xFFFFFF);
        }
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), ".~%06X", tag);
        std::string temp = m_sTarget + suffix;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return m_iError = errno;
        }
        if (bExisting) (void)fchmod(fd, st.st_mode & 07777);
        m_iFd = fd;
        m_sTemp = temp;
        return 0;
    }
    return m_iError = EEXIST;
}

int CFileWriter::Flush() {
    if (m_arrBuf.empty()) return 0;
    int err = WriteAll(m_iFd, m_arrBuf.data(), m_arrBuf.size());
    m_arrBuf.clear();
    return err;
}

int CFileWriter::Write(const void *data, std::size_t size) {
    if (m_iError != 0) return m_iError;
    if (m_iFd < 0) return m_iError = EBADF;
    if (int fault = TakeWriteFault()) return m_iError = fault;
    const char *p = static_cast<const char *>(data);
    if (m_arrBuf.size() + size > kWriteBufSize) {
        if (int err = Flush()) return m_iError = err;
        if (size >= kWriteBufSize) {
            if (int err = WriteAll(m_iFd, p, size)) return m_iError = err;
            return 0;
        }
    }
    m_arrBuf.insert(m_arrBuf.end(), p, p + size);
    return 0;
}

int CFileWriter::Close() {
    if (m_iFd < 0) {
        int err = m_iError != 0 ? m_iError : EBADF;
        m_iError = 0;
        return err;
    }
    int err = m_iError;
    if (err == 0) err = TakeWriteFault();
    if (err == 0) err = Flush();
    if (err == 0 && m_bSync && fsync(m_iFd) != 0) err = errno;
    if (::close(m_iFd) != 0 && err == 0) err = errno;
    m_iFd = -1;
    m_arrBuf.clear();
    if (m_eMode == kReplace) {
        if (err == 0 && ::rename(m_sTemp.c_str(), m_sTarget.c_str()) != 0) err = errno;
        if (err != 0) {
            ::unlink(m_sTemp.c_str());
        } else if (m_bSync) {
            int dfd = ::open(ParentOf(m_sTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dfd >= 0) {
                (void)fsync(dfd);
                ::close(dfd);
            }
        }
        m_sTemp.clear();
    }
    m_iError = 0;
    return err;
}

void CFileWriter::Abort() {
    if (m_iFd >= 0) {
        ::close(m_iFd);
        m_iFd = -1;
        if (m_eMode == kReplace && !m_sTemp.empty()) ::unlink(m_sTemp.c_str());
    }
    m_sTemp.clear();
    m_arrBuf.clear();
    m_iError = 0;
}

int WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                   CFileWriter::EMode eMode, bool bSync) {
    CFileWriter writer;
    int err = writer.Open(path, eMode, bSync);
    if (err == 0) err = writer.Write(data, size);
    int closeErr = writer.Close();
    return err != 0 ? err : closeErr;
}

void SetWriteFailures(int skip, int count, int code) {
    WriteFaults &f = Faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.iSkip = skip > 0 ? skip : 0;
    f.iCount = count > 0 ? count : 0;
    f.iCode = code > 0 ? code : ENOSPC;
}

int PendingWriteFailures() {
    WriteFaults &f = Faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.iCount;
}

}  // namespace kvt
