// Tests of the application object's start-up and shutdown without windows: the
// working folder, the file type, the start-up modes from the command line and the
// first run, the previous broker mirror, the main window during the run, and the
// exit codes of a fast and a normal exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Platform/WorkingFolder.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/PortfolioManagerApp.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

// Runs the real InitInstance and ExitInstance with only the modal dialog replaced, so a start
// finishes without user input. CRecordingApp copies the dialog's state into SRun at the moment the
// dialog would run, because the dialog and main window are gone to the tests once InitInstance
// returns. Message boxes go to a sink that answers OK and records each one. The tests share one
// temporary drive and one ini file; SetUp deletes that file, so each test begins as a first run
// unless it writes Portfolio/Welcome itself.
constexpr char kProgram[] = "PortfolioManagerAppTest";

// The variable exists so that the registration runs during static initialisation, before the tests
// start.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram, [] {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    // The last argument 1 replaces a value already set, so the desktop entry and the MIME list
    // land on the temporary drive, where the file type test reads them, and not in the user's own
    // folders.
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
});

// A missing key reads as an empty string, which no test confuses with a stored YES or NO.
std::string Setting(const char *section, const char *key) {
    std::string value;
    ReadIniStr(section, key, "", value);
    return value;
}

// What the dialog held when the application ran it.
struct SRun {
    // -1 means RunModal was never reached; a start that did reach it is expected to give 0 or 1.
    int iDemo = -1;
    int iBroker = -1;
    std::string sFile;
    bool bMainWnd = false;
    std::string sWorkingFolder;
};

class CRecordingApp : public CPortfolioManagerApp {
  public:
    SRun run;
    int iExitCode = 0;

  protected:
    // Returning iExitCode at once stands in for the user closing the dialog with that result.
    int RunModal(CLivePortfolioDlg &dlg) override {
        run.iDemo = dlg.IsDemoMode();
        run.iBroker = dlg.IsBrokerMirrorMode();
        run.sFile = static_cast<const char *>(dlg.GetCommandLineFile());
        // Has to be compared here, while the dialog runs: Start expects GetMainWnd to be null
        // again afterwards.
        run.bMainWnd = GetMainWnd() == &dlg;
        run.sWorkingFolder = kvt::GetWorkingFolder();
        return iExitCode;
    }
};

// A box as the sink saw it, with Portfolio/Welcome at that moment.
struct SBox {
    kvt::MsgRequest request;
    std::string sWelcomeSetting;
};

class PortfolioManagerAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
        m_sIni = drive.Path(std::string("Prog/") + kProgram + ".ini");
        std::remove(m_sIni.c_str());
        // The sink captures this, so TearDown must put the old one back before the fixture is
        // destroyed.
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            // The setting is read inside the sink because a read after the start could not tell
            // whether it was written before or after the box.
            m_boxes.push_back({r, Setting("Portfolio", "Welcome")});
            return kvt::EMsgAnswer::kOk;
        });
        // Lets a test take LoggedLines()[0] as the first line since its own set-up.
        kvt_test::ClearLoggedLines();
    }
    void TearDown() override { kvt::SetMessageSink(m_oldSink); }

    // Takes args by value because it inserts the program name as argv[0]. The insertion must come
    // before the c_str() pointers are collected, since it can move the strings, and args must live
    // until InitInstance returns.
    SRun Start(std::vector<std::string> args) {
        args.insert(args.begin(), "Quandrel");
        std::vector<const char *> argv;
        for (const std::string &a : args) argv.push_back(a.c_str());
        CRecordingApp app;
        app.SetProgramPath(kvt_test::ProgramDrive(kProgram).Path(std::string("Prog/") + kProgram));
        EXPECT_EQ(app.InitInstance(static_cast<int>(argv.size()), argv.data()), 0);
        EXPECT_EQ(app.GetMainWnd(), nullptr);
        return app.run;
    }

    std::string m_sIni;
    kvt::MsgSink m_oldSink;
    std::vector<SBox> m_boxes;
};

TEST_F(PortfolioManagerAppTest, FirstRunStartsTheDemoWithAWelcomeWithoutOwner) {
    const SRun run = Start({});
    EXPECT_EQ(run.iDemo, 1);
    EXPECT_TRUE(run.bMainWnd);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].request.sText,
              "Welcome to the new Tessaly\n\nInitially we create a demo sample portfolio for you.\n\n"
              "Create you own portfolio (File/New) and use Save As");
    EXPECT_EQ(m_boxes[0].request.hOwner, nullptr);
    EXPECT_EQ(m_boxes[0].request.eButtons, kvt::EMsgButtons::kOk);
    EXPECT_EQ(m_boxes[0].request.eIcon, kvt::EMsgIcon::kInformation);
    EXPECT_EQ(m_boxes[0].sWelcomeSetting, "NO");  // written before the box shows
    EXPECT_EQ(run.sWorkingFolder, kvt::NativePath(kAppDataFolder));

    // The next start is a normal one.
    m_boxes.clear();
    // No ini reset in between: the NO left by the first start is what makes this one normal.
    const SRun second = Start({});
    EXPECT_EQ(second.iDemo, 0);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PortfolioManagerAppTest, ModesFromTheCommandLine) {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    // An empty file is enough, as these cases only need the path to exist; the Missing.quma case
    // expects no file to be taken over.
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/My.quma"), ""));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/My Folder/B c.quma"), ""));
    // With -i the file argument is dropped, so sFile stays empty. The switch /D does not select
    // the demo, and -d shows a box only when Welcome is still on.
    struct {
        std::vector<std::string> args;
        bool bWelcome;
        int iDemo, iBroker;
        std::string sFile;
        size_t nBoxes;
    } cases[] = {
        {{}, false, 0, 0, "", 0},
        {{"-d"}, false, 1, 0, "", 0},
        {{"-d"}, true, 1, 0, "", 1},
        {{"-i"}, false, 0, 1, "", 0},
        {{"-d", "-i"}, false, 1, 1, "", 0},
        {{"-i", "C:/Database/QUMA/My.quma"}, false, 0, 1, "", 0},
        {{"C:/Database/QUMA/My.quma"}, false, 0, 0, "C:/Database/QUMA/My.quma", 0},
        {{"C:/Database/QUMA/My Folder/B c.quma"}, false, 0, 0, "C:/Database/QUMA/My Folder/B c.quma", 0},
        // Relative names resolve in the data folder, the working folder by then.
        {{"My.quma"}, false, 0, 0, "My.quma", 0},
        {{"C:/Database/QUMA/Missing.quma"}, false, 0, 0, "", 0},
        {{"/D"}, false, 0, 0, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Set for every case, since the cases share one ini file and a start with the welcome
        // turns the setting off.
        WriteIniBool("Portfolio", "Welcome", c.bWelcome ? 1 : 0);
        m_boxes.clear();
        const SRun run = Start(c.args);
        EXPECT_EQ(run.iDemo, c.iDemo);
        EXPECT_EQ(run.iBroker, c.iBroker);
        EXPECT_EQ(run.sFile, c.sFile);
        EXPECT_EQ(m_boxes.size(), c.nBoxes);
    }
}

TEST_F(PortfolioManagerAppTest, DeletesThePreviousBrokerMirrorAndRegistersTheFileType) {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    WriteIniBool("Portfolio", "Welcome", 0);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/VQ_IB.quma"), "IBM,10,1,2,0.5,,,\r\n"));
    // A second portfolio beside VQ_IB.quma shows that only the mirror is deleted, not the whole
    // folder's content.
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Mirror.quma"), "X,1,1,2,0.5,,,\r\n"));
    // Puts a file at the path Start passes to SetProgramPath, the one the desktop entry must name.
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path(std::string("Prog/") + kProgram), "#!/bin/sh\n"));
    Start({});
    EXPECT_FALSE(kvt::PathExists(drive.Path("Database/QUMA/VQ_IB.quma")));
    EXPECT_TRUE(kvt::PathExists(drive.Path("Database/QUMA/Mirror.quma")));
    EXPECT_EQ(Setting("Portfolio", "RefreshFileAssociations"), "NO");
    // The desktop entry opens files with the program that really runs.
    const std::string entry = kvt_test::ReadFileBytes(drive.Path("xdg-data/applications/kvt-quma.desktop"));
    EXPECT_NE(entry.find(drive.Path(std::string("Prog/") + kProgram)), std::string::npos) << entry;
    EXPECT_NE(kvt_test::ReadFileBytes(drive.Path("xdg-config/mimeapps.list")).find("application/x-quma"),
              std::string::npos);
}

TEST_F(PortfolioManagerAppTest, SettingsMoveToTheConfigFolderWhenTheProgramFolderIsNotWritable) {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    const std::string before = kvt::GetProgramFilePath();
    // With a writable program folder the result is an empty note and the program path stays as it
    // was.
    EXPECT_EQ(CPortfolioManagerApp::PlaceSettingsFile(before), "");
    EXPECT_EQ(kvt::GetProgramFilePath(), before);

    // A folder that does not exist plays the part of one that cannot be written.
    const std::string installed = drive.Path("no-such-folder/bin/Quandrel");
    EXPECT_EQ(CPortfolioManagerApp::PlaceSettingsFile(installed),
              "The program folder " + drive.Path("no-such-folder/bin") +
                  " cannot be written: settings and logs are kept in " + drive.Path("xdg-config/kvt"));
    // Only the folder changes; the file name Quandrel is kept.
    EXPECT_EQ(kvt::GetProgramFilePath(), drive.Path("xdg-config/kvt/Quandrel"));
    EXPECT_TRUE(kvt::IsFolder(drive.Path("xdg-config/kvt")));
    // The path is process-wide, so it is restored before the settings below are written and before
    // other tests run.
    kvt::SetProgramFilePath(before);

    // The note is the first line of the start.
    WriteIniBool("Portfolio", "Welcome", 0);
    CRecordingApp app;
    app.SetStartNote("note");
    const char *argv[] = {"Quandrel"};
    app.InitInstance(1, argv);
    ASSERT_FALSE(kvt_test::LoggedLines().empty());
    EXPECT_EQ(kvt_test::LoggedLines()[0].sText, "note");
}

TEST_F(PortfolioManagerAppTest, FastExitEndsTheProcessWithCodeThree) {
    WriteIniBool("Portfolio", "Welcome", 0);
    // The statement runs in a child process, so the test itself survives the exit. The dialog code
    // is 0 there, which shows that 3 comes from the fast exit.
    EXPECT_EXIT(
        {
            CRecordingApp app;
            app.iExitCode = 0;
            app.ExitInstance();
        },
        testing::ExitedWithCode(3), "");
    // The child's memory is lost with it, so this value can only have come through the ini file.
    // SetUp had removed the key, so YES was written as the default.
    EXPECT_EQ(Setting("Portfolio", "FastExit"), "YES");

    WriteIniBool("Portfolio", "FastExit", 0);
    CRecordingApp app;
    // 105 differs from both 0 and 3. RunModal returns it during InitInstance, and ExitInstance
    // must hand it back once FastExit is off.
    app.iExitCode = 105;
    const std::string arg0 = "Quandrel";
    const char *argv[] = {arg0.c_str()};
    app.InitInstance(1, argv);
    EXPECT_EQ(app.ExitInstance(), 105);
}

}  // namespace
