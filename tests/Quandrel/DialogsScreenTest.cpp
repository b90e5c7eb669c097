// The dialogs in the whole program under a display: Add, a failed Modify check,
// a partial Close, About and the configuration dialog run from the main window
// through the toolkit's dialogs (each screenshot beside the test program), and one real restart in
// demo mode that starts the program's executable with "-d".
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "Core/Graph/DlgCfgWindow.h"
#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/AboutDlg.h"
#include "Quandrel/DialogWindow.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/LivePortfolioFrame.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioMenu.h"
#include "Quandrel/PositionDlg.h"
#include "Quandrel/RunQuandrel.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "DialogsScreenTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram, [] {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
});

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive(kProgram);
}

std::string ResultPath() {
    return Drive().Path("result.txt");
}

std::string ShotPath(const std::string &name) {
    return std::string(KVT_SHOT_DIR) + "/" + name + ".png";
}

// Saves the screen area of window as a PNG file, read from the X server (the
// toolkit's screen device keeps its first picture of the screen).
void Screenshot(wxWindow *window, const std::string &name) {
    const wxRect rc = window->GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(rc.width) + "x" +
                                std::to_string(rc.height) + "+" + std::to_string(rc.x) + "+" +
                                std::to_string(rc.y) + " +repage '" + ShotPath(name) + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "screenshot failed: %s\n", command.c_str());
}

// The results of the child, one "key=value" line each, read back by the test.
std::map<std::string, std::string> ReadResults() {
    std::map<std::string, std::string> seen;
    std::istringstream lines(kvt_test::ReadFileBytes(ResultPath()));
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string &value = seen[line.substr(0, eq)];
        value += (value.empty() ? "" : "|") + line.substr(eq + 1);
    }
    return seen;
}

// Calls fn with the modal dialog window of type W once one has been shown and
// painted.
template <class W>
void WhenShown(std::function<void(W &)> fn) {
    wxTimer *timer = new wxTimer;
    auto shownAt = std::make_shared<int>(0);
    timer->Bind(wxEVT_TIMER, [timer, fn, shownAt](wxTimerEvent &) {
        for (wxWindow *w : wxTopLevelWindows) {
            W *dlg = dynamic_cast<W *>(w);
            if (dlg == nullptr || !dlg->IsShown() || !dlg->IsModal()) continue;
            if (++*shownAt < 5) return;  // a few ticks for the paint
            timer->Stop();
            fn(*dlg);
            timer->CallAfter([timer] { delete timer; });
            return;
        }
    });
    timer->Start(100);
}

void WhenDialogShows(std::function<void(CDialogWindow &)> fn) { WhenShown<CDialogWindow>(fn); }

void SetField(wxDialog &dlg, int id, const char *text) {
    static_cast<wxTextCtrl *>(dlg.FindWindow(id))->ChangeValue(wxString::FromUTF8(text));
}

// The focus left field: the toolkit's focus-out event.
void LeaveField(wxDialog &dlg, int id) {
    wxWindow *field = dlg.FindWindow(id);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
    leave.SetEventObject(field);
    field->ProcessWindowEvent(leave);
}

void Press(wxWindow *button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Makes pos the position under the mouse.
void Hover(CKVTPortfolio &portfolio, const char *symbol) {
    for (int i = 0; i < portfolio.GetPositionCount(); ++i) {
        const CKVTPosition *pos = portfolio.GetPosition(i);
        if (std::string(static_cast<const char *>(pos->m_sSymbol)) != symbol) continue;
        const SPixelRect &rc = pos->m_rcRow;
        portfolio.OnMouseMove(SPixelPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
}

// Runs steps[i] and, once it has returned to the event loop, the next one: every
// modal dialog runs from the top of the loop, as the user's commands do.
void RunSteps(std::shared_ptr<std::vector<std::function<void()>>> steps, size_t i) {
    if (i >= steps->size()) return;
    (*steps)[i]();
    wxTheApp->CallAfter([steps, i] { RunSteps(steps, i + 1); });
}

// The steps of the dialogs test, on the user-interface thread of the running program.
void RunDialogSteps(CLivePortfolioFrame &frame, std::ofstream &result) {
    CKVTPortfolio &portfolio = *frame.GetDialog().GetPortfolio();
    auto steps = std::make_shared<std::vector<std::function<void()>>>();

    // Add: fields typed, the default button pressed.
    steps->push_back([&portfolio, &result] {
        WhenDialogShows([&result](CDialogWindow &dlg) {
            // The symbol's check runs once the focus change is over, not inside it.
            SetField(dlg, CPositionDlg::kIdSymbol, "ms ft");
            LeaveField(dlg, CPositionDlg::kIdSymbol);
            result << "symbol-in-focus-change=" << dlg.GetText(CPositionDlg::kIdSymbol) << "\n";
            wxYield();
            result << "symbol-after=" << dlg.GetText(CPositionDlg::kIdSymbol) << "\n";
            SetField(dlg, CPositionDlg::kIdSymbol, "ibm");
            SetField(dlg, CPositionDlg::kIdShares, "10");
            SetField(dlg, CPositionDlg::kIdEntry, "100");
            SetField(dlg, CPositionDlg::kIdTarget, "110");
            SetField(dlg, CPositionDlg::kIdStop, "95");
            SetField(dlg, CPositionDlg::kIdDescription, "Added in the window test");
            dlg.Update();
            Screenshot(&dlg, "PositionDlgAdd");
            result << "add-title=" << dlg.GetTitle().utf8_str() << "\n";
            Press(dlg.GetDefaultItem());
        });
        portfolio.OnPortfolioCommand(kCmdAddPosition);
        result << "after-add=" << portfolio.GetPositionCount() << "\n";
    });

    // Modify of the currency pair: a failed check keeps the dialog open.
    steps->push_back([&portfolio, &result] {
        Hover(portfolio, "EURUSD");
        WhenDialogShows([&result](CDialogWindow &dlg) {
            Screenshot(&dlg, "PositionDlgModify");
            result << "modify-title=" << dlg.GetTitle().utf8_str() << "\n";
            result << "modify-entry=" << dlg.GetText(CPositionDlg::kIdEntry) << "\n";
            result << "modify-button=" << dlg.GetText(kDialogOk) << "\n";
            SetField(dlg, CPositionDlg::kIdStop, "1.2");
            Press(dlg.FindWindow(kDialogOk));
            result << "modify-open=" << (dlg.IsModal() ? 1 : 0) << "\n";
            // A check still to come when the dialog ends is dropped.
            SetField(dlg, CPositionDlg::kIdTargetRange, "0.5");
            LeaveField(dlg, CPositionDlg::kIdTargetRange);
            Press(dlg.FindWindow(kDialogCancel));
        });
        portfolio.OnPortfolioCommand(kCmdModifyPosition);
    });

    // A partial close of the stock.
    steps->push_back([&portfolio, &result] {
        Hover(portfolio, "AAPL");
        WhenDialogShows([](CDialogWindow &dlg) {
            SetField(dlg, 1013, "160.5");
            SetField(dlg, 1014, "40");
            dlg.Update();
            Screenshot(&dlg, "ClosePositionDlg");
            Press(dlg.GetDefaultItem());
        });
        portfolio.OnPortfolioCommand(kCmdClosePosition);
        for (int i = 0; i < portfolio.GetPositionCount(); ++i) {
            const CKVTPosition *pos = portfolio.GetPosition(i);
            if (std::string(static_cast<const char *>(pos->m_sSymbol)) == "AAPL")
                result << "aapl-shares=" << pos->m_iShares << "\n";
        }
    });

    // About: the help button opens the browser and the dialog stays open.
    steps->push_back([&frame, &result] {
        WhenDialogShows([&result](CDialogWindow &dlg) {
            Screenshot(&dlg, "AboutDlg");
            result << "about-title=" << dlg.GetTitle().utf8_str() << "\n";
            result << "about-version=" << dlg.GetText(CAboutDlg::kIdVersion) << "\n";
            Press(dlg.FindWindow(CAboutDlg::kIdHelp));
            result << "about-open=" << (dlg.IsModal() ? 1 : 0) << "\n";
            result << "about-help-enabled="
                   << (dlg.FindWindow(CAboutDlg::kIdHelp)->IsEnabled() ? 1 : 0) << "\n";
            Press(dlg.FindWindow(CAboutDlg::kIdClose));
        });
        frame.GetDialog().OnCommand(CLivePortfolioDlg::kCmdAbout);
        result << "after-about=" << (frame.IsBeingDeleted() ? 0 : 1) << "\n";
        result.flush();
    });

    // The close box: the exit question, answered Yes.
    steps->push_back([&frame] { frame.Close(); });
    RunSteps(steps, 0);
}

// The Configuration command: 4.5 entered for PercentTarget and stored with Enter.
void RunConfigSteps(CLivePortfolioFrame &frame, std::ofstream &result) {
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    steps->push_back([&frame, &result] {
        WhenShown<CDlgCfgWindow>([&result](CDlgCfgWindow &dlg) {
            Screenshot(&dlg, "ConfigDlg");
            // The groups below the root: open or collapsed as the definition says.
            wxTreeCtrl *tree = dlg.GetTree();
            wxTreeItemIdValue cookie, inner;
            const wxTreeItemId root = tree->GetFirstChild(tree->GetRootItem(), cookie);
            for (wxTreeItemId g = tree->GetFirstChild(root, inner); g.IsOk(); g = tree->GetNextChild(root, inner))
                result << "cfg-open=" << tree->GetItemText(g).utf8_str() << ":" << (tree->IsExpanded(g) ? 1 : 0)
                       << "\n";
            // The whole dialog lies on the screen, its Close button below the tree.
            const wxRect screen = wxDisplay(0u).GetClientArea();
            result << "cfg-on-screen=" << (screen.Contains(dlg.GetScreenRect()) ? 1 : 0) << "\n";
            result << "cfg-close-below-tree="
                   << (dlg.FindWindow(wxID_CANCEL)->GetRect().GetTop() > tree->GetRect().GetBottom() ? 1 : 0)
                   << "\n";
            result << "cfg-title=" << dlg.GetTitle().utf8_str() << "\n";
            wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(dlg.GetEditor());
            result << "cfg-editor=" << (edit ? edit->GetValue().utf8_str() : wxString("-").utf8_str()) << "\n";
            if (!edit) return;
            edit->SetFocus();
            edit->ChangeValue("4.5");
            wxKeyEvent enter(wxEVT_CHAR_HOOK);
            enter.m_keyCode = WXK_RETURN;
            enter.SetEventObject(edit);
            dlg.ProcessWindowEvent(enter);
            result << "cfg-shown=" << edit->GetValue().utf8_str() << "\n";
            result << "cfg-label=" << tree->GetItemText(tree->GetSelection()).utf8_str() << "\n";
            dlg.Update();
            for (int i = 0; i < 6; ++i) {
                wxYield();
                wxMilliSleep(50);
            }
            Screenshot(&dlg, "ConfigDlgStored");
            Press(dlg.FindWindow(wxID_CANCEL));
        });
        frame.GetDialog().OnCommand(CLivePortfolioDlg::kCmdConfiguration);
        std::string stored;
        ReadIniStr("Portfolio", "PercentTarget", "", stored);
        result << "cfg-ini=" << stored << "\n";
        result.flush();
    });
    steps->push_back([&frame] { frame.Close(); });
    RunSteps(steps, 0);
}

// Runs the program in the child process; fnSteps runs once its window has painted.
void RunProgram(std::function<void(CLivePortfolioFrame &, std::ofstream &)> fnSteps) {
    std::ofstream result(ResultPath());
    kvt::SetMessageSink([&result](const kvt::MsgRequest &r) {
        std::string text = r.sText;
        for (char &c : text)
            if (c == '\n' || c == '\r') c = '+';
        result << "box=" << text << "\n";
        result.flush();
        return r.eButtons == kvt::EMsgButtons::kYesNo ? kvt::EMsgAnswer::kYes
                                                      : kvt::EMsgAnswer::kOk;
    });
    static char arg0[] = "Quandrel";
    char *argv[] = {arg0, nullptr};
    const int code = RunQuandrel(1, argv, [&](CLivePortfolioFrame &frame) {
        frame.SetFirstPaintHandler([&frame, &result, fnSteps] {
            wxTheApp->CallAfter([&frame, &result, fnSteps] { fnSteps(frame, result); });
        });
    });
    // Without a fast exit: no clean-up of this forked copy of the test program
    // (its drive belongs to the parent).
    result.flush();
    std::_Exit(code);
}

void PrepareStart() {
    fs::remove(ResultPath());
    ASSERT_TRUE(kvt_test::WriteFileBytes(
        Drive().Path("Database/QUMA/Dlgs.quma"),
        "AAPL,100,150.00,165.00,145.00,3/5/2024 09:30:00,Apple,\r\n"
        "EURUSD,10000,1.10000,1.15000,1.08000,3/6/2024 10:00:00,Euro,\r\n"));
    WriteIniBool("Portfolio", "Welcome", 0);
    WriteIniInt("Portfolio", "DataSource", 2);  // no downloads
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Dlgs.quma");
}

TEST(DialogsScreenTest, AddModifyCloseAndAboutInTheRunningProgram) {
    PrepareStart();
    const std::string record = Drive().Path("browser.txt");
    const std::string script = Drive().Path("browser.sh");
    ASSERT_TRUE(
        kvt_test::WriteFileBytes(script, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\n"));
    fs::permissions(script, fs::perms::owner_all);
    WriteIniTxt("INTERNET", "Browser", script.c_str());
    for (const char *name : {"PositionDlgAdd", "PositionDlgModify", "ClosePositionDlg", "AboutDlg"})
        fs::remove(ShotPath(name));

    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunProgram(RunDialogSteps), testing::ExitedWithCode(3), "");

    std::map<std::string, std::string> seen = ReadResults();
    EXPECT_EQ(seen["add-title"], "Add new Position");
    EXPECT_EQ(seen["after-add"], "3");
    const std::string portfolio = kvt_test::ReadFileBytes(Drive().Path("Database/QUMA/Dlgs.quma"));
    EXPECT_NE(portfolio.find("IBM,10,100.00"), std::string::npos) << portfolio;
    EXPECT_NE(portfolio.find("Added in the window test"), std::string::npos) << portfolio;
    EXPECT_EQ(seen["modify-title"], "Modify Position");
    EXPECT_EQ(seen["modify-entry"], "1.10000");
    EXPECT_EQ(seen["modify-button"], "&Modify");
    EXPECT_EQ(seen["modify-open"], "1");
    EXPECT_EQ(seen["aapl-shares"], "60");
    const std::string journal =
        kvt_test::ReadFileBytes(Drive().Path("Database/QUMA/Dlgs_History.csv"));
    EXPECT_EQ(journal.rfind("AAPL,", 0), 0u) << journal;
    EXPECT_NE(journal.find(",40,"), std::string::npos) << journal;
    EXPECT_EQ(seen["about-title"], "About Tessaly");
    EXPECT_EQ(seen["about-version"], "Tessaly (1.2a)");
    EXPECT_EQ(seen["about-open"], "1");
    EXPECT_EQ(seen["about-help-enabled"], "1");
    EXPECT_EQ(seen["after-about"], "1");
    EXPECT_EQ(seen["symbol-in-focus-change"], "ms ft");
    EXPECT_EQ(seen["symbol-after"], "MS FT");
    EXPECT_EQ(seen["box"],
              "Invalid character ' ' in Symbol: MS FT|Stop Price(1.20000) above Long Entry "
              "Price(1.10000)|"
              "Are you sure you want to exit?");
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(kvt_test::ReadFileBytes(record), CAboutDlg::GetHelpAddress() + "|");
    for (const char *name : {"PositionDlgAdd", "PositionDlgModify", "ClosePositionDlg", "AboutDlg"})
        EXPECT_GT(kvt_test::ReadFileBytes(ShotPath(name)).size(), 1000u) << name;
}

TEST(DialogsScreenTest, ConfigurationCommandStoresAnEditedSetting) {
    PrepareStart();
    fs::remove(ShotPath("ConfigDlg"));
    fs::remove(ShotPath("ConfigDlgStored"));
    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunProgram(RunConfigSteps), testing::ExitedWithCode(3), "");

    std::map<std::string, std::string> seen = ReadResults();
    EXPECT_EQ(seen["cfg-title"], "Quandrel Configuration");
    EXPECT_EQ(seen["cfg-open"],
              "New positions:1|Prices:1|Display:1|Web pages:0|Program:1|Outside programs:0|Internet:0|"
              "Log:0|Configuration dialog:0");
    EXPECT_EQ(seen["cfg-on-screen"], "1");
    EXPECT_EQ(seen["cfg-close-below-tree"], "1");
    EXPECT_EQ(seen["cfg-editor"], "3.0000");
    EXPECT_EQ(seen["cfg-shown"], "4.50");
    EXPECT_EQ(seen["cfg-label"], "PercentTarget=4.50*");
    EXPECT_EQ(seen["cfg-ini"], "4.50");
    EXPECT_EQ(seen["box"],
              "Updated New positions Parameter PercentTarget:++3.0000 -> 4.50|"
              "The parameter change will take effect next time you open the manager|"
              "Are you sure you want to exit?");
    EXPECT_TRUE(fs::exists(Drive().Path("Database/QUMA/QUMA.xml")));
    for (const char *name : {"ConfigDlg", "ConfigDlgStored"})
        EXPECT_GT(kvt_test::ReadFileBytes(ShotPath(name)).size(), 1000u) << name;
}

// The pid of the process whose executable is program, or 0.
int ProcessOf(const std::string &program) {
    for (const fs::directory_entry &e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
        if (!ec && exe == fs::path(program)) return std::stoi(name);
    }
    return 0;
}

// The text of every log file under folder.
std::string LogsUnder(const std::string &folder) {
    std::string text;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".log")
            text += kvt_test::ReadFileBytes(it->path());
    }
    return text;
}

TEST(DialogsScreenTest, StartDemoStartsTheProgramAgainWithTheDemoOption) {
    PrepareStart();
    WriteIniBool("Portfolio", "FastExit", 0);  // the restart's own exit code shows
    // The program's executable in a folder of its own, with settings for a quiet start.
    const std::string program = Drive().Path("Demo/Quandrel");
    fs::remove_all(Drive().Path("Demo"));
    fs::create_directories(Drive().Path("Demo"));
    fs::copy_file(KVT_QUANDREL_EXE, program);
    fs::permissions(program, fs::perms::owner_all);
    ASSERT_TRUE(kvt_test::WriteFileBytes(Drive().Path("Demo/Quandrel.ini"),
                                         "[Portfolio]\r\nWelcome=NO\r\nDataSource=2\r\n"));

    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunProgram([program](CLivePortfolioFrame &frame, std::ofstream &result) {
                    // The settings stay where they are; the program to start is the copy.
                    kvt::SetProgramFilePath(program);
                    // The new instance outlives this one: its standard error goes to
                    // a file, not to the pipe of this test's child.
                    std::freopen(Drive().Path("Demo/stderr.txt").c_str(), "w", stderr);
                    frame.GetDialog().OnCommand(CLivePortfolioDlg::kCmdStartDemo);
                    result << "returned=1\n";
                }),
                testing::ExitedWithCode(CKVTPortfolio::kDemoRestartExitCode), "");

    // The new instance: found by its executable, given time to log its start, then
    // ended by its pid (its log is complete once it has ended).
    int pid = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((pid = ProcessOf(program)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string logs;
    for (int i = 0; i < 50 && logs.find("Opt=d") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        logs = LogsUnder(Drive().Path("Demo/logs"));
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && ProcessOf(program) == pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ProcessOf(program) == pid) kill(pid, SIGKILL);
    }
    logs = LogsUnder(Drive().Path("Demo/logs"));
    EXPECT_NE(logs.find("|Opt=d ((null))"), std::string::npos) << logs;
    EXPECT_GT(pid, 0) << kvt_test::ReadFileBytes(Drive().Path("Demo/stderr.txt"));
    std::map<std::string, std::string> seen = ReadResults();
    EXPECT_EQ(seen["returned"], "1");
    EXPECT_EQ(seen["box"], "");  // no launch error, no exit question
}

}  // namespace
