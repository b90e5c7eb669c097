/*
 * Shows progress text in a window that is made once and then hidden and shown again. The public
 * calls pass their work to RunOnUiThread with locals captured by reference, so they depend on that
 * work being finished when it returns. Show stores the text, then either repaints at once or
 * starts a one-shot timer; both ways end in Repaint, which paints whatever text is stored by then.
 * Close stops the timer and clears the stored text, so nothing late reaches the hidden window.
 */
#include "Platform/Wx/WxProgressDisplay.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "Platform/UiThread.h"
#include "Platform/Wx/WxText.h"

namespace kvt {

namespace {

// The progress frame: closing it hides it for the next use, so it must not keep
// the application running once the program's own windows are gone.
class CProgressFrame : public wxFrame {
  public:
    // Has no parent and no close box in its style.
    CProgressFrame()
        : wxFrame(nullptr, wxID_ANY, "Dremlo", wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW) {}
    bool ShouldPreventAppExit() const override { return false; }
};

}  // namespace

bool CWxProgressDisplay::IsOpen() {
    if (!IsGuiRunning()) return false;
    bool open = false;
    RunOnUiThread([&]() { open = m_pFrame && m_pFrame->IsShown(); });
    return open;
}

bool CWxProgressDisplay::Open() {
    if (!IsGuiRunning()) return false;
    RunOnUiThread([&]() {
        // The weak reference is null before the first use and again after the toolkit has
        // destroyed the frame; either way a new window is built.
        if (!m_pFrame) Create();
        m_pFrame->Show();
        m_pFrame->Raise();
    });
    return true;
}

void CWxProgressDisplay::Show(const std::string &text) {
    if (!IsGuiRunning()) return;
    RunOnUiThread([&]() {
        // Text that comes while the window is closed is dropped, not kept for the next Open.
        if (!m_pFrame || !m_pFrame->IsShown()) return;
        m_sText = text;
        m_bPending = true;
        const auto since = std::chrono::steady_clock::now() - m_tRepainted;
        if (since >= kRepaintInterval) {
            // A timer already running is left alone, since it will paint the newest text when it
            // fires. Restarting it on each call could put the repaint off again and again.
            Repaint();
        } else if (!m_pTimer->IsRunning()) {
            // The cast drops the fraction of a millisecond, and the 1 added below makes up for it.
            // With 30.4 ms gone, 19.6 ms remain, cut to 19, and the timer is set to 20.
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                kRepaintInterval - since);
            m_pTimer->StartOnce(static_cast<int>(wait.count()) + 1);
        }
    });
}

void CWxProgressDisplay::Close() {
    if (!IsGuiRunning()) return;
    RunOnUiThread([&]() {
        if (m_pTimer) m_pTimer->Stop();
        if (m_pFrame) {
            // Kept hidden for the next Open: making the window costs more than a
            // whole load's updates.
            m_pFrame->Hide();
            // The gauge and label are children of the frame and die with it, so their plain
            // pointers may be used just while m_pFrame is set.
            m_pGauge->SetValue(0);
            m_pLabel->SetLabel(wxString());
        }
        m_sText.clear();
        m_bPending = false;
    });
}

std::string CWxProgressDisplay::GetText() {
    std::string text;
    RunOnUiThread([&]() { text = m_sText; });
    return text;
}

int CWxProgressDisplay::GetRepaintCount() {
    int count = 0;
    RunOnUiThread([&]() { count = m_nRepaints; });
    return count;
}

void CWxProgressDisplay::Repaint() {
    // The timer can fire after a direct repaint has already shown the text; m_bPending is then
    // false and nothing is painted twice.
    if (!m_pFrame || !m_bPending) return;
    double percent = 0;
    std::string line;
    ParseProgressText(m_sText, &percent, &line);
    // The gauge runs to 1000, a tenth of a percent a step: 42.37 gives 423.7, rounded to 424.
    m_pGauge->SetValue(static_cast<int>(percent * 10 + 0.5));
    m_pLabel->SetLabel(ToWxText(line));
    m_pFrame->Layout();
    // Paints now instead of waiting for the event loop, which may not run while a long job holds
    // the thread.
    m_pFrame->Update();
    m_bPending = false;
    m_tRepainted = std::chrono::steady_clock::now();
    ++m_nRepaints;
}

void CWxProgressDisplay::Create() {
    wxFrame *frame = new CProgressFrame();
    wxPanel *panel = new wxPanel(frame);
    wxBoxSizer *sizer = new wxBoxSizer(wxVERTICAL);
    m_pGauge = new wxGauge(panel, wxID_ANY, 1000, wxDefaultPosition, wxSize(360, -1));
    m_pLabel = new wxStaticText(panel, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1),
                                wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    sizer->Add(m_pGauge, 0, wxEXPAND | wxALL, 8);
    sizer->Add(m_pLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    panel->SetSizer(sizer);
    sizer->SetSizeHints(frame);
    frame->Centre();
    m_pFrame = frame;
    // The timer outlives a destroyed frame, so it is made and bound once; a second Bind would run
    // Repaint twice for each tick.
    if (!m_pTimer) {
        m_pTimer = new wxTimer();
        m_pTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent &) { Repaint(); });
    }
}

}  // namespace kvt
