/*
 * Carries out file reads, checked writes, folder listings and status queries with Linux system
 * calls, where an int result is 0 or an errno value. Reads and status queries try the mapped name
 * first and pay for the case-free resolution only when that name is missing. CFileWriter follows
 * links, writes to a temporary file beside the target or appends to the target, and makes the
 * result final in Close, whose order is flush, sync, close, rename, folder sync. Reads meet in
 * ReadFd and syncs in SyncFd, which ask the failing-disk double before the system call. The names
 * of this process's temporary files are held outside the writers, so that cleaning up after dead
 * writers spares the files still in use.
 */
#include "Platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio_ext.h>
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
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/TempFiles.h"

namespace kvt {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// The time point of a file time; a time beyond the time point's range gives its
// first or last value.
TimePoint ToTimePoint(std::int64_t sec, std::int64_t nsec) {
    using Duration = TimePoint::duration;
    // One second is kept back so that adding the nanoseconds cannot overflow. With a 64-bit
    // nanosecond clock the largest duration is 9223372036 whole seconds, the limit is 9223372035,
    // and 9223372035.999999999 still fits.
    constexpr std::int64_t kLimitSec =
        std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count() - 1;
    if (sec > kLimitSec) return TimePoint::max();
    if (sec < -kLimitSec) return TimePoint::min();
    return TimePoint(std::chrono::duration_cast<Duration>(std::chrono::seconds(sec) +
                                                          std::chrono::nanoseconds(nsec)));
}

// Expects the mode of what a link leads to; the mode of a link itself would come out as kOther.
EFileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EFileKind::kFile;
    if (S_ISDIR(mode)) return EFileKind::kFolder;
    return EFileKind::kOther;
}

// Leaves bLink alone: StatNative sets it, because the status passed in for a link is already that
// of its target.
void FillInfo(const struct statx &sx, FileInfo *info) {
    info->eKind = KindOf(sx.stx_mode);
    info->nSize = static_cast<std::int64_t>(sx.stx_size);
    info->tLastWrite = ToTimePoint(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    info->tLastAccess = ToTimePoint(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    info->bHasBirth = (sx.stx_mask & STATX_BTIME) != 0;
    // Falls back on tLastWrite, so this must stay below the line that sets it.
    info->tCreated =
        info->bHasBirth ? ToTimePoint(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec) : info->tLastWrite;
    info->nModSeconds = sx.stx_mtime.tv_sec;
    info->nModNanos = sx.stx_mtime.tv_nsec;
    info->nAccessSeconds = sx.stx_atime.tv_sec;
    info->nCreatedSeconds = info->bHasBirth ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    // The two halves are joined in the form of st_dev, because ListTree compares this value with
    // the nDevice that ListFolder takes from st_dev.
    info->nDevice = static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    info->nInode = sx.stx_ino;
}

// Status of native path p, following links; errno on failure. One call unless
// p is a link.
int StatNative(const std::string &p, FileInfo *info) {
    *info = FileInfo();
    struct statx sx;
    const unsigned kMask = STATX_BASIC_STATS | STATX_BTIME;
    // The mask is a request only: a file system without birth times still succeeds and leaves
    // STATX_BTIME out of stx_mask, which FillInfo checks.
    if (statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, kMask, &sx) != 0) return errno;
    if (S_ISLNK(sx.stx_mode)) {
        // A dangling link passes the first call and fails here with ENOENT, leaving *info in its
        // default state.
        if (statx(AT_FDCWD, p.c_str(), 0, kMask, &sx) != 0) return errno;
        FillInfo(sx, info);
        info->bLink = true;
        return 0;
    }
    FillInfo(sx, info);
    return 0;
}

// Opens the file at path (a system path) for reading: first under its mapped
// name, and only when that is missing through the case-free resolution.
int OpenForReading(const std::string &path, int *fd) {
    std::string p = MapDrivePath(path);
    *fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (*fd >= 0) return 0;
    int err = errno;
    // Other errors, such as EACCES, mean that the name was found or could not be searched, so a
    // different spelling is not tried.
    if (err != ENOENT && err != ENOTDIR) return err;
    std::string resolved = NativePath(path);
    // The resolution gave the same name, so a second open would only repeat the failure.
    if (resolved == p) return err;
    *fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    return *fd >= 0 ? 0 : errno;
}

// Reads up to size bytes from fd, retrying short and interrupted reads; with
// bRegular a short read is the end of the file and ends the reading.
int ReadFd(int fd, char *p, std::size_t size, std::size_t *got, bool bRegular = false) {
    *got = 0;
    // Asked once per call, not once per system call, so retries after short reads do not use up
    // faults that a test has counted.
    if (int fault = TakeFault(EFault::kRead)) return fault;
    while (*got < size) {
        ssize_t n = ::read(fd, p + *got, size - *got);
        if (n < 0) {
            // A signal arrived before any byte was read; the same request is repeated.
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        *got += static_cast<std::size_t>(n);
        // Spares the extra read that would only return 0. For pipes and the like bRegular must
        // stay false, since a short read there does not mean the end.
        if (bRegular) break;
    }
    return 0;
}

// The event is noted only after fsync has succeeded, so the recorded list holds completed syncs
// only.
int SyncFd(int fd, const std::string &path, EDiskEvent eKind) {
    if (int fault = TakeFault(EFault::kSync)) return fault;
    if (fsync(fd) != 0) return errno;
    NoteDiskEvent(eKind, path);
    return 0;
}

// Makes a rename or a new name in the folder durable: syncing a file does not by itself commit the
// folder entry that names it.
int SyncFolder(const std::string &folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = SyncFd(dfd, folder, EDiskEvent::kSyncFolder);
    ::close(dfd);
    return err;
}

// Gives a folder that can be opened in each case: "a" gives ".", "/a" gives "/", and "/x/y" gives
// "/x".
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
    // Without this step "A.txt" and "a.txt" would count as equal, and their order could change
    // from one listing to the next.
    return a < b;
}

// Appends the files below folder; chain holds the identities of the folders
// being listed, from the top down.
void ListTreeInto(const std::string &folder,
                  std::vector<std::pair<std::uint64_t, std::uint64_t>> *chain,
                  std::vector<std::string> *out) {
    std::vector<FolderEntry> entries;
    // A subfolder that cannot be listed adds nothing, and the walk goes on with its siblings.
    if (ListFolder(folder, "", &entries) != 0) return;
    for (const FolderEntry &e : entries) {
        std::string path = folder + "/" + e.sName;
        if (e.eKind == EFileKind::kFile) {
            out->push_back(path);
        } else if (e.eKind == EFileKind::kFolder) {
            std::pair<std::uint64_t, std::uint64_t> id(e.nDevice, e.nInode);
            // Only the folders above this one are compared, not all those visited. A link back to
            // a parent is skipped, while two sibling links to the same outside folder are both
            // listed.
            if (std::find(chain->begin(), chain->end(), id) != chain->end()) continue;
            chain->push_back(id);
            ListTreeInto(path, chain, out);
            // Taken off again so that the chain describes the path from the top to the current
            // folder when the next sibling is looked at.
            chain->pop_back();
        }
    }
}

std::string NameOf(const std::string &p) {
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The file that writing native path p reaches: symbolic links at its end are
// followed, also to a target that does not exist yet. p itself when the links
// go round in a loop.
std::string ResolveLinks(const std::string &p) {
    std::string cur = p;
    // The hop limit ends link loops: a -> b -> a uses up the 40 hops and the original path is
    // returned.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        // A name that does not exist ends the walk too, which is how a dangling link yields the
        // file to be created.
        if (lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return cur;
        // Some file systems report a link size of 0, hence PATH_MAX. The extra byte makes a
        // cut-off target visible: readlink does not report truncation, it just fills the buffer.
        std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        ssize_t n = readlink(cur.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return p;
        std::string target(buf.data(), static_cast<size_t>(n));
        // A relative target counts from the folder of the link, not from the current folder: /d/l
        // -> f gives /d/f.
        cur = target[0] == '/' ? target : ParentOf(cur) + "/" + target;
    }
    return p;
}

// True when the writer with process id pid may still hold its temporary file
// at path: another process that exists, or this process with the file open.
bool WriterAlive(long pid, const std::string &path) {
    // The process id alone proves nothing for this process, since it is alive by definition; the
    // file may come from an earlier process that had the same id.
    if (pid == static_cast<long>(getpid())) return IsTempHeld(path);
    // kill treats 0 and negative ids as process groups, and a value beyond pid_t would be changed
    // by the cast, so both are ruled out first.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means that it
    // exists but belongs to another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes the temporary files of target left by writers that are gone, on the
// first replacement of target in this process.
void RemoveStaleTemps(const std::string &target) {
    if (!TakeFirstCleaning(target)) return;
    const std::string folder = ParentOf(target);
    const std::string stem = TempStem(NameOf(target));
    DIR *d = opendir(folder.c_str());
    if (d == nullptr) return;
    // Names are gathered first and removed after closedir, so the folder does not change while it
    // is being read.
    std::vector<std::string> stale;
    while (struct dirent *de = readdir(d)) {
        const long pid = TempOwner(de->d_name, stem);
        if (pid == 0) continue;
        std::string path = folder + "/" + de->d_name;
        if (!WriterAlive(pid, path)) stale.push_back(std::move(path));
    }
    closedir(d);
    for (const std::string &path : stale) ::unlink(path.c_str());
}


// Stream functions of OpenReadStream: the cookie is the descriptor.
ssize_t StreamRead(void *cookie, char *buf, size_t size) {
    size_t got = 0;
    // ReadFd returns its error, but the C library expects -1 with errno set, so the code is
    // carried over for the stream's user.
    if (int err = ReadFd(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), buf, size, &got)) {
        errno = err;
        return -1;
    }
    return static_cast<ssize_t>(got);
}

// The new offset goes back through *pos, as fopencookie requires; on failure *pos keeps its value.
int StreamSeek(void *cookie, off64_t *pos, int whence) {
    off64_t at = lseek64(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), *pos, whence);
    if (at < 0) return -1;
    *pos = at;
    return 0;
}

// Runs from std::fclose, which is how closing the stream also closes the descriptor.
int StreamClose(void *cookie) {
    return ::close(static_cast<int>(reinterpret_cast<intptr_t>(cookie)));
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
        // Ends the loop when no progress is made; going on could repeat the same write forever.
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
    *native = MapDrivePath(path);
    int err = StatNative(*native, info);
    // Only a missing name is worth resolving again. Until then *native holds the mapped name, and
    // it stays set when the status call fails.
    if (err != ENOENT && err != ENOTDIR) return err;
    std::string resolved = NativePath(path);
    if (resolved == *native) return err;
    *native = std::move(resolved);
    return StatNative(*native, info);
}

std::string LinkTarget(const std::string &native) {
    return ResolveLinks(native);
}

bool PathExists(const std::string &path) {
    struct stat st;
    // lstat does not follow the last link, so a dangling link counts as existing.
    return lstat(NativePath(path).c_str(), &st) == 0;
}

bool CanOpenFile(const std::string &path, bool bRead, bool bWrite) {
    // Checked before opening because opening a FIFO can block until another process opens its
    // other end.
    if (!IsRegularFile(path)) return false;
    // With neither flag set this tests reading. There is no O_TRUNC, so testing for writing leaves
    // the content as it is.
    int flags = bRead && bWrite ? O_RDWR : bWrite ? O_WRONLY : O_RDONLY;
    int fd = ::open(NativePath(path).c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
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
        // Two status calls are made per entry: this one sees the entry itself, the next one what
        // it leads to. If the next fails, as for a dangling link, eKind stays kNone and the entry
        // is still listed.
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
    FileInfo info;
    if (int err = GetFileInfo(shown, &info)) return err;
    if (info.eKind != EFileKind::kFolder) return ENOTDIR;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> chain;
    // Seeds the chain with the top folder, so a link further down that leads back to it is not
    // entered.
    chain.emplace_back(info.nDevice, info.nInode);
    ListTreeInto(shown, &chain, out);
    return 0;
}

int ReadWholeFile(const std::string &path, std::string *out) {
    out->clear();
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    // One byte more than the size, so a read that fills less has met the end.
    size_t want = err == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096;
    size_t have = 0;
    // A 100-byte file asks for 101 bytes, gets 100 and stops after one pass. A reported size of 0
    // starts with 4096; if that is filled, 4096 more are asked for, then 8192.
    while (err == 0) {
        out->resize(have + want);
        size_t got = 0;
        err = ReadFd(fd, &(*out)[have], want, &got, S_ISREG(st.st_mode));
        have += got;
        if (got < want) break;
        want = have;  // the file grew: read on in doubling steps
    }
    ::close(fd);
    if (err != 0) {
        out->clear();
        return err;
    }
    // Cuts off the part of the buffer that the last read did not fill.
    out->resize(have);
    return 0;
}

int ReadSmallFile(const std::string &path, std::string *out) {
    out->clear();
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    char buf[4096];
    std::size_t got = 0;
    int err = ReadFd(fd, buf, sizeof buf, &got, true);
    if (err == 0) out->assign(buf, got);
    while (err == 0 && got == sizeof buf) {
        // Longer than the first read: on to the end.
        const std::size_t have = out->size();
        out->resize(have * 2);
        err = ReadFd(fd, &(*out)[have], have, &got);
        out->resize(have + got);
    }
    ::close(fd);
    if (err != 0) out->clear();
    return err;
}

int OpenReadStream(const std::string &path, std::FILE **out) {
    *out = nullptr;
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (err == 0) {
        // No write function is given, as the stream is read-only. The descriptor travels in the
        // cookie pointer itself, so nothing needs to be allocated or freed for it.
        cookie_io_functions_t io = {StreamRead, nullptr, StreamSeek, StreamClose};
        *out = fopencookie(reinterpret_cast<void *>(static_cast<intptr_t>(fd)), "rb", io);
        if (*out == nullptr) {
            err = errno != 0 ? errno : ENOMEM;
        } else {
            // One thread reads the stream at a time: no lock per character.
            __fsetlocking(*out, FSETLOCKING_BYCALLER);
        }
    }
    // Once the stream exists it owns the descriptor; closing it here is right only when no stream
    // was made.
    if (err != 0) ::close(fd);
    return err;
}

int MakeFolder(const std::string &path) {
    std::string p = NativePath(path);
    struct stat st;
    // Comes before the fault check, so an existing folder does not use up a fault.
    if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : EEXIST;
    if (int fault = TakeFault(EFault::kMakeFolder)) return fault;
    if (mkdir(p.c_str(), 0777) == 0) return 0;
    int err = errno;
    // Another process or thread may have created the folder since the first stat; that counts as
    // success too.
    if (err == EEXIST && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return err;
}

int MakeFolders(const std::string &path) {
    std::string p = NativePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return ENOENT;
    int err = 0;
    // Works through each prefix that ends at a slash or at the end: "/a/b" gives "/a", then
    // "/a/b". Starting at 1 skips the root slash.
    for (size_t pos = 1; pos <= p.size(); ++pos) {
        if (pos != p.size() && p[pos] != '/') continue;
        std::string part = p.substr(0, pos);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            err = S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
            continue;
        }
        // A failure does not stop the loop, and err is set afresh for each prefix, so the result
        // is that of the full path.
        if ((err = TakeFault(EFault::kMakeFolder)) != 0) continue;
        if (mkdir(part.c_str(), 0777) == 0) {
            err = 0;
            continue;
        }
        err = errno;
        if (err == EEXIST && stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) err = 0;
    }
    return err;
}

int RemovePath(const std::string &path) {
    std::string p = NativePath(path);
    if (::remove(p.c_str()) == 0) return 0;
    return errno;
}

int AddOwnerWrite(const std::string &path) {
    std::string p = NativePath(path);
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return errno;
    // The mask drops the file type bits and keeps the rest of the permissions: 0444 becomes 0644.
    if (chmod(p.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) return errno;
    return 0;
}

int RenamePath(const std::string &from, const std::string &to) {
    // Taken before anything is touched, so an injected failure leaves both names as they were.
    if (int fault = TakeFault(EFault::kRename)) return fault;
    std::string nativeFrom = NativePath(from);
    std::string nativeTo = NativePath(to);
    if (::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0) return errno;
    NoteDiskEvent(EDiskEvent::kRename, nativeFrom, nativeTo);
    return 0;
}

int TruncateFile(const std::string &path, std::int64_t size, ESync eSync) {
    std::string p = NativePath(path);
    int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ftruncate(fd, static_cast<off_t>(size)) != 0 ? errno : 0;
    if (err == 0 && eSync == ESync::kCommit) err = SyncFd(fd, p, EDiskEvent::kSyncFile);
    // An error from close is reported only when nothing failed earlier, so the first cause is
    // kept.
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

std::string CurrentFolder() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    return ec ? std::string() : folder;
}

std::string AbsolutePath(const std::string &native) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(native, ec);
    if (ec) return native;
    // Works on the text alone, without looking at links: "/a/l/../b" becomes "/a/b" even when l is
    // a link to another place.
    return abs.lexically_normal().string();
}

// --- CFileReader ---

int CFileReader::Open(const std::string &path) {
    Close();
    int fd = -1;
    if (int err = OpenForReading(path, &fd)) return err;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (err != 0) {
        ::close(fd);
        return err;
    }
    // The members are set only after every check has passed, so a failed Open leaves the reader
    // closed.
    m_iFd = fd;
    m_nSize = static_cast<std::int64_t>(st.st_size);
    return 0;
}

int CFileReader::Read(void *data, std::size_t size, std::size_t *got) {
    *got = 0;
    if (m_iFd < 0) return EBADF;
    return ReadFd(m_iFd, static_cast<char *>(data), size, got);
}

void CFileReader::Close() {
    if (m_iFd >= 0) ::close(m_iFd);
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
    // Errors are stored as well as returned, because Close reports the stored one when no file is
    // open.
    if (m_sTarget.empty()) return m_iError = ENOENT;
    // Write through a link to its target, so the link stays.
    m_sTarget = ResolveLinks(m_sTarget);
    struct stat st;
    bool bExisting = stat(m_sTarget.c_str(), &st) == 0;
    if (bExisting && S_ISDIR(st.st_mode)) return m_iError = EISDIR;

    if (eMode == kAppend) {
        int fd = ::open(m_sTarget.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) return m_iError = errno;
        struct stat now;
        if (fstat(fd, &now) != 0) {
            ::close(fd);
            return m_iError = errno;
        }
        m_iFd = fd;
        m_bCreated = !bExisting;
        // Measured on the open descriptor; this is the length to which RollBackAppend cuts the
        // file after a failure.
        m_nAppendStart = static_cast<std::int64_t>(now.st_size);
        return 0;
    }

    // Has to look for leftovers in the target's own folder, the same one in which the new
    // temporary file is made; a rename cannot cross file systems.
    RemoveStaleTemps(m_sTarget);
    const std::string stem = ParentOf(m_sTarget) + "/" + TempStem(NameOf(m_sTarget));
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is held before the file exists, so there is no moment at which the file is on
        // the disk but IsTempHeld does not know it.
        const std::string temp = HoldNewTempName(stem, static_cast<unsigned long>(getpid()));
        // Owner-only until it takes the target's bits, so no other user can open
        // the new content of an owner-only file before the rename.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        bExisting ? 0600 : 0666);
        if (fd < 0) {
            int err = errno;
            ForgetTemp(temp);
            // O_EXCL refused a name that is already taken, so another one is tried; any other
            // error would meet the next name as well.
            if (err == EEXIST) continue;
            return m_iError = err;
        }
        // Sets the exact bits, which the umask would have altered at creation. Even if they forbid
        // writing, as 0444 does, the descriptor already open can still be written.
        if (bExisting) (void)fchmod(fd, st.st_mode & 07777);
        m_iFd = fd;
        m_sTemp = temp;
        return 0;
    }
    return m_iError = EEXIST;
}

// Needs the open descriptor, so Close and Abort call it before closing. It only ever shortens the
// file, and does nothing for a replacement.
void CFileWriter::RollBackAppend() {
    if (m_eMode != kAppend || m_iFd < 0) return;
    struct stat st;
    if (fstat(m_iFd, &st) == 0 && st.st_size > m_nAppendStart) {
        (void)ftruncate(m_iFd, static_cast<off_t>(m_nAppendStart));
    }
}

int CFileWriter::Close() {
    // Reached after a failed Open or a repeated Close. The stored error is handed out once; a
    // further call gives EBADF.
    if (m_iFd < 0) {
        int err = m_iError != 0 ? m_iError : EBADF;
        m_iError = 0;
        return err;
    }
    // Starting from an earlier write error makes the flush, sync and rename below fall through,
    // leaving only the cleaning up.
    int err = m_iError;
    if (err == 0) err = TakeFault(EFault::kWrite);
    if (err == 0) err = Flush();
    const std::string &written = m_eMode == kReplace ? m_sTemp : m_sTarget;
    // Must follow the flush and precede the rename; otherwise a power cut could leave the target's
    // name on content that never reached the disk.
    if (err == 0 && m_eSync == ESync::kCommit) err = SyncFd(m_iFd, written, EDiskEvent::kSyncFile);
    if (err != 0) RollBackAppend();
    if (::close(m_iFd) != 0 && err == 0) err = errno;
    m_iFd = -1;
    m_arrBuf.clear();
    if (m_eMode == kReplace) {
        if (err == 0) err = TakeFault(EFault::kRename);
        if (err == 0) {
            if (::rename(m_sTemp.c_str(), m_sTarget.c_str()) != 0) {
                err = errno;
            } else {
                NoteDiskEvent(EDiskEvent::kRename, m_sTemp, m_sTarget);
            }
        }
        // A failure up to the rename removes the temporary file and leaves the target alone. The
        // folder is synced only after a successful rename, so an error from that sync is returned
        // with the new content already in place.
        if (err != 0) {
            ::unlink(m_sTemp.c_str());
        } else if (m_eSync == ESync::kCommit) {
            err = SyncFolder(ParentOf(m_sTarget));
        }
        ForgetTemp(m_sTemp);
        m_sTemp.clear();
    } else if (err == 0 && m_bCreated && m_eSync == ESync::kCommit) {
        // An append to an existing file adds no folder entry, so only a newly created file needs
        // its folder synced.
        err = SyncFolder(ParentOf(m_sTarget));
    }
    m_iError = 0;
    return err;
}

void CFileWriter::Abort() {
    if (m_iFd >= 0) {
        RollBackAppend();
        ::close(m_iFd);
        m_iFd = -1;
        // Stands inside the check for an open descriptor: after Close has renamed the file,
        // nothing is left here to remove.
        if (m_eMode == kReplace && !m_sTemp.empty()) {
            ::unlink(m_sTemp.c_str());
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
    // Called even after a failure: it removes the temporary file or cuts back the append, and does
    // not commit. The earlier error takes precedence in the result.
    int closeErr = writer.Close();
    return err != 0 ? err : closeErr;
}

}  // namespace kvt
