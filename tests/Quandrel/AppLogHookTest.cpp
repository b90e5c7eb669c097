// Tests of the program's log sink: the day's log file and its first lines, a new
// file per start when appending is off, no log folder when logging is off, and
// every line on the main dialog's status line while the dialog runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Core/System/Settings.h"
#include "Platform/FileSystem.h"
#include "Quandrel/AppLogHook.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/PortfolioManagerApp.h"
#include "tests/Quandrel/FakeMainWindowView.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

// This program's log sink is the desktop program's.
int LogHook(const char *channel, char *text, int level) {
    return AppLogHook(channel, text, level);
}

namespace {

constexpr char kProgram[] = "AppLogHookTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

// Runs the dialog on a fake window and logs lines while it runs.
class CLoggingApp : public CPortfolioManagerApp {
  public:
    kvt_test::CFakeMainWindowView view;
    std::vector<std::string> lines;

  protected:
    int RunModal(CLivePortfolioDlg &dlg) override {
        dlg.AttachView(&view);
        for (const std::string &line : lines) LogTrace("Quandrel", 1, "%s", line.c_str());
        dlg.AttachView(nullptr);
        return 0;
    }
};

class AppLogHookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
        std::remove(drive.Path(std::string("Prog/") + kProgram + ".ini").c_str());
        WriteIniBool("Portfolio", "Welcome", 0);
        m_sLogs = drive.Path("Prog/logs");
        std::filesystem::remove_all(m_sLogs);
        Restart();
    }
    void TearDown() override { Restart(); }

    // The log state of a new process.
    static void Restart() {
        LogWriterReset();
        AppLogHookReset();
    }

    // Starts the program with the lines logged while the dialog runs; the status
    // texts it showed.
    std::vector<std::string> Run(const std::vector<std::string> &lines, std::string *logPath = nullptr) {
        CLoggingApp app;
        app.lines = lines;
        const char *argv[] = {"Quandrel"};
        app.InitInstance(1, argv);
        if (logPath != nullptr) *logPath = app.GetLogFilePath();
        return app.view.statusTexts;
    }

    std::string m_sLogs;
};

TEST_F(AppLogHookTest, TheDaysLogFileAndTheStatusLine) {
    std::string path;
    const std::vector<std::string> status = Run({"Loading: C:/x.quma", "second\nline"}, &path);
    const std::string expected =
        LogDayFilePath(kvt_test::ProgramDrive(kProgram).Path("Prog"), "apploghooktest");
    EXPECT_EQ(path, expected);
    LogWrite("*FLUSH", nullptr, 0);
    const std::string log = kvt_test::ReadFileBytes(expected);
    const std::string opening = "ACTION-INIT     |";
    ASSERT_EQ(log.rfind(opening, 0), 0u) << log;
    EXPECT_NE(log.find("====== Opening " + expected + " ======\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Quandrel        |"), std::string::npos);
    EXPECT_NE(log.find("|Loading: C:/x.quma\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("|second+line\r\n"), std::string::npos) << log;
    // The status line shows the lines as logged, before the writer joins them.
    EXPECT_EQ(status, (std::vector<std::string>{"Loading: C:/x.quma", "second\nline"}));

    // Appending is the default: a second start adds to the same file.
    Restart();
    Run({"next start"});
    LogWrite("*FLUSH", nullptr, 0);
    const std::string both = kvt_test::ReadFileBytes(expected);
    EXPECT_NE(both.find("|Loading: C:/x.quma"), std::string::npos);
    EXPECT_NE(both.find("|next start"), std::string::npos);
}

TEST_F(AppLogHookTest, WithoutAppendingEachStartBeginsTheFileAnew) {
    WriteIniBool("SYS", "LogFileAppend", 0);
    std::string path;
    Run({"first start"}, &path);
    Restart();
    Run({"second start"});
    LogWrite("*FLUSH", nullptr, 0);
    const std::string log = kvt_test::ReadFileBytes(path);
    EXPECT_EQ(log.find("first start"), std::string::npos) << log;
    EXPECT_NE(log.find("second start"), std::string::npos) << log;
}

TEST_F(AppLogHookTest, WithoutLoggingNoFolderIsMadeYetTheStatusLineShowsEveryLine) {
    WriteIniBool("RELEASE", "WriteLog", 0);
    std::string path;
    const std::vector<std::string> status = Run({"one", "two"}, &path);
    EXPECT_EQ(status, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(kvt::PathExists(m_sLogs));
    EXPECT_FALSE(LogFileIsOpen());
}

}  // namespace
