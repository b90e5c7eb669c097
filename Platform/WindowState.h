// Changing the state of a window or control of the user interface: enabled,
// shown, on top, the text limit and read-only state of an edit control, and the
// Windows style bits that describe a window's state.
#pragma once

#include "Platform/WindowHandle.h"

namespace kvt {

// The style bits WindowStyleBits reports, with the values Windows gives them.
inline constexpr int kWindowStyleVisible = 0x10000000;
inline constexpr int kWindowStyleDisabled = 0x08000000;

// Every function below does nothing for a null window, or when no window
// application runs, and then gives the result stated for that case. They may be
// called from any thread; the work runs on the user-interface thread.

// kWindowStyleVisible when hWnd is shown, plus kWindowStyleDisabled when it is
// disabled. 0 for a null window.
int WindowStyleBits(WindowHandle hWnd);

// Enables (bEnable) or disables hWnd. Result: true when it was disabled before;
// false for a null window.
bool EnableWindowState(WindowHandle hWnd, bool bEnable);

// Limits the text of the edit control hWnd to nLimit characters (0 or less: no
// limit). Result: true when hWnd is an edit control.
bool SetEditTextLimit(WindowHandle hWnd, int nLimit);

// Makes the edit control hWnd read-only (bReadOnly) or editable. Result: true
// when hWnd is an edit control.
bool SetEditReadOnly(WindowHandle hWnd, bool bReadOnly);

// Shows hWnd in the Windows show state iShowState: 0 hides; 2, 6, 7 minimise and
// 3 maximises a top-level window; 9 restores it; every other state shows it.
void ShowWindowState(WindowHandle hWnd, int iShowState);

// Raises hWnd above its siblings without moving or sizing it.
void RaiseWindow(WindowHandle hWnd);

}  // namespace kvt
