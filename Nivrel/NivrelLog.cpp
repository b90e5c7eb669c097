#include "Nivrel/NivrelLog.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "Core/Text/Fields.h"
#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Nivrel/Frame.h"
#include "Platform/Clock.h"
#include "Platform/LogFile.h"

namespace nivrel {

namespace {

constexpr int kChannelWidth = 16;
constexpr int kFlushAfterLines = 20;
constexpr std::int64_t kFlushAfterSeconds = 10;

// Seconds on the monotonic clock.
std::int64_t MonotonicSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsCommand(const char *channel, const char *command) {
    return CompareNoCase(channel, command, 1) == 0;
}

char LevelLetter(int level) {
    // The sum is taken unsigned, so that no level overflows it.
    return level <= 0
               ? ' '
               : static_cast<char>(static_cast<unsigned char>(96u + static_cast<unsigned>(level)));
}

// Set while this thread is inside the log; what the log calls may log, and such a
// line is dropped instead of waiting for the lock this thread holds.
thread_local bool t_bInLog = false;

// The log of the process. One object, constructed when the library is loaded and
// destroyed (committing and closing the file) when it is unloaded.
class CNivrelLog {
  public:
    CNivrelLog() = default;
    ~CNivrelLog() {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_file.Commit();
        m_file.Close();
    }
    CNivrelLog(const CNivrelLog &) = delete;
    CNivrelLog &operator=(const CNivrelLog &) = delete;

    // True once the set-up is done and no file is open: an ordinary line would be
    // dropped.
    bool DropsLines() const { return m_bDropping.load(std::memory_order_relaxed); }

    int WriteLine(const char *channel, char *text, int level) {
        if (t_bInLog) return 0;
        char empty[1] = {'\0'};
        if (text == nullptr) text = empty;
        std::lock_guard<std::mutex> lock(m_mtx);
        t_bInLog = true;
        const int result = WriteLineLocked(channel, text, level);
        m_bDropping.store(!m_file.IsOpen(), std::memory_order_relaxed);
        t_bInLog = false;
        return result;
    }

  private:
    int WriteLineLocked(const char *channel, char *text, int level) {
        if (!m_bSetUp) SetUp();
        if (channel != nullptr && channel[0] == '*') {
            if (IsCommand(channel, "*OPENLOG")) return Open(text, level);
            const bool bFlush = IsCommand(channel, "*FLUSH");
            const bool bClose = IsCommand(channel, "*CLOSE");
            if (bFlush || bClose) {
                if (!m_file.IsOpen()) return 0;
                Commit();
                if (bClose) {
                    m_file.Close();
                    m_sPath.clear();
                }
                return 0;
            }
        }
        if (!m_file.IsOpen()) return 0;
        WriteOrdinary(channel, text, level);
        return 0;
    }

    // The set-up of the first call.
    void SetUp() {
        m_bSetUp = true;
        if (ReadIniBool("RELEASE", "WriteLog", 1) == 0) return;
        const kvt::SysTime st = kvt::LocalTimeNow();
        char day[16];
        std::snprintf(day, sizeof(day), "%04d%02d%02d", st.iYear, st.iMonth, st.iDay);
        const std::string folder = std::string(kLogFolder) + "/logs/" + day;
        // A folder that cannot be made shows as a file that cannot be opened.
        MakeDirs(folder.c_str(), 0);
        const std::string path = folder + "/" + kLogName + ".log";
        const int truncate = ReadIniBool("SYS", "LogFileAppend", 1) == 0 ? 1 : 0;
        Open(path.c_str(), truncate);
    }

    int Open(const char *path, int level) {
        // A file already open stays in use with its line count and flush time.
        if (m_file.IsOpen()) return -1;
        int result;
        if (m_file.Open(path, level == 1) != 0) {
            result = -2;
        } else {
            m_sPath = path;
            std::string opening = "====== Opening " + m_sPath + " ======";
            WriteOrdinary("INIT", &opening[0], 0);
            m_file.Commit();
            result = 1;
        }
        m_nLines = 0;
        m_bFlushTimeSet = false;
        return result;
    }

    void Commit() {
        m_file.Commit();
        m_nLines = 0;
        m_nLastFlush = MonotonicSeconds();
    }

    void WriteOrdinary(const char *channel, char *text, int level) {
        for (char *p = text; *p != '\0'; ++p) {
            if (*p == '\r' || *p == '\n') *p = '+';
        }
        if (m_iShowTime < 0) m_iShowTime = ReadIniBool("SYS", "LogShowTime", 1);

        std::string line;
        line.reserve(48 + std::char_traits<char>::length(text));
        if (channel != nullptr) {
            int n = 0;
            while (n < kChannelWidth && channel[n] != '\0') ++n;
            line.append(channel, static_cast<size_t>(n));
            line.append(static_cast<size_t>(kChannelWidth - n), ' ');
            line += '|';
        }
        if (m_iShowTime != 0) {
            const kvt::SysTime st = kvt::LocalTimeNow();
            char time[32];
            std::snprintf(time, sizeof(time), "%02d:%02d:%02d.%03d%c|", st.iHour, st.iMinute,
                          st.iSecond, st.iMilliseconds, LevelLetter(level));
            line += time;
        }
        line += text;
        line += "\r\n";
        m_file.Write(line.data(), line.size());

        ++m_nLines;
        if (!m_bFlushTimeSet) {
            if (m_iFlushOnEach < 0) m_iFlushOnEach = ReadIniBool("SYS", "LogFileFlushOnEach", 0);
            m_nLastFlush = MonotonicSeconds();
            m_bFlushTimeSet = true;
        }
        if (m_iFlushOnEach != 0 || m_nLines > kFlushAfterLines ||
            MonotonicSeconds() - m_nLastFlush > kFlushAfterSeconds) {
            Commit();
        }
    }

    std::mutex m_mtx;
    std::atomic<bool> m_bDropping{false};
    bool m_bSetUp = false;
    kvt::CLogFile m_file;
    std::string m_sPath;
    int m_nLines = 0;              // lines since the last commit
    bool m_bFlushTimeSet = false;  // false until the first line after opening
    std::int64_t m_nLastFlush = 0;
    int m_iShowTime = -1;  // SYS/LogShowTime; -1 not read yet
    int m_iFlushOnEach = -1;
};

// Constructed before the library's other static objects, so it is destroyed after
// them and takes their last lines.
CNivrelLog g_log __attribute__((init_priority(200)));

}  // namespace

int LogWriteLine(const char *channel, char *text, int level) {
    return g_log.WriteLine(channel, text, level);
}

bool LogDropsLine(const char *channel) {
    return g_log.DropsLines() && (channel == nullptr || channel[0] != '*');
}

}  // namespace nivrel

int LogTrace(const char *channel, int level, const char *format, ...) {
    if (format == nullptr || nivrel::LogDropsLine(channel)) return 0;
    char buf[nivrel::kLogMessageSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (n < 0 || n >= nivrel::kLogMessageSize) return 0;
    return LogHook(channel, buf, level);
}

int LogHook(const char *channel, char *text, int level) {
    return nivrel::LogWriteLine(channel, text, level);
}
