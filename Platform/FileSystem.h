// File-system service of the system: whole-file reads, checked writes (atomic
// replacement through a temporary file, or appending), each either committed to
// the disk or left to the system's cache, folders, file status and sorted folder
// listings, file streams for line readers, all on paths as the system writes them
// ("C:/...", mapped and resolved without regard to case by kvt::NativePath).
// Tests make its operations fail through the failing-disk double
// (Platform/FailingDisk.h).
//
// Functions that return int give 0 on success and otherwise the system error
// code (an errno value, always above 0); kvt::SysErrorText gives its text.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/FailingDisk.h"

namespace kvt {

enum class EFileKind { kNone, kFile, kFolder, kOther };

// Whether a write is committed to the disk before it is reported. The caller
// states it for every write: kCommit for files that hold the user's state
// (portfolio, mirror, backups, snapshot, journal, settings, registry), so that
// a power cut leaves the old or the new content; kNoCommit for files rebuilt by
// the next write (quote files, the multiplier file, exports).
enum class ESync {
    kNoCommit,
    // A replacement syncs its temporary file before the rename and the folder
    // after it; an append syncs the file after its write (and the folder when
    // the append created the file).
    kCommit,
};

// Status of a path; symbolic links are followed (bLink tells that there was one).
struct FileInfo {
    EFileKind eKind = EFileKind::kNone;
    bool bLink = false;
    std::int64_t nSize = 0;
    // Birth time where the file system keeps one (bHasBirth), else the last-write time.
    std::chrono::system_clock::time_point tCreated;
    bool bHasBirth = false;
    std::chrono::system_clock::time_point tLastWrite;
    std::chrono::system_clock::time_point tLastAccess;
    // Last-write time since 1970: whole seconds and the nanoseconds within the
    // second; last-access and birth (else last-write) times in whole seconds.
    // Unlike the time points above, these hold any time the file system keeps
    // (the time points stop at the years 1677 and 2262).
    std::int64_t nModSeconds = 0;
    std::int64_t nModNanos = 0;
    std::int64_t nAccessSeconds = 0;
    std::int64_t nCreatedSeconds = 0;
    // Identity of the file or folder (device and inode), the same for every
    // path that reaches it.
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
};

// Status of path into *info. ENOENT when nothing is there (also a dangling link).
int GetFileInfo(const std::string &path, FileInfo *info);

// The native path of path (as NativePath gives it) into *native, and its status
// into *info, with one status call when the name exists as written. Result: as
// GetFileInfo (*native is set also on failure, naming the file to be made).
int ResolveFile(const std::string &path, std::string *native, FileInfo *info);

// The path of the file that native path reaches when it is written: symbolic
// links at its end followed, also to a target that does not exist yet (native
// itself when the links go round in a loop).
std::string LinkTarget(const std::string &native);

// True when something (file, folder, link, even a dangling one) has that name.
bool PathExists(const std::string &path);
// True for a regular file (through links).
bool IsRegularFile(const std::string &path);
// True for a folder (through links).
bool IsFolder(const std::string &path);
// True when the regular file at path can be opened for reading (bRead) and/or
// writing (bWrite) by this process.
bool CanOpenFile(const std::string &path, bool bRead, bool bWrite);

// One entry of a folder listing.
struct FolderEntry {
    std::string sName;  // the name within the folder
    // Kind of what the name leads to (links followed); kNone for a dangling link.
    EFileKind eKind = EFileKind::kNone;
    bool bLink = false;         // the entry itself is a symbolic link
    std::uint64_t nDevice = 0;  // identity of what it leads to, as in FileInfo
    std::uint64_t nInode = 0;
};

// True when name matches the wildcard pattern as Windows matches file names:
// '*' any run of characters, '?' one character, letters without regard to
// case; "*.*" and an empty pattern match every name.
bool MatchFileName(const std::string &pattern, const std::string &name);

// The entries of folder whose names match pattern (MatchFileName), without "."
// and "..", sorted by name without regard to case (names equal that way in byte
// order). *out is replaced. An error (ENOENT, ENOTDIR, EACCES...) leaves *out empty.
int ListFolder(const std::string &folder, const std::string &pattern,
               std::vector<FolderEntry> *out);

// Every regular file below folder, at any depth, as folder + "/" + relative path,
// each folder's files in the order of ListFolder, a subfolder's files right
// where the subfolder stands in it. A folder reached again below itself through
// a symbolic link is not entered a second time, so link loops end. Folders that
// cannot be listed are passed over. *out is appended to. The result is the
// error of listing folder itself.
int ListTree(const std::string &folder, std::vector<std::string> *out);

// Whole content of the file at path into *out (replaced; left empty on error).
// A file whose name exists as written is read with four system calls (open,
// status, read, close). A folder gives EISDIR.
int ReadWholeFile(const std::string &path, std::string *out);

// ReadWholeFile for small regular files, such as quote files: the first read
// takes up to 4096 bytes, and one that comes back with fewer is the end of the
// file (as it is for a regular file), so such a file costs three system calls
// (open, read, close). A longer file is read on to its end. Results as
// ReadWholeFile (a folder gives EISDIR).
int ReadSmallFile(const std::string &path, std::string *out);

// Opens the file at path for reading as a C stream (binary; seekable) whose
// reads go through this service. The stream takes no lock of its own: one
// thread at a time uses it. Result: 0 with *out set (the caller closes it with
// std::fclose); EISDIR for a folder; another code, *out null.
int OpenReadStream(const std::string &path, std::FILE **out);

// Creates the folder path (its parent must exist); an existing folder counts as success.
int MakeFolder(const std::string &path);
// Creates path and every missing folder above it.
int MakeFolders(const std::string &path);
// Removes a file, a link or an empty folder.
int RemovePath(const std::string &path);
// Gives the owner read and write permission on the file at path (links followed).
int AddOwnerWrite(const std::string &path);
// Renames from to to, replacing a file at to (same file system only).
int RenamePath(const std::string &from, const std::string &to);
// Cuts (or extends with zero bytes) the file at path to size bytes, synced to
// the disk with kCommit.
int TruncateFile(const std::string &path, std::int64_t size, ESync eSync);

// The step of CopyFile that failed.
enum class ECopyStep { kNone, kBuffer, kOpenSource, kCreateTarget, kRead, kWrite, kCommit };

// Copies the file from over to, written atomically as CFileWriter::kReplace with
// eSync, through a buffer from the task allocator of 60010 bytes (1000 bytes less
// for each allocation that fails, down to 1000; none: ENOMEM). *failed (when not
// null) receives the step that failed, kNone on success. to keeps its old content
// on every failure.
int CopyFile(const std::string &from, const std::string &to, ESync eSync,
             ECopyStep *failed = nullptr);

// The process's current folder ("" when it cannot be read).
std::string CurrentFolder();
// native made absolute against the current folder and lexically normalised
// ("." and ".." parts resolved); an absolute path is normalised only.
std::string AbsolutePath(const std::string &native);

// Writes all size bytes to the open descriptor fd at its current position (or
// its end, when it was opened for appending), going on after a short write and
// after an interrupted one. The failing-disk double does not apply here.
// Result: 0; the system error code of the first failed write (the bytes before
// it stay written); EIO when a write takes no byte. The caller keeps fd.
int WriteAll(int fd, const void *data, std::size_t size);

// An open file for reading. Not copyable; closes on destruction.
class CFileReader {
  public:
    CFileReader() = default;
    ~CFileReader();
    CFileReader(const CFileReader &) = delete;
    CFileReader &operator=(const CFileReader &) = delete;

    // Opens path for reading; any open file is closed first. A folder gives EISDIR.
    int Open(const std::string &path);
    // Size of the open file from its status when it was opened, -1 when none is open.
    std::int64_t Size() const { return m_iFd >= 0 ? m_nSize : -1; }
    // Reads up to size bytes, retrying short reads until size or the end of the
    // file; *got receives the count (0 at the end).
    int Read(void *data, std::size_t size, std::size_t *got);
    // Closes the file; closing a closed reader does nothing.
    void Close();
    // True while a file is open.
    bool IsOpen() const { return m_iFd >= 0; }

  private:
    int m_iFd = -1;            // the open file, or -1
    std::int64_t m_nSize = 0;  // its size at Open
};

// A file being written. kReplace writes into a temporary file in the target's
// folder ("." + the target's name, cut so the whole name stays within 255 bytes,
// + ".~" + the writer's process id and a random tag, in hexadecimal) and Close
// renames it over the target, so the target holds the old or the new content,
// never a part. Temporary files of the same target left by writers that are no
// longer alive (killed before their rename) are removed by the first replacement
// of the target in a process; those of live writers are never touched. kAppend appends to the
// target (created when missing); a failed append is cut back to the file's length at Open, so it
// leaves no part of its bytes (this assumes no other writer appends meanwhile).
// Every write and the close are checked; after the first failure all further
// writes fail with the same code and Close does not commit. Not copyable; a
// writer destroyed without Close abandons its work (the temporary file is
// removed, an append is cut back).
class CFileWriter {
  public:
    enum EMode { kReplace, kAppend };

    CFileWriter() = default;
    ~CFileWriter();
    CFileWriter(const CFileWriter &) = delete;
    CFileWriter &operator=(const CFileWriter &) = delete;

    // Starts writing path, committed to the disk by Close as eSync says. A
    // replaced file keeps its permission bits; a symbolic link at path (also a
    // dangling one) is written through to its target and stays a link.
    // REQUIRES: no file is open in this writer.
    int Open(const std::string &path, EMode eMode, ESync eSync);
    // Writes all size bytes.
    int Write(const void *data, std::size_t size);
    int Write(const std::string &bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, syncs as asked, closes and (kReplace) renames over the target. On
    // failure a kReplace target is left as it was (except when only the sync of
    // the folder after the rename fails: the target then has the new content,
    // not known to be on the disk) and a kAppend target is cut back. The result
    // is the first failure of Open, Write or Close.
    int Close();
    // Gives up: closes; kReplace removes the temporary file, kAppend cuts back.
    void Abort();
    // True while a file is open.
    bool IsOpen() const { return m_iFd >= 0; }

  private:
    int Flush();
    int Fail(int err);
    void RollBackAppend();

    int m_iFd = -1;  // the temporary file (kReplace) or the target (kAppend)
    EMode m_eMode = kReplace;
    ESync m_eSync = ESync::kNoCommit;
    int m_iError = 0;                 // first failure, repeated by later calls
    bool m_bCreated = false;          // kAppend: the file did not exist before Open
    std::int64_t m_nAppendStart = 0;  // kAppend: the file's length at Open
    std::string m_sTarget;            // native path written (links resolved)
    std::string m_sTemp;              // kReplace: the temporary file
    std::vector<char> m_arrBuf;       // bytes not yet written
};

// Writes size bytes as the whole new content of path (kReplace) or at its end
// (kAppend), through CFileWriter with eSync.
int WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                   CFileWriter::EMode eMode, ESync eSync);

}  // namespace kvt
