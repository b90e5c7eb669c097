// Small file-system tasks on paths as the system writes them ("C:/...", mapped by
// kvt::NativePath): folder creation along a path, file size and modification time,
// block reads, file copy, zero-filled allocation, the machine's domain or name, and
// a recursive folder scan. None of them keeps state between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class CTxt;

// Creates every folder of path in turn: at each '/' or single '\' the text before
// it (a pair of backslashes, as in a network path, is no split point); with flag 0
// also the whole path as the last folder, with flag not 0 not (so a path that ends
// with a file name gets its folders). At most 1000 characters of path are used.
// A folder that already exists counts as success.
// Result: 0; -1 when the last creation attempted failed for another reason than an
// existing folder (also for a null path).
int MakeDirs(const char *path, int flag);

// Size of the file at path from its status. Result: bytes; -1 no such file;
// -2 null or empty path.
std::int64_t FileSizeOf(const char *path);

// Modification time of path in seconds since 1970. Result: the time; 0 when the
// file name (after the last '/' or '\') is "NUL" in any case; -1 when the status
// cannot be read (also for a null or empty path).
std::int64_t FileModTime(const char *path);

// One read of up to size bytes from fp into buf. Result: the bytes read; 0 at the
// end, on an error, or for a null fp or buf or a size below 1.
int ReadBlock(std::FILE *fp, void *buf, int size);

// Copies the file src to dst through a heap buffer of 60010 bytes (1000 less for
// each allocation that fails). The new content is written to a temporary file in
// dst's folder and renamed over dst, so dst holds its old content until the copy
// is complete; it is not committed to the disk (see CopyFileDataCommit). Results:
//   0 copied; also when both paths have the same length and are equal without
//     regard to case, or name the same file: nothing is done then;
//  -1 src is not an existing regular file (or is null or empty);
//  -2 dst exists and cannot be replaced (it is a folder);
//  -3 no copy buffer of 1000 bytes or more can be allocated;
//  -4 src cannot be opened for reading;
//  -5 dst cannot be created (also a null or empty dst);
//  -6 a write, or completing dst, failed (dst keeps its old content);
//  -7 dst does not exist afterwards;
//  -8 reading src failed part way (dst keeps its old content).
int CopyFileData(const char *src, const char *dst);
// CopyFileData that also commits dst to the disk before it reports success (a
// failed sync gives -6), for copies of the user's state such as backups.
int CopyFileDataCommit(const char *src, const char *dst);

// A block of size bytes from the C heap, filled with zero bytes; null when the
// allocation fails. The caller releases it with std::free.
void *ZeroMalloc(std::size_t size);

// The user's domain into out: the environment variable USERDOMAIN; when that is
// not set, the name of this machine. REQUIRES: out holds at least 1000 bytes; at
// most 999 characters are stored. Result: the length of the name; -2 when the
// machine's name cannot be read (out ""); -1 for a null out.
int GetUserDomainName(char *out);

// The file function of ScanFolder: called with the folder being scanned, the
// file's path ("%s/%s" of folder and name) and the caller's context. A result of 0
// or more accepts the file.
using ScanFileFunc = int (*)(const char *folder, const char *path, CTxt &ctx);

// Scans folder and its subfolders (in name order) and calls fn for every file that
// passes the filter. folder may name a regular file: its folder is scanned then.
// list holds '|'-separated extensions (at most 100 are used); a null list or one
// without fields accepts every file, otherwise a file whose extension (StrGetExt)
// equals one of them without regard to case; a file without extension passes only
// the empty filter. Names beginning with '.' are skipped, and so are entries whose
// status cannot be read and folders already scanned in this call (link loops).
// Each subfolder is logged as "Scan: New Folder: %s" on channel "ViewCSV", level 1.
// With flag bit 0 set the scan stops at the first accepted file. Without fn nothing
// is counted. Result: the number of files fn accepted; 0 when folder cannot be
// listed.
int ScanFolder(const char *folder, const char *list, int flags, CTxt &ctx, ScanFileFunc fn);
