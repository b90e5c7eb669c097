// CLivePortfolioFrame: the toolkit window "Live Portfolio" of the main dialog: a
// frame with the menu, the reference-mode, Play and Start Demo buttons, the status
// line, the frame that holds the portfolio window, and the dialog's timer. All
// logic lives in CLivePortfolioDlg; this class turns events into its calls.
#pragma once

#include <functional>
#include <string>

#include <wx/frame.h>
#include <wx/timer.h>

#include "Quandrel/MainWindowView.h"

class CLivePortfolioDlg;
class CKVTPortfolioWindow;
class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStaticText;

// The frame plays the modal dialog: the program's main loop runs while it exists.
// It is destroyed by the toolkit after EndDialog. UI thread only.
class CLivePortfolioFrame : public wxFrame, public CMainWindowView {
  public:
    // The window of dlg, laid out as the dialog template, not yet shown.
    // *exitCode receives the code EndDialog is given. REQUIRES: dlg and exitCode
    // outlive the frame.
    CLivePortfolioFrame(CLivePortfolioDlg &dlg, int *exitCode);
    ~CLivePortfolioFrame() override;
    CLivePortfolioFrame(const CLivePortfolioFrame &) = delete;
    CLivePortfolioFrame &operator=(const CLivePortfolioFrame &) = delete;

    // Calls fn once, on the user-interface thread, right after the portfolio
    // window's next paint has ended (for start-up measurements and window tests).
    void SetFirstPaintHandler(std::function<void()> fn) { m_fnFirstPaint = std::move(fn); }

    // The dialog the frame shows.
    CLivePortfolioDlg &GetDialog() const { return m_rDlg; }
    // The portfolio window, or null before the first layout.
    CKVTPortfolioWindow *GetPortfolioWindow() const { return m_pPortfolioWnd; }

    // ---- CMainWindowView ----
    SPixelRect GetWindowRect() override;
    void MoveWindow(int left, int top, int width, int height) override;
    void SetCaption(const std::string &caption) override;
    void SetStatusText(const std::string &text) override;
    void SetRefModeText(const std::string &text) override;
    void SetPlayImage(EPlayImage image) override;
    SPixelRect SizeFrame(int width, int height) override;
    bool CreatePortfolioWindow(CKVTPortfolio &portfolio, const SPixelRect &rect) override;
    void InvalidateFrame() override;
    void FocusRefModeButton() override;
    int StartTimer(int id, int ms) override;
    void EndDialog(int exitCode) override;
    kvt::WindowHandle Handle() override;
    int RunDialog(CDialogLogic &logic) override;
    int RunConfigDialog(CDlgCfg &loader, const char *initialName) override;
    void FocusWindow() override;
    bool ChooseFile(bool bSave, const std::string &filter, const std::string &proposed,
                    std::string *chosen) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

  private:
    void BuildMenu();
    void BuildControls();
    void OnClose(wxCloseEvent &event);
    void OnCharHook(wxKeyEvent &event);
    void OnSizeEvent(wxSizeEvent &event);
    void OnMoveEvent(wxMoveEvent &event);
    void OnTimerEvent(wxTimerEvent &event);
    void OnCommandEvent(wxCommandEvent &event);

    CLivePortfolioDlg &m_rDlg;
    int *m_pExitCode;
    wxPanel *m_pClient = nullptr;            // the dialog's client area
    wxButton *m_pRefModeButton = nullptr;    // id 3
    wxBitmapButton *m_pPlayButton = nullptr; // id 1014, hidden until the demo plays
    wxButton *m_pDemoButton = nullptr;       // id 4
    wxStaticText *m_pStatus = nullptr;       // id 1002, the status line
    wxPanel *m_pFrame = nullptr;             // id 1001, parent of the portfolio window
    CKVTPortfolioWindow *m_pPortfolioWnd = nullptr;
    wxTimer m_timer;
    bool m_bEnded = false;
    bool m_bFixedPosition = false;           // the window system does not place windows
    SPixelRect m_rcRequested;                // the rectangle last asked for
    std::function<void()> m_fnFirstPaint;
};
