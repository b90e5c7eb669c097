/*
 * Forwards menu requests to one replaceable, process-wide function held below.
 */
#include "Platform/PopupMenu.h"

#include <utility>

namespace kvt {

namespace {

// Constructed on first call, so static initializers in other files can already install a function.
PopupMenuFn &Installed() {
    static PopupMenuFn s_fn;
    return s_fn;
}

}  // namespace

bool ShowPopupMenu(MenuHandle menu, int iSubMenu, SPixelPoint screen, WindowHandle owner) {
    if (!Installed()) return false;
    return Installed()(menu, iSubMenu, screen, owner);
}

PopupMenuFn SetPopupMenuFn(PopupMenuFn fn) {
    return std::exchange(Installed(), std::move(fn));
}

}  // namespace kvt
