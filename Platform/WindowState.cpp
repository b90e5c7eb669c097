/*
 * Reads and changes window state on behalf of any thread. The public functions pass a lambda to
 * WithWindow, which turns away a null handle or a process without a window application, and
 * otherwise runs the lambda on the user-interface thread and waits for it. Results come back
 * through locals captured by reference, so their starting values are the answer when nothing ran.
 */
#include "Platform/WindowState.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "Platform/UiThread.h"

namespace kvt {

namespace {

// Runs fn with the window on the user-interface thread; false when there is no
// window to work on.
template <typename Fn>
bool WithWindow(WindowHandle hWnd, Fn fn) {
    if (hWnd == nullptr || !IsGuiRunning()) return false;
    // The cast is unchecked: hWnd must have been made from a wxWindow pointer and the window must
    // still exist.
    RunOnUiThread([&]() { fn(static_cast<wxWindow *>(hWnd)); });
    return true;
}

}  // namespace

int WindowStyleBits(WindowHandle hWnd) {
    int bits = 0;
    WithWindow(hWnd, [&](wxWindow *w) {
        if (w->IsShown()) bits |= kWindowStyleVisible;
        // IsThisEnabled gives the window's own flag, so a control is not reported as disabled
        // merely because its parent is.
        if (!w->IsThisEnabled()) bits |= kWindowStyleDisabled;
    });
    return bits;
}

bool EnableWindowState(WindowHandle hWnd, bool bEnable) {
    bool wasDisabled = false;
    WithWindow(hWnd, [&](wxWindow *w) {
        wasDisabled = !w->IsThisEnabled();
        w->Enable(bEnable);
    });
    return wasDisabled;
}

bool SetEditTextLimit(WindowHandle hWnd, int nLimit) {
    bool isEdit = false;
    WithWindow(hWnd, [&](wxWindow *w) {
        if (wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(w)) {
            isEdit = true;
            // A negative limit would turn into a huge unsigned number, so it is passed as 0, which
            // wx takes as no limit.
            edit->SetMaxLength(nLimit > 0 ? static_cast<unsigned long>(nLimit) : 0);
        }
    });
    return isEdit;
}

bool SetEditReadOnly(WindowHandle hWnd, bool bReadOnly) {
    bool isEdit = false;
    WithWindow(hWnd, [&](wxWindow *w) {
        if (wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(w)) {
            isEdit = true;
            edit->SetEditable(!bReadOnly);
        }
    });
    return isEdit;
}

void ShowWindowState(WindowHandle hWnd, int iShowState) {
    WithWindow(hWnd, [&](wxWindow *w) {
        // Null for an ordinary control, for which the minimise, maximise and restore states then
        // only show it.
        wxTopLevelWindow *top = dynamic_cast<wxTopLevelWindow *>(w);
        switch (iShowState) {
            case 0:
                w->Hide();
                // Leaves the lambda, because the Show after the switch would undo the hiding.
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
    });
}

void RaiseWindow(WindowHandle hWnd) {
    WithWindow(hWnd, [](wxWindow *w) { w->Raise(); });
}

}  // namespace kvt
