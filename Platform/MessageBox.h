// The one replaceable sink through which the system shows message boxes. By
// default a wx message box when a window application runs, else a line on
// stderr answered with the default button; tests install a sink that records
// the request and answers it.
#pragma once

#include <functional>
#include <string>

#include "Platform/WindowHandle.h"

namespace kvt {

enum class EMsgButtons { kOk, kYesNo };
enum class EMsgIcon { kInformation, kError, kQuestion };
enum class EMsgAnswer { kOk, kYes, kNo };

// One message box: its text and caption (8-bit text; shown as UTF-8, bytes that
// are not valid UTF-8 as Latin-1), buttons, icon, the answer that the default
// button gives, whether it stays on top of all windows, and its owner window.
struct MsgRequest {
    std::string sText;
    std::string sCaption;
    EMsgButtons eButtons = EMsgButtons::kOk;
    EMsgIcon eIcon = EMsgIcon::kInformation;
    EMsgAnswer eDefault = EMsgAnswer::kOk;
    bool bTopmost = false;
    WindowHandle hOwner = nullptr;
};

// A sink shows the request and returns the user's answer (kOk for an OK box).
// It may be called from any thread, also from several at once.
using MsgSink = std::function<EMsgAnswer(const MsgRequest &)>;

// Shows request through the current sink and returns its answer. Blocks the
// calling thread until the box is answered. The default sink shows the box on
// the user-interface thread (a caller on another thread waits for it there); a
// box closed without choosing Yes or No answers kNo. Thread-safe.
EMsgAnswer ShowMessage(const MsgRequest &request);

// Installs sink for all later boxes and returns the one it replaces; an empty
// sink puts the default back. Thread-safe.
MsgSink SetMessageSink(MsgSink sink);

// The title of window hWnd as 8-bit text (UTF-8); empty for null or when no
// window application runs.
std::string GetWindowTitle(WindowHandle hWnd);

}  // namespace kvt
