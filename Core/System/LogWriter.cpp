#include "Core/System/LogWriter.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "Core/Text/Fields.h"
#include "Core/System/FileUtil.h"
#include "Core/System/Settings.h"
#include "Platform/Clock.h"
#include "Platform/LogFile.h"

namespace {

constexpr int kFlushAfterLines = 20;
constexpr std::int64_t kFlushAfterSeconds = 10;
constexpr int kChannelWidth = 16;

// Process-wide state of the writer, all behind mtx.
struct WriterState {
    std::mutex mtx;
    kvt::CLogFile file;
    std::string sPath;            // the path given with "*OPENLOG"
    int nLines = 0;               // lines since the last commit
    std::int64_t nLastFlush = 0;  // seconds of the last commit; 0: none since opening
    bool bShowRead = false;
    bool bShowDate = true;
    bool bShowTime = true;
    bool bFlushOnEach = false;
};

// Never destroyed, so that lines logged while the process ends still find it; the
// system closes the file at exit (every line is already with it).
WriterState &State() {
    static WriterState *s = new WriterState;
    return *s;
}

// Set while this thread holds the writer's lock. Whatever the writer calls (the
// settings reads, the copy) may log; such a nested line is dropped rather than
// waiting for the lock this thread holds.
thread_local bool t_bInWriter = false;

class CWriterLock {
  public:
    explicit CWriterLock(WriterState &s) : m_lock(s.mtx) { t_bInWriter = true; }
    ~CWriterLock() { t_bInWriter = false; }
    CWriterLock(const CWriterLock &) = delete;
    CWriterLock &operator=(const CWriterLock &) = delete;

  private:
    std::lock_guard<std::mutex> m_lock;
};

bool IsCommand(const char *channel, const char *command) {
    return CompareNoCase(channel, command, 1) == 0;
}

bool ReadSwitch(const char *key, bool bDefault) {
    return ReadIniBool("SYS", key, bDefault ? 1 : 0) != 0;
}

std::int64_t Seconds(kvt::Clock::time_point tp) {
    return std::chrono::duration_cast<std::chrono::seconds>(tp.time_since_epoch()).count();
}

void ReplaceLineBreaks(char *text) {
    for (; *text != '\0'; ++text) {
        if (*text == '\r' || *text == '\n') *text = '+';
    }
}

// 'a' for level 1 and on through the byte values, wrapping as a char does; the
// sum is taken unsigned so that no level overflows it.
char LevelLetter(int level) {
    if (level <= 0) return ' ';
    return static_cast<char>(static_cast<unsigned char>('a' + (static_cast<unsigned>(level) - 1u)));
}

void CommitLocked(WriterState &s, std::int64_t nNow) {
    s.file.Commit();
    s.nLastFlush = nNow;
    s.nLines = 0;
}

// Writes one ordinary line. REQUIRES: s.mtx held, a file open.
void WriteLineLocked(WriterState &s, const char *channel, char *text, int level) {
    ReplaceLineBreaks(text);
    const kvt::Clock::time_point now = kvt::ClockNow();
    const kvt::SysTime st = kvt::ToLocalSysTime(now);
    if (!s.bShowRead) {
        s.bShowDate = ReadSwitch("LogShowDate", true);
        s.bShowTime = ReadSwitch("LogShowTime", true);
        s.bShowRead = true;
    }

    std::string line;
    line.reserve(64 + std::char_traits<char>::length(text));
    char part[40];
    if (channel != nullptr) {
        int n = 0;
        while (n < kChannelWidth && channel[n] != '\0') ++n;
        line.append(channel, static_cast<std::size_t>(n));
        line.append(static_cast<std::size_t>(kChannelWidth - n), ' ');
        line += '|';
        if (s.bShowDate) {
            std::snprintf(part, sizeof(part), "%02d%02d%02d|", st.iYear % 100, st.iMonth, st.iDay);
            line += part;
        }
    }
    if (s.bShowTime) {
        std::snprintf(part, sizeof(part), "%02d:%02d:%02d.%03d%c|", st.iHour, st.iMinute,
                      st.iSecond, st.iMilliseconds, LevelLetter(level));
    } else {
        std::snprintf(part, sizeof(part), "%c|", LevelLetter(level));
    }
    line += part;
    line += text;
    line += "\r\n";
    s.file.Write(line.data(), line.size());

    ++s.nLines;
    const std::int64_t nNow = Seconds(now);
    if (s.nLastFlush == 0) {
        s.bFlushOnEach = ReadSwitch("LogFileFlushOnEach", false);
        s.nLastFlush = nNow;
    }
    if (s.bFlushOnEach || nNow - s.nLastFlush > kFlushAfterSeconds || s.nLines > kFlushAfterLines) {
        CommitLocked(s, nNow);
    }
}

int OpenLocked(WriterState &s, const char *path, int level) {
    if (s.file.IsOpen()) {
        s.nLines = 0;
        s.nLastFlush = 0;
        return -1;
    }
    const std::string sPath = path != nullptr ? path : "";
    const int err = s.file.Open(sPath, level == 1);
    s.nLines = 0;
    s.nLastFlush = 0;
    if (err != 0) return -2;
    s.sPath = sPath;
    std::string opening = "====== Opening " + sPath + " ======";
    WriteLineLocked(s, "ACTION-INIT", opening.data(), 0);
    s.file.Commit();
    s.nLines = 0;
    s.nLastFlush = 0;
    return 1;
}

}  // namespace

int LogWrite(const char *channel, char *text, int level) {
    if (t_bInWriter) return 0;
    WriterState &s = State();
    char empty[1] = {'\0'};
    if (text == nullptr) text = empty;
    CWriterLock lock(s);
    if (channel != nullptr && channel[0] == '*') {
        if (IsCommand(channel, "*OPENLOG")) return OpenLocked(s, text, level);
        const bool bFlush = IsCommand(channel, "*FLUSH");
        const bool bClose = IsCommand(channel, "*CLOSE");
        const bool bCopy = IsCommand(channel, "*COPY");
        if (bFlush || bClose || bCopy) {
            if (!s.file.IsOpen()) return 0;
            s.file.Commit();
            if (bClose) {
                s.file.Close();
                s.sPath.clear();
            }
            if (bCopy) CopyFileData(s.sPath.c_str(), "LogCpy.tmp");
            return 0;
        }
    }
    if (!s.file.IsOpen()) return 0;
    WriteLineLocked(s, channel, text, level);
    return 0;
}

bool LogFileIsOpen() {
    if (t_bInWriter) return false;
    WriterState &s = State();
    CWriterLock lock(s);
    return s.file.IsOpen();
}

std::string LogDayFilePath(const std::string &folder, const std::string &name) {
    const kvt::SysTime st = kvt::LocalTimeNow();
    char date[32];
    std::snprintf(date, sizeof(date), "%04d%02d%02d", st.iYear, st.iMonth, st.iDay);
    return folder + "/logs/" + date + "/" + name + ".log";
}

void LogWriterReset() {
    WriterState &s = State();
    CWriterLock lock(s);
    s.file.Commit();
    s.file.Close();
    s.sPath.clear();
    s.nLines = 0;
    s.nLastFlush = 0;
    s.bShowRead = false;
    s.bShowDate = true;
    s.bShowTime = true;
    s.bFlushOnEach = false;
}
