// Changing the state of a window by a letter (disable, text limit, read-only, show,
// raise, visibility), on the window functions of Platform/WindowState.h.
#pragma once

#include "Platform/WindowHandle.h"

// Changes window by letter: 'D' disables it when value is 1, else enables it
// (result 1 when it was disabled before, else 0); 'L' limits an edit control's
// text to value characters and 'R' makes it read-only when value is not 0
// (result 1 when window is an edit control, else 0); 'S' shows it in the
// Windows show state value and 'T' raises it (result the letter); 'V' shows it
// when value is 1, else hides it, and any other letter changes nothing (result
// the previous style bits of Platform/WindowState.h). A null window changes
// nothing.
int SetCtrlState(kvt::WindowHandle window, char letter, int value);
