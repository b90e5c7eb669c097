#include "Platform/WindowState.h"

#include "Platform/GuiBackend.h"
#include "Platform/UiThread.h"

namespace kvt {

namespace {

// Runs fn with the window on the user-interface thread; false when there is no
// window to work on.
template <typename Fn>
bool WithWindow(WindowHandle hWnd, Fn fn) {
    if (hWnd == nullptr || !IsGuiRunning()) return false;
    RunOnUiThread([&]() { fn(GetGuiBackend()); });
    return true;
}

}  // namespace

int WindowStyleBits(WindowHandle hWnd) {
    int bits = 0;
    WithWindow(hWnd, [&](CGuiBackend *gui) { bits = gui->StyleBits(hWnd); });
    return bits;
}

bool EnableWindowState(WindowHandle hWnd, bool bEnable) {
    bool wasDisabled = false;
    WithWindow(hWnd, [&](CGuiBackend *gui) { wasDisabled = gui->Enable(hWnd, bEnable); });
    return wasDisabled;
}

bool SetEditTextLimit(WindowHandle hWnd, int nLimit) {
    bool isEdit = false;
    WithWindow(hWnd, [&](CGuiBackend *gui) { isEdit = gui->SetEditLimit(hWnd, nLimit); });
    return isEdit;
}

bool SetEditReadOnly(WindowHandle hWnd, bool bReadOnly) {
    bool isEdit = false;
    WithWindow(hWnd, [&](CGuiBackend *gui) { isEdit = gui->SetEditReadOnly(hWnd, bReadOnly); });
    return isEdit;
}

void ShowWindowState(WindowHandle hWnd, int iShowState) {
    WithWindow(hWnd, [&](CGuiBackend *gui) { gui->Show(hWnd, iShowState); });
}

void RaiseWindow(WindowHandle hWnd) {
    WithWindow(hWnd, [&](CGuiBackend *gui) { gui->Raise(hWnd); });
}

}  // namespace kvt
