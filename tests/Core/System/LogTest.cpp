// Tests of LogTrace and LogBox: what reaches the program's hook, the fallback to the
// log file, over-long messages and the message box.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Platform/Clock.h"
#include "Platform/MessageBox.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::ELogHookMode;
using kvt_test::LoggedLine;
using kvt_test::ReadFileBytes;
using kvt_test::ScopedLogHookMode;

// The settings file and the log files of the tests below lie on this drive.
const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive("logtest");
}

// Records the message boxes shown while it lives and answers them with OK.
class BoxRecorder {
  public:
    // The sink captures this, so it must be replaced before the recorder goes away. The sink that
    // was set before is kept, which lets one recorder be nested in another.
    BoxRecorder() {
        m_old = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            std::lock_guard<std::mutex> lock(m_mtx);
            m_arrBoxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
    }
    // Puts back the earlier sink. Nested recorders therefore have to end in reverse order of their
    // creation, as scopes ensure.
    ~BoxRecorder() { kvt::SetMessageSink(m_old); }
    // Hands out a copy made under the lock, so the caller can walk through it while further boxes
    // are being recorded.
    std::vector<kvt::MsgRequest> Boxes() {
        std::lock_guard<std::mutex> lock(m_mtx);
        return m_arrBoxes;
    }

  private:
    std::mutex m_mtx;
    std::vector<kvt::MsgRequest> m_arrBoxes;
    kvt::MsgSink m_old;
};

class LogTest : public ::testing::Test {
  protected:
    // With date and time switched off, the expected lines do not depend on the clock. The reset
    // has to follow the write, because the writer keeps the date and time switches it has already
    // read.
    void SetUp() override {
        ASSERT_TRUE(kvt_test::WriteFileBytes(Drive().Path("Prog/logtest.ini"),
                                             "[SYS]\r\nLogShowDate=NO\r\nLogShowTime=NO\r\n"));
        LogWriterReset();
        kvt_test::ClearLoggedLines();
        // Named after the running test, so no test finds the lines of another in its file.
        m_sLog = Drive().Path(
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
    }
    // Some tests end with their log still open. Without the reset the next "*OPENLOG" would return
    // -1 instead of 1.
    void TearDown() override {
        LogWriterReset();
        kvt_test::ClearLoggedLines();
    }
    void OpenLog() {
        // LogWrite takes a writable buffer, hence the local copy of the path. Level 1 starts the
        // file anew, and the result 1 means it was opened.
        std::string path = m_sLog;
        ASSERT_EQ(LogWrite("*OPENLOG", path.data(), 1), 1);
    }
    // The log file without its opening line.
    std::string LinesAfterOpening() const {
        // The opening line contains the path and is cut off here. A file with no line end gives an
        // empty string, just like one that holds nothing but the opening line.
        const std::string file = ReadFileBytes(m_sLog);
        const std::size_t end = file.find("\r\n");
        return end == std::string::npos ? std::string() : file.substr(end + 2);
    }

    BoxRecorder m_boxes;
    std::string m_sLog;
};

TEST_F(LogTest, HookReceivesTheFormattedMessage) {
    EXPECT_EQ(LogTrace("Portfolio", 2, "Loading: %s (%d positions, %.2f)", "My.quma", 12, 1.5), 0);
    EXPECT_EQ(LogTrace(nullptr, 0, "no channel"), 0);
    const std::vector<LoggedLine> lines = kvt_test::LoggedLines();
    ASSERT_EQ(lines.size(), 2u);
    // A null channel is told apart from a named one by this flag, not by an empty name.
    EXPECT_TRUE(lines[0].bHasChannel);
    EXPECT_EQ(lines[0].sChannel, "Portfolio");
    EXPECT_EQ(lines[0].sText, "Loading: My.quma (12 positions, 1.50)");
    EXPECT_EQ(lines[0].iLevel, 2);
    EXPECT_FALSE(lines[1].bHasChannel);
    EXPECT_EQ(lines[1].sText, "no channel");
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(LogTest, EmptyMessageIsNotLogged) {
    // This mode both collects the lines and passes them to the writer, so the test can check that
    // an empty message reaches neither place.
    ScopedLogHookMode mode(ELogHookMode::kCollectAndWrite);
    OpenLog();
    EXPECT_EQ(LogTrace("Ch", 1, "%s", ""), 0);
    EXPECT_EQ(LogTrace("Ch", 1, nullptr), 0);
    EXPECT_TRUE(kvt_test::LoggedLines().empty());
    EXPECT_EQ(LinesAfterOpening(), "");
}

TEST_F(LogTest, ResultIsTheHooksAndADecliningHookFallsBackToTheLogFile) {
    {
        // The hook's result comes back: here LogWrite's 1 for an opened file.
        ScopedLogHookMode mode(ELogHookMode::kCollectAndWrite);
        std::string path = m_sLog;
        EXPECT_EQ(LogTrace("*OPENLOG", 1, "%s", path.c_str()), 1);
        // The file is still open from the call before, so the writer refuses with -1, and LogTrace
        // must pass that on unchanged.
        EXPECT_EQ(LogTrace("*OPENLOG", 1, "%s", path.c_str()), -1);
        EXPECT_EQ(LogTrace("Ch", 1, "by the hook"), 0);
    }
    {
        // The hook still sees the line but declines it, so LogTrace writes to the file opened in
        // the block above.
        ScopedLogHookMode mode(ELogHookMode::kCollectAndDecline);
        EXPECT_EQ(LogTrace("Ch", 2, "by the fallback\r\nsecond"), 0);
        EXPECT_EQ(LogTrace("*CLOSE", 0, "x"), 0);
        EXPECT_FALSE(LogFileIsOpen());
        // No file open: the fallback neither writes nor opens one.
        EXPECT_EQ(LogTrace("*OPENLOG", 1, "%s", m_sLog.c_str()), 0);
        EXPECT_FALSE(LogFileIsOpen());
    }
    // The channel is padded to 16 characters. Without the time, its column shrinks to the level
    // letter: 1 gives a, 2 gives b. CR and LF each become one plus sign.
    EXPECT_EQ(LinesAfterOpening(),
              "Ch              |a|by the hook\r\n"
              "Ch              |b|by the fallback++second\r\n");
}

TEST_F(LogTest, OverlongMessageIsCutAndReported) {
    struct Case {
        int length;
        bool bCut;
    };
    // The limit counts characters of text: a message of exactly that length passes whole, and one
    // more is cut.
    const Case cases[] = {{kLogMessageLimit - 1, false},
                          {kLogMessageLimit, false},
                          {kLogMessageLimit + 1, true},
                          {3 * kLogMessageLimit, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        kvt_test::ClearLoggedLines();
        // Takes the place of the fixture's recorder for this round, so the box count starts at
        // zero for each case.
        BoxRecorder boxes;
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        EXPECT_EQ(LogTrace("Ch", 1, "%s", text.c_str()), 0);
        const std::vector<LoggedLine> lines = kvt_test::LoggedLines();
        ASSERT_EQ(lines.size(), 1u);
        // substr stops at the end of the text, so the same expression serves the short cases,
        // where nothing is cut.
        const std::string expected = text.substr(0, kLogMessageLimit);
        EXPECT_EQ(lines[0].sText, expected);
        const std::vector<kvt::MsgRequest> shown = boxes.Boxes();
        if (!c.bCut) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].sCaption, "LOGTRACE Buffer overrun!");
        EXPECT_EQ(shown[0].eIcon, kvt::EMsgIcon::kError);
        EXPECT_EQ(shown[0].eButtons, kvt::EMsgButtons::kOk);
        EXPECT_EQ(shown[0].sText, expected);
    }
}

TEST_F(LogTest, LogBoxLogsAndShowsTheMessage) {
    ScopedLogHookMode mode(ELogHookMode::kCollectAndWrite);
    OpenLog();
    // The title is put before the message in the log, while the box gets it as its caption. Only
    // the log line has its line break replaced.
    LogBox("SaveXML", "Save: Cannot open file '%s' (%s)\nsecond line", "a.xml", "denied");
    const std::vector<LoggedLine> lines = kvt_test::LoggedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sChannel, "MessageBox");
    EXPECT_EQ(lines[0].iLevel, 0);
    EXPECT_EQ(
        LinesAfterOpening(),
        "MessageBox      | |SaveXML: Save: Cannot open file 'a.xml' (denied)+second line\r\n");
    const std::vector<kvt::MsgRequest> shown = m_boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    // The box shows the message as formatted, its line break kept.
    EXPECT_EQ(shown[0].sText, "Save: Cannot open file 'a.xml' (denied)\nsecond line");
    EXPECT_EQ(shown[0].sCaption, "SaveXML");
    EXPECT_EQ(shown[0].eButtons, kvt::EMsgButtons::kOk);
    EXPECT_EQ(shown[0].hOwner, nullptr);
}

TEST_F(LogTest, LogBoxWithEmptyMessageDoesNothing) {
    // Covers a format that yields nothing and a null format; neither may log or show a box.
    LogBox("Title", "%s", "");
    LogBox(nullptr, nullptr);
    EXPECT_TRUE(kvt_test::LoggedLines().empty());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(LogTest, LogBoxCutsAnOverlongMessage) {
    // LogBox cuts the message to the limit, then the prefix "Pesist: " adds 8 characters, so
    // LogTrace gets limit + 8 and has to cut again.
    const std::string text(kLogMessageLimit + 10, 'y');
    LogBox("Pesist", "%s", text.c_str());
    const std::vector<kvt::MsgRequest> shown = m_boxes.Boxes();
    const std::string cut = text.substr(0, kLogMessageLimit);
    // The overrun box, then LogTrace's own (title and message exceed its limit
    // too), then the message box itself.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].sCaption, "LOGBOX Buffer overrun!");
    EXPECT_EQ(shown[0].eIcon, kvt::EMsgIcon::kError);
    EXPECT_EQ(shown[0].sText, cut);
    EXPECT_EQ(shown[1].sCaption, "LOGTRACE Buffer overrun!");
    EXPECT_EQ(shown[2].sCaption, "Pesist");
    EXPECT_EQ(shown[2].sText, cut);
    const std::vector<LoggedLine> lines = kvt_test::LoggedLines();
    ASSERT_EQ(lines.size(), 1u);
    // The log loses the last 8 characters of the cut message to the prefix, while the box still
    // shows all of it.
    EXPECT_EQ(lines[0].sText, ("Pesist: " + cut).substr(0, kLogMessageLimit));
}

}  // namespace
