// Running work on the user-interface thread, the only thread that may call the
// window toolkit.
#pragma once

#include <functional>

namespace kvt {

// True when a window application runs in this process (the toolkit layer is
// installed and its application object exists), so that windows, message boxes
// and the clipboard can be used.
bool IsGuiRunning();

// True on the user-interface thread; true on every thread while no toolkit is
// installed.
bool IsUiThread();

// Runs fn on the user-interface thread and returns when it has run: at once
// when called on that thread, else handed to its event loop while the caller
// waits. REQUIRES: IsGuiRunning(); a caller on another thread must not hold
// anything the user-interface thread waits for.
void RunOnUiThread(const std::function<void()> &fn);

}  // namespace kvt
