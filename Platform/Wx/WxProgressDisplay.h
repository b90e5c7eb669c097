// The progress window of the wx layer: a small stay-on-top frame with a gauge and
// a line of text, the stand-in for the outside progress display.
#pragma once

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <string>

#include "Platform/ProgressWindow.h"

namespace kvt {

// Every member does its work on the user-interface thread (RunOnUiThread); the
// window's members are touched there only. Show keeps every text it is given, but
// lays the window out and repaints it at most once per kRepaintInterval: a text
// that comes sooner is shown when the interval is over (once the event loop runs
// again), unless another text has replaced it by then. Close hides the window
// and keeps it for the next Open.
class CWxProgressDisplay : public CProgressDisplay {
  public:
    // Shortest time between two repaints (about 20 a second).
    static constexpr std::chrono::milliseconds kRepaintInterval{50};

    CWxProgressDisplay() = default;
    CWxProgressDisplay(const CWxProgressDisplay &) = delete;
    CWxProgressDisplay &operator=(const CWxProgressDisplay &) = delete;

    bool IsOpen() override;
    bool Open() override;
    void Show(const std::string &text) override;
    void Close() override;

    // The text of the last Show while the window was open, whether it has been
    // painted yet or not; "" once the window is closed.
    std::string GetText();
    // The number of times a text was laid out and painted since construction.
    int GetRepaintCount();

  private:
    void Create();
    // Puts the kept text into the gauge and the label, lays out and repaints.
    void Repaint();

    wxWeakRef<wxFrame> m_pFrame;
    wxGauge *m_pGauge = nullptr;
    wxStaticText *m_pLabel = nullptr;
    // Shows a kept text when the interval is over; made with the first window and
    // kept for the process (it may outlive the toolkit, so it is never deleted).
    wxTimer *m_pTimer = nullptr;
    std::string m_sText;                // the last text given
    bool m_bPending = false;            // m_sText is not painted yet
    std::chrono::steady_clock::time_point m_tRepainted;
    int m_nRepaints = 0;
};

}  // namespace kvt
