// CLivePortfolioDlg: the program's main window "Live Portfolio" as logic free of the
// window toolkit: its start-up modes, the first layout and load of the portfolio,
// the window position kept in the settings, the 500 ms timer road, the caption, the
// reference-mode and Play buttons, the host operations of the portfolio window, the
// exit question and the stop of the program's threads. Its window on the screen is
// a CMainWindowView (Quandrel/MainWindowView.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Quandrel/MainWindowView.h"
#include "Quandrel/PortfolioHost.h"
#include "Quandrel/Position.h"

class CKVTPortfolio;

// Settings: SYS/MainWindowPos (left, width, top, height; default "52,999,49,617"),
// Portfolio/LastFile (the portfolio loaded at start), Portfolio/ShowTT (tooltips).
//
// Threads: the handlers run on the user-interface thread. The price update thread
// reads IsExiting, IsLayoutBusy, GetPortfolio and the refresh fields;
// SetStatusText may be called from any thread.
class CLivePortfolioDlg : public CKVTPortfolioHost {
  public:
    // The dialog's timer and its period.
    enum { kTimerId = 1969, kTimerPeriodMs = 500 };
    // Command ids of the menu and the buttons.
    enum {
        kCmdRefMode = 3,
        kCmdStartDemoButton = 4,
        kCmdPlayPause = 1014,
        kCmdFileOpen = 57601,
        kCmdFileOpenAlt = 1004,
        kCmdFileSaveAs = 32774,
        kCmdFileNew = 57600,
        kCmdImportClipboard = 32776,
        kCmdStartDemo = 32775,
        kCmdConfiguration = 32771,
        kCmdConfigurationAlt = 1005,
        kCmdAbout = 32772,
        kCmdExit = 57665,
        kCmdPortfolioFirst = 64001,
        kCmdPortfolioLast = 64101,
    };

    // A dialog in normal mode without a window; nothing is read or started.
    CLivePortfolioDlg();
    // Sets exiting, sets the portfolio's stop flag, wakes and joins the price
    // update thread, then deletes the portfolio.
    ~CLivePortfolioDlg() override;
    CLivePortfolioDlg(const CLivePortfolioDlg &) = delete;
    CLivePortfolioDlg &operator=(const CLivePortfolioDlg &) = delete;

    // ---- Start-up options (set by the application object before the run) ----

    void SetDemoMode(int iDemo) { m_iDemo = iDemo ? 1 : 0; }
    void SetBrokerMirrorMode(int iBroker) { m_iBrokerMirror = iBroker ? 1 : 0; }
    void SetCommandLineFile(const char *path) { m_sCmdLineFile = path; }
    int IsDemoMode() const { return m_iDemo; }
    int IsBrokerMirrorMode() const { return m_iBrokerMirror; }
    const CTxt &GetCommandLineFile() const { return m_sCmdLineFile; }

    // ---- Window life ----

    // Binds the dialog to its window (null unbinds, before the window is destroyed).
    // Status lines that arrive while no window is bound are dropped.
    void AttachView(CMainWindowView *pView);

    // The dialog's initialisation once its window exists: the caption, the window
    // position (demo mode: 100,100 at 1000 x 700 and the Play button playing; else
    // SYS/MainWindowPos applied when left, width and height lie in 0..4096, then the
    // real rectangle written back), the first layout and load, the reference-mode
    // text, the price update thread (outside demo mode; "View Thread start failed"
    // logged when it cannot start), timer 1969 every 500 ms, the focus on the
    // reference-mode button. Result: 1. REQUIRES: a view is attached.
    int OnInitDialog();

    // Sizes the frame to the window (width - 38, height - 110); mode 'I' creates
    // the portfolio window when none exists and loads the first portfolio (the
    // demo, the command-line file, the broker mirror, or Portfolio/LastFile),
    // failures shown in an error box with msg; mode 'S' moves the portfolio window.
    // Result: 0.
    int LayoutPortfolio(char mode, CTxt &msg);

    // The window was resized: once initialised, stores the position and lays out.
    void OnSize();
    // The window was moved: once initialised and with left and top 0 or more,
    // stores the position.
    void OnMove();
    // One tick of timer id: for kTimerId and while not exiting, the broker mirror
    // synchronisation (broker-mirror mode), the quote files and a repaint.
    void OnTimer(int id);

    // The exit question "Are you sure you want to exit?" (Yes ends the dialog with
    // exit code 0). Result: true when the dialog ends.
    bool OnCancel();

    // Menu and button commands by id (see the enum); false for an id the dialog
    // does not handle.
    bool OnCommand(int id);
    // True for the ids OnCommand carries out.
    static bool HandlesCommand(int id);
    // A context command 64001..64101 for the portfolio window, when one exists.
    virtual void OnPortfolioCommand(int id);

    // ---- File, import, demo and About commands (Quandrel/MainDialogCommands.cpp) ----
    // Messages go to boxes owned by the window: kind 1 information, kind 2 error.
    // Open, Save As and New without a portfolio window show "Portfolio Manager
    // missing!"; Import and Start Demo then do nothing.

    // The open chooser ("Portfolio Files (*.quma,*.txt)", proposing
    // Portfolio/LastFile, default the current file); the chosen file is loaded
    // (CKVTPortfolio::LoadPortfolio): 1 or more positions update the caption
    // and show the load's message in an information box, else in an error box.
    void OnFileOpen();
    // The save chooser ("Portfolio Files (*.quma)"); the name gets the extension
    // "quma" unless it has it. An existing file: the information box "Already
    // used - choose a different filename!" and nothing is written. Else the
    // portfolio is written there, which becomes its file path and
    // Portfolio/LastFile; the caption follows; the message is shown (a failed
    // write in an error box, nothing else changing).
    void OnFileSaveAs();
    // The new empty portfolio (CKVTPortfolio::NewPortfolio) with the layout-busy
    // and the portfolio's busy flag held, the caption, the message in an
    // information box (a failure in an error box).
    void OnFileNew();
    // The clipboard's text written unchanged to "ImportYahoo.txt" in the data
    // folder and loaded from "ImportYahoo.txt" of the working folder (the data
    // folder) with the busy flag held; the message shown as OnFileOpen shows it.
    // A write that fails shows its message in an error box and loads nothing; a
    // clipboard without text shows "Clipboard is empty - highlight Text in
    // browser - and copy to clipboard (Ctrl+C)".
    void OnImportClipboard();
    // The restart in demo mode (CKVTPortfolio::LoadPortfolio with no path).
    // Result: the load's result; 0 without a portfolio window.
    int OnStartDemo();
    // Edits the settings in the configuration dialog on the data folder's
    // QUMA.xml (the program's own copy installed when missing); reports the
    // changes and, with Portfolio/DirectCfgEdit, opens the settings file in the
    // editor Portfolio/EDITOR and waits for it.
    void OnConfiguration();
    // The argument vector that starts editor (a command line; NOTEPAD the
    // desktop's editor) on file, which is always one argument of its own.
    static std::vector<std::string> ConfigEditorArgs(const std::string &editor,
                                                     const std::string &file);
    // Runs the About dialog with the portfolio window's object; its Start Demo
    // restarts in demo mode once it is closed.
    void OnAbout();

    // Advances the portfolio's reference mode and shows its text on the button.
    void OnRefMode();
    // Shows the portfolio's reference mode on its button and remembers it.
    void ShowRefMode();
    // Pauses or continues the demo, with its log line and Play image.
    void OnPlayPause();
    // Shows image on the Play button (kNone hides it).
    void SetPlayButton(EPlayImage image);
    // Sets the caption for the modes and the portfolio file; see GetCaption.
    void UpdateCaption();

    // Puts text on the status line. Any thread: from another thread the text is
    // handed to the user-interface thread, and only the newest pending text shows.
    void SetStatusText(const char *text);

    // ---- Host operations of the portfolio window ----

    // Each returns -1 at once for a null position. In broker-mirror mode Add and
    // Close first warn that manual changes may be lost. On OK: the portfolio is
    // saved (Close: the position closed), the result logged ("AddPos(%d): %s",
    // "ModifyPos(%d): %s", "ClosePos(%d): %s"), a failure shown; result 0.
    // Cancel: -1.
    // GetTooltipText leaves text empty and OnMouseButton does nothing; both give 0.
    int GetTooltipText(CKVTPosition *pos, CTxt &text) override;
    int OnMouseButton(CKVTPortfolio *window, int message, CKVTPosition *pos) override;
    int AddPosition(CKVTPosition *pos) override;
    int ModifyPosition(CKVTPosition *pos) override;
    int ClosePosition(CKVTPosition *pos) override;

    // ---- State ----

    // The portfolio window's object, or null before the first layout.
    CKVTPortfolio *GetPortfolio() const { return m_pPortfolio.get(); }
    const CTxt &GetCaption() const { return m_sCaption; }
    int IsInitialised() const { return m_iInitialised; }
    int IsExiting() const { return m_iExiting.load(); }
    int IsLayoutBusy() const { return m_iLayoutBusy.load() > 0 ? 1 : 0; }
    int GetTimerId() const { return m_iTimerId; }
    // The rectangle taken at the last layout.
    const SPixelRect &GetLayoutRect() const { return m_rcWindow; }

    // Fields of the price update thread (only that thread uses them).
    CKVTDateTime &LastRefreshTime() { return m_dtLastRefresh; }
    int &SecondsSinceRefresh() { return m_iSecondsSinceRefresh; }
    int RefreshInterval() const { return m_iRefreshInterval; }

    // Waits up to ms milliseconds or until exiting is set, whichever comes first.
    // Result: true when exiting is set.
    bool WaitForExit(int ms);

  private:
    struct SStatusChannel;

    // Portfolio/LastFile (default: the current file) as a path of this machine.
    std::string ProposedFile() const;
    // Shows the message of a load with result ret: information for 1 or more
    // (after the caption is updated), else error.
    void ShowLoadResult(int ret, const CTxt &msg);
    // Writes the window rectangle as SYS/MainWindowPos "%d,%d,%d,%d".
    void StoreWindowPos(const SPixelRect &rc);
    // Reads SYS/MainWindowPos and applies it when it is in range, then writes the
    // real rectangle back.
    void RestoreWindowPos();
    // Starts the price update thread. Result: false when it cannot be started.
    bool StartPriceThread();
    // Saves the portfolio after a position dialog's OK, logs "<what>(%d): %s" with
    // the result and message, and shows a failure.
    void SaveAfterDialog(const char *what);
    // The warning before manual changes in broker-mirror mode.
    void WarnBrokerMirror();
    // Sets exiting and wakes WaitForExit.
    void SetExiting();

    // ---- Broker mirror (Quandrel/LivePortfolioDlgBroker.cpp) ----
    // The broker mirror's first load (CKVTPortfolio::LoadBrokerMirror) into the
    // command-line file field, its message logged. Result: true when the mirror's
    // portfolio file was written (it is then the file to load); false with the
    // message in an error box, the mirror staying in memory.
    bool StartBrokerMirror(CTxt &msg);
    // One tick's synchronisation (CKVTPortfolio::IBSync): when the count of
    // positions changed from n to m and a first position exists, the window's
    // height changes by (m - n) times that position's row height.
    void SyncBrokerMirror();
    // The owner of the dialog's message boxes.
    kvt::WindowHandle Owner() const;

    CMainWindowView *m_pView = nullptr;             // the window, not owned
    SPixelRect m_rcWindow;                          // window rectangle at the last layout
    std::unique_ptr<CKVTPortfolio> m_pPortfolio;    // the portfolio window's object
    int m_iTimerId = 0;                             // result of starting timer 1969
    int m_iInitialised = 0;                         // end of OnInitDialog reached
    int m_iShownRefMode = 0;                        // reference mode on the button
    int m_iDemo = 0;                                // demo mode (option d, first run)
    int m_iBrokerMirror = 0;                        // broker-mirror mode (option i)
    CTxt m_sCaption;                                // last window caption
    CTxt m_sCmdLineFile;                            // portfolio path of the command line
    CKVTDateTime m_dtLastRefresh;                   // last Internet price refresh
    int m_iSecondsSinceRefresh = 0;                 // seconds from it to the last check
    int m_iRefreshInterval = 20;                    // seconds between Internet refreshes
    std::thread m_thrPrice;                         // the price update thread
    std::atomic<int> m_iExiting{0};                 // set at destruction
    std::atomic<int> m_iLayoutBusy{0};              // set while the portfolio is laid out
    EPlayImage m_ePlayImage = EPlayImage::kNone;    // the Play button's image
    std::mutex m_mtxExit;                           // with m_cvExit: WaitForExit
    std::condition_variable m_cvExit;
    std::shared_ptr<SStatusChannel> m_pStatus;      // status text handed between threads
};
