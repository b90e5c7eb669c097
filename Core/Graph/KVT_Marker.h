// CKVT_Marker: the filled triangle that marks a price on a bar or an axis.
#pragma once

#include "Platform/DrawSurface.h"

// A triangle of three corners with a fill colour (black), an outline colour (white)
// and an outline width (2). Built, positioned and drawn within one paint.
class CKVT_Marker {
  public:
    CKVT_Marker() = default;

    // Positions the triangle at (x, y); length and width are raised to 4 at least.
    // iDirection 0: apex at (x, y), the base length above it when iUpDown > 0 (the
    // marker points down), else length below it (points up), width wide; returns
    // x + width / 2. iDirection > 0: points right from (x, y), length long, width
    // high; returns y + width / 2. iDirection < 0: points left to (x, y + length / 2),
    // width long and length high; returns y + length / 2.
    int SetGeometry(int x, int y, int iDirection, int iUpDown, int iLength, int iWidth);

    // Draws the closed triangle with a solid pen of the pen width and colour and a
    // solid brush of the fill colour (winding fill), then puts the surface's pen,
    // brush and fill mode back. Draws nothing while corners 1 and 2 are both (0, 0).
    // A negative pen width makes no pen: the surface's pen draws the outline then.
    void Draw(kvt::CDrawSurface &surface) const;

    COLORREF m_crFill = 0;
    COLORREF m_crPen = 0xFFFFFF;
    SPixelPoint m_pt[3];
    int m_iPenWidth = 2;
    int m_iLayer = 0;  // the chart window's drawing layer (0, 1, 2)
    int m_iReserved = 0;
};
