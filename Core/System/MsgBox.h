// The program's message box: every user-visible error, information and yes/no
// question goes through ShowMsg, which hands it to the platform's message sink.
#pragma once

#include "Platform/WindowHandle.h"

// Answers of the yes/no kinds, with the values the Windows message box gives them.
#ifndef IDYES
inline constexpr int IDYES = 6;
#endif
#ifndef IDNO
inline constexpr int IDNO = 7;
#endif

// Shows text in a modal box that stays on top of all windows, owned by owner (no
// owner when null) and captioned with the owner's title (empty without owner).
// kind 2: OK with the error icon, result 0. kind 3: Yes and No with the question
// icon, No the default button, result IDYES or IDNO. kind 4: the same with Yes the
// default button. Any other kind (1 for information): OK with the information
// icon, result 0. A null text shows an empty box. Blocks the calling thread until
// the box is answered; callable from any thread.
int ShowMsg(const char *text, int kind, kvt::WindowHandle owner = nullptr);
