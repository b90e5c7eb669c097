/*
 * Compares pens, brushes and fonts field by field, and supplies the fallback for surfaces that
 * cannot turn text.
 */
#include "Platform/DrawSurface.h"

#include "Platform/Ascii.h"

namespace kvt {

bool operator==(const SDrawPen &a, const SDrawPen &b) {
    return a.color == b.color && a.iWidth == b.iWidth && a.iStyle == b.iStyle;
}

bool operator==(const SDrawBrush &a, const SDrawBrush &b) {
    return a.color == b.color && a.iStyle == b.iStyle;
}

bool operator==(const SDrawFont &a, const SDrawFont &b) {
    return a.iHeight == b.iHeight && a.iWeight == b.iWeight && a.bItalic == b.bItalic &&
           a.bUnderline == b.bUnderline && EqualNoCaseA(a.sFace, b.sFace);
}

void CDrawSurface::TextOutRotated(int x, int y, const std::string &text, int /*iAngle*/) {
    // (x, y) means the top-left corner here, whatever alignment the caller selected; the setter's
    // returned value restores that afterwards.
    const int iAlign = SetTextAlign(kAlignLeft | kAlignTop);
    TextOut(x, y, text);
    SetTextAlign(iAlign);
}

}  // namespace kvt
