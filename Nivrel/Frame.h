// The library's frame: the folder of the host program that loaded it, the host's
// settings file with the library's boolean rule, file sizes for the line readers,
// and the one lock that serialises the exports.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace nivrel {

// The base folder: the folder of the host process's executable (not of this
// library) with '/' separators, without a last folder named Debug, or else one
// named Release (in any case), and without a trailing separator; the case of the
// folder is kept ("/opt/Plat/Release/host" gives "/opt/Plat"). Worked out on the first call and
// kept for the life of the process. Thread-safe.
const std::string &BaseFolder();

// Size of the buffer that GetBaseFolder fills.
constexpr int kBaseFolderBufSize = 4096;

// Copies the base folder into out (cut to kBaseFolderBufSize - 1 characters) and
// returns its length. REQUIRES: out holds kBaseFolderBufSize bytes.
int GetBaseFolder(char *out);

// The host's settings file is the one of GetIniFile (Core/Settings.h): "<base
// folder>/<name>.ini", name being the host executable's name without extension and
// without a trailing "Debug" and then "Release".

// Reads a boolean switch from the host's settings file (or from file when it is not
// null): 1 when the value (at most 99 characters) is "YES" in any case; every other
// text, "TRUE" included, reads as 0. A missing or empty key reads as def (0 NO,
// anything else YES). The normal form "YES" or "NO" is written back when the key
// was missing or empty or its text differs from it other than in case; failed
// write-backs are not reported.
int ReadIniBool(const char *section, const char *key, int def, const char *file = nullptr);

// Size of the file at path in bytes, from its status (links followed); -1 when
// nothing is there (or path is null).
std::int64_t GetFileLength(const char *path);

// The library lock: every export that keeps or writes state holds it for the whole call, so calls
// from several platform threads run one after the other. Not recursive.
std::mutex &LibraryMutex();

// Holds the library lock for its lifetime.
class CLibraryLock {
  public:
    CLibraryLock() : m_lock(LibraryMutex()) {}
    CLibraryLock(const CLibraryLock &) = delete;
    CLibraryLock &operator=(const CLibraryLock &) = delete;

  private:
    std::lock_guard<std::mutex> m_lock;
};

}  // namespace nivrel
