/*
 * Computes a triangular marker and draws it filled, putting the surface's settings back
 * afterwards.
 */
#include "Core/Graph/KVT_Marker.h"

#include <algorithm>

int CKVT_Marker::SetGeometry(int x, int y, int iDirection, int iUpDown, int iLength, int iWidth) {
    m_pt[0] = SPixelPoint{x, y};
    int length = std::max(iLength, 4);
    int width = std::max(iWidth, 4);
    // Tip at x, y with a level base. For 100, 50, up, length 10 and width 8 the base runs from 96,
    // 40 to 104, 40 and the result is 104, its right end.
    if (iDirection == 0) {
        int base = iUpDown > 0 ? y - length : y + length;
        m_pt[1] = SPixelPoint{x - width / 2, base};
        m_pt[2] = SPixelPoint{x + width / 2, base};
        return x + width / 2;
    }
    if (iDirection > 0) {
        m_pt[1] = SPixelPoint{x + length, y + width / 2};
        m_pt[2] = SPixelPoint{x, y + width};
        return y + width / 2;
    }
    m_pt[0] = SPixelPoint{x + width, y};
    m_pt[1] = SPixelPoint{x, y + length / 2};
    m_pt[2] = SPixelPoint{x + width, y + length};
    return y + length / 2;
}

void CKVT_Marker::Draw(kvt::CDrawSurface &surface) const {
    // SetGeometry's minimum of 4 keeps the first two points apart, so both at the origin cannot
    // come from it.
    if (m_pt[0] == SPixelPoint{} && m_pt[1] == SPixelPoint{}) return;
    // No pen can be made of a negative width: the surface's own pen draws then.
    bool bPen = m_iPenWidth >= 0;
    kvt::SDrawPen previousPen = bPen ? surface.SetPen(kvt::SDrawPen{m_crPen, m_iPenWidth, kvt::kPenSolid}) : surface.GetPen();
    kvt::SDrawBrush previousBrush = surface.SetBrush(kvt::SDrawBrush{m_crFill, kvt::kBrushSolid});
    int previousMode = surface.SetPolyFillMode(kvt::kFillWinding);
    surface.Polygon(m_pt, 3);
    surface.SetPolyFillMode(previousMode);
    surface.SetBrush(previousBrush);
    // Restored only if it was replaced above.
    if (bPen) surface.SetPen(previousPen);
}
