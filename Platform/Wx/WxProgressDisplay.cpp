#include "Platform/Wx/WxProgressDisplay.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "Platform/UiThread.h"
#include "Platform/Wx/WxText.h"

namespace kvt {

bool CWxProgressDisplay::IsOpen() {
    if (!IsGuiRunning()) return false;
    bool open = false;
    RunOnUiThread([&]() { open = m_pFrame && m_pFrame->IsShown(); });
    return open;
}

bool CWxProgressDisplay::Open() {
    if (!IsGuiRunning()) return false;
    RunOnUiThread([&]() {
        if (!m_pFrame) Create();
        m_pFrame->Show();
        m_pFrame->Raise();
    });
    return true;
}

void CWxProgressDisplay::Show(const std::string &text) {
    if (!IsGuiRunning()) return;
    double percent = 0;
    std::string line;
    ParseProgressText(text, &percent, &line);
    RunOnUiThread([&]() {
        if (!m_pFrame) return;
        m_pGauge->SetValue(static_cast<int>(percent * 10 + 0.5));
        m_pLabel->SetLabel(ToWxText(line));
        m_pFrame->Layout();
        m_pFrame->Update();
    });
}

void CWxProgressDisplay::Close() {
    if (!IsGuiRunning()) return;
    RunOnUiThread([&]() {
        if (m_pFrame) m_pFrame->Destroy();
        m_pFrame = nullptr;
    });
}

void CWxProgressDisplay::Create() {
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

}  // namespace kvt
