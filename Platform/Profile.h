// Private-profile (ini) files: reading, writing and deleting keys and sections of
// a settings file the way the Windows profile functions do, on paths as the
// system writes them ("C:/..." through kvt::NativePath).
//
// File format: "[section]" lines, each followed by "key=value" lines. Sections and
// keys compare without regard to ASCII case; the first matching section, and
// the first matching key in it, is the one read and changed. Blanks around names
// and values are not part of them; a value in matching double or single quotes
// reads without the quotes. Lines starting with ';' are comments, and lines
// before the first section, comments and any other lines are never looked up.
//
// Writes change only the line(s) concerned; every other line keeps its bytes
// and its place. Lines written here end with CR LF. A file is created on its
// first write (its folder must exist) and is replaced atomically (a temporary
// file in the same folder renamed over it), so a reader sees the old or the new
// content, never a part; each write states whether it is committed to the disk
// (Platform/FileSystem.h). Each read-modify-write holds a process-wide mutex and
// an exclusive advisory lock (flock) on a lock file of the file it reaches (links
// and folders resolved, so every name of one file shares the lock), kept in the
// user's runtime folder ($XDG_RUNTIME_DIR, else /tmp/kvt-<uid>), never beside the
// file (the lock files stay there, one per file), so writers in several threads
// and processes never lose each other's changes.
//
// Reads keep each file parsed in memory per native path, valid while the file's
// device, inode, size and modification time (to the nanosecond) are unchanged: a
// read of an unchanged file costs one status call and a lookup, and a write by
// another process is seen by the next read. Writes update the kept file.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/FileSystem.h"

namespace kvt {

// Copies the value of key in section of file into out, or def (null counts as
// "", trailing blanks removed) when the file, the section or the key is missing.
// At most size - 1 characters are copied, then a terminator. A key present with
// an empty value gives "" (not def). A file that cannot be read counts as missing.
// Result: the number of characters copied (0 when size is below 1 or out is null;
// nothing is then written to out). Null section or key give def.
int GetPrivateProfileString(const char *section, const char *key, const char *def, char *out,
                            int size, const std::string &file);

// Sets key in section of file to value. A missing key is added after the last key
// of its section; a missing section is appended at the end of the file with the
// key. A present key keeps its name as the file spells it and gets the new value.
// value null removes the key (its line); key null removes the section (its header
// and every line up to the next section). A change that leaves the content as it
// was writes nothing; removing from a missing file creates none.
// Result: 0 on success, else an errno code: EINVAL for a section that is null,
// empty or holds ']', CR or LF; a key that is empty, starts with '[' or ';', or
// holds '=', CR or LF; a value that holds CR or LF (each would change other keys
// or be unreadable). Any error of reading the old content (other than ENOENT),
// of the lock, or of writing and renaming the new content; the file then keeps
// its old content.
int WritePrivateProfileString(const char *section, const char *key, const char *value,
                              const std::string &file, ESync eSync);

// Adds key=value to section of file only when the key is missing there (checked
// and written under the same lock); a present key, whatever its value, is left
// as it is. Result: as WritePrivateProfileString; EINVAL also for a null key or
// value.
int AddPrivateProfileString(const char *section, const char *key, const char *value,
                            const std::string &file, ESync eSync);

// Decides the write of UpdatePrivateProfileString from the key's present value
// (at most size - 1 characters; "" when the key or the file is missing): true
// with *newValue set writes it, false writes nothing.
using UpdateFn = std::function<bool(const std::string &current, std::string *newValue)>;

// Reads key in section of file and writes what decide makes of its value, both
// under the lock of a write, so no other writer's change comes in between.
// decide runs once, under the lock. Result: as WritePrivateProfileString
// (EINVAL for a null section or key, or a new value holding CR or LF).
int UpdatePrivateProfileString(const char *section, const char *key, int size,
                               const UpdateFn &decide, const std::string &file, ESync eSync);

// Every key of section of file with its value, in file order, read in one pass:
// the key lines of the first matching section, names and values as
// GetPrivateProfileString reads them (so the first of keys that are equal
// without regard to case is the one a read gives). Result: 0 with *keys set
// (empty for a null or missing section); else the errno code of reading the file
// (ENOENT when it is missing), *keys empty. REQUIRES: keys not null.
int GetPrivateProfileSection(const char *section, const std::string &file,
                             std::vector<std::pair<std::string, std::string>> *keys);

}  // namespace kvt
