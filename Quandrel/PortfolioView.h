// CKVTPortfolioView: what the portfolio needs of the toolkit window that shows it
// (repaint, size, tooltip, context menu); the thin window class implements it.
#pragma once

#include <string>

#include "Platform/WindowHandle.h"
#include "Quandrel/PortfolioMenu.h"

// The window that shows a portfolio. The portfolio holds a non-owning pointer to
// it (CKVTPortfolio::SetView); the window clears it before it goes away. All
// operations run on the user-interface thread.
class CKVTPortfolioView {
  public:
    virtual ~CKVTPortfolioView() = default;

    // Has the whole window repainted, background erased.
    virtual void Invalidate() = 0;
    // Gives the window width x height pixels, keeping its position and Z order,
    // and shows it.
    virtual void ResizeAndShow(int width, int height) = 0;
    // Shows text (at most 1014 characters, lines split at "\r\n") as the tooltip
    // near the mouse, at most 600 pixels wide, replacing an earlier one.
    virtual void ShowTooltip(const std::string &text) = 0;
    // Shows menu as a pop-up at the mouse cursor; the command chosen, if any, goes
    // to the portfolio's OnPortfolioCommand.
    virtual void ShowContextMenu(const CPortfolioMenu &menu) = 0;
    // The window as owner of message boxes.
    virtual kvt::WindowHandle Handle() = 0;
};
