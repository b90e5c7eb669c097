// CKVTChart: the chart window on the toolkit: a child window that shows a
// CKVTChartCore (Core/Graph/KVTChartCore.h), which holds all of the chart's logic,
// and turns paint, mouse and command events into calls of it.
#pragma once

#include <wx/window.h>

#include "Core/Graph/KVTChartCore.h"

class wxPaintEvent;
class wxMouseEvent;
class wxEraseEvent;
class wxCommandEvent;

namespace kvt {
class CWxTipPopup;
}

// The window repaints fully on resize, paints its own background (erasing does
// nothing) and shows the arrow cursor. The toolkit owns the window as a child of
// its parent; the window owns the chart's data. Run-time class "CKVTChart" (base
// wxWindow). UI thread only.
class CKVTChart : public wxWindow, public CKVTChartCore, private CKVTChartView {
  public:
    // A window object, not yet created.
    CKVTChart();
    ~CKVTChart() override;
    CKVTChart(const CKVTChart &) = delete;
    CKVTChart &operator=(const CKVTChart &) = delete;

    // Creates the window in rect of parent with id. Result: 1 created, 0 failed.
    // REQUIRES: parent not null.
    int Create(const SPixelRect &rect, wxWindow *parent, int id);

  private:
    // ---- CKVTChartView ----
    void Invalidate() override;
    void ShowTooltip(const std::string &text, int iMaxWidth) override;

    void OnPaintEvent(wxPaintEvent &event);
    void OnEraseBackground(wxEraseEvent &event);
    void OnMotion(wxMouseEvent &event);
    void OnLeave(wxMouseEvent &event);
    void OnButtonEvent(wxMouseEvent &event);
    void OnMenuCommand(wxCommandEvent &event);

    kvt::CWxTipPopup *m_pTip = nullptr;  // owned by the toolkit (a child of this window)

    wxDECLARE_DYNAMIC_CLASS(CKVTChart);
};
