// Tests of the log-file writer: line layout, commands, the commit rule and
// concurrent writers.
#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Platform/Clock.h"
#include "Platform/LogFile.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::LocalTimePoint;
using kvt_test::ReadFileBytes;
using kvt_test::WriteFileBytes;

// 17 December 2026, 09:05:03.042 local time.
const kvt::Clock::time_point kT0 = LocalTimePoint(2026, 12, 17, 9, 5, 3, 42);

// The drive of this test program; its settings file is IniPath().
const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive("logtest");
}

std::string IniPath() {
    return Drive().Path("Prog/logtest.ini");
}

// Writes the SYS switches of the log into the settings file and makes the writer
// read them again.
void SetSwitches(bool bDate, bool bTime, bool bFlushOnEach) {
    // The file must be complete before the reset, since the next read of the switches uses it. The
    // assertion needs a function returning void, so a failure is recorded by the test framework
    // and not returned.
    std::string ini = "[SYS]\r\n";
    ini += std::string("LogShowDate=") + (bDate ? "YES" : "NO") + "\r\n";
    ini += std::string("LogShowTime=") + (bTime ? "YES" : "NO") + "\r\n";
    ini += std::string("LogFileFlushOnEach=") + (bFlushOnEach ? "YES" : "NO") + "\r\n";
    ASSERT_TRUE(WriteFileBytes(IniPath(), ini));
    LogWriterReset();
}

// Passes a writable, null-terminated copy, because LogWrite replaces line breaks in the buffer it
// is given. Tests that look at that replacement call LogWrite directly.
int Write(const char *channel, const std::string &text, int level) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    return LogWrite(channel, buf.data(), level);
}

// A command is an ordinary call whose channel name starts with a star. The text and level carry
// its arguments, such as the path and the open mode of "*OPENLOG".
int Command(const char *command, const std::string &text = "", int level = 0) {
    return Write(command, text, level);
}

class LogWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock stands still during a test unless the test moves it, so time stamps can be
        // compared exactly and no commit by time happens unasked.
        kvt::SetFixedClock(kT0);
        // Each test gets a folder of its own, which lets it check that files were not created.
        m_sDir = Drive().Path(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_sDir);
        m_sLog = m_sDir + "/test.log";
        SetSwitches(true, true, false);
    }
    void TearDown() override {
        // Drops the writer's state, including a log the test left open, so that the next test can
        // open its own.
        LogWriterReset();
        kvt::ClearFixedClock();
    }

    // Valid only for a file opened at kT0 with date and time both switched on. The name is padded
    // to 16 characters like a channel, and the blank after the milliseconds is the letter of level
    // 0.
    std::string OpeningLine(const std::string &path) const {
        return "ACTION-INIT     |261217|09:05:03.042 |====== Opening " + path + " ======\r\n";
    }

    std::string m_sDir;
    std::string m_sLog;
};

TEST_F(LogWriterTest, LinesAreLaidOutAsTheSwitchesSay) {
    struct Case {
        const char *name;
        bool bDate, bTime;
        const char *channel;  // null: no channel
        const char *text;
        int level;
        const char *line;
    };
    // A full line is the channel in 16 characters, the date as yymmdd, the time with the level
    // letter, then the text. A null channel drops the date column too, and the letter stays even
    // without a time. Level 26 is 'a' + 25 = 'z'. For INT_MAX the low byte counts: 0x60 + 0xFF =
    // 0x15F, which leaves 0x5F, an underscore.
    const Case cases[] = {
        {"four letters, level 1", true, true, "Main", "hello", 1,
         "Main            |261217|09:05:03.042a|hello\r\n"},
        {"exactly 16", true, true, "ABCDEFGHIJKLMNOP", "x", 2,
         "ABCDEFGHIJKLMNOP|261217|09:05:03.042b|x\r\n"},
        {"longer than 16 is cut", true, true, "ABCDEFGHIJKLMNOPQRSTU", "x", 3,
         "ABCDEFGHIJKLMNOP|261217|09:05:03.042c|x\r\n"},
        {"empty channel", true, true, "", "x", 1, "                |261217|09:05:03.042a|x\r\n"},
        {"level 0 blank", true, true, "Ch", "x", 0, "Ch              |261217|09:05:03.042 |x\r\n"},
        {"negative level blank", true, true, "Ch", "x", -5,
         "Ch              |261217|09:05:03.042 |x\r\n"},
        {"level 26", true, true, "Ch", "x", 26, "Ch              |261217|09:05:03.042z|x\r\n"},
        // The letter wraps as a char does, without an overflow on the way.
        {"level INT_MAX", true, true, "Ch", "x", INT_MAX,
         "Ch              |261217|09:05:03.042_|x\r\n"},
        {"line breaks become +", true, true, "Ch", "one\r\ntwo\nthree\r", 1,
         "Ch              |261217|09:05:03.042a|one++two+three+\r\n"},
        {"empty text", true, true, "Ch", "", 1, "Ch              |261217|09:05:03.042a|\r\n"},
        {"null channel: no date", true, true, nullptr, "x", 1, "09:05:03.042a|x\r\n"},
        {"no time", true, false, "Ch", "x", 1, "Ch              |261217|a|x\r\n"},
        {"no date", false, true, "Ch", "x", 1, "Ch              |09:05:03.042a|x\r\n"},
        {"neither", false, false, "Ch", "x", 0, "Ch              | |x\r\n"},
        {"null channel, no time", true, false, nullptr, "x", 2, "b|x\r\n"},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also resets the writer. Without that the switches of the first row would hold for all
        // the others.
        SetSwitches(c.bDate, c.bTime, false);
        const std::string path = m_sDir + "/case" + std::to_string(i++) + ".log";
        ASSERT_EQ(Command("*OPENLOG", path, 1), 1);
        // Measured after the open, so the opening line can be cut off by its length, whatever the
        // switches make of it.
        const std::string before = ReadFileBytes(path);
        EXPECT_EQ(Write(c.channel, c.text, c.level), 0);
        // The log is read while still open and before any commit, so a written line has to be
        // visible to other readers at once.
        EXPECT_EQ(ReadFileBytes(path).substr(before.size()), c.line);
        Command("*CLOSE");
    }
}

TEST_F(LogWriterTest, TimeColumnCarriesTheLocalTimeWithMilliseconds) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // Set after the open, which shows that each line takes the time of its own writing. The 7
    // milliseconds must appear as 007 and the year 2009 as 09.
    kvt::SetFixedClock(LocalTimePoint(2009, 1, 2, 23, 59, 58, 7));
    Write("Ch", "late", 1);
    kvt::SetFixedClock(LocalTimePoint(2010, 11, 30, 0, 0, 0, 999));
    Write("Ch", "early", 1);
    const std::string file = ReadFileBytes(m_sLog);
    EXPECT_NE(file.find("Ch              |090102|23:59:58.007a|late\r\n"), std::string::npos);
    EXPECT_NE(file.find("Ch              |101130|00:00:00.999a|early\r\n"), std::string::npos);
}

TEST_F(LogWriterTest, LineBreaksAreReplacedInTheCallersText) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // Each CR and each LF is replaced by one plus sign, so the length stays at six characters and
    // the buffer need not grow.
    char text[] = "a\r\nb\nc";
    EXPECT_EQ(LogWrite("Ch", text, 1), 0);
    EXPECT_STREQ(text, "a++b+c");
}

TEST_F(LogWriterTest, WithoutOpenFileNothingIsWritten) {
    // With no file open the text is left as it was, line break included. A null text is accepted
    // in this state as well.
    char text[] = "a\r\nb";
    EXPECT_EQ(LogWrite("Ch", text, 1), 0);
    EXPECT_STREQ(text, "a\r\nb");
    EXPECT_EQ(LogWrite("Ch", nullptr, 1), 0);
    EXPECT_EQ(Command("*FLUSH"), 0);
    EXPECT_EQ(Command("*CLOSE"), 0);
    EXPECT_EQ(Command("*COPY"), 0);
    EXPECT_EQ(Command("*CLOSELOG"), 0);
    EXPECT_FALSE(LogFileIsOpen());
    EXPECT_TRUE(std::filesystem::is_empty(m_sDir));
}

TEST_F(LogWriterTest, OpenLogTruncatesOrAppends) {
    ASSERT_TRUE(WriteFileBytes(m_sLog, "old line\r\n"));
    // Level 0 keeps the old content and adds a new opening line after it; level 1 further down
    // empties the file first.
    EXPECT_EQ(Command("*OPENLOG", m_sLog, 0), 1);
    EXPECT_TRUE(LogFileIsOpen());
    Write("Ch", "appended", 1);
    Command("*CLOSE");
    EXPECT_EQ(ReadFileBytes(m_sLog), "old line\r\n" + OpeningLine(m_sLog) +
                                         "Ch              |261217|09:05:03.042a|appended\r\n");

    EXPECT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    Command("*CLOSE");
    EXPECT_EQ(ReadFileBytes(m_sLog), OpeningLine(m_sLog));

    // Levels other than 1 append.
    EXPECT_EQ(Command("*OpenLog", m_sLog, 2), 1);
    Command("*close");
    EXPECT_EQ(ReadFileBytes(m_sLog), OpeningLine(m_sLog) + OpeningLine(m_sLog));
}

TEST_F(LogWriterTest, SecondOpenLogKeepsTheFirstFile) {
    const std::string other = m_sDir + "/other.log";
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // The result -1 means a log is already open. The second path is not touched, not even created.
    EXPECT_EQ(Command("*OPENLOG", other, 1), -1);
    Write("Ch", "still here", 1);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(ReadFileBytes(m_sLog),
              OpeningLine(m_sLog) + "Ch              |261217|09:05:03.042a|still here\r\n");
}

TEST_F(LogWriterTest, FailedOpenLogDropsLaterLines) {
    // The writer does not create missing folders for a log: the open fails with -2, and so does an
    // empty path.
    const std::string missing = m_sDir + "/no/such/folder/x.log";
    EXPECT_EQ(Command("*OPENLOG", missing, 1), -2);
    EXPECT_EQ(Command("*OPENLOG", "", 1), -2);
    EXPECT_FALSE(LogFileIsOpen());
    // A dropped line returns 0 just like a written one, so callers cannot tell from the result
    // whether it was stored.
    EXPECT_EQ(Write("Ch", "dropped", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/no"));
    // A later open still works.
    EXPECT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
}

TEST_F(LogWriterTest, OtherStarNamesAreOrdinaryLines) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // Command names must match as a whole. "*CLOSELOG" begins with "*CLOSE", so a comparison of
    // the beginning alone would close the file here and lose the three lines that follow.
    EXPECT_EQ(Command("*CLOSELOG", "", 0), 0);
    EXPECT_EQ(Command("*OPENLOGX", "text", 1), 0);
    EXPECT_EQ(Command("*FLUSHNOW", "text", 1), 0);
    EXPECT_EQ(Command("*", "star", 1), 0);
    EXPECT_TRUE(LogFileIsOpen());
    EXPECT_EQ(ReadFileBytes(m_sLog), OpeningLine(m_sLog) +
                                         "*CLOSELOG       |261217|09:05:03.042 |\r\n"
                                         "*OPENLOGX       |261217|09:05:03.042a|text\r\n"
                                         "*FLUSHNOW       |261217|09:05:03.042a|text\r\n"
                                         "*               |261217|09:05:03.042a|star\r\n");
}

TEST_F(LogWriterTest, CloseEndsTheFileAndLinesAreDroppedAfterwards) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // The count is shared by all log files of the process, so only the difference from a value
    // taken after the open has a meaning.
    const std::uint64_t commits = kvt::CLogFile::CommitCount();
    EXPECT_EQ(Command("*CLOSE", "ignored", 5), 0);
    // Closing commits exactly once, which covers lines that were still waiting for a commit.
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 1);
    EXPECT_FALSE(LogFileIsOpen());
    Write("Ch", "dropped", 1);
    // The command itself leaves no line in the file, and neither its text nor its level has an
    // effect.
    EXPECT_EQ(ReadFileBytes(m_sLog), OpeningLine(m_sLog));
    // Another file can be opened after a close.
    const std::string next = m_sDir + "/next.log";
    EXPECT_EQ(Command("*OPENLOG", next, 1), 1);
    EXPECT_EQ(ReadFileBytes(next), OpeningLine(next));
}

TEST_F(LogWriterTest, CopyWritesLogCpyTmpInTheCurrentFolder) {
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    // The copy has a fixed name without a folder and lands in the current folder, so the test
    // moves there first. That folder belongs to the whole process and is put back before the
    // results are compared.
    std::filesystem::current_path(m_sDir);
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    Write("Ch", "one", 1);
    Write("Ch", "two", 2);
    EXPECT_EQ(Command("*COPY"), 0);
    const std::string copy = ReadFileBytes(m_sDir + "/LogCpy.tmp");
    std::filesystem::current_path(oldCwd);
    // Two lines are too few for a commit by count, so the copy must hold lines that were not
    // committed before the command. It starts with the opening line, as the log does.
    EXPECT_EQ(copy, ReadFileBytes(m_sLog));
    EXPECT_NE(copy.find("|two\r\n"), std::string::npos);
    EXPECT_TRUE(LogFileIsOpen());
}

TEST_F(LogWriterTest, CommitsAfterMoreThanTwentyLinesOrTenSeconds) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    std::uint64_t commits = kvt::CLogFile::CommitCount();
    // The clock does not move in this loop, so only the line count could cause a commit. Twenty is
    // still allowed; the rule is more than twenty.
    for (int i = 1; i <= 20; ++i) Write("Ch", "line", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits) << "twenty lines stay uncommitted";
    Write("Ch", "21st", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 1);

    // The commit of the 21st line restarted the clock: 10 seconds later is not
    // more than 10 seconds, 11 seconds later is.
    commits = kvt::CLogFile::CommitCount();
    // Both times are measured from kT0, where the 21st line was committed. The line at 10 seconds
    // commits nothing, so it does not restart the clock, and the next one is 11 seconds after that
    // commit.
    kvt::SetFixedClock(kT0 + std::chrono::seconds(10));
    Write("Ch", "10 s", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits);
    kvt::SetFixedClock(kT0 + std::chrono::seconds(11));
    Write("Ch", "11 s", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 1);

    // The count restarts after a commit by time too.
    commits = kvt::CLogFile::CommitCount();
    // If the count had not restarted, the lines at 10 and 11 seconds would still be in it, and the
    // 19th line of this loop would commit as number 21.
    for (int i = 1; i <= 20; ++i) Write("Ch", "line", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits);
    Write("Ch", "21st", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 1);

    // "*FLUSH" commits at once.
    EXPECT_EQ(Command("*FLUSH"), 0);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 2);
}

TEST_F(LogWriterTest, FlushOnEachCommitsEveryLine) {
    SetSwitches(true, true, true);
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    const std::uint64_t commits = kvt::CLogFile::CommitCount();
    // Five lines are below the count limit and the clock stands still, so each of these commits
    // comes from the switch alone.
    for (int i = 0; i < 5; ++i) Write("Ch", "line", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 5);
}

TEST_F(LogWriterTest, FlushOnEachIsReadAgainAfterEveryOpenLog) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // Written before the settings change, so the switch has been read as NO by then, whether that
    // happens at the open or at the first line.
    Write("Ch", "line", 1);
    // The switch changes while the file is open: no effect until the next open.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[SYS]\r\nLogFileFlushOnEach=YES\r\n"));
    std::uint64_t commits = kvt::CLogFile::CommitCount();
    Write("Ch", "line", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits);
    Command("*CLOSE");
    // No reset is made here, so the new value can only come from opening the file again.
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 0), 1);
    // Taken afresh because the close has committed too.
    commits = kvt::CLogFile::CommitCount();
    Write("Ch", "line", 1);
    Write("Ch", "line", 1);
    EXPECT_EQ(kvt::CLogFile::CommitCount(), commits + 2);
}

TEST_F(LogWriterTest, DateAndTimeSwitchesAreReadOncePerProcess) {
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // Unlike the flush switch, these two keep their first values across a close and a new open.
    // Only the reset in the fixture makes the writer read them again.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[SYS]\r\nLogShowDate=NO\r\nLogShowTime=NO\r\n"));
    Command("*CLOSE");
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    Write("Ch", "x", 1);
    EXPECT_EQ(ReadFileBytes(m_sLog),
              OpeningLine(m_sLog) + "Ch              |261217|09:05:03.042a|x\r\n");
}

TEST_F(LogWriterTest, MissingSwitchesAreWrittenBackWithTheirDefaults) {
    // An empty settings file lacks all three switches. The reset makes the writer forget the
    // values it read in SetUp.
    ASSERT_TRUE(WriteFileBytes(IniPath(), ""));
    LogWriterReset();
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    // No ordinary line has been written yet, so opening the log is enough to have the defaults
    // stored: date and time on, flush on each line off.
    const std::string ini = ReadFileBytes(IniPath());
    EXPECT_NE(ini.find("LogShowDate=YES"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LogShowTime=YES"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LogFileFlushOnEach=NO"), std::string::npos) << ini;
}

TEST_F(LogWriterTest, ConcurrentWritersLoseAndTearNoLine) {
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    // The threads run on the real clock, so time stamps differ between lines and the check below
    // does not compare them.
    kvt::ClearFixedClock();
    ASSERT_EQ(Command("*OPENLOG", m_sLog, 1), 1);
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop variable changes while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                LogTrace("Thread", 1, "thread %d line %d %s", t, i,
                         "with a tail long enough to need more than one small write");
                // Mixes in commits from all threads: i = 0, 97, 194, 291 and 388 make five per
                // thread, 40 in all, next to those caused by the line count.
                if (i % 97 == 0) Command("*FLUSH");
            }
        });
    }
    // All threads must be done before the close, because lines written after it would be dropped
    // and counted as lost.
    for (std::thread &th : threads) th.join();
    Command("*CLOSE");

    const std::string file = ReadFileBytes(m_sLog);
    std::set<std::pair<int, int>> seen;
    std::size_t pos = file.find("\r\n") + 2;  // after the opening line
    int lines = 0;
    while (pos < file.size()) {
        const std::size_t end = file.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << "unterminated line at " << pos;
        const std::string line = file.substr(pos, end - pos);
        pos = end + 2;
        ++lines;
        int t = -1, i = -1;
        // The scan below reads at most 99 characters into it, which leaves room for the
        // terminator.
        char tail[100] = {};
        // Channel, date and time columns are fixed width: 16 + 1 + 7 + 14.
        ASSERT_GT(line.size(), 38u) << line;
        // The date is taken from the line itself, so this checks the padded channel and the
        // separators at positions 16 and 23, on any day.
        ASSERT_EQ(line.substr(0, 24), "Thread          |" + line.substr(17, 6) + "|") << line;
        ASSERT_EQ(std::sscanf(line.c_str() + 38, "thread %d line %d %99[^\r]", &t, &i, tail), 3)
            << line;
        EXPECT_STREQ(tail, "with a tail long enough to need more than one small write");
        // Thread and line number together are unique, so a pair that cannot be inserted means the
        // same line was written twice.
        EXPECT_TRUE(seen.insert({t, i}).second) << "line twice: " << line;
    }
    // 8 threads with 400 lines each make 3200. The total and the number of distinct pairs must
    // both match, so neither a lost nor a repeated line can go unnoticed.
    EXPECT_EQ(lines, kThreads * kLines);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(LogWriterTest, DayFilePathUsesTheLocalDate) {
    // The folder name has the year in four digits, unlike the six-digit date column inside the
    // log.
    EXPECT_EQ(LogDayFilePath("C:/Tools", "quandrel"), "C:/Tools/logs/20261217/quandrel.log");
    // One second after midnight, a date taken from UTC would be the day before in zones east of
    // Greenwich. Month and day keep their leading zeros.
    kvt::SetFixedClock(LocalTimePoint(2027, 1, 5, 0, 0, 1, 0));
    EXPECT_EQ(LogDayFilePath("C:/Database/DALMO", "KVT_F1"),
              "C:/Database/DALMO/logs/20270105/KVT_F1.log");
}

}  // namespace
