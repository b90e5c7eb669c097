#include "Platform/SystemColor.h"

#include <utility>

namespace kvt {

namespace {

SystemColorFn &Installed() {
    static SystemColorFn s_fn;
    return s_fn;
}

constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

}  // namespace

COLORREF GetSystemColor(ESystemColor eColor) {
    if (Installed()) return Installed()(eColor);
    switch (eColor) {
        case ESystemColor::kMenu: return Rgb(240, 240, 240);
        case ESystemColor::kActiveBorder: return Rgb(180, 180, 180);
        case ESystemColor::kActiveCaption: return Rgb(153, 180, 209);
        case ESystemColor::kBtnShadow: return Rgb(160, 160, 160);
        case ESystemColor::kBtnFace: return Rgb(240, 240, 240);
        case ESystemColor::kWindowText: return Rgb(0, 0, 0);
    }
    return 0;
}

SystemColorFn SetSystemColorFn(SystemColorFn fn) {
    return std::exchange(Installed(), std::move(fn));
}

}  // namespace kvt
