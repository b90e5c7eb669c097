// CKVTPortfolioWindow: the toolkit window that shows a CKVTPortfolio inside the
// main dialog; it turns paint, mouse, tooltip and menu events into calls of the
// portfolio, which holds all the logic.
#pragma once

#include <wx/window.h>

#include "Quandrel/PortfolioView.h"
#include "Quandrel/Position.h"

class CKVTPortfolio;
class wxPaintEvent;
class wxMouseEvent;
class wxEraseEvent;

// The window of one portfolio. The creator (the main dialog) owns the portfolio,
// which must outlive the window; the toolkit owns the window as a child of its
// parent. Creating the window makes it the portfolio's view; destroying it clears
// that. UI thread only.
class CKVTPortfolioWindow : public wxWindow, public CKVTPortfolioView {
  public:
    // A window object for portfolio, not yet created.
    explicit CKVTPortfolioWindow(CKVTPortfolio &portfolio);
    ~CKVTPortfolioWindow() override;
    CKVTPortfolioWindow(const CKVTPortfolioWindow &) = delete;
    CKVTPortfolioWindow &operator=(const CKVTPortfolioWindow &) = delete;

    // Creates the window in rect of parent with id and the toolkit style bits
    // (0: none beyond the defaults), sets up the tooltip from
    // "Portfolio"/"TooltipWait" (default 1000 ms) and becomes the portfolio's view.
    // Result: 1 created, 0 failed (a failed tooltip is logged on channel
    // "KVT_Portfolio" and also gives 0; the window then works without tooltips).
    // REQUIRES: parent not null.
    int Create(const SPixelRect &rect, wxWindow *parent, int id, long style);

    CKVTPortfolio &GetPortfolio() const { return m_rPortfolio; }

    // ---- CKVTPortfolioView ----
    void Invalidate() override;
    void ResizeAndShow(int width, int height) override;
    void ShowTooltip(const std::string &text) override;
    void ShowContextMenu(const CPortfolioMenu &menu) override;
    kvt::WindowHandle Handle() override;

  private:
    void OnPaintEvent(wxPaintEvent &event);
    void OnEraseBackground(wxEraseEvent &event);
    void OnMotion(wxMouseEvent &event);
    void OnLeftDown(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnLeftDClick(wxMouseEvent &event);
    void OnRightDown(wxMouseEvent &event);
    void OnRightUp(wxMouseEvent &event);

    CKVTPortfolio &m_rPortfolio;
    int m_iTooltipWait = 1000;  // "Portfolio"/"TooltipWait" in milliseconds
};
