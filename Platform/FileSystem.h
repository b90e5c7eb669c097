// File-system service of the system: whole-file reads, checked writes (atomic
// replacement through a temporary file, or appending), folders, file status and
// sorted folder listings, all on paths as the system writes them ("C:/...",
// mapped and resolved without regard to case by kvt::NativePath). Also a test
// double that makes writes fail as a full disk would.
//
// Functions that return int give 0 on success and otherwise the system error
// code (an errno value, always above 0); kvt::SysErrorText gives its text.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

enum class EFileKind { kNone, kFile, kFolder, kOther };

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
    // Last-write, last-access and birth (else last-write) times in whole seconds
    // since 1970; unlike the time points above, these hold any time the file
    // system keeps (the time points stop at the years 1677 and 2262).
    std::int64_t nModSeconds = 0;
    std::int64_t nAccessSeconds = 0;
    std::int64_t nCreatedSeconds = 0;
    // Identity of the file or folder (device and inode), the same for every
    // path that reaches it.
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
};

// Status of path into *info. ENOENT when nothing is there (also a dangling link).
int GetFileInfo(const std::string &path, FileInfo *info);

// True when something (file, folder, link, even a dangling one) has that name.
bool PathExists(const std::string &path);
// True for a regular file (through links).
bool IsRegularFile(const std::string &path);
// True for a folder (through links).
bool IsFolder(const std::string &path);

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
int ReadWholeFile(const std::string &path, std::string *out);

// Creates the folder path (its parent must exist); an existing folder counts as success.
int MakeFolder(const std::string &path);
// Creates path and every missing folder above it.
int MakeFolders(const std::string &path);
// Removes a file, a link or an empty folder.
int RemovePath(const std::string &path);
// Renames from to to, replacing a file at to (same file system only).
int RenamePath(const std::string &from, const std::string &to);
// Copies the file from over to (written atomically, as CFileWriter::kReplace).
int CopyFile(const std::string &from, const std::string &to);

// Writes all size bytes to the open descriptor fd at its current position (or
// its end, when it was opened for appending), going on after a short write and
// after an interrupted one. The failing-disk double below does not apply here.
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
    // Size of the open file from its status, -1 when none is open.
    std::int64_t Size() const;
    // Reads up to size bytes, retrying short reads until size or the end of the
    // file; *got receives the count (0 at the end).
    int Read(void *data, std::size_t size, std::size_t *got);
    void Close();
    bool IsOpen() const { return m_iFd >= 0; }

  private:
    int m_iFd = -1;
};

// A file being written. kReplace writes into a temporary file in the target's
// folder and Close renames it over the target, so the target holds the old or
// the new content, never a part; kAppend appends to the target (created when
// missing). Every write and the close are checked; after the first failure all
// further writes fail with the same code and Close does not commit. Not
// copyable; a writer destroyed without Close abandons its work (the temporary
// file is removed; appended bytes stay).
class CFileWriter {
  public:
    enum EMode { kReplace, kAppend };

    CFileWriter() = default;
    ~CFileWriter();
    CFileWriter(const CFileWriter &) = delete;
    CFileWriter &operator=(const CFileWriter &) = delete;

    // Starts writing path. bSync: Close also commits the data to the disk
    // (fsync) before it closes and renames. A replaced file keeps its
    // permission bits; a symbolic link at path is written through to its target.
    // REQUIRES: no file is open in this writer.
    int Open(const std::string &path, EMode eMode, bool bSync = false);
    // Writes all size bytes.
    int Write(const void *data, std::size_t size);
    int Write(const std::string &bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, syncs when asked, closes and (kReplace) renames over the target.
    // On failure a kReplace target is left as it was. The result is the first
    // failure of Open, Write or Close.
    int Close();
    // Gives up: closes, and for kReplace removes the temporary file.
    void Abort();
    bool IsOpen() const { return m_iFd >= 0; }

  private:
    int Flush();

    int m_iFd = -1;
    EMode m_eMode = kReplace;
    bool m_bSync = false;
    int m_iError = 0;
    std::string m_sTarget;
    std::string m_sTemp;
    std::vector<char> m_arrBuf;
};

// Writes size bytes as the whole new content of path (kReplace) or at its end
// (kAppend), through CFileWriter.
int WriteWholeFile(const std::string &path, const void *data, std::size_t size,
                   CFileWriter::EMode eMode, bool bSync = false);

// Test double for a failing disk. Of the write operations that follow (each
// CFileWriter::Write and each CFileWriter::Close, in every thread), the first
// skip succeed and the next count fail with code (ENOSPC when 0 is given).
// count 0 switches the double off. Thread-safe.
void SetWriteFailures(int skip, int count, int code = 0);
// Failures still to come.
int PendingWriteFailures();

}  // namespace kvt
