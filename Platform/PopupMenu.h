// Context menus as the OS layer sees them: the window toolkit installs the function
// that shows a menu as a pop-up; without it (headless programs) no menu shows.
#pragma once

#include <functional>

#include "Platform/PixelGeometry.h"
#include "Platform/WindowHandle.h"

namespace kvt {

// A native menu: a wxMenu * on this platform; null names no menu.
using MenuHandle = void *;

// Shows sub-menu iSubMenu of menu as a pop-up at the screen point; its commands go
// to owner. False when the toolkit shows nothing (no toolkit, null menu, no such
// sub-menu, no owner).
using PopupMenuFn = std::function<bool(MenuHandle menu, int iSubMenu, SPixelPoint screen, WindowHandle owner)>;

// Calls the installed function; false without one. User-interface thread only.
bool ShowPopupMenu(MenuHandle menu, int iSubMenu, SPixelPoint screen, WindowHandle owner);

// Installs fn (an empty function uninstalls); returns the previous one.
PopupMenuFn SetPopupMenuFn(PopupMenuFn fn);

}  // namespace kvt
