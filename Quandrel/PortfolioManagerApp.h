// CPortfolioManagerApp: the desktop program's application object: the start-up
// steps (working folder, file type, command line, the previous broker mirror, the
// first run), the modal run of the main dialog, and the shutdown with its exit code.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

class CLivePortfolioDlg;

// The fixed values of the start.
constexpr char kAppDataFolder[] = "C:/Database/QUMA";
constexpr char kAppFileExtension[] = "quma";
constexpr char kAppFileTypeName[] = "Tessaly File";
constexpr char kAppBrokerMirrorFile[] = "C:/Database/QUMA/VQ_IB.quma";
constexpr char kAppProductTitle[] = "Tessaly";
constexpr char kAppVersion[] = "1.2a";
// Exit code of a fast exit.
constexpr int kFastExitCode = 3;

// One application object runs per process; Instance() gives it (the log sink reads
// its main dialog). The toolkit's side derives from it and runs the dialog.
class CPortfolioManagerApp {
  public:
    // Becomes the process's application object.
    CPortfolioManagerApp();
    // Stops being the process's application object.
    virtual ~CPortfolioManagerApp();
    CPortfolioManagerApp(const CPortfolioManagerApp &) = delete;
    CPortfolioManagerApp &operator=(const CPortfolioManagerApp &) = delete;

    // The application object of the process, or null.
    static CPortfolioManagerApp *Instance();

    // Sets the program file that the file type opens; the running program's own
    // file when never set.
    void SetProgramPath(const std::string &path) { m_sProgramPath = path; }

    // Where the settings file and the logs live: in the program's folder when this
    // process may write there, else in "<config home>/kvt" (Platform/XdgDirs.h,
    // made when missing) under the program's file name, which then becomes the
    // program file that the settings and the logs derive from
    // (kvt::SetProgramFilePath). Result: empty, or the note for the log naming
    // both folders. REQUIRES: called before the first settings read.
    static std::string PlaceSettingsFile(const std::string &programFile);
    // A note that InitInstance logs (channel "Quandrel", level 1) at its start.
    void SetStartNote(const std::string &note) { m_sStartNote = note; }

    // The start, in this order: makes the data folder (when missing) the working
    // folder (a failure is ignored); registers the file type "quma" ("Tessaly
    // File") for the program file, rewriting an existing association when
    // Portfolio/RefreshFileAssociations is YES (default NO; the result is not
    // used); constructs the main dialog; reads the command line (ReadCommandLine)
    // into its start-up fields; deletes "C:/Database/QUMA/VQ_IB.quma"; on the first
    // run (Portfolio/Welcome YES, the default) writes Welcome = NO, shows the
    // welcome box without owner and sets demo mode; makes the dialog the main
    // window and runs it (RunModal); clears the main window and destroys the dialog
    // (which stops the program's threads). Result: 0.
    // REQUIRES: argv holds argc non-null texts.
    int InitInstance(int argc, const char *const *argv);

    // The shutdown: releases the named graphic objects (CKVTGraph::Release with 1);
    // when Portfolio/FastExit is
    // YES (default) logs "FastExit" (channel "Portfolio", level 1), closes the log
    // file and ends the process at once with exit code 3 (the call never returns).
    // Otherwise the result is the exit code the dialog ended with.
    int ExitInstance();

    // The main dialog while it runs, else null. Any thread.
    CLivePortfolioDlg *GetMainWnd() const { return m_pMainWnd.load(); }

    // The log file path (at most 1001 characters are kept).
    void SetLogFilePath(const char *path);
    std::string GetLogFilePath() const;

    // The exit code the dialog's run ended with (0 until then).
    int GetDialogExitCode() const { return m_iDialogExitCode; }

  protected:
    // Runs dlg modally until it ends. Result: the exit code it ended with.
    virtual int RunModal(CLivePortfolioDlg &dlg) = 0;

  private:
    std::atomic<CLivePortfolioDlg *> m_pMainWnd{nullptr};
    std::string m_sProgramPath;
    std::string m_sStartNote;
    mutable std::mutex m_mtxLogPath;
    char m_szLogFile[1002] = {0};  // path of the log file the log sink opened
    int m_iDialogExitCode = 0;
};
