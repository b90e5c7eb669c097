// The progress display: a small window of this process that shows a percentage
// bar and one line of text, behind an interface that tests replace.
#pragma once

#include <string>

namespace kvt {

// What the progress functions need of a display. Callable from any thread.
class CProgressDisplay {
  public:
    virtual ~CProgressDisplay() = default;
    // True while the display's window is open.
    virtual bool IsOpen() = 0;
    // Opens the window (an open one stays as it is). false when no window can be
    // shown, as when no window application runs.
    virtual bool Open() = 0;
    // Shows text, "<percentage>\t<line>" (see ParseProgressText), and redraws.
    // Does nothing while the window is closed.
    virtual void Show(const std::string &text) = 0;
    // Closes the window when it is open.
    virtual void Close() = 0;
};

// The display in use: the one installed by SetProgressDisplay, else the default
// display: the toolkit's window once the wx layer is installed (titled "Dremlo",
// on top of the other windows, without a close box), before that one that never
// opens.
CProgressDisplay &GetProgressDisplay();

// Installs pDisplay (not owned; it must outlive its use) in place of the default
// display, or puts the default back for null. Returns the display installed
// before (null for the default). Thread-safe.
CProgressDisplay *SetProgressDisplay(CProgressDisplay *pDisplay);

// Makes pDisplay (not owned, lives for the process) the default display; null
// puts back the one that never opens. Called by the toolkit layer. Thread-safe.
void SetDefaultProgressDisplay(CProgressDisplay *pDisplay);

// Splits text at its first tab into the percentage before it (a decimal number
// with '.', held to 0..100) and the line after it. Without a tab, or when the
// part before it is not a number, the percentage is 0 and the line is the whole
// text. Result: true when a percentage was read. REQUIRES: both out-pointers set.
bool ParseProgressText(const std::string &text, double *pPercent, std::string *pLine);

}  // namespace kvt
