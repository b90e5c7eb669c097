// CKVT_Color: one named colour of the graphic-object registry (Core/Graph/KVTGraph.h)
// with its solid brush, and the colour arithmetic of channel shifts and inversion.
#pragma once

#include <memory>

#include "Platform/DrawSurface.h"

// A named colour. Construction zeroes everything (no name, black, no brush). A copy
// shares the brush handle of the original, which stays valid while either holds it.
class CKVT_Color {
  public:
    // Size of the name field; a name keeps at most kNameSize - 1 characters.
    static constexpr int kNameSize = 101;

    CKVT_Color() = default;

    // Stores name (null counts as ""), cut to kNameSize - 1 characters.
    void SetName(const char *name);
    const char *GetName() const { return m_szName; }
    COLORREF GetColorRef() const { return m_color; }
    // The solid brush of the colour; null before the first SetColor.
    const kvt::SDrawBrush *GetBrush() const { return m_pBrush.get(); }

    // Sets the colour and makes a new brush for it (the previous brush handle is
    // given up; a copy that still holds it keeps it valid).
    void SetColor(COLORREF color);

    // True when both have the same COLORREF.
    bool IsSame(const CKVT_Color &other) const { return m_color == other.m_color; }

    // Each channel of color plus its offset, clamped to 0..255; the top byte is 0.
    static COLORREF ShiftColor(COLORREF color, int iRed, int iGreen, int iBlue);
    // 255 minus each channel; the top byte is 0.
    static COLORREF InvertColor(COLORREF color);

  private:
    char m_szName[kNameSize] = {};
    COLORREF m_color = 0;
    std::shared_ptr<const kvt::SDrawBrush> m_pBrush;
};
