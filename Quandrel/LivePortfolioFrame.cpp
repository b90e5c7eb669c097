/*
 * Shows the main window with wxWidgets and joins it to the toolkit-free logic in
 * CLivePortfolioDlg. Control runs both ways: wx events are passed to m_rDlg, with menu ids
 * translated back first, and the dialog acts on the screen through the CMainWindowView operations
 * in the second half. Closing the window or pressing Escape only asks the dialog; the window
 * itself ends in EndDialog, which stores the exit code, stops the timer and unbinds the view
 * before destroying the frame. The dialog is held by reference and must outlive the frame, whose
 * destructor still calls it.
 */
#include "Quandrel/LivePortfolioFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "Core/Graph/DlgCfg.h"
#include "Core/System/MsgBox.h"
#include "Platform/Wx/WxText.h"
#include "Quandrel/DialogWindow.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/PortfolioWindow.h"
#include "Quandrel/ProgramIcon.h"

namespace {

// The dialog template's size and controls, in dialog units.
constexpr int kTemplateWidth = 473;
constexpr int kTemplateHeight = 178;
constexpr int kPortfolioWindowId = 1999;
constexpr int kStatusId = 1002;
constexpr int kFrameId = 1001;

// The Play button's two images: a play triangle while paused (press to go on),
// two bars while playing (press to pause).
wxBitmap PlayImage(EPlayImage image, int size) {
    wxBitmap bmp(size, size, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 128, 0)));
    // The margin is a fifth of the size and each bar a third of what remains. Size 20 gives m = 4
    // and w = 4: bars at x 4 to 8 and 12 to 16, both 12 high, or a triangle with its tip at (16,
    // 10).
    const int m = size / 5;
    if (image == EPlayImage::kPaused) {
        const wxPoint tri[] = {{m, m}, {size - m, size / 2}, {m, size - m}};
        dc.DrawPolygon(3, tri);
    } else {
        const int w = (size - 2 * m) / 3;
        dc.DrawRectangle(m, m, w, size - 2 * m);
        dc.DrawRectangle(size - m - w, m, w, size - 2 * m);
    }
    // The bitmap must leave the device context before it is used elsewhere; wxWidgets does not
    // allow a bitmap still selected into a context to be drawn by a control.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// Menu item ids of the toolkit lie below 0x7fff: the menu commands above that
// are shifted down by 30000 into a band that no other command of the window uses.
constexpr int kWxIdLimit = 0x7fff;
constexpr int kWxIdShift = 30000;

// 32771 becomes 2771 and 57665 becomes 27665, while 1014 stays as it is.
int ToWxId(int id) {
    return id >= kWxIdLimit ? id - kWxIdShift : id;
}

// The menu's own commands only (32771..32776 and 57600..57699).
int FromWxId(int id) {
    // Undoes ToWxId by trying the shift: 2771 gives 32771, which is in range and is restored; 1014
    // gives 31014, outside both ranges, so it stays 1014. A new menu command at or above
    // kWxIdLimit must lie in one of these ranges, or OnCommand receives the shifted number.
    const int original = id + kWxIdShift;
    const bool shifted = (original >= 32771 && original <= 32776) || (original >= 57600 && original <= 57699);
    return shifted ? original : id;
}

// Sits in front of the portfolio window's own event handling: lets the window
// paint, then calls the frame's first-paint function once and removes itself.
class CFirstPaintWatch : public wxEvtHandler {
  public:
    // pFn is not owned. It points at a member of the frame, so the function may be set or replaced
    // after the watch is installed.
    explicit CFirstPaintWatch(std::function<void()> *pFn) : m_pFn(pFn) {}

    bool ProcessEvent(wxEvent &event) override {
        // The window handles the event first, so its content is painted by the time the function
        // runs.
        const bool done = GetNextHandler()->ProcessEvent(event);
        if (event.GetEventType() == wxEVT_PAINT && *m_pFn) {
            std::function<void()> fn;
            // Emptying the shared function before the call is what limits it to one run: a paint
            // event raised inside fn finds nothing to call. The watch stays in the handler chain
            // and from then on just forwards events.
            fn.swap(*m_pFn);
            fn();
        }
        return done;
    }

  private:
    std::function<void()> *m_pFn;
};

// Right and bottom lie one past the last pixel, so their difference from left and top is the full
// size: position (10, 20) with size 300 x 200 gives 10, 20, 310, 220.
SPixelRect ToPixelRect(const wxRect &rc) {
    return SPixelRect{rc.x, rc.y, rc.x + rc.width, rc.y + rc.height};
}

}  // namespace

CLivePortfolioFrame::CLivePortfolioFrame(CLivePortfolioDlg &dlg, int *exitCode)
    : wxFrame(nullptr, wxID_ANY, "Live Portfolio"), m_rDlg(dlg), m_pExitCode(exitCode),
      m_timer(this, CLivePortfolioDlg::kTimerId) {
    // Wayland does not tell a client where its window stands, so GetWindowRect has to answer with
    // the requested position there.
    m_bFixedPosition = wxGetDisplayInfo().type == wxDisplayWayland;
    wxIconBundle icons;
    icons.AddIcon(ProgramIcon(16));
    icons.AddIcon(ProgramIcon(32));
    SetIcons(icons);
    BuildMenu();
    BuildControls();
    SetClientSize(m_pClient->ConvertDialogToPixels(wxSize(kTemplateWidth, kTemplateHeight)));
    // Gives GetWindowRect a valid origin to report before the first MoveWindow.
    m_rcRequested = ToPixelRect(GetRect());

    // Bound after the controls exist and the size is set, so events sent during that sizing do not
    // reach the dialog.
    Bind(wxEVT_CLOSE_WINDOW, &CLivePortfolioFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CLivePortfolioFrame::OnCharHook, this);
    Bind(wxEVT_SIZE, &CLivePortfolioFrame::OnSizeEvent, this);
    Bind(wxEVT_MOVE, &CLivePortfolioFrame::OnMoveEvent, this);
    Bind(wxEVT_TIMER, &CLivePortfolioFrame::OnTimerEvent, this);
    Bind(wxEVT_MENU, &CLivePortfolioFrame::OnCommandEvent, this);
    Bind(wxEVT_BUTTON, &CLivePortfolioFrame::OnCommandEvent, this);
}

CLivePortfolioFrame::~CLivePortfolioFrame() {
    m_timer.Stop();
    // The watch points at m_fnFirstPaint, which is gone before the base class destroys the child
    // windows. It therefore has to be removed here; true also deletes it.
    if (m_pPortfolioWnd != nullptr) m_pPortfolioWnd->PopEventHandler(true);
    // Needed for a frame destroyed without EndDialog, as when a close that cannot be vetoed is let
    // through in OnClose.
    m_rDlg.AttachView(nullptr);
}

void CLivePortfolioFrame::BuildMenu() {
    wxMenu *file = new wxMenu;
    file->Append(ToWxId(CLivePortfolioDlg::kCmdFileOpen), "&Open Portfolio");
    file->Append(ToWxId(CLivePortfolioDlg::kCmdFileSaveAs), "Save Portfolio &As");
    file->Append(ToWxId(CLivePortfolioDlg::kCmdFileNew), "&New Portfolio");
    file->Append(ToWxId(CLivePortfolioDlg::kCmdImportClipboard), "Import from &Yahoo");
    file->AppendSeparator();
    file->Append(ToWxId(CLivePortfolioDlg::kCmdStartDemo), "Start &Demo");
    file->AppendSeparator();
    file->Append(ToWxId(CLivePortfolioDlg::kCmdConfiguration), "&Configuration and Preferences");
    file->AppendSeparator();
    file->Append(ToWxId(CLivePortfolioDlg::kCmdExit), "E&xit");
    wxMenu *help = new wxMenu;
    help->Append(ToWxId(CLivePortfolioDlg::kCmdAbout), "&About Tessaly");
    wxMenuBar *bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
    // Commands whose handlers the dialog does not have are shown disabled.
    for (int id : {CLivePortfolioDlg::kCmdConfiguration}) bar->Enable(ToWxId(id), m_rDlg.HandlesCommand(id));
}

void CLivePortfolioFrame::BuildControls() {
    m_pClient = new wxPanel(this, wxID_ANY);
    auto rect = [this](int x, int y, int w, int h) {
        return wxRect(m_pClient->ConvertDialogToPixels(wxPoint(x, y)),
                      m_pClient->ConvertDialogToPixels(wxSize(w, h)));
    };
    const wxRect rcRef = rect(7, 7, 54, 15);
    m_pRefModeButton = new wxButton(m_pClient, CLivePortfolioDlg::kCmdRefMode, "&Local Range", rcRef.GetPosition(),
                                    rcRef.GetSize());
    const wxRect rcPlay = rect(66, 7, 36, 15);
    // Leaves 4 pixels above and below the image, but never goes under 12: a button 30 high gets
    // 22, one 16 high gets 12. SetPlayImage later reads the size back from this bitmap, so the
    // button needs an image even while hidden.
    const int imageSize = rcPlay.height - 8 > 12 ? rcPlay.height - 8 : 12;
    m_pPlayButton = new wxBitmapButton(m_pClient, CLivePortfolioDlg::kCmdPlayPause,
                                       PlayImage(EPlayImage::kPlaying, imageSize), rcPlay.GetPosition(),
                                       rcPlay.GetSize());
    m_pPlayButton->SetLabel("&Play");
    m_pPlayButton->Disable();
    m_pPlayButton->Hide();
    const wxRect rcDemo = rect(107, 7, 43, 15);
    m_pDemoButton = new wxButton(m_pClient, CLivePortfolioDlg::kCmdStartDemoButton, "Start &Demo",
                                 rcDemo.GetPosition(), rcDemo.GetSize());
    m_pDemoButton->Enable(m_rDlg.HandlesCommand(CLivePortfolioDlg::kCmdStartDemoButton));
    const wxRect rcStatus = rect(154, 9, 237, 9);
    // The fixed size keeps a long status text from growing over its neighbours; the end is cut
    // with an ellipsis instead.
    m_pStatus = new wxStaticText(m_pClient, kStatusId, wxEmptyString, rcStatus.GetPosition(), rcStatus.GetSize(),
                                 wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    const wxRect rcFrame = rect(7, 24, 15, 13);
    // The template size is only a placeholder; SizeFrame sets the real one.
    m_pFrame = new wxPanel(m_pClient, kFrameId, rcFrame.GetPosition(), rcFrame.GetSize());
}

// ---- Events ----

void CLivePortfolioFrame::OnClose(wxCloseEvent &event) {
    // Skipping leaves the close to the default handler, which destroys the frame. Otherwise the
    // close is refused first, and only the dialog's exit question can lead to EndDialog.
    if (m_bEnded || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    m_rDlg.OnCancel();
}

void CLivePortfolioFrame::OnCharHook(wxKeyEvent &event) {
    // A key that is not skipped is consumed here and reaches no control.
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return;  // Enter never ends the dialog
        case WXK_ESCAPE:
            m_rDlg.OnCancel();
            return;
        default:
            event.Skip();
    }
}

void CLivePortfolioFrame::OnSizeEvent(wxSizeEvent &event) {
    m_rDlg.OnSize();
    // Lets wxFrame also process the event, which keeps the client panel filling the window.
    event.Skip();
}

void CLivePortfolioFrame::OnMoveEvent(wxMoveEvent &event) {
    event.Skip();
    m_rDlg.OnMove();
}

void CLivePortfolioFrame::OnTimerEvent(wxTimerEvent &event) {
    m_rDlg.OnTimer(event.GetId());
}

void CLivePortfolioFrame::OnCommandEvent(wxCommandEvent &event) {
    // Commands the dialog does not know travel on to other handlers.
    if (!m_rDlg.OnCommand(FromWxId(event.GetId()))) event.Skip();
}


// ---- CMainWindowView ----

SPixelRect CLivePortfolioFrame::GetWindowRect() {
    SPixelRect rc = ToPixelRect(GetRect());
    if (m_bFixedPosition) {
        // The window system keeps positions to itself: report the one asked for.
        rc.right = m_rcRequested.left + (rc.right - rc.left);
        rc.bottom = m_rcRequested.top + (rc.bottom - rc.top);
        // Left and top are replaced last because the size above is measured from the real corner.
        // A requested left of 100 with a real span of 0 to 1000 gives 100 to 1100.
        rc.left = m_rcRequested.left;
        rc.top = m_rcRequested.top;
    }
    return rc;
}

void CLivePortfolioFrame::MoveWindow(int left, int top, int width, int height) {
    // Stored before SetSize, which can raise a size event at once; a GetWindowRect call during
    // that event must already see the new origin.
    m_rcRequested = SPixelRect{left, top, left + width, top + height};
    // The flag makes -1 a real coordinate; without it wxWidgets reads -1 as "not specified".
    SetSize(left, top, width, height, wxSIZE_ALLOW_MINUS_ONE);
}

void CLivePortfolioFrame::SetCaption(const std::string &caption) {
    SetTitle(kvt::ToWxText(caption));
}

void CLivePortfolioFrame::SetStatusText(const std::string &text) {
    // SetLabelText shows an ampersand in the text as it is instead of taking it as a shortcut
    // mark.
    m_pStatus->SetLabelText(kvt::ToWxText(text));
}

void CLivePortfolioFrame::SetRefModeText(const std::string &text) {
    m_pRefModeButton->SetLabelText(kvt::ToWxText(text));
}

void CLivePortfolioFrame::SetPlayImage(EPlayImage image) {
    if (image == EPlayImage::kNone) {
        m_pPlayButton->Disable();
        m_pPlayButton->Hide();
        return;
    }
    const wxSize size = m_pPlayButton->GetBitmapLabel().GetSize();
    m_pPlayButton->SetBitmapLabel(PlayImage(image, size.GetHeight()));
    if (!m_pPlayButton->IsShown()) {
        m_pPlayButton->Enable();
        m_pPlayButton->Show();
    }
}

SPixelRect CLivePortfolioFrame::SizeFrame(int width, int height) {
    // Negative sizes become 0. This matters for -1, which SetSize takes as "keep the current
    // size": a window 37 wide less the 38 border would otherwise leave the old width standing.
    m_pFrame->SetSize(width > 0 ? width : 0, height > 0 ? height : 0);
    m_pFrame->Show();
    const wxSize client = m_pFrame->GetClientSize();
    return SPixelRect{0, 0, client.GetWidth(), client.GetHeight()};
}

bool CLivePortfolioFrame::CreatePortfolioWindow(CKVTPortfolio &portfolio, const SPixelRect &rect) {
    CKVTPortfolioWindow *wnd = new CKVTPortfolioWindow(portfolio);
    // A failed Create counts as failure only when no window handle exists; with a handle the
    // window is kept and used.
    if (!wnd->Create(rect, m_pFrame, kPortfolioWindowId, 0)) {
        if (wnd->GetHandle() == nullptr) {
            delete wnd;
            return false;
        }
    }
    m_pPortfolioWnd = wnd;
    wnd->PushEventHandler(new CFirstPaintWatch(&m_fnFirstPaint));
    return true;
}

void CLivePortfolioFrame::InvalidateFrame() {
    m_pFrame->Refresh(true);
}

void CLivePortfolioFrame::FocusRefModeButton() {
    m_pRefModeButton->SetFocus();
}

int CLivePortfolioFrame::StartTimer(int id, int ms) {
    // The frame has a single timer with a fixed id, so another id starts nothing and gives 0. The
    // timer repeats until it is stopped.
    if (id != m_timer.GetId()) return 0;
    return m_timer.Start(ms) ? id : 0;
}

void CLivePortfolioFrame::EndDialog(int exitCode) {
    // A second call changes nothing, so the first exit code stands.
    if (m_bEnded) return;
    m_bEnded = true;
    *m_pExitCode = exitCode;
    // Destroy deletes a top-level window only later, when pending events are done. Stopping the
    // timer and unbinding the view first keeps ticks and status texts from working on a window
    // that is ending.
    m_timer.Stop();
    m_rDlg.AttachView(nullptr);
    Destroy();
}

kvt::WindowHandle CLivePortfolioFrame::Handle() {
    return static_cast<wxWindow *>(this);
}

int CLivePortfolioFrame::RunDialog(CDialogLogic &logic) {
    CDialogWindow dialog(this, logic);
    return dialog.Run();
}

int CLivePortfolioFrame::RunConfigDialog(CDlgCfg &loader, const char *initialName) {
    CTxt error;
    const int n = loader.RunConfig(error, initialName, this);
    // The error is shown once the configuration dialog has returned, and the loader's result is
    // passed on either way.
    if (error.IsFilled()) ShowMsg(static_cast<const char *>(error), 2, this);
    return n;
}

void CLivePortfolioFrame::FocusWindow() {
    Raise();
    SetFocus();
}

bool CLivePortfolioFrame::ChooseFile(bool bSave, const std::string &filter, const std::string &proposed,
                                     std::string *chosen) {
    // "/data/my.quma" splits into folder "/data" and name "my.quma"; without a slash the folder
    // stays empty and the whole text is the name.
    const std::string::size_type slash = proposed.rfind('/');
    const std::string folder = slash != std::string::npos ? proposed.substr(0, slash) : std::string();
    const std::string name = slash != std::string::npos ? proposed.substr(slash + 1) : proposed;
    // Saving asks for no overwrite confirmation here, as the dialog itself refuses a name already
    // in use.
    const long style = bSave ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog chooser(this, bSave ? "Save As" : "Open", kvt::ToWxText(folder), kvt::ToWxText(name),
                         kvt::ToWxText(filter), style);
    // On cancel, chosen keeps its old content.
    if (chooser.ShowModal() != wxID_OK) return false;
    *chosen = std::string(chooser.GetPath().utf8_str());
    return true;
}

// wxWidgets counts these calls, so each needs its own EndWaitCursor before the normal cursor
// returns.
void CLivePortfolioFrame::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void CLivePortfolioFrame::EndWaitCursor() {
    wxEndBusyCursor();
}
