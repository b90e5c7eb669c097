// Tests of the main dialog's logic on a window without a toolkit: the window
// position in the settings, the start in each mode (caption, load, Play button,
// price thread), the timer, the buttons, the exit question, the host operations
// and the status line fed from other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Settings.h"
#include "Platform/GuiBackend.h"
#include "Platform/MessageBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"
#include "tests/Quandrel/FakeMainWindowView.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

// Drives the main dialog's logic through a fake window that records what it is asked. A test
// writes settings and portfolio files on a drive of its own, attaches the view, calls OnInitDialog
// or a command, and then compares the view's records, the stored settings, the log and the
// captured message boxes with what it expects. The fixture supplies the settings and the box
// answers, and its message sink must be put back when a test ends. A queue in place of the toolkit
// lets the last test decide when calls posted by other threads run. The dialogs are detached from
// their view before either is destroyed.
constexpr char kProgram[] = "LivePortfolioDlgTest";
// The variable exists for its initialiser: the registration has to run during static
// initialisation, ahead of the tests that use this program's drive and settings file.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

using kvt_test::CFakeMainWindowView;

// The default is an empty text, so a missing key and a key with an empty value look the same to
// the caller.
std::string Setting(const char *section, const char *key) {
    std::string value;
    ReadIniStr(section, key, "", value);
    return value;
}

bool Contains(const std::vector<std::string> &texts, const std::string &text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class LivePortfolioDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
        // Settings stored by an earlier test would otherwise decide this one's start. The result
        // is ignored because the file need not exist yet.
        std::remove(drive.Path(std::string("Prog/") + kProgram + ".ini").c_str());
        // Quote files only: the price thread downloads nothing in these tests, and
        // in broker-mirror mode (data source 4) it asks a closed port.
        WriteIniInt("Portfolio", "DataSource", 2);
        WriteIniTxt("Portfolio", "SocialQuoteHost", "http://127.0.0.1:1");
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture goes away. It reads m_eAnswer when a box is shown, which lets a test change the
        // answer between two commands.
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_boxes.push_back(r);
            return m_eAnswer;
        });
        kvt_test::ClearLoggedLines();
        // The demo of demo mode: one line after INIT, no message box.
        EXPECT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Demo.txt"), "INIT\r\nUPD:S0=+1\r\n"));
    }
    void TearDown() override { kvt::SetMessageSink(m_oldSink); }

    // Writes a portfolio file of n positions into the data folder.
    std::string WritePortfolio(const std::string &name, int n) {
        // The file is written through the drive's real path, but the returned name is the C:/ form
        // that the settings and the dialog use. For "Last.quma" and 3 it writes S0, S1 and S2 and
        // returns "C:/Database/QUMA/Last.quma".
        std::string lines;
        for (int i = 0; i < n; ++i) lines += "S" + std::to_string(i) + ",100,50.0,55.0,48.0,,,\r\n";
        const std::string rel = "Database/QUMA/" + name;
        EXPECT_TRUE(kvt_test::WriteFileBytes(kvt_test::ProgramDrive(kProgram).Path(rel), lines));
        return "C:/" + rel;
    }

    kvt::MsgSink m_oldSink;
    std::vector<kvt::MsgRequest> m_boxes;
    kvt::EMsgAnswer m_eAnswer = kvt::EMsgAnswer::kOk;
};

TEST_F(LivePortfolioDlgTest, WindowPositionFromTheSettings) {
    // The stored text is ordered left, width, top, height, while the rectangle holds edges.
    // "10,800,-20,500" therefore becomes left 10, right 10 + 800 = 810, top -20 and bottom -20 +
    // 500 = 480.
    struct {
        const char *pszStored;  // null: no key
        SPixelRect rcExpected;
        const char *pszWritten;
    } cases[] = {
        {nullptr, {52, 49, 52 + 999, 49 + 617}, "52,999,49,617"},
        {"10,800,-20,500", {10, -20, 810, 480}, "10,800,-20,500"},  // top is not range-checked
        {"10,5000,10,600", {0, 0, 720, 340}, "0,720,0,340"},       // width out of range
        {"-1,800,10,600", {0, 0, 720, 340}, "0,720,0,340"},
        {"10,800,10,4097", {0, 0, 720, 340}, "0,720,0,340"},
        {"", {0, 0, 720, 340}, "0,720,0,340"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszStored != nullptr ? c.pszStored : "(none)");
        WriteIniBool("Portfolio", "Welcome", 0);
        // The row without a key has to come first: each start writes the position back, so from
        // the second round on the key exists.
        if (c.pszStored != nullptr) WriteIniTxt("SYS", "MainWindowPos", c.pszStored);
        CFakeMainWindowView view;
        CLivePortfolioDlg dlg;
        dlg.AttachView(&view);
        dlg.OnInitDialog();
        EXPECT_EQ(view.rcWindow.left, c.rcExpected.left);
        EXPECT_EQ(view.rcWindow.top, c.rcExpected.top);
        EXPECT_EQ(view.rcWindow.right, c.rcExpected.right);
        EXPECT_EQ(view.rcWindow.bottom, c.rcExpected.bottom);
        // The start stores the position it ended with. A refused text leaves the view's own 720 by
        // 340 rectangle in place, and that is what replaces the bad value.
        EXPECT_EQ(Setting("SYS", "MainWindowPos"), c.pszWritten);
        // The frame follows the window: width - 38, height - 110.
        EXPECT_EQ(view.rcFrame.right, c.rcExpected.right - c.rcExpected.left - 38);
        // With the 800 by 500 window of the second row the frame is 762 by 390.
        EXPECT_EQ(view.rcFrame.bottom, c.rcExpected.bottom - c.rcExpected.top - 110);
        dlg.AttachView(nullptr);
    }
}

TEST_F(LivePortfolioDlgTest, MovesAndSizesStoreThePositionOnceInitialised) {
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    WriteIniTxt("SYS", "MainWindowPos", "1,2,3,4");
    // A rectangle that differs from the stored text, so that a write made too early would show as
    // "5,100,6,200".
    view.rcWindow = {5, 6, 105, 206};
    dlg.OnSize();
    dlg.OnMove();
    EXPECT_EQ(Setting("SYS", "MainWindowPos"), "1,2,3,4");  // before initialisation

    // The stored 1,2,3,4 is accepted as left 1, width 2, top 3 and height 4 and written back
    // unchanged, so the next comparison still tells whether the move stored anything.
    dlg.OnInitDialog();
    view.rcWindow = {-30, 40, 770, 640};  // partly off the left edge
    dlg.OnMove();
    // With the left edge at -30 a move leaves the setting alone, but a size event with the same
    // rectangle stores it: the width is 770 + 30 = 800 and the height 640 - 40 = 600.
    EXPECT_EQ(Setting("SYS", "MainWindowPos"), "1,2,3,4");
    dlg.OnSize();
    EXPECT_EQ(Setting("SYS", "MainWindowPos"), "-30,800,40,600");
    EXPECT_EQ(view.rcFrame.right, 800 - 38);
    view.rcWindow = {30, 40, 830, 640};
    dlg.OnMove();
    EXPECT_EQ(Setting("SYS", "MainWindowPos"), "30,800,40,600");
    dlg.AttachView(nullptr);
}

TEST_F(LivePortfolioDlgTest, StartInEachMode) {
    const std::string last = WritePortfolio("Last.quma", 3);
    const std::string other = WritePortfolio("Other One.quma", 2);
    const std::string mirror = WritePortfolio("VQ_IB.quma", 2);
    // The rows show which input wins. A command-line file beats LastFile unless it is missing,
    // broker-mirror mode loads its own portfolio whatever LastFile says, and with both modes on
    // the caption is the broker's while the demo supplies the portfolio and no price thread
    // starts.
    struct {
        int iDemo, iBroker;
        std::string sCmdFile;
        std::string sCaption;
        std::string sLoaded;  // file path after the start; empty: none loaded
        bool bPlay;
        bool bPriceThread;
    } cases[] = {
        {0, 0, "", "Last - Tessaly (1.2a)", last, false, true},
        {0, 0, other, "Other One - Tessaly (1.2a)", other, false, true},
        {0, 0, "C:/Database/QUMA/Missing.quma", "Last - Tessaly (1.2a)", last, false, true},
        {1, 0, "", "Demo Mode - Tessaly (1.2a)", "", true, false},
        {0, 1, "", "Tessaly (1.2a) - IB Mode", mirror, false, true},
        {0, 1, mirror, "Tessaly (1.2a) - IB Mode", mirror, false, true},
        {1, 1, "", "Tessaly (1.2a) - IB Mode", "", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sCaption + " " + c.sCmdFile);
        // Written again in each round, because the row that opens the other file stores that path
        // as LastFile.
        WriteIniTxt("Portfolio", "LastFile", last.c_str());
        kvt_test::ClearLoggedLines();
        CFakeMainWindowView view;
        {
            // The block destroys the dialog before the log is read; the price thread's last line
            // may come as late as the destructor.
            CLivePortfolioDlg dlg;
            // The modes and the file have to be set before OnInitDialog, which chooses the
            // portfolio to load from them.
            dlg.SetDemoMode(c.iDemo);
            dlg.SetBrokerMirrorMode(c.iBroker);
            dlg.SetCommandLineFile(c.sCmdFile.c_str());
            dlg.AttachView(&view);
            EXPECT_EQ(dlg.OnInitDialog(), 1);
            ASSERT_NE(dlg.GetPortfolio(), nullptr);
            if (c.iDemo) {
                // The demo director builds the demo portfolio on its thread.
                for (int i = 0; i < 500 && dlg.GetPortfolio()->GetDemoState() != CKVTPortfolio::kDemoRunning; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                // The loop above gives up after 500 waits of 10 ms, about five seconds; this check
                // turns such a timeout into a failure before the path is compared.
                ASSERT_EQ(dlg.GetPortfolio()->GetDemoState(), CKVTPortfolio::kDemoRunning);
                // The end of the demo's file name is left open, so just the start is compared:
                // rfind with position 0 yields 0 when the text begins with the prefix.
                EXPECT_EQ(std::string(static_cast<const char *>(dlg.GetPortfolio()->GetFilePath()))
                              .rfind("C:/Database/QUMA/Demo_", 0),
                          0u);
            } else {
                EXPECT_EQ(std::string(static_cast<const char *>(dlg.GetPortfolio()->GetFilePath())), c.sLoaded);
            }
            ASSERT_FALSE(view.captions.empty());
            EXPECT_EQ(view.captions.back(), c.sCaption);
            // An ordinary start may set no image at all, so an empty list counts as not playing
            // and back() is not reached.
            EXPECT_EQ(!view.playImages.empty() && view.playImages.back() == EPlayImage::kPlaying, c.bPlay);
            if (c.iDemo) {
                EXPECT_EQ(view.rcWindow.left, 100);
                EXPECT_EQ(view.rcWindow.bottom - view.rcWindow.top, 700);
            }
            EXPECT_EQ(view.iTimerId, 1969);
            EXPECT_EQ(view.iTimerMs, 500);
            EXPECT_TRUE(view.bFocused);
            EXPECT_EQ(dlg.IsInitialised(), 1);
            // The demo build chooses Local (%); the next tick shows it on the button.
            dlg.OnTimer(1969);
            ASSERT_FALSE(view.refModeTexts.empty());
            EXPECT_EQ(view.refModeTexts.back(), c.iDemo ? "Local (%)" : "Global (%)");
            dlg.AttachView(nullptr);
        }
        // The destructor joins the price thread, which logs its start and end.
        const std::vector<std::string> logs = kvt_test::LoggedTexts("Quandrel");
        EXPECT_EQ(Contains(logs, "Starting Price Update Loop"), c.bPriceThread);
        EXPECT_EQ(Contains(logs, "Ending Update"), c.bPriceThread);
        // A broker-mirror start leaves the last normal portfolio as the next one.
        EXPECT_EQ(Setting("Portfolio", "LastFile"), c.sCmdFile == other ? other : last);
        // The boxes are not cleared between rounds, so a box from an earlier row would show here
        // too. A missing command-line file is passed over without a message.
        EXPECT_TRUE(m_boxes.empty());
    }
}

TEST_F(LivePortfolioDlgTest, AFailedLoadShowsItsMessageOwnedByTheDialog) {
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Gone.quma");
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    dlg.OnInitDialog();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].sText, "Cannot find Portfolio file: C:/Database/QUMA/Gone.quma");
    EXPECT_EQ(m_boxes[0].eIcon, kvt::EMsgIcon::kError);
    EXPECT_EQ(m_boxes[0].hOwner, &view);
    // With nothing loaded the caption has no portfolio name in front of the program's.
    EXPECT_EQ(view.captions.back(), "Tessaly (1.2a)");
    dlg.AttachView(nullptr);
}

TEST_F(LivePortfolioDlgTest, TimerButtonsAndExitQuestion) {
    WriteIniTxt("Portfolio", "LastFile", WritePortfolio("Last.quma", 1).c_str());
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    dlg.OnInitDialog();

    // The start may already have redrawn the frame, so the ticks are judged by the difference. A
    // foreign timer id adds nothing, the dialog's own adds one.
    const int before = view.nInvalidates;
    dlg.OnTimer(7);
    EXPECT_EQ(view.nInvalidates, before);
    dlg.OnTimer(1969);
    EXPECT_EQ(view.nInvalidates, before + 1);

    // The reference mode cycles 1, 2, 3, 1 and is stored.
    for (const char *text : {"Global ($)", "Local (%)", "Global (%)"}) {
        EXPECT_TRUE(dlg.OnCommand(CLivePortfolioDlg::kCmdRefMode));
        EXPECT_EQ(view.refModeTexts.back(), text);
    }
    EXPECT_EQ(Setting("Portfolio", "RefMode"), "1");

    // Play and pause toggle the portfolio's pause flag, the image and the log line.
    kvt_test::ClearLoggedLines();
    // An ordinary portfolio is loaded here, not a demo, and the button still switches the pause
    // flag. The flag starts clear, so the first press pauses.
    dlg.OnCommand(CLivePortfolioDlg::kCmdPlayPause);
    EXPECT_EQ(dlg.GetPortfolio()->IsDemoPaused(), 1);
    EXPECT_EQ(view.playImages.back(), EPlayImage::kPaused);
    dlg.OnCommand(CLivePortfolioDlg::kCmdPlayPause);
    EXPECT_EQ(dlg.GetPortfolio()->IsDemoPaused(), 0);
    EXPECT_EQ(view.playImages.back(), EPlayImage::kPlaying);
    EXPECT_EQ(kvt_test::LoggedTexts("Quandrel"),
              (std::vector<std::string>{"Paused Demo - press the Play button to continue!", "Continue Demo"}));

    // Only Yes ends the dialog.
    m_eAnswer = kvt::EMsgAnswer::kNo;
    EXPECT_FALSE(dlg.OnCancel());
    // The view starts with -1, which tells a dialog that is still open from one that ended with
    // code 0.
    EXPECT_EQ(view.iEndCode, -1);
    m_eAnswer = kvt::EMsgAnswer::kYes;
    EXPECT_TRUE(dlg.OnCommand(CLivePortfolioDlg::kCmdExit));
    EXPECT_EQ(view.iEndCode, 0);
    ASSERT_EQ(m_boxes.size(), 2u);
    // Both exit attempts asked, through OnCancel and through the command, so index 1 is the
    // question answered with Yes.
    const kvt::MsgRequest &ask = m_boxes[1];
    EXPECT_EQ(ask.sText, "Are you sure you want to exit?");
    EXPECT_EQ(ask.sCaption, "Tessaly");
    EXPECT_EQ(ask.eButtons, kvt::EMsgButtons::kYesNo);
    EXPECT_EQ(ask.eIcon, kvt::EMsgIcon::kQuestion);
    EXPECT_EQ(ask.eDefault, kvt::EMsgAnswer::kNo);
    EXPECT_TRUE(ask.bTopmost);
    // An id the dialog does not know is reported as not handled.
    EXPECT_FALSE(dlg.OnCommand(12345));
    dlg.AttachView(nullptr);
}

TEST_F(LivePortfolioDlgTest, HostOperations) {
    const std::string path = WritePortfolio("Host.quma", 2);
    WriteIniTxt("Portfolio", "LastFile", path.c_str());
    // Broker-mirror mode loads the broker's account instead.
    ASSERT_TRUE(kvt_test::WriteFileBytes(kvt_test::ProgramDrive(kProgram).Path("Database/QUMA/VQ_IB.txt"),
                                         "S0,100,50.0,1\r\nS1,100,50.0,1\r\n"));
    for (int broker : {0, 1}) {
        SCOPED_TRACE(broker);
        m_boxes.clear();
        CFakeMainWindowView view;
        CLivePortfolioDlg dlg;
        dlg.SetBrokerMirrorMode(broker);
        dlg.AttachView(&view);
        dlg.OnInitDialog();
        CKVTPortfolio &portfolio = *dlg.GetPortfolio();
        ASSERT_EQ(portfolio.GetPositionCount(), 2);
        // Boxes from the start are dropped, so the counts below belong to the host calls alone.
        m_boxes.clear();

        // A null position is refused before anything is shown: no position dialog runs, and even
        // broker-mirror mode gives no warning.
        EXPECT_EQ(dlg.AddPosition(nullptr), -1);
        EXPECT_EQ(dlg.ModifyPosition(nullptr), -1);
        EXPECT_EQ(dlg.ClosePosition(nullptr), -1);
        EXPECT_EQ(view.nPositionDialogs, 0);
        EXPECT_TRUE(m_boxes.empty());

        CKVTPosition added;
        view.bDialogAnswer = false;
        EXPECT_EQ(dlg.AddPosition(&added), -1);
        // Cancel yields -1 in both modes. In broker-mirror mode the warning is shown even though
        // the user then backs out.
        EXPECT_EQ(m_boxes.size(), broker ? 1u : 0u);  // the broker-mirror warning
        if (broker) {
            EXPECT_EQ(m_boxes[0].sText.rfind("This Portfolio Manager View is automatically", 0), 0u);
        }

        view.bDialogAnswer = true;
        kvt_test::ClearLoggedLines();
        CKVTPosition *pos = portfolio.GetPosition(0);
        pos->m_dEntry = 60.0;  // the dialog shows it; target and stop stay valid around it
        pos->m_dTarget = 66.0;
        pos->m_dStop = 58.0;
        EXPECT_EQ(dlg.ModifyPosition(pos), 0);
        const std::vector<std::string> logs = kvt_test::LoggedTexts("Quandrel");
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs.back().rfind("ModifyPos(2): Saved 2 lines to ", 0), 0u) << logs.back();
        const std::string saved = broker ? "Database/QUMA/VQ_IB.quma" : "Database/QUMA/Host.quma";
        // The files were written with 50.0 in this column, so ",60.0" can come from nothing but
        // the entry price set above.
        EXPECT_NE(kvt_test::ReadFileBytes(kvt_test::ProgramDrive(kProgram).Path(saved))
                      .find(",60.0"),
                  std::string::npos);

        // The position is fetched again so that the test does not depend on the old pointer
        // outliving the save.
        pos = portfolio.GetPosition(0);
        pos->m_dCurrent = 52.0;
        EXPECT_EQ(dlg.ClosePosition(pos), 0);
        EXPECT_EQ(portfolio.GetPositionCount(), 1);
        EXPECT_EQ(kvt_test::LoggedTexts("Quandrel").back().rfind("ClosePos(0): ", 0), 0u);
        dlg.AttachView(nullptr);
        // The first round saved its changes over this file; the two-line form is put back for the
        // next start.
        WritePortfolio("Host.quma", 2);
    }
}

// A toolkit stand-in whose user-interface thread is the test's thread and whose
// posted calls wait in a queue until the test runs them.
class CQueueBackend : public kvt::CGuiBackend {
  public:
    // Taken when the object is built, so the backend has to be created on the thread that is to
    // count as the user interface's.
    std::thread::id uiThread = std::this_thread::get_id();
    // Guards the queue, since Post is called from worker threads while the test's thread empties
    // it.
    std::mutex mtx;
    std::deque<std::function<void()>> queue;

    bool IsRunning() override { return true; }
    bool IsUiThread() override { return std::this_thread::get_id() == uiThread; }
    void Post(std::function<void()> fn) override {
        std::lock_guard<std::mutex> lock(mtx);
        queue.push_back(std::move(fn));
    }
    // The calls are moved out under the lock and run without it. A call that posts again therefore
    // does not deadlock, and its new entry waits for the next run. The result is the number of
    // calls run.
    int RunPosted() {
        std::deque<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> lock(mtx);
            calls.swap(queue);
        }
        for (auto &fn : calls) fn();
        return static_cast<int>(calls.size());
    }
    kvt::EMsgAnswer ShowBox(const kvt::MsgRequest &) override { return kvt::EMsgAnswer::kOk; }
    std::string WindowTitle(kvt::WindowHandle) override { return std::string(); }
    int ReadClipboard(std::string *) override { return -1; }
    int StyleBits(kvt::WindowHandle) override { return 0; }
    bool Enable(kvt::WindowHandle, bool) override { return false; }
    bool SetEditLimit(kvt::WindowHandle, int) override { return false; }
    bool SetEditReadOnly(kvt::WindowHandle, bool) override { return false; }
    void Show(kvt::WindowHandle, int) override {}
    void Raise(kvt::WindowHandle) override {}
};

TEST_F(LivePortfolioDlgTest, StatusLinesFromOtherThreadsReachTheWindowOnItsThread) {
    CQueueBackend backend;
    // The backend is local to this test, so the old one must be set again before the function
    // returns.
    kvt::CGuiBackend *old = kvt::SetGuiBackend(&backend);
    CFakeMainWindowView view;
    {
        CLivePortfolioDlg dlg;
        dlg.AttachView(&view);
        dlg.SetStatusText("on the user-interface thread");
        EXPECT_EQ(view.statusTexts, std::vector<std::string>{"on the user-interface thread"});

        std::thread worker([&dlg] {
            for (int i = 1; i <= 100; ++i) dlg.SetStatusText(("line " + std::to_string(i)).c_str());
        });
        // Joining first makes it safe for this thread to read what the worker left behind.
        worker.join();
        EXPECT_EQ(view.statusTexts.size(), 1u);  // nothing shown from the worker itself
        // The first line of a burst posts a call and the later ones replace the waiting text, so
        // 100 lines cost one call, which shows the newest.
        EXPECT_EQ(backend.RunPosted(), 1);       // one hand-over for the burst
        EXPECT_EQ(view.statusTexts.back(), "line 100");

        // Lines that arrive once the window is gone are dropped.
        std::thread late([&dlg] { dlg.SetStatusText("late"); });
        late.join();
        // The hand-over for "late" is still in the queue when the view is detached, and it runs
        // after the dialog has been destroyed.
        dlg.AttachView(nullptr);
        std::thread after([&dlg] { dlg.SetStatusText("after"); });
        after.join();
    }
    backend.RunPosted();  // a hand-over that outlives the dialog does no harm
    EXPECT_EQ(view.statusTexts.back(), "line 100");
    kvt::SetGuiBackend(old);
}

}  // namespace
