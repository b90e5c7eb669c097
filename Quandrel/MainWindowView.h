// CMainWindowView: what the main dialog's logic asks of its window on the screen
// (the top-level window with its buttons, status line, frame and timer). The wx
// frame implements it; tests implement it with a recording fake.
#pragma once

#include <string>

#include "Platform/WindowHandle.h"
#include "Quandrel/Position.h"  // SPixelRect

class CKVTPortfolio;
class CDialogLogic;
class CDlgCfg;

// The images of the Play button: none (hidden and disabled), paused, playing.
enum class EPlayImage { kNone, kPaused, kPlaying };

// Every operation runs on the user-interface thread. Rectangles are in pixels:
// window rectangles in screen coordinates, frame rectangles in the client
// coordinates of the frame.
class CMainWindowView {
  public:
    virtual ~CMainWindowView() = default;

    // The top-level window's rectangle (left, top, right, bottom).
    virtual SPixelRect GetWindowRect() = 0;
    // Moves and sizes the top-level window without changing its Z order. Where the
    // window system does not let programs place windows, only the size may change.
    virtual void MoveWindow(int left, int top, int width, int height) = 0;
    // Sets the window's caption.
    virtual void SetCaption(const std::string &caption) = 0;
    // Sets the status line's text.
    virtual void SetStatusText(const std::string &text) = 0;
    // Sets the reference-mode button's text.
    virtual void SetRefModeText(const std::string &text) = 0;
    // Shows image on the Play button; kNone disables and hides the button.
    virtual void SetPlayImage(EPlayImage image) = 0;
    // Sizes the frame of the portfolio window to width x height, keeping its
    // position, and shows it. Result: the frame's client rectangle.
    virtual SPixelRect SizeFrame(int width, int height) = 0;
    // Creates the window of portfolio in rect of the frame, as the portfolio's
    // view; the toolkit destroys it with the frame. Result: false when it cannot
    // be created.
    virtual bool CreatePortfolioWindow(CKVTPortfolio &portfolio, const SPixelRect &rect) = 0;
    // Has the frame repainted, background erased, so the portfolio repaints.
    virtual void InvalidateFrame() = 0;
    // Gives the focus to the reference-mode button.
    virtual void FocusRefModeButton() = 0;
    // Starts the repeating timer id with period ms. Result: id, or 0 on failure.
    virtual int StartTimer(int id, int ms) = 0;
    // Ends the dialog's modal run with exitCode.
    virtual void EndDialog(int exitCode) = 0;
    // The window that owns the dialog's message boxes.
    virtual kvt::WindowHandle Handle() = 0;

    // Runs the dialog of logic modally, owned by this window, until the logic
    // ends it. Result: the code it ended with (kDialogOk, kDialogCancel, or the
    // id of another button).
    virtual int RunDialog(CDialogLogic &logic) = 0;
    // The toolkit's file chooser owned by this window: an open chooser (the file
    // must exist) or, with bSave, a save chooser that leaves existing names to
    // the caller. filter is "Description|*.a;*.b"; proposed (a path of this
    // machine) is the proposed file and its folder the starting folder. Result:
    // true with *chosen the chosen path; false when the user cancelled.
    virtual bool ChooseFile(bool bSave, const std::string &filter, const std::string &proposed,
                            std::string *chosen) = 0;
    // Runs the configuration dialog of loaded definition loader (its position
    // preset) modally, owned by this window, showing the parameter initialName
    // first when none is remembered. Result: the number of stored changes.
    virtual int RunConfigDialog(CDlgCfg &loader, const char *initialName) = 0;
    // Gives the focus back to this window (after an outside program).
    virtual void FocusWindow() = 0;
    // Shows the wait cursor until the matching EndWaitCursor.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};
