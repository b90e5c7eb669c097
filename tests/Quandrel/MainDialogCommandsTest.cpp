// Tests of the main dialog's file, import, demo and About commands on a window
// without a toolkit: each command's boxes, the files it writes or leaves alone,
// the caption and LastFile, and the busy flags clear afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Core/Graph/DlgCfg.h"
#include "Core/System/Settings.h"
#include "Platform/Clipboard.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"
#include "Quandrel/AboutDlg.h"
#include "Quandrel/DemoRestart.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"
#include "tests/Quandrel/FakeMainWindowView.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

// Runs the main dialog's menu and button commands against a fake window and checks their outward
// effects. Each test prepares the data folder and the settings, lets a fake file chooser, dialog,
// clipboard or launcher stand for the user and the system, and sends a command id through
// OnCommand. It then compares the message boxes, files, caption and LastFile with the expected
// ones. The fixture makes the data folder the working folder and swaps in its own message sink and
// demo launcher, all of which TearDown must undo because they are process-wide.
constexpr char kProgram[] = "MainDialogCommandsTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

using kvt_test::CFakeMainWindowView;
using Dlg = CLivePortfolioDlg;

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive(kProgram);
}

// The data folder's file name as a path of this machine.
std::string Data(const std::string &name) {
    // The program names the same files as C:/Database/QUMA/..., so Data("New.quma") and
    // "C:/Database/QUMA/New.quma" mean one file. The expected texts below use whichever form the
    // program shows.
    return Drive().Path("Database/QUMA/" + name);
}

// A key that is missing reads as an empty text.
std::string Setting(const char *section, const char *key) {
    std::string value;
    ReadIniStr(section, key, "", value);
    return value;
}

// Two positions that load without complaint: one with a positive count and 55 above and 48 below
// its 50, and one with a negative count, where 18 and 21 lie the other way round about 20.
constexpr char kTwoLines[] = "AAA,100,50.00,55.00,48.00,,,\r\nBBB,-10,20.00,18.00,21.00,,,\r\n";

class MainDialogCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::remove(Drive().Path(std::string("Prog/") + kProgram + ".ini").c_str());
        // Clears files left by an earlier test. That test's TearDown has already moved the working
        // folder elsewhere.
        fs::remove_all(Drive().Path("Database"));
        fs::create_directories(Data(""));
        // Remembered before the change so that TearDown can go back. With the data folder as
        // working folder, a relative name such as ImportYahoo.quma resolves into it.
        m_oldFolder = fs::current_path();
        fs::current_path(Data(""));  // the program's working folder is the data folder
        WriteIniInt("Portfolio", "DataSource", 2);  // no downloads
        WriteIniBool("Portfolio", "Welcome", 0);
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_boxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
        // Records the argument list and reports success with 0, so a demo start launches no second
        // process.
        m_oldLauncher = SetDemoLauncher([this](const std::vector<std::string> &args) {
            m_launches.push_back(args);
            return 0;
        });
        kvt::ClearHeadlessClipboard();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave simulated write failures switched on,
        // and they would spoil the next test's files.
        kvt::SetWriteFailures(0, 0);
        kvt::SetMessageSink(m_oldSink);
        SetDemoLauncher(m_oldLauncher);
        fs::current_path(m_oldFolder);
    }

    fs::path m_oldFolder;
    kvt::MsgSink m_oldSink;
    DemoLauncher m_oldLauncher;
    std::vector<kvt::MsgRequest> m_boxes;
    // One entry for each launch, holding its whole argument list.
    std::vector<std::vector<std::string>> m_launches;
};

TEST_F(MainDialogCommandsTest, CommandsShowTheirBoxesAndWriteOnlyTheirFiles) {
    const std::string newText = "OLD,1,5.00,6.00,4.00,,,\r\n";
    // The last field holds two-byte and three-byte UTF-8 characters, because the imported text has
    // to reach ImportYahoo.txt byte for byte.
    const std::string clip = "ZZZ,100,50.00,55.00,48.00,,,M\xC3\xBCller \xE2\x82\xAC 1\r\n";
    struct {
        const char *pszName;
        int iCommand;
        std::string sChosen;            // the file chooser's answer (empty: cancelled)
        std::function<void()> fnSetUp;  // before the command
        kvt::EMsgIcon eIcon;
        std::string sBox;       // the box's text (prefix when it ends in '*')
        std::string sFile;      // a file of the data folder and its content afterwards
        // A missing file needs its own mark, since an empty text stands for a file that exists
        // with no content, as for New.quma after the new command.
        std::string sContent;   // "-" for no such file, "=start" for Start.quma's
        std::string sCaption;   // empty: unchanged
        std::string sLastFile;  // empty: unchanged
    } cases[] = {
        {"save as onto an existing file", Dlg::kCmdFileSaveAs, Data("Taken.quma"),
         [] { kvt_test::WriteFileBytes(Data("Taken.quma"), "keep me\r\n"); },
         kvt::EMsgIcon::kInformation, "Already used - choose a different filename!", "Taken.quma",
         "keep me\r\n", "", ""},
        {"save as without the extension onto an existing file", Dlg::kCmdFileSaveAs, Data("Taken"),
         [] { kvt_test::WriteFileBytes(Data("Taken.quma"), "keep me\r\n"); },
         kvt::EMsgIcon::kInformation, "Already used - choose a different filename!", "Taken.quma",
         "keep me\r\n", "", ""},
        {"save as a new name", Dlg::kCmdFileSaveAs, Data("abc"), nullptr,
         kvt::EMsgIcon::kInformation, "Saved 2 lines to " + Data("abc.quma"), "abc.quma", "=start",
         "abc - Tessaly (1.2a)", Data("abc.quma")},
        {"save as cancelled", Dlg::kCmdFileSaveAs, "", nullptr, kvt::EMsgIcon::kInformation, "",
         "abc.quma", "-", "", ""},
        {"save as that cannot write", Dlg::kCmdFileSaveAs, Data("Full.quma"),
         [] { kvt::SetWriteFailures(0, 100); }, kvt::EMsgIcon::kError, "Cannot open *", "Full.quma",
         "-", "", ""},
        {"open a portfolio", Dlg::kCmdFileOpen, Data("Other.quma"),
         [] { kvt_test::WriteFileBytes(Data("Other.quma"), kTwoLines); },
         kvt::EMsgIcon::kInformation, "Loaded 2 positions from: " + Data("Other.quma"),
         "Other.quma", "=start", "Other - Tessaly (1.2a)", Data("Other.quma")},
        {"open through the other id", Dlg::kCmdFileOpenAlt, Data("Other.quma"),
         [] { kvt_test::WriteFileBytes(Data("Other.quma"), kTwoLines); },
         kvt::EMsgIcon::kInformation, "Loaded 2 positions from: *", "Other.quma", "=start",
         "Other - Tessaly (1.2a)", Data("Other.quma")},
        {"open of no positions", Dlg::kCmdFileOpen, Data("Empty.quma"),
         [] { kvt_test::WriteFileBytes(Data("Empty.quma"), ""); }, kvt::EMsgIcon::kError,
         "Loaded 0 positions from: " + Data("Empty.quma"), "Empty.quma", "", "",
         Data("Empty.quma")},
        {"open of the mirror", Dlg::kCmdFileOpen, Data("Mirror.quma"), nullptr,
         kvt::EMsgIcon::kError, "Cannot open Mirror file itself (C:/Database/QUMA/Mirror.quma",
         "Mirror.quma", "=start", "", ""},
        {"new over an existing New.quma", Dlg::kCmdFileNew, "",
         [newText] { kvt_test::WriteFileBytes(Data("New.quma"), newText); },
         kvt::EMsgIcon::kInformation, "Started new empty Portfolio (C:/Database/QUMA/New.quma)",
         "New.quma", "", "New - Tessaly (1.2a)", "C:/Database/QUMA/New.quma"},
        {"import of an empty clipboard", Dlg::kCmdImportClipboard, "", nullptr,
         kvt::EMsgIcon::kError,
         "Clipboard is empty - highlight Text in browser - and copy to clipboard (Ctrl+C)",
         "ImportYahoo.txt", "-", "", ""},
        {"import of text", Dlg::kCmdImportClipboard, "",
         [clip] { kvt::SetHeadlessClipboardText(clip); }, kvt::EMsgIcon::kInformation,
         "Loaded 1 positions from: ImportYahoo.quma", "ImportYahoo.txt", clip,
         "ImportYahoo - Tessaly (1.2a)", "ImportYahoo.quma"},
        {"import into a data folder that cannot be written", Dlg::kCmdImportClipboard, "",
         [clip] {
             // Failures are switched on here, after the dialog has started, so they hit the import
             // and not the files the start writes.
             kvt::SetHeadlessClipboardText(clip);
             kvt::SetWriteFailures(0, 100);
         },
         kvt::EMsgIcon::kError, "Cannot open 'C:/Database/QUMA/ImportYahoo.txt' (*",
         "ImportYahoo.txt", "-", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszName);
        fs::remove_all(Data(""));
        fs::create_directories(Data(""));
        // The folder just removed was the process's working folder. The new one has the same name
        // but is a different folder, so it has to be entered again.
        fs::current_path(Data(""));
        kvt::ClearHeadlessClipboard();
        ASSERT_TRUE(kvt_test::WriteFileBytes(Data("Start.quma"), kTwoLines));
        WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Start.quma");
        CFakeMainWindowView view;
        CLivePortfolioDlg dlg;
        dlg.AttachView(&view);
        dlg.OnInitDialog();
        ASSERT_NE(dlg.GetPortfolio(), nullptr);
        // Read after the start because loading rewrites the file. Other.quma begins with the same
        // two lines and is converted by its own opening, so it can be compared with this text too,
        // as can the Mirror.quma that the start leaves.
        const std::string start =
            kvt_test::ReadFileBytes(Data("Start.quma"));  // in native form now
        const std::string captionBefore = view.captions.back();
        const std::string lastBefore = Setting("Portfolio", "LastFile");
        // Only boxes from the command itself are to be counted.
        m_boxes.clear();
        view.sChosen = c.sChosen;
        // Runs last before the command: the files, clipboard text and write failures it prepares
        // must not affect the start.
        if (c.fnSetUp) c.fnSetUp();

        EXPECT_TRUE(dlg.OnCommand(c.iCommand));
        // Switched off at once, so the checks and the next round's files work normally again.
        kvt::SetWriteFailures(0, 0);

        if (c.sBox.empty()) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            // Exactly one box is expected, so a success message after an error would fail here.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].eIcon, c.eIcon);
            EXPECT_EQ(m_boxes[0].hOwner, &view);
            // A trailing star marks a text whose end is not fixed, such as a system error. "Cannot
            // open *" compares the first 12 characters.
            if (c.sBox.back() == '*') {
                EXPECT_EQ(m_boxes[0].sText.rfind(c.sBox.substr(0, c.sBox.size() - 1), 0), 0u)
                    << m_boxes[0].sText;
            } else {
                EXPECT_EQ(m_boxes[0].sText, c.sBox);
            }
        }
        if (c.sContent == "-") {
            EXPECT_FALSE(fs::exists(Data(c.sFile)));
        } else if (c.sContent == "=start") {
            EXPECT_EQ(kvt_test::ReadFileBytes(Data(c.sFile)), start);
        } else {
            EXPECT_EQ(kvt_test::ReadFileBytes(Data(c.sFile)), c.sContent);
        }
        // Caption and LastFile are checked apart because they can part ways: opening the file
        // without positions keeps the old caption but stores the new path.
        EXPECT_EQ(view.captions.back(), c.sCaption.empty() ? captionBefore : c.sCaption);
        EXPECT_EQ(Setting("Portfolio", "LastFile"), c.sLastFile.empty() ? lastBefore : c.sLastFile);
        // These hold for failed and cancelled commands as well. A flag left set or a wait cursor
        // left open on an early return would show here.
        EXPECT_EQ(dlg.IsLayoutBusy(), 0);
        EXPECT_EQ(dlg.GetPortfolio()->IsBusy(), 0);
        EXPECT_EQ(view.iWaitDepth, 0);
        dlg.AttachView(nullptr);
    }
}

TEST_F(MainDialogCommandsTest, ChoosersProposeTheLastFileAsAPathOfThisMachine) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(Data("Start.quma"), kTwoLines));
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Start.quma");
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    dlg.OnInitDialog();
    // The fake chooser has no answer set, so both commands are cancelled and LastFile stays as it
    // was for the second one.
    dlg.OnCommand(Dlg::kCmdFileOpen);
    dlg.OnCommand(Dlg::kCmdFileSaveAs);
    ASSERT_EQ(view.chooserCalls.size(), 2u);
    EXPECT_FALSE(view.chooserCalls[0].bSave);
    EXPECT_EQ(view.chooserCalls[0].sFilter, "Portfolio Files (*.quma,*.txt)|*.quma;*.txt");
    // The setting holds the C:/ form, but the chooser works on real folders, so the proposal has
    // to be translated first.
    EXPECT_EQ(view.chooserCalls[0].sProposed, Data("Start.quma"));
    EXPECT_TRUE(view.chooserCalls[1].bSave);
    EXPECT_EQ(view.chooserCalls[1].sFilter, "Portfolio Files (*.quma)|*.quma");
    EXPECT_EQ(view.chooserCalls[1].sProposed, Data("Start.quma"));

    // Without LastFile the current file is proposed.
    WriteIniTxt("Portfolio", "LastFile", nullptr);
    // The portfolio loaded at the start is still open, so its path takes the place of the deleted
    // setting.
    dlg.OnCommand(Dlg::kCmdFileOpen);
    EXPECT_EQ(view.chooserCalls.back().sProposed, Data("Start.quma"));
    EXPECT_TRUE(m_boxes.empty());
    dlg.AttachView(nullptr);
}

TEST_F(MainDialogCommandsTest, WithoutAPortfolioWindowTheFileCommandsSayItIsMissing) {
    // Text is provided so that an import cannot end early just because the clipboard is empty.
    kvt::SetHeadlessClipboardText("AAA,1,2,3,1,,,\r\n");
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;  // no first layout: no portfolio window
    dlg.AttachView(&view);
    for (int id : {Dlg::kCmdFileOpen, Dlg::kCmdFileSaveAs, Dlg::kCmdFileNew,
                   Dlg::kCmdImportClipboard, Dlg::kCmdStartDemo, Dlg::kCmdStartDemoButton}) {
        EXPECT_TRUE(dlg.OnCommand(id));
    }
    // Six commands report themselves handled but give three boxes between them, so at least three
    // stay silent.
    ASSERT_EQ(m_boxes.size(), 3u);
    for (const kvt::MsgRequest &r : m_boxes) {
        EXPECT_EQ(r.sText, "Portfolio Manager missing!");
        EXPECT_EQ(r.eIcon, kvt::EMsgIcon::kError);
    }
    EXPECT_TRUE(view.chooserCalls.empty());
    EXPECT_TRUE(m_launches.empty());
    // The import stops before it writes its text file, and the new command creates no portfolio
    // either.
    EXPECT_FALSE(fs::exists(Data("ImportYahoo.txt")));
    EXPECT_FALSE(fs::exists(Data("New.quma")));
    dlg.AttachView(nullptr);
}

TEST_F(MainDialogCommandsTest, StartDemoRestartsTheProgramFromTheMenuTheButtonAndAbout) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(Data("Start.quma"), kTwoLines));
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Start.quma");
    struct {
        const char *pszName;
        // The menu row calls OnStartDemo directly to see its result; the other two go through
        // OnCommand, and About reaches the restart by way of its own dialog.
        std::function<void(CLivePortfolioDlg &)> fnStart;
    } cases[] = {
        {"menu",
         [](CLivePortfolioDlg &dlg) { EXPECT_EQ(dlg.OnStartDemo(), CKVTPortfolio::kLoadDemo); }},
        {"button 4",
         [](CLivePortfolioDlg &dlg) { EXPECT_TRUE(dlg.OnCommand(Dlg::kCmdStartDemoButton)); }},
        {"about", [](CLivePortfolioDlg &dlg) { EXPECT_TRUE(dlg.OnCommand(Dlg::kCmdAbout)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszName);
        m_launches.clear();
        CFakeMainWindowView view;
        // Stays -1 unless the About dialog runs, then becomes 1 or 0 for whether the launch was
        // still to come.
        int aboutEndedFirst = -1;
        // Plays the user in the About dialog. It is set for all rows, but only the About row opens
        // a dialog that calls it.
        view.fnDialog = [&](CDialogLogic &logic, kvt_test::CFakeDialogFields &fields) {
            EXPECT_EQ(fields.texts[CAboutDlg::kIdVersion], "Tessaly (1.2a)");
            logic.OnCommand(CAboutDlg::kIdStartDemo);
            EXPECT_EQ(fields.iResult, CAboutDlg::kIdStartDemo);
            aboutEndedFirst = m_launches.empty() ? 1 : 0;  // the restart follows the dialog's end
        };
        CLivePortfolioDlg dlg;
        dlg.AttachView(&view);
        dlg.OnInitDialog();
        c.fnStart(dlg);
        // One launch whichever way it was asked for, made of the program's path and the -d switch.
        // The running dialog then ends with the restart exit code.
        ASSERT_EQ(m_launches.size(), 1u);
        ASSERT_EQ(m_launches[0].size(), 2u);
        EXPECT_EQ(m_launches[0][1], "-d");
        EXPECT_FALSE(m_launches[0][0].empty());
        EXPECT_EQ(view.iEndCode, CKVTPortfolio::kDemoRestartExitCode);
        if (std::string(c.pszName) == "about") {
            EXPECT_EQ(aboutEndedFirst, 1);
        }
        EXPECT_TRUE(m_boxes.empty());
        dlg.AttachView(nullptr);
    }
}

TEST_F(MainDialogCommandsTest, AboutShowsTheHelpAddressAndKeepsTheDialogOpenForIt) {
    const std::string address = CAboutDlg::GetHelpAddress();
    EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
    // "/Tessaly.html" has 13 characters, so the folder in front of it may be anything.
    EXPECT_EQ(address.substr(address.size() - 13), "/Tessaly.html");
    // A space in the folder's path must not appear as such in the address.
    EXPECT_EQ(address.find(' '), std::string::npos);

    // A browser that records its argument.
    const std::string record = Drive().Path("browser.txt");
    const std::string script = Drive().Path("browser.sh");
    // The script writes a bar after each argument. An address split in two would give "a|b|", so
    // the later comparison with the address and a single bar proves that it arrived whole.
    ASSERT_TRUE(
        kvt_test::WriteFileBytes(script, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\n"));
    // The script is started as a program, which needs the execute permission.
    fs::permissions(script, fs::perms::owner_all);
    WriteIniTxt("INTERNET", "Browser", script.c_str());

    CFakeMainWindowView view;
    view.fnDialog = [&](CDialogLogic &logic, kvt_test::CFakeDialogFields &fields) {
        EXPECT_EQ(fields.texts[CAboutDlg::kIdHelp], "Online Help:\n" + address);
        // In this dialog OK opens the help instead of closing it: the result stays 0, no control
        // is left disabled and the focus returns to the help field. Cancel is what ends it.
        logic.OnOK();
        EXPECT_EQ(fields.iResult, 0);  // still open
        EXPECT_TRUE(fields.disabled.empty());
        EXPECT_EQ(fields.iFocused, CAboutDlg::kIdHelp);
        logic.OnCancel();
        EXPECT_EQ(fields.iResult, kDialogCancel);
    };
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    dlg.OnCommand(Dlg::kCmdAbout);
    // The browser runs as a process of its own, so the test waits for its file, at most 100 times
    // 20 ms, about two seconds.
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The shell creates the file before printf fills it, so its existence alone does not mean that
    // the address is there yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(kvt_test::ReadFileBytes(record), address + "|");
    EXPECT_TRUE(m_launches.empty());  // Close restarts nothing
    EXPECT_TRUE(m_boxes.empty());
    dlg.AttachView(nullptr);
}

}  // namespace

namespace {

TEST_F(MainDialogCommandsTest, ConfigurationReportsStoredChangesAndOpensTheSettingsFile) {
    // An editor that records its arguments, one a line.
    const std::string editor = Drive().Path("Prog/editor.sh");
    const std::string seen = Drive().Path("Prog/seen.txt");
    // One argument to a line, so a path split at a space would show as extra lines.
    ASSERT_TRUE(kvt_test::WriteFileBytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + seen + "'\n"));
    fs::permissions(editor, fs::perms::owner_all);
    // The rows cover the two conditions for the editor one by one: direct editing without a
    // change, a change without direct editing, and both together. They also cover the singular and
    // plural wording.
    struct {
        int iChanges;
        bool bDirect;
        std::string sBox;  // empty: none
    } cases[] = {
        {0, true, ""},
        {1, false, "The parameter change will take effect next time you open the manager"},
        {3, true, "The 3 parameter changes will take effect next time you open the manager"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iChanges);
        // A file left by an earlier round would look like an editor start in this one.
        std::remove(seen.c_str());
        WriteIniBool("Portfolio", "DirectCfgEdit", c.bDirect ? 1 : 0);
        WriteIniTxt("Portfolio", "EDITOR", editor.c_str());
        CFakeMainWindowView view;
        view.rcWindow = {100, 50, 820, 390};
        std::string loadedTitle;
        int x = 0, y = 0;
        // Stands for the user: it notes the title and position of the loaded definition and
        // returns the number of changes.
        view.fnConfig = [&](CDlgCfg &cfg, const char *) {
            loadedTitle = static_cast<const char *>(cfg.m_sTitle);
            x = cfg.m_iX;
            y = cfg.m_iY;
            return c.iChanges;
        };
        CLivePortfolioDlg dlg;
        dlg.AttachView(&view);
        m_boxes.clear();
        // The row with one change uses the second command id, which must lead to the same dialog.
        EXPECT_TRUE(dlg.OnCommand(c.iChanges == 1 ? Dlg::kCmdConfigurationAlt : Dlg::kCmdConfiguration));
        // The program's own definition was installed and loaded.
        EXPECT_TRUE(fs::exists(Data("QUMA.xml")));
        EXPECT_EQ("Quandrel Configuration", loadedTitle);
        // The dialog is placed relative to the main window at 100, 50: 100 + 40 = 140 across and
        // 50 + 150 = 200 down.
        EXPECT_EQ(140, x);
        EXPECT_EQ(200, y);
        EXPECT_EQ("PercentTarget", view.sConfigInitial);
        if (c.sBox.empty()) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(1u, m_boxes.size());
            EXPECT_EQ(c.sBox, m_boxes[0].sText);
            EXPECT_EQ(kvt::EMsgIcon::kInformation, m_boxes[0].eIcon);
        }
        const bool bEdited = c.iChanges > 0 && c.bDirect;
        // Nothing waits for the file here, so the command must not return before the editor has
        // finished.
        EXPECT_EQ(bEdited, fs::exists(seen));
        if (bEdited) {
            // The editor receives the settings file as its single argument.
            EXPECT_EQ(Drive().Path(std::string("Prog/") + kProgram + ".ini") + "\n",
                      kvt_test::ReadFileBytes(seen));
        }
        // The main window takes the focus back once after an edit, and not at all when no editor
        // ran.
        EXPECT_EQ(bEdited ? 1 : 0, view.nWindowFocus);
        dlg.AttachView(nullptr);
    }
}

TEST_F(MainDialogCommandsTest, ConfigurationOfABrokenDefinitionShowsTheLoaderText) {
    // The file is there before the command, so it is used as it stands instead of the program's
    // own definition. It has no SysDef element, which makes loading fail.
    ASSERT_TRUE(kvt_test::WriteFileBytes(Data("QUMA.xml"), "<R><CfgDef SectionName=\"S\"/></R>"));
    CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.AttachView(&view);
    m_boxes.clear();
    EXPECT_TRUE(dlg.OnCommand(Dlg::kCmdConfiguration));
    // A failed load ends the command before the dialog, and the loader's text is the one thing
    // shown.
    EXPECT_EQ(0, view.nConfigDialogs);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("Incomplete System Definition file - SysDef missing (C:/Database/QUMA/QUMA.xml)",
              m_boxes[0].sText);
    EXPECT_EQ(kvt::EMsgIcon::kError, m_boxes[0].eIcon);
    // A user's file is never replaced.
    EXPECT_EQ("<R><CfgDef SectionName=\"S\"/></R>", kvt_test::ReadFileBytes(Data("QUMA.xml")));
    dlg.AttachView(nullptr);
}

TEST(ConfigEditorArgsTest, TheFileIsOneArgumentOfItsOwn) {
    // The editor setting is split at its space into program and option, but the file name is added
    // afterwards as it is, so its own space and quotes split nothing and need no escaping.
    EXPECT_EQ((std::vector<std::string>{"gedit", "--new-window", "/a b/\"x\".ini"}),
              CLivePortfolioDlg::ConfigEditorArgs("gedit --new-window", "/a b/\"x\".ini"));
    // The name notepad is replaced by another program, which is left open here; the file must
    // still come last.
    std::vector<std::string> notepad = CLivePortfolioDlg::ConfigEditorArgs("notepad", "/f.ini");
    ASSERT_FALSE(notepad.empty());
    EXPECT_EQ("/f.ini", notepad.back());
    EXPECT_NE("notepad", notepad.front());
}

}  // namespace
