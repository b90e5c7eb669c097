/*
 * Ties the program's hooks for the screen surface, system colours and pop-up menus to wxWidgets:
 * CWxApp::OnInit calls PrepareWxProcess, which registers the local functions here as callbacks.
 */
#include "Platform/Wx/WxApp.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <clocale>

#include "Platform/PopupMenu.h"
#include "Platform/ScreenSurface.h"
#include "Platform/SystemColor.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxPlatform.h"

namespace kvt {

namespace {

// A value without a line of its own below gets the menu colour.
COLORREF ThemeColor(ESystemColor eColor) {
    wxSystemColour index = wxSYS_COLOUR_MENU;
    if (eColor == ESystemColor::kActiveBorder) index = wxSYS_COLOUR_ACTIVEBORDER;
    if (eColor == ESystemColor::kActiveCaption) index = wxSYS_COLOUR_ACTIVECAPTION;
    if (eColor == ESystemColor::kBtnShadow) index = wxSYS_COLOUR_BTNSHADOW;
    if (eColor == ESystemColor::kBtnFace) index = wxSYS_COLOUR_BTNFACE;
    if (eColor == ESystemColor::kWindowText) index = wxSYS_COLOUR_WINDOWTEXT;
    wxColour colour = wxSystemSettings::GetColour(index);
    // Red goes in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
    return colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16);
}

bool PopupSubMenu(MenuHandle menu, int iSubMenu, SPixelPoint screen, WindowHandle owner) {
    auto *pMenuBar = static_cast<wxMenu *>(menu);
    auto *pOwner = static_cast<wxWindow *>(owner);
    if (pMenuBar == nullptr || pOwner == nullptr) return false;
    // Positions count from 0; the result of FindItemByPosition is dereferenced unchecked, so the
    // range must be tested first.
    if (iSubMenu < 0 || static_cast<size_t>(iSubMenu) >= pMenuBar->GetMenuItemCount()) return false;
    wxMenu *pSub = pMenuBar->FindItemByPosition(iSubMenu)->GetSubMenu();
    if (pSub == nullptr) return false;
    // PopupMenu expects coordinates relative to the owner's client area.
    return pOwner->PopupMenu(pSub, pOwner->ScreenToClient(wxPoint(screen.x, screen.y)));
}

}  // namespace

void PrepareWxProcess() {
    // Under a decimal-comma locale, strtod would stop at the point and read "1.5" as 1.
    std::setlocale(LC_NUMERIC, "C");
    InstallWxPlatform();
    SetScreenSurfaceFactory([]() -> std::unique_ptr<CDrawSurface> { return CWxDrawSurface::CreateScreen(); });
    SetSystemColorFn(ThemeColor);
    SetPopupMenuFn(PopupSubMenu);
}

bool CWxApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    PrepareWxProcess();
    return true;
}

}  // namespace kvt
