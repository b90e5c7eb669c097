/*
 * Takes the desktop program from start to exit: it chooses where settings and logs live, prepares
 * the working folder and file type, runs the main dialog and delivers the exit code.
 * PlaceSettingsFile has to run before InitInstance, which already reads settings. InitInstance
 * publishes the dialog through an atomic pointer only while RunModal runs and stores the exit code
 * that ExitInstance may return later. The application object itself is reached through another
 * atomic pointer, set by the constructor and cleared by the destructor.
 */
#include "Quandrel/PortfolioManagerApp.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Core/Graph/KVTGraph.h"
#include "Core/System/FileType.h"
#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"
#include "Platform/XdgDirs.h"
#include "Platform/WorkingFolder.h"
#include "Quandrel/CommandLine.h"
#include "Quandrel/LivePortfolioDlg.h"

namespace {

std::atomic<CPortfolioManagerApp *> g_pApp{nullptr};

constexpr char kWelcomeText[] =
    "Welcome to the new %s\n\nInitially we create a demo sample portfolio for you.\n\n"
    "Create you own portfolio (File/New) and use Save As";

}  // namespace

CPortfolioManagerApp::CPortfolioManagerApp() {
    g_pApp.store(this);
}

CPortfolioManagerApp::~CPortfolioManagerApp() {
    CPortfolioManagerApp *self = this;
    // Clears the pointer only if it still names this object. The local copy is needed because a
    // failed exchange overwrites its expected value.
    g_pApp.compare_exchange_strong(self, nullptr);
}

CPortfolioManagerApp *CPortfolioManagerApp::Instance() {
    return g_pApp.load();
}

std::string CPortfolioManagerApp::PlaceSettingsFile(const std::string &programFile) {
    const std::string folder = ExeDirOfProgram(programFile);
    if (kvt::CanWriteFolder(folder)) return std::string();
    const std::string::size_type slash = programFile.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? programFile : programFile.substr(slash + 1);
    const std::string config = kvt::XdgConfigHome() + "/kvt";
    kvt::MakeFolders(config);
    // Only the name is redirected, and no program file is copied. For /opt/app/tool the new path
    // is <config>/tool.
    kvt::SetProgramFilePath(config + "/" + name);
    return "The program folder " + folder + " cannot be written: settings and logs are kept in " + config;
}

int CPortfolioManagerApp::InitInstance(int argc, const char *const *argv) {
    if (!m_sStartNote.empty()) LogTrace("Quandrel", 1, "%s", m_sStartNote.c_str());

    // The working folder. A fresh machine has no data folder yet: make it first,
    // so that relative names resolve there from the start.
    MakeDirs(kAppDataFolder, 0);
    kvt::SetWorkingFolder(kAppDataFolder);

    // The file type, registered for the program file that really runs.
    const std::string program = m_sProgramPath.empty() ? kvt::GetProgramFilePath() : m_sProgramPath;
    CTxt message;
    RegisterFileType(kAppFileExtension, program.c_str(), kAppFileTypeName, message, program.c_str(),
                     ReadIniBool("Portfolio", "RefreshFileAssociations", 0));

    auto dlg = std::make_unique<CLivePortfolioDlg>();

    SStartOptions opt;
    ReadCommandLine(argc, argv, opt);
    dlg->SetDemoMode(opt.iDemo);
    dlg->SetBrokerMirrorMode(opt.iBrokerMirror);
    dlg->SetCommandLineFile(static_cast<const char *>(opt.sFile));

    RemoveFile(kAppBrokerMirrorFile, 1);

    if (ReadIniBool("Portfolio", "Welcome", 1)) {
        // Switched off before the box opens, so a run that ends while the box is showing does not
        // bring it up again.
        WriteIniBool("Portfolio", "Welcome", 0);
        CTxt welcome;
        welcome.Format(kWelcomeText, kAppProductTitle);
        ShowMsg(static_cast<const char *>(welcome), 1, nullptr);
        // Overrides the demo mode taken from the command line above.
        dlg->SetDemoMode(1);
    }

    m_pMainWnd.store(dlg.get());
    m_iDialogExitCode = RunModal(*dlg);
    // Cleared before the dialog is destroyed, so a later GetMainWnd gives null and not a dying
    // window.
    m_pMainWnd.store(nullptr);
    dlg.reset();
    return 0;
}

int CPortfolioManagerApp::ExitInstance() {
    CKVTGraph::Instance()->Release(1);
    if (ReadIniBool("Portfolio", "FastExit", 1)) {
        LogTrace("Portfolio", 1, "FastExit");
        // The log is closed by hand because std::_Exit runs no destructors and no atexit handlers.
        LogWrite("*CLOSE", nullptr, 0);
        std::_Exit(kFastExitCode);
    }
    return m_iDialogExitCode;
}

void CPortfolioManagerApp::SetLogFilePath(const char *path) {
    std::lock_guard<std::mutex> lock(m_mtxLogPath);
    std::strncpy(m_szLogFile, path != nullptr ? path : "", 1001);
    // strncpy adds no terminator when the source has 1001 characters or more.
    m_szLogFile[1001] = '\0';
}

std::string CPortfolioManagerApp::GetLogFilePath() const {
    std::lock_guard<std::mutex> lock(m_mtxLogPath);
    return m_szLogFile;
}
