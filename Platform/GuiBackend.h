// The window toolkit as the OS layer sees it: one interface that the toolkit layer
// (Platform/Wx) installs at start-up. Until then, and in programs that never install
// it (the trading-platform library, headless tests), no toolkit runs.
#pragma once

#include <functional>
#include <string>

#include "Platform/MessageBox.h"
#include "Platform/WindowHandle.h"

namespace kvt {

class CGuiBackend {
  public:
    virtual ~CGuiBackend() = default;

    // True while the toolkit's application object runs.
    virtual bool IsRunning() = 0;
    // True on the thread that may call the toolkit.
    virtual bool IsUiThread() = 0;
    // Queues fn to run on the user-interface thread and returns at once.
    virtual void Post(std::function<void()> fn) = 0;

    // The members below run on the user-interface thread only (RunOnUiThread).
    virtual EMsgAnswer ShowBox(const MsgRequest &request) = 0;
    virtual std::string WindowTitle(WindowHandle hWnd) = 0;
    // 0 with the desktop clipboard's text; -1 when it cannot be opened, -2 when it
    // holds no text, -3 when its text cannot be read.
    virtual int ReadClipboard(std::string *text) = 0;
    // Window state of a non-null window (see Platform/WindowState.h).
    virtual int StyleBits(WindowHandle hWnd) = 0;
    virtual bool Enable(WindowHandle hWnd, bool bEnable) = 0;  // true when it was disabled
    virtual bool SetEditLimit(WindowHandle hWnd, int nLimit) = 0;      // false: no edit control
    virtual bool SetEditReadOnly(WindowHandle hWnd, bool bReadOnly) = 0;  // false: no edit control
    virtual void Show(WindowHandle hWnd, int iShowState) = 0;
    virtual void Raise(WindowHandle hWnd) = 0;
};

// The installed toolkit, or null. The backend must outlive every call.
CGuiBackend *GetGuiBackend();
// Installs pBackend (null uninstalls); returns the previous one.
CGuiBackend *SetGuiBackend(CGuiBackend *pBackend);

}  // namespace kvt
