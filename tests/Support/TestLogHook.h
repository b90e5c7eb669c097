// The log hook of the test programs: it keeps every line that LogTrace hands it in
// a thread-safe list that tests read and clear, and writes it to the log file too
// when a test asks.
#pragma once

#include <string>
#include <vector>

namespace kvt_test {

// One line as the hook received it.
struct LoggedLine {
    bool bHasChannel = false;  // false when LogTrace was given a null channel
    std::string sChannel;
    std::string sText;
    int iLevel = 0;
};

// What the hook does with a line.
enum class ELogHookMode {
    kCollect,            // keeps the line and returns 0 (the default)
    kCollectAndWrite,    // keeps the line, then returns LogWrite's result for it
    kCollectAndDecline,  // keeps the line and returns -1 (LogTrace's own fallback runs)
    kWriteOnly,          // keeps nothing and returns LogWrite's result (benchmarks)
};

// Sets the hook's mode for all threads and returns the previous one.
ELogHookMode SetLogHookMode(ELogHookMode mode);

// A copy of the lines kept so far, in the order the hook received them.
std::vector<LoggedLine> LoggedLines();
// The texts of the kept lines on channel (compared exactly).
std::vector<std::string> LoggedTexts(const std::string &channel);
// Forgets the kept lines.
void ClearLoggedLines();

// Sets a mode for the life of the object and puts the previous one back.
class ScopedLogHookMode {
  public:
    explicit ScopedLogHookMode(ELogHookMode mode) : m_eOld(SetLogHookMode(mode)) {}
    ~ScopedLogHookMode() { SetLogHookMode(m_eOld); }
    ScopedLogHookMode(const ScopedLogHookMode &) = delete;
    ScopedLogHookMode &operator=(const ScopedLogHookMode &) = delete;

  private:
    ELogHookMode m_eOld;
};

}  // namespace kvt_test
