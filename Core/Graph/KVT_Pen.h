// CKVT_Pen: one named pen of the graphic-object registry (Core/Graph/KVTGraph.h),
// and the pen style words of the settings lines.
#pragma once

#include <memory>

#include "Platform/DrawSurface.h"

// A named pen: style (kvt::EPenStyle), width in pixels, colour and the pen handle.
// Construction zeroes everything (no name, style solid, width 0, black, no handle).
// A copy shares the pen handle of the original.
class CKVT_Pen {
  public:
    static constexpr int kNameSize = 101;

    CKVT_Pen() = default;

    // Stores name (null counts as ""), cut to kNameSize - 1 characters.
    void SetName(const char *name);
    const char *GetName() const { return m_szName; }
    int GetStyle() const { return m_iStyle; }
    int GetWidth() const { return m_iWidth; }
    COLORREF GetColorRef() const { return m_color; }
    // The pen handle; null before a successful Create.
    const kvt::SDrawPen *GetPen() const { return m_pPen.get(); }

    // Sets style, width and colour and makes a new pen handle for them. False, with
    // nothing changed, when no pen can be made: a style outside 0..6 or a negative
    // width.
    bool Create(int iStyle, int iWidth, COLORREF color);

    // True for equal colour, style and width.
    bool IsSame(const CKVT_Pen &other) const {
        return m_color == other.m_color && m_iStyle == other.m_iStyle && m_iWidth == other.m_iWidth;
    }

    // The style of a settings word, without regard to case: "DASH" 1, "DOT" 2,
    // "DASHDOT" 3, "DASHDOTDOT" 4, "NULL" 5, "INSIDEFRAME" 6; any other text (also
    // "SOLID", "" and null) 0.
    static int StyleOfText(const char *text);

  private:
    char m_szName[kNameSize] = {};
    int m_iStyle = 0;
    int m_iWidth = 0;
    COLORREF m_color = 0;
    std::shared_ptr<const kvt::SDrawPen> m_pPen;
};
