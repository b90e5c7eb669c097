/*
 * Answers toolkit-neutral requests for windows, message boxes and the clipboard with wxWidgets
 * calls. InstallWxPlatform registers one backend object and one progress display, and callers then
 * reach them through the base interfaces. A window handle is turned back into a wxWindow pointer
 * on each call, and text leaves the toolkit as UTF-8. The backend object holds no data of its own:
 * what it reports is read from the windows and the clipboard at the time of the call.
 */
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "Platform/GuiBackend.h"
#include "Platform/ProgressWindow.h"
#include "Platform/WindowState.h"
#include "Platform/Wx/WxPlatform.h"
#include "Platform/Wx/WxProgressDisplay.h"
#include "Platform/Wx/WxText.h"

namespace kvt {

namespace {

// Takes the length from the buffer, so a NUL inside the text does not cut it short.
std::string FromWxText(const wxString &text) {
    wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The cast checks nothing: the handle must stand for a live wxWindow, and the dynamic_casts
// further down rely on that too.
wxWindow *Window(WindowHandle hWnd) {
    return static_cast<wxWindow *>(hWnd);
}

class CWxGuiBackend : public CGuiBackend {
  public:
    bool IsRunning() override { return wxTheApp != nullptr && wxTheApp->IsGUI(); }
    bool IsUiThread() override { return wxThread::IsMain(); }
    // CallAfter queues fn and returns at once; fn runs later from the event loop on the main
    // thread. wxTheApp must exist, which IsRunning tells.
    void Post(std::function<void()> fn) override { wxTheApp->CallAfter(std::move(fn)); }

    EMsgAnswer ShowBox(const MsgRequest &request) override {
        long style = request.eButtons == EMsgButtons::kYesNo ? wxYES_NO : wxOK;
        if (request.eButtons == EMsgButtons::kYesNo) {
            style |= request.eDefault == EMsgAnswer::kNo ? wxNO_DEFAULT : wxYES_DEFAULT;
        }
        switch (request.eIcon) {
            case EMsgIcon::kError:
                style |= wxICON_ERROR;
                break;
            case EMsgIcon::kQuestion:
                style |= wxICON_QUESTION;
                break;
            default:
                style |= wxICON_INFORMATION;
                break;
        }
        if (request.bTopmost) style |= wxSTAY_ON_TOP;
        int answer = wxMessageBox(ToWxText(request.sText), ToWxText(request.sCaption), style,
                                  Window(request.hOwner));
        // A box with just an OK button reports kOk however it was dismissed; in a yes/no box
        // anything but Yes counts as No.
        if (request.eButtons == EMsgButtons::kOk) return EMsgAnswer::kOk;
        return answer == wxYES ? EMsgAnswer::kYes : EMsgAnswer::kNo;
    }

    std::string WindowTitle(WindowHandle hWnd) override { return FromWxText(Window(hWnd)->GetLabel()); }

    // Results: 0 with *text set, -1 when the clipboard cannot be opened, -2 when it holds no text,
    // -3 when fetching the text fails. On a negative result *text is left untouched. The locker
    // closes the clipboard on each way out.
    int ReadClipboard(std::string *text) override {
        wxClipboardLocker locker;
        if (!locker) return -1;
        if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) {
            return -2;
        }
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return -3;
        *text = FromWxText(data.GetText());
        return 0;
    }

    int StyleBits(WindowHandle hWnd) override {
        int bits = 0;
        if (Window(hWnd)->IsShown()) bits |= kWindowStyleVisible;
        // IsThisEnabled looks at the window's own flag, so a child that is blocked just because
        // its parent is disabled is not reported as disabled.
        if (!Window(hWnd)->IsThisEnabled()) bits |= kWindowStyleDisabled;
        return bits;
    }

    bool Enable(WindowHandle hWnd, bool bEnable) override {
        // Read before the change, since the result is the earlier state: true when the window was
        // disabled before this call.
        bool wasDisabled = !Window(hWnd)->IsThisEnabled();
        Window(hWnd)->Enable(bEnable);
        return wasDisabled;
    }

    bool SetEditLimit(WindowHandle hWnd, int nLimit) override {
        wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(Window(hWnd));
        if (edit == nullptr) return false;
        // wx takes 0 as "no limit", so zero and negative values both lift the limit; without the
        // test, -1 would become a huge unsigned number.
        edit->SetMaxLength(nLimit > 0 ? static_cast<unsigned long>(nLimit) : 0);
        return true;
    }

    bool SetEditReadOnly(WindowHandle hWnd, bool bReadOnly) override {
        wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(Window(hWnd));
        if (edit == nullptr) return false;
        edit->SetEditable(!bReadOnly);
        return true;
    }

    // State 0 hides and returns; each other state ends in w->Show(). States 2, 6 and 7 minimise
    // first, 3 maximises, 9 undoes both, and the rest just show. For a window that is not
    // top-level, top is null and the size states come down to a plain show.
    void Show(WindowHandle hWnd, int iShowState) override {
        wxWindow *w = Window(hWnd);
        wxTopLevelWindow *top = dynamic_cast<wxTopLevelWindow *>(w);
        switch (iShowState) {
            case 0:
                w->Hide();
                return;
            case 2:
            case 6:
            case 7:
                if (top != nullptr) top->Iconize(true);
                break;
            case 3:
                if (top != nullptr) top->Maximize(true);
                break;
            case 9:
                if (top != nullptr) {
                    top->Iconize(false);
                    top->Maximize(false);
                }
                break;
            default:
                break;
        }
        w->Show();
    }

    void Raise(WindowHandle hWnd) override { Window(hWnd)->Raise(); }
};

}  // namespace

void InstallWxPlatform() {
    // Static objects, because the platform layer is handed bare pointers that must stay valid
    // after this function returns.
    static CWxGuiBackend s_backend;
    static CWxProgressDisplay s_progress;
    static bool s_bInstalled = false;
    if (s_bInstalled) return;
    s_bInstalled = true;
    SetGuiBackend(&s_backend);
    SetDefaultProgressDisplay(&s_progress);
}

}  // namespace kvt
