// An open log file: every line goes to the operating system with one system write,
// with no buffer of our own in between, and is committed to the disk on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvt {

// One open log file. Writes go to its end (the file is opened for appending, so
// several processes writing the same file never overwrite each other's lines).
// Not copyable; closes on destruction. Not thread-safe: the caller serialises.
//
// Functions that return int give 0 on success and otherwise the system error code
// (an errno value, always above 0); kvt::SysErrorText gives its text.
class CLogFile {
  public:
    CLogFile() = default;
    ~CLogFile();
    CLogFile(const CLogFile &) = delete;
    CLogFile &operator=(const CLogFile &) = delete;

    // Opens path (as the system writes it, mapped by kvt::NativePath) for writing at
    // its end, creating the file when it is missing (its folder must exist).
    // bTruncate empties an existing file first. REQUIRES: no file is open.
    int Open(const std::string &path, bool bTruncate);
    // Writes size bytes at the end of the file with one system write; only the rest
    // of a short write is written by a further one.
    int Write(const void *data, std::size_t size);
    // Commits what was written to the disk (fsync). 0 when no file is open.
    int Commit();
    // Closes the file; the result is the close's. 0 when no file is open.
    int Close();
    bool IsOpen() const { return m_iFd >= 0; }

    // Number of commits to the disk made by all log files of the process so far, for
    // tests that check when a writer commits. Thread-safe.
    static std::uint64_t CommitCount();

  private:
    int m_iFd = -1;
};

}  // namespace kvt
