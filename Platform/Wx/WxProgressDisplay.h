// The progress window of the wx layer: a small stay-on-top frame with a gauge and
// a line of text, the stand-in for the outside progress display.
#pragma once

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "Platform/ProgressWindow.h"

namespace kvt {

// Every member does its work on the user-interface thread (RunOnUiThread); the
// window's members are touched there only.
class CWxProgressDisplay : public CProgressDisplay {
  public:
    bool IsOpen() override;
    bool Open() override;
    void Show(const std::string &text) override;
    void Close() override;

  private:
    void Create();

    wxWeakRef<wxFrame> m_pFrame;
    wxGauge *m_pGauge = nullptr;
    wxStaticText *m_pLabel = nullptr;
};

}  // namespace kvt
