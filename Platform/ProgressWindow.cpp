/*
 * Shows progress in one wx frame that is created by Open, reused until Close and built anew by a
 * later Open. Each window call returns early when no GUI is running and otherwise hands its work
 * to the user-interface thread. The lambdas capture locals by reference, so these calls depend on
 * RunOnUiThread finishing the work before it returns. Callers reach the window through
 * GetProgressDisplay, which prefers an installed display held in an atomic pointer.
 */
#include "Platform/ProgressWindow.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <atomic>
#include <charconv>

#include "Platform/UiThread.h"
#include "Platform/WxText.h"

namespace kvt {

namespace {

// The window of this process. Its members are touched on the user-interface
// thread only (inside RunOnUiThread).
class CWindowProgressDisplay : public CProgressDisplay {
  public:
    bool IsOpen() override {
        if (!IsGuiRunning()) return false;
        bool open = false;
        RunOnUiThread([&]() { open = m_pFrame && m_pFrame->IsShown(); });
        return open;
    }

    bool Open() override {
        if (!IsGuiRunning()) return false;
        RunOnUiThread([&]() {
            if (!m_pFrame) Create();
            m_pFrame->Show();
            m_pFrame->Raise();
        });
        return true;
    }

    void Show(const std::string &text) override {
        if (!IsGuiRunning()) return;
        double percent = 0;
        std::string line;
        ParseProgressText(text, &percent, &line);
        RunOnUiThread([&]() {
            if (!m_pFrame) return;
            // The gauge counts tenths of a percent (range 1000), and adding 0.5 rounds to the
            // nearest: 33.37 gives 334.2, cut to 334.
            m_pGauge->SetValue(static_cast<int>(percent * 10 + 0.5));
            m_pLabel->SetLabel(ToWxText(line));
            m_pFrame->Layout();
            m_pFrame->Update();
        });
    }

    void Close() override {
        if (!IsGuiRunning()) return;
        RunOnUiThread([&]() {
            if (m_pFrame) m_pFrame->Destroy();
            // wx may delete a destroyed frame only later, so the reference is cleared here to make
            // the next Open build a new one.
            m_pFrame = nullptr;
        });
    }

  private:
    void Create() {
        wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "Dremlo", wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW);
        wxPanel *panel = new wxPanel(frame);
        wxBoxSizer *sizer = new wxBoxSizer(wxVERTICAL);
        m_pGauge = new wxGauge(panel, wxID_ANY, 1000, wxDefaultPosition, wxSize(360, -1));
        m_pLabel = new wxStaticText(panel, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1),
                                    wxST_ELLIPSIZE_END);
        sizer->Add(m_pGauge, 0, wxEXPAND | wxALL, 8);
        sizer->Add(m_pLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        panel->SetSizer(sizer);
        sizer->SetSizeHints(frame);
        frame->Centre();
        m_pFrame = frame;
    }

    wxWeakRef<wxFrame> m_pFrame;
    // Both controls are children of the frame and die with it, so these pointers may be used only
    // after m_pFrame has tested non-null.
    wxGauge *m_pGauge = nullptr;
    wxStaticText *m_pLabel = nullptr;
};

std::atomic<CProgressDisplay *> g_pInstalled{nullptr};

}  // namespace

CProgressDisplay &GetProgressDisplay() {
    static CWindowProgressDisplay s_window;
    CProgressDisplay *installed = g_pInstalled.load();
    return installed != nullptr ? *installed : s_window;
}

CProgressDisplay *SetProgressDisplay(CProgressDisplay *pDisplay) {
    return g_pInstalled.exchange(pDisplay);
}

bool ParseProgressText(const std::string &text, double *pPercent, std::string *pLine) {
    *pPercent = 0;
    size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        *pLine = text;
        return false;
    }
    double value = 0;
    const char *first = text.data();
    const char *last = text.data() + tab;
    auto [end, ec] = std::from_chars(first, last, value);
    // The number must fill the whole part before the tab: "50%\tCopying" stops at '%', so the full
    // text becomes the line and the percentage stays 0.
    if (ec != std::errc() || end != last) {
        *pLine = text;
        return false;
    }
    *pPercent = value < 0 ? 0 : (value > 100 ? 100 : value);
    *pLine = text.substr(tab + 1);
    return true;
}

}  // namespace kvt
