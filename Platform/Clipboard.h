// Plain text from the clipboard: the desktop's clipboard when a window
// application runs, else an in-process store that tests fill.
#pragma once

#include <string>

namespace kvt {

// The clipboard's plain-text content into *text (emptied first): 0 on success;
// -1 when the clipboard cannot be opened; -2 when it holds no text; -3 when its
// text cannot be read. Text comes as UTF-8. Called from any thread (the desktop
// clipboard is read on the user-interface thread while the caller waits).
int ReadClipboardText(std::string *text);

// The in-process clipboard used when no window application runs: SetHeadless-
// ClipboardText gives it text, ClearHeadlessClipboard leaves it without text
// (the state at start). Thread-safe.
void SetHeadlessClipboardText(const std::string &text);
void ClearHeadlessClipboard();

}  // namespace kvt
