// The file-system service on Windows: the C runtime's descriptors for reading and
// writing, _commit (FlushFileBuffers) for commits, MoveFileExA with write-through
// for the replacement of a file. Names are found without regard to case by the
// file system itself; there are no symbolic links to follow.
#include "Platform/FileSystem.h"

#include <windows.h>
// Our CopyFile carries the name that windows.h maps to its own.
#undef CopyFile

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/TempFiles.h"

namespace kvt {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// How long a replacement waits for a reader that holds the target open without
// sharing its deletion.
constexpr int kRenameRetries = 50;
constexpr DWORD kRenameRetryMs = 2;

int ErrnoOf(DWORD err) {
    switch (err) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

EFileKind KindOf(unsigned mode) {
    if ((mode & _S_IFMT) == _S_IFREG) return EFileKind::kFile;
    if ((mode & _S_IFMT) == _S_IFDIR) return EFileKind::kFolder;
    return EFileKind::kOther;
}

TimePoint ToTimePoint(std::int64_t sec) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds(sec)));
}

// A path without the trailing separators the runtime's status call refuses
// ("C:/" keeps its one).
std::string StatPath(const std::string &p) {
    std::string s = p;
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\') &&
           !(s.size() == 3 && s[1] == ':')) {
        s.pop_back();
    }
    return s;
}

int StatNative(const std::string &p, FileInfo *info) {
    *info = FileInfo();
    struct _stat64 st;
    if (_stat64(StatPath(p).c_str(), &st) != 0) return errno;
    info->eKind = KindOf(st.st_mode);
    info->nSize = static_cast<std::int64_t>(st.st_size);
    info->nModSeconds = st.st_mtime;
    info->nAccessSeconds = st.st_atime;
    info->nCreatedSeconds = st.st_ctime;  // the creation time on Windows
    info->bHasBirth = true;
    info->tLastWrite = ToTimePoint(st.st_mtime);
    info->tLastAccess = ToTimePoint(st.st_atime);
    info->tCreated = ToTimePoint(st.st_ctime);
    info->nDevice = static_cast<std::uint64_t>(st.st_dev);
    // No inode numbers: the identity is the full path without regard to case.
    std::string id = p;
    for (char &c : id) c = c == '\\' ? '/' : ToLowerA(c);
    info->nInode = std::hash<std::string>()(id);
    return 0;
}

int OpenFd(const std::string &native, int flags, int *fd) {
    *fd = -1;
    errno_t err = _sopen_s(fd, native.c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                           _S_IREAD | _S_IWRITE);
    if (err != 0) {
        *fd = -1;
        return err;
    }
    return 0;
}

int OpenForReading(const std::string &path, int *fd) {
    return OpenFd(NativePath(path), _O_RDONLY, fd);
}

int ReadFd(int fd, char *p, std::size_t size, std::size_t *got, bool bRegular = false) {
    *got = 0;
    if (int fault = TakeFault(EFault::kRead)) return fault;
    while (*got < size) {
        const std::size_t want = std::min<std::size_t>(size - *got, 1u << 30);
        int n = _read(fd, p + *got, static_cast<unsigned>(want));
        if (n < 0) return errno;
        if (n == 0) break;
        *got += static_cast<std::size_t>(n);
        if (bRegular) break;
    }
    return 0;
}

bool IsFolderFd(int fd, std::int64_t *size) {
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0) return false;
    *size = static_cast<std::int64_t>(st.st_size);
    return KindOf(st.st_mode) == EFileKind::kFolder;
}

int SyncFd(int fd, const std::string &path, EDiskEvent eKind) {
    if (int fault = TakeFault(EFault::kSync)) return fault;
    if (_commit(fd) != 0) return errno;
    NoteDiskEvent(eKind, path);
    return 0;
}

std::string ParentOf(const std::string &p) {
    size_t slash = p.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    if (slash == 0 || (slash == 2 && p[1] == ':')) return p.substr(0, slash + 1);
    return p.substr(0, slash);
}

std::string NameOf(const std::string &p) {
    size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Replaces to by from, committed to the disk before it returns with kCommit. A
// reader that holds to open without sharing its deletion is waited for a little.
int MoveOver(const std::string &from, const std::string &to, ESync eSync) {
    DWORD flags = MOVEFILE_REPLACE_EXISTING;
    if (eSync == ESync::kCommit) flags |= MOVEFILE_WRITE_THROUGH;
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExA(from.c_str(), to.c_str(), flags)) return 0;
        DWORD err = GetLastError();
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) ||
            attempt >= kRenameRetries) {
            return ErrnoOf(err);
        }
        Sleep(kRenameRetryMs);
    }
}

bool NameLess(const std::string &a, const std::string &b) {
    int c = CompareNoCaseA(a.c_str(), b.c_str());
    if (c != 0) return c < 0;
    return a < b;
}

void ListTreeInto(const std::string &folder, std::vector<std::string> *out) {
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, "", &entries) != 0) return;
    for (const FolderEntry &e : entries) {
        std::string path = folder + "/" + e.sName;
        if (e.eKind == EFileKind::kFile) {
            out->push_back(path);
        } else if (e.eKind == EFileKind::kFolder && !e.bLink) {
            ListTreeInto(path, out);
        }
    }
}

bool WriterAlive(long pid, const std::string &path) {
    if (static_cast<DWORD>(pid) == GetCurrentProcessId()) return IsTempHeld(path);
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool alive = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return alive;
}

void RemoveStaleTemps(const std::string &target) {
    if (!TakeFirstCleaning(target)) return;
    const std::string folder = ParentOf(target);
    const std::string stem = TempStem(NameOf(target));
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, stem + "*", &entries) != 0) return;
    for (const FolderEntry &e : entries) {
        const long pid = TempOwner(e.sName, stem);
        if (pid == 0) continue;
        const std::string path = folder + "/" + e.sName;
        if (!WriterAlive(pid, path)) DeleteFileA(path.c_str());
    }
}


}  // namespace

int WriteAll(int fd, const void *data, std::size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const std::size_t chunk = std::min<std::size_t>(size, 1u << 30);
        int n = _write(fd, p, static_cast<unsigned>(chunk));
        if (n < 0) return errno;
        if (n == 0) return EIO;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int GetFileInfo(const std::string &path, FileInfo *info) {
    std::string native;
    return ResolveFile(path, &native, info);
}

int ResolveFile(const std::string &path, std::string *native, FileInfo *info) {
    *native = NativePath(path);
    return StatNative(*native, info);
}

std::string LinkTarget(const std::string &native) {
    return native;
}

bool PathExists(const std::string &path) {
    return GetFileAttributesA(StatPath(NativePath(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CanOpenFile(const std::string &path, bool bRead, bool bWrite) {
    if (!IsRegularFile(path)) return false;
    int flags = bRead && bWrite ? _O_RDWR : bWrite ? _O_WRONLY : _O_RDONLY;
    int fd = -1;
    if (OpenFd(NativePath(path), flags, &fd) != 0) return false;
    _close(fd);
    return true;
}

int ListFolder(const std::string &folder, const std::string &pattern,
               std::vector<FolderEntry> *out) {
    out->clear();
    std::string dir = StatPath(NativePath(folder));
    if (dir.empty()) dir = ".";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "/*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        if (err == ERROR_FILE_NOT_FOUND) return 0;  // an empty drive root
        if (err == ERROR_DIRECTORY || err == ERROR_INVALID_NAME) {
            return PathExists(folder) ? ENOTDIR : ENOENT;
        }
        return ErrnoOf(err);
    }
    do {
        if (std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
        if (!MatchFileName(pattern, fd.cFileName)) continue;
        FolderEntry e;
        e.sName = fd.cFileName;
        e.bLink = (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        e.eKind = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EFileKind::kFolder
                                                                   : EFileKind::kFile;
        FileInfo info;
        if (StatNative(dir + "/" + e.sName, &info) == 0) {
            e.nDevice = info.nDevice;
            e.nInode = info.nInode;
        }
        out->push_back(std::move(e));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(out->begin(), out->end(), [](const FolderEntry &a, const FolderEntry &b) {
        return NameLess(a.sName, b.sName);
    });
    return 0;
}

int ListTree(const std::string &folder, std::vector<std::string> *out) {
    std::string shown = folder;
    while (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.pop_back();
    FileInfo info;
    if (int err = GetFileInfo(shown, &info)) return err;
    if (info.eKind != EFileKind::kFolder) return ENOTDIR;
    ListTreeInto(shown, out);
    return 0;
}

int ReadWholeFile(const std::string &path, std::string *out) {
    out->clear();
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    std::int64_t size = 0;
    int err = IsFolderFd(fd, &size) ? EISDIR : 0;
    size_t want = size > 0 ? static_cast<size_t>(size) + 1 : 4096;
    size_t have = 0;
    while (err == 0) {
        out->resize(have + want);
        size_t got = 0;
        err = ReadFd(fd, &(*out)[have], want, &got);
        have += got;
        if (got < want) break;
        want = have;
    }
    _close(fd);
    if (err != 0) {
        out->clear();
        return err;
    }
    out->resize(have);
    return 0;
}

int ReadSmallFile(const std::string &path, std::string *out) {
    return ReadWholeFile(path, out);
}

int OpenReadStream(const std::string &path, std::FILE **out) {
    *out = nullptr;
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    std::int64_t size = 0;
    if (IsFolderFd(fd, &size)) {
        _close(fd);
        return EISDIR;
    }
    *out = _fdopen(fd, "rb");
    if (*out == nullptr) {
        int err = errno != 0 ? errno : ENOMEM;
        _close(fd);
        return err;
    }
    return 0;
}

int MakeFolder(const std::string &path) {
    std::string p = StatPath(NativePath(path));
    FileInfo info;
    if (StatNative(p, &info) == 0) return info.eKind == EFileKind::kFolder ? 0 : EEXIST;
    if (int fault = TakeFault(EFault::kMakeFolder)) return fault;
    if (CreateDirectoryA(p.c_str(), nullptr)) return 0;
    DWORD err = GetLastError();
    if (err == ERROR_ALREADY_EXISTS && IsFolder(p)) return 0;
    return ErrnoOf(err);
}

int MakeFolders(const std::string &path) {
    std::string p = StatPath(NativePath(path));
    if (p.empty()) return ENOENT;
    int err = 0;
    // A drive ("C:/") or the root of a share is there; the folders below it are made.
    size_t start = (p.size() >= 2 && p[1] == ':') ? 3 : 1;
    for (size_t pos = start; pos <= p.size(); ++pos) {
        if (pos != p.size() && p[pos] != '/' && p[pos] != '\\') continue;
        err = MakeFolder(p.substr(0, pos));
        if (err == EEXIST) err = ENOTDIR;
    }
    return err;
}

int RemovePath(const std::string &path) {
    std::string p = StatPath(NativePath(path));
    if (IsFolder(p)) {
        if (RemoveDirectoryA(p.c_str())) return 0;
    } else if (DeleteFileA(p.c_str())) {
        return 0;
    }
    return ErrnoOf(GetLastError());
}

int AddOwnerWrite(const std::string &path) {
    std::string p = NativePath(path);
    if (_chmod(p.c_str(), _S_IREAD | _S_IWRITE) != 0) return errno;
    return 0;
}

int RenamePath(const std::string &from, const std::string &to) {
    if (int fault = TakeFault(EFault::kRename)) return fault;
    std::string nativeFrom = NativePath(from);
    std::string nativeTo = NativePath(to);
    if (int err = MoveOver(nativeFrom, nativeTo, ESync::kNoCommit)) return err;
    NoteDiskEvent(EDiskEvent::kRename, nativeFrom, nativeTo);
    return 0;
}

int TruncateFile(const std::string &path, std::int64_t size, ESync eSync) {
    std::string p = NativePath(path);
    int fd = -1;
    if (int err = OpenFd(p, _O_WRONLY, &fd)) return err;
    int err = _chsize_s(fd, size);
    if (err == 0 && eSync == ESync::kCommit) err = SyncFd(fd, p, EDiskEvent::kSyncFile);
    if (_close(fd) != 0 && err == 0) err = errno;
    return err;
}

std::string CurrentFolder() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).generic_string();
    return ec ? std::string() : folder;
}

std::string AbsolutePath(const std::string &native) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(native, ec);
    if (ec) return native;
    return abs.lexically_normal().generic_string();
}

// --- CFileReader ---

int CFileReader::Open(const std::string &path) {
    Close();
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    std::int64_t size = 0;
    if (IsFolderFd(fd, &size)) {
        _close(fd);
        return EISDIR;
    }
    m_iFd = fd;
    m_nSize = size;
    return 0;
}

int CFileReader::Read(void *data, std::size_t size, std::size_t *got) {
    *got = 0;
    if (m_iFd < 0) return EBADF;
    return ReadFd(m_iFd, static_cast<char *>(data), size, got);
}

void CFileReader::Close() {
    if (m_iFd >= 0) _close(m_iFd);
    m_iFd = -1;
    m_nSize = 0;
}

// --- CFileWriter ---

int CFileWriter::Open(const std::string &path, EMode eMode, ESync eSync) {
    Abort();
    m_eMode = eMode;
    m_eSync = eSync;
    m_iError = 0;
    m_bCreated = false;
    m_nAppendStart = 0;
    m_arrBuf.clear();
    m_sTemp.clear();
    m_sTarget = NativePath(path);
    if (m_sTarget.empty()) return m_iError = ENOENT;
    FileInfo info;
    const bool bExisting = StatNative(m_sTarget, &info) == 0;
    if (bExisting && info.eKind == EFileKind::kFolder) return m_iError = EISDIR;

    if (eMode == kAppend) {
        int fd = -1;
        if (int err = OpenFd(m_sTarget, _O_WRONLY | _O_CREAT | _O_APPEND, &fd)) {
            return m_iError = err;
        }
        m_iFd = fd;
        m_bCreated = !bExisting;
        m_nAppendStart = _filelengthi64(fd);
        return 0;
    }

    RemoveStaleTemps(m_sTarget);
    const std::string stem = ParentOf(m_sTarget) + "/" + TempStem(NameOf(m_sTarget));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = HoldNewTempName(stem, static_cast<unsigned long>(GetCurrentProcessId()));
        int fd = -1;
        if (int err = OpenFd(temp, _O_WRONLY | _O_CREAT | _O_EXCL, &fd)) {
            ForgetTemp(temp);
            if (err == EEXIST) continue;
            return m_iError = err;
        }
        m_iFd = fd;
        m_sTemp = temp;
        return 0;
    }
    return m_iError = EEXIST;
}

void CFileWriter::RollBackAppend() {
    if (m_eMode != kAppend || m_iFd < 0) return;
    if (_filelengthi64(m_iFd) > m_nAppendStart) (void)_chsize_s(m_iFd, m_nAppendStart);
}

int CFileWriter::Close() {
    if (m_iFd < 0) {
        int err = m_iError != 0 ? m_iError : EBADF;
        m_iError = 0;
        return err;
    }
    int err = m_iError;
    if (err == 0) err = TakeFault(EFault::kWrite);
    if (err == 0) err = Flush();
    const std::string &written = m_eMode == kReplace ? m_sTemp : m_sTarget;
    if (err == 0 && m_eSync == ESync::kCommit) err = SyncFd(m_iFd, written, EDiskEvent::kSyncFile);
    if (err != 0) RollBackAppend();
    if (_close(m_iFd) != 0 && err == 0) err = errno;
    m_iFd = -1;
    m_arrBuf.clear();
    if (m_eMode == kReplace) {
        if (err == 0) err = TakeFault(EFault::kRename);
        if (err == 0) {
            err = MoveOver(m_sTemp, m_sTarget, m_eSync);
            if (err == 0) NoteDiskEvent(EDiskEvent::kRename, m_sTemp, m_sTarget);
        }
        if (err != 0) DeleteFileA(m_sTemp.c_str());
        ForgetTemp(m_sTemp);
        m_sTemp.clear();
    }
    m_iError = 0;
    return err;
}

void CFileWriter::Abort() {
    if (m_iFd >= 0) {
        RollBackAppend();
        _close(m_iFd);
        m_iFd = -1;
        if (m_eMode == kReplace && !m_sTemp.empty()) {
            DeleteFileA(m_sTemp.c_str());
            ForgetTemp(m_sTemp);
        }
    }
    m_sTemp.clear();
    m_arrBuf.clear();
    m_iError = 0;
}

int WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                   CFileWriter::EMode eMode, ESync eSync) {
    CFileWriter writer;
    int err = writer.Open(path, eMode, eSync);
    if (err == 0) err = writer.Write(data, size);
    int closeErr = writer.Close();
    return err != 0 ? err : closeErr;
}

}  // namespace kvt
