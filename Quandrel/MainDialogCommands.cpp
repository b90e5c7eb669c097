// The main dialog's file, import, demo, configuration and About commands.
#include <string>
#include <vector>

#include "Core/Graph/DlgCfg.h"
#include "Core/System/Launch.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/PathSlashes.h"
#include "Core/Text/StrPrintf.h"
#include "Platform/DrivePath.h"
#include "Platform/Launch.h"
#include "Quandrel/AboutDlg.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/SysDefFile.h"

namespace {

// Carries out the main dialog's menu commands: takes the user's choice from the view, hands it to
// the portfolio and shows the returned message in a box. Open and Save As share one path: check
// that a portfolio exists, ask the view for a name, call the portfolio, and refresh the caption on
// success. They are linked by the "LastFile" setting, which supplies the next chooser's proposal.
// Configuration and About run dialogs through the view and act on the result once the dialog has
// ended.
constexpr char kPortfolioMissing[] = "Portfolio Manager missing!";
constexpr char kOpenFilter[] = "Portfolio Files (*.quma,*.txt)|*.quma;*.txt";
constexpr char kSaveFilter[] = "Portfolio Files (*.quma)|*.quma";
constexpr char kAlreadyUsed[] = "Already used - choose a different filename!";
constexpr char kClipboardEmpty[] =
    "Clipboard is empty - highlight Text in browser - and copy to clipboard (Ctrl+C)";
// The clipboard's copy in the data folder, and the name it is loaded by.
constexpr char kImportFile[] = "C:/Database/QUMA/ImportYahoo.txt";
constexpr char kImportName[] = "ImportYahoo.txt";

// Holds the wait cursor of a window for its lifetime.
class CViewWait {
  public:
    // The destructor pairs every BeginWaitCursor with its EndWaitCursor, also on the early returns
    // of OnFileSaveAs. The view must outlive this object.
    explicit CViewWait(CMainWindowView &view) : m_rView(view) { m_rView.BeginWaitCursor(); }
    ~CViewWait() { m_rView.EndWaitCursor(); }
    CViewWait(const CViewWait &) = delete;
    CViewWait &operator=(const CViewWait &) = delete;

  private:
    CMainWindowView &m_rView;
};

// Holds a counted flag for its lifetime.
class CFlagHold {
  public:
    // Counts instead of setting true and false, so holds may nest: two holds take the flag from 0
    // to 2, and it is 0 again only when both have ended.
    explicit CFlagHold(std::atomic<int> &flag) : m_rFlag(flag) { ++m_rFlag; }
    ~CFlagHold() { --m_rFlag; }
    CFlagHold(const CFlagHold &) = delete;
    CFlagHold &operator=(const CFlagHold &) = delete;

  private:
    std::atomic<int> &m_rFlag;
};

}  // namespace

// REQUIRES: m_pPortfolio is not null; the callers test it first. The portfolio's own path is the
// default when "LastFile" has no entry, and an empty result means there is nothing to propose.
std::string CLivePortfolioDlg::ProposedFile() const {
    CTxt last;
    ReadIniTxt("Portfolio", "LastFile", TxtStr(m_pPortfolio->GetFilePath()), last);
    return last.IsFilled() ? kvt::NativePath(TxtStr(last)) : std::string();
}

// ret is LoadPortfolio's result, a position count or a negative code. A refused load keeps the old
// file path, so the caption needs no update then.
void CLivePortfolioDlg::ShowLoadResult(int ret, const CTxt &msg) {
    if (ret >= 1) {
        UpdateCaption();
        ShowMsg(TxtStr(msg), 1, Owner());
    } else {
        ShowMsg(TxtStr(msg), 2, Owner());
    }
}

void CLivePortfolioDlg::OnFileOpen() {
    if (!m_pPortfolio) {
        ShowMsg(kPortfolioMissing, 2, Owner());
        return;
    }
    std::string chosen;
    if (!m_pView->ChooseFile(false, kOpenFilter, ProposedFile(), &chosen)) return;
    CViewWait wait(*m_pView);
    CTxt path(chosen.c_str());
    path.MakeFn();
    CTxt msg;
    const int ret = m_pPortfolio->LoadPortfolio(TxtStr(path), msg);
    ShowLoadResult(ret, msg);
}

void CLivePortfolioDlg::OnFileSaveAs() {
    if (!m_pPortfolio) {
        ShowMsg(kPortfolioMissing, 2, Owner());
        return;
    }
    std::string chosen;
    if (!m_pView->ChooseFile(true, kSaveFilter, ProposedFile(), &chosen)) return;
    CViewWait wait(*m_pView);
    CTxt path(chosen.c_str());
    path.MakeFn();
    path.MakeFileExt("quma");
    // The view's save chooser leaves existing names to its caller, so overwriting is prevented
    // here. The test has to follow MakeFileExt, because the name with its final extension is the
    // one that gets written.
    if (IsRegularFile(TxtStr(path), 0)) {
        ShowMsg(kAlreadyUsed, 1, Owner());
        return;
    }
    CTxt msg;
    if (m_pPortfolio->WritePortfolioFile(TxtStr(path), msg) < 0) {
        ShowMsg(TxtStr(msg), 2, Owner());
        return;
    }
    // Reached only after a successful write; a failed one leaves the portfolio tied to its former
    // file, with "LastFile" and caption unchanged.
    m_pPortfolio->SetFilePath(TxtStr(path));
    WriteIniTxt("Portfolio", "LastFile", TxtStr(path));
    UpdateCaption();
    ShowMsg(TxtStr(msg), 1, Owner());
}

void CLivePortfolioDlg::OnFileNew() {
    if (!m_pPortfolio) {
        ShowMsg(kPortfolioMissing, 2, Owner());
        return;
    }
    CTxt msg;
    int ret = 0;
    {
        // Both holds end with this block, before the message box opens. Otherwise the portfolio
        // would count as busy, and price updates would be skipped, for as long as the user leaves
        // the box open.
        CFlagHold layoutBusy(m_iLayoutBusy);
        CKVTPortfolio::CBusyHold busy(*m_pPortfolio);
        ret = m_pPortfolio->NewPortfolio(msg);
        UpdateCaption();
    }
    ShowMsg(TxtStr(msg), ret < 0 ? 2 : 1, Owner());
}

void CLivePortfolioDlg::OnImportClipboard() {
    if (!m_pPortfolio) return;
    CTxt text;
    GetClipboardTextTo(Owner(), text);
    if (text.IsEmpty()) {
        ShowMsg(kClipboardEmpty, 2, Owner());
        return;
    }
    // A failed save leaves its message in the text itself.
    if (text.SaveToFile(kImportFile) < 0) {
        ShowMsg(TxtStr(text), 2, Owner());
        return;
    }
    CTxt msg;
    int ret = 0;
    {
        CKVTPortfolio::CBusyHold busy(*m_pPortfolio);
        ret = m_pPortfolio->LoadPortfolio(kImportName, msg);
    }
    ShowLoadResult(ret, msg);
}

int CLivePortfolioDlg::OnStartDemo() {
    if (!m_pPortfolio) return 0;
    CTxt msg;
    // A null path is LoadPortfolio's request for demo mode: it starts the program anew as a demo,
    // calls the quit handler and returns kLoadDemo (-5). The message is dropped here.
    return m_pPortfolio->LoadPortfolio(nullptr, msg);
}

std::vector<std::string> CLivePortfolioDlg::ConfigEditorArgs(const std::string &editor,
                                                             const std::string &file) {
    std::vector<std::string> args;
    // Notepad, also the default of the "EDITOR" setting, stands for the desktop's own editor. Any
    // other entry is split as a command line, so it may carry options of its own.
    if (CompareNoCase(editor.c_str(), "NOTEPAD", 1) == 0 ||
        CompareNoCase(editor.c_str(), "NOTEPAD.EXE", 1) == 0)
        args = kvt::DesktopEditorCommand();
    else
        SplitCommandLine(editor.c_str(), args);
    // The file is added after the split as one argument of its own, so blanks in its path cannot
    // break it apart.
    args.push_back(file);
    return args;
}

void CLivePortfolioDlg::OnConfiguration() {
    CDlgCfg cfg;
    const SPixelRect rc = m_pView->GetWindowRect();
    // Places the dialog relative to the main window: with its corner at (100, 200), the dialog is
    // preset to (140, 350).
    cfg.m_iX = rc.left + 40;
    cfg.m_iY = rc.top + 150;
    cfg.m_sBaseDir = kPortfolioDataFolder;
    const std::string path = StrPrintf("%s/%s", kPortfolioDataFolder, kSysDefName);
    // Must come before LoadSysDef, which reads the definition file from this same path.
    InstallSysDef(path.c_str());
    CTxt error;
    if (cfg.LoadSysDef(path.c_str(), error) < 0) {
        ShowMsg(TxtStr(error), 2, m_pView->Handle());
        return;
    }
    const int n = m_pView->RunConfigDialog(cfg, "PercentTarget");
    LogTrace("Quandrel", 1, "%d Items updated", n);
    // Without a stored change the command ends here, so the direct edit of the settings file below
    // is offered only after at least one change.
    if (n < 1) return;
    if (n == 1)
        ShowMsg("The parameter change will take effect next time you open the manager", 1,
                m_pView->Handle());
    else
        ShowMsg(StrPrintf("The %d parameter changes will take effect next time you open the manager",
                          n)
                    .c_str(),
                1, m_pView->Handle());
    if (!ReadIniBool("Portfolio", "DirectCfgEdit", 0)) return;
    CTxt editor;
    ReadIniTxt("Portfolio", "EDITOR", "NOTEPAD", editor);
    // An entry that exists but is empty gets past the default of ReadIniTxt, hence this second
    // fallback. The name in use is then written back to the settings.
    if (editor.IsEmpty()) editor = "NOTEPAD";
    WriteIniTxt("Portfolio", "EDITOR", TxtStr(editor));
    char ini[kIniPathBufSize];
    GetIniFile(ini);
    CTxt shown(ini);
    PathToBackslash(shown);
    // The path is used in two forms: the native one is passed to the editor, the backslash one
    // appears only in the command text given to StartProgram.
    const std::vector<std::string> args = ConfigEditorArgs(TxtStr(editor), kvt::NativePath(ini));
    StartProgram(args, StrPrintf("<!%s \"%s\"", TxtStr(editor), TxtStr(shown)).c_str(), true, 1);
    m_pView->FocusWindow();
}

void CLivePortfolioDlg::OnAbout() {
    CAboutDlg about;
    about.SetPortfolio(m_pPortfolio.get());
    // RunDialog returns the code the dialog ended with, so the chosen command runs after the modal
    // dialog has closed, while the logic object still exists.
    about.RunChosenCommand(m_pView->RunDialog(about));
}
