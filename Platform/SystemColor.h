// The desktop's colours of menus, window borders, captions, buttons and window
// text: the window toolkit installs the theme's; without it the window system's
// standard colours.
#pragma once

#include <functional>

#include "Platform/ColorRef.h"

namespace kvt {

enum class ESystemColor {
    kMenu,          // menu background; standard 240, 240, 240
    kActiveBorder,  // border of the active window; standard 180, 180, 180
    kActiveCaption, // caption of the active window; standard 153, 180, 209
    kBtnShadow,     // shadow edge of buttons and frames; standard 160, 160, 160
    kBtnFace,       // face of buttons and dialogs; standard 240, 240, 240
    kWindowText,    // text in windows; standard 0, 0, 0
};

using SystemColorFn = std::function<COLORREF(ESystemColor)>;

// The colour from the installed function, else the standard colour.
COLORREF GetSystemColor(ESystemColor eColor);

// Installs fn (an empty function uninstalls); returns the previous one.
SystemColorFn SetSystemColorFn(SystemColorFn fn);

}  // namespace kvt
