/*
 * Implements a named colour whose brush is replaced, not altered, on each change, and channel
 * arithmetic on colour values.
 */
#include "Core/Graph/KVT_Color.h"

#include <algorithm>
#include <cstring>

void CKVT_Color::SetName(const char *name) {
    std::strncpy(m_szName, name != nullptr ? name : "", kNameSize - 1);
    m_szName[kNameSize - 1] = '\0';
}

void CKVT_Color::SetColor(COLORREF color) {
    m_color = color;
    m_pBrush = std::make_shared<const kvt::SDrawBrush>(kvt::SDrawBrush{color, kvt::kBrushSolid});
}

COLORREF CKVT_Color::ShiftColor(COLORREF color, int iRed, int iGreen, int iBlue) {
    auto channel = [color](int shift, int offset) {
        // The sum is made as int so that it can leave the byte range before clamping: 250 + 10
        // gives 255, 5 - 10 gives 0.
        return static_cast<COLORREF>(std::clamp(static_cast<int>((color >> shift) & 0xFF) + offset, 0, 255)) << shift;
    };
    return channel(0, iRed) | channel(8, iGreen) | channel(16, iBlue);
}

COLORREF CKVT_Color::InvertColor(COLORREF color) {
    return ~color & 0xFFFFFF;
}
