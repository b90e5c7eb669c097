// The wxWidgets side of the platform: installs the toolkit backend (message boxes,
// clipboard, window state, user-interface thread hand-off) and the progress window.
#pragma once

namespace kvt {

// Installs the wx backend and progress window for the rest of the process.
// REQUIRES: called on the thread that runs the wx application object, before
// other threads use message boxes or the clipboard. Calling it again does nothing.
void InstallWxPlatform();

}  // namespace kvt
