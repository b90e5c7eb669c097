// CDrawSurface: the drawing surface that painting code draws on, in place of the
// window system's device context. Pens, brushes and fonts are small values; the
// surface draws lines, rectangles, polygons, ellipses and text, measures text and
// clips. One implementation draws on the window toolkit (Platform/Wx), one records
// every call (Platform/RecordingSurface.h).
#pragma once

#include <memory>
#include <string>

#include "Platform/ColorRef.h"
#include "Platform/PixelGeometry.h"

namespace kvt {

// Pen styles, numbered as the window system's.
enum EPenStyle : int {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,         // draws nothing
    kPenInsideFrame = 6,  // solid; drawn as solid here
};

// A pen: colour, width in pixels (0 draws one pixel wide) and EPenStyle.
struct SDrawPen {
    COLORREF color = 0;
    int iWidth = 1;
    int iStyle = kPenSolid;
};

// Brush styles.
enum EBrushStyle : int {
    kBrushSolid = 0,
    kBrushNull = 1,  // fills nothing (the window system's hollow brush)
};

// A brush: fill colour and EBrushStyle.
struct SDrawBrush {
    COLORREF color = 0;
    int iStyle = kBrushSolid;
};

// A font as the window system describes it. iHeight < 0 is the character height
// (em size) in pixels, iHeight > 0 the cell height (ascent + descent), as the window
// system's font height; 0 takes the character height 12. sFace is the face name
// as written in settings (e.g. "Arial"); the surface maps it to an installed face
// (Platform/FontFace.h). Weight 100..900, 400 normal, 700 bold.
struct SDrawFont {
    std::string sFace = "Arial";
    int iHeight = -12;
    int iWeight = 400;
    bool bItalic = false;
    bool bUnderline = false;
};

bool operator==(const SDrawPen &a, const SDrawPen &b);
bool operator==(const SDrawBrush &a, const SDrawBrush &b);
// Faces compare without regard to case.
bool operator==(const SDrawFont &a, const SDrawFont &b);
inline bool operator!=(const SDrawPen &a, const SDrawPen &b) { return !(a == b); }
inline bool operator!=(const SDrawBrush &a, const SDrawBrush &b) { return !(a == b); }
inline bool operator!=(const SDrawFont &a, const SDrawFont &b) { return !(a == b); }

// Measures of the selected font, in pixels, as the window system's text metrics.
struct STextMetrics {
    int iHeight = 0;            // ascent + descent
    int iAscent = 0;
    int iDescent = 0;
    int iInternalLeading = 0;
    int iExternalLeading = 0;
    int iAveCharWidth = 0;
};

// Background mode of text, numbered as the window system's.
enum EBkMode : int {
    kBkTransparent = 1,  // text is drawn without background
    kBkOpaque = 2,       // text cells are filled with the background colour first
};

// Polygon fill rule, numbered as the window system's.
enum EPolyFillMode : int {
    kFillAlternate = 1,
    kFillWinding = 2,
};

// Alignment of TextOut relative to its reference point (bits; the window system's
// TA_ values).
enum ETextAlign : int {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24,
};

// Layout flags of DrawText in a rectangle (bits; the window system's DT_ values).
enum ETextFormat : int {
    kTextLeft = 0x0,
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextTop = 0x0,
    kTextVCenter = 0x4,     // with kTextSingleLine
    kTextBottom = 0x8,      // with kTextSingleLine
    kTextSingleLine = 0x20,
    kTextNoClip = 0x100,
    kTextCalcRect = 0x400,  // measures only: the rectangle's right and bottom are set
};

// The surface. All coordinates are logical units (pixels shifted by the logical
// origin). Rectangles exclude their right and bottom edges; a line excludes its end
// point. A new surface has the default pen (black, 1, solid), a white solid brush,
// the default SDrawFont, black text on a white opaque background, alternate fill,
// left-top text alignment, no clipping and origin (0, 0). One surface is used by one
// thread (the user-interface thread for a window's surface).
class CDrawSurface {
  public:
    virtual ~CDrawSurface() = default;

    // ---- Drawing objects and attributes: each setter returns the previous value ----
    virtual SDrawPen SetPen(const SDrawPen &pen) = 0;
    virtual SDrawBrush SetBrush(const SDrawBrush &brush) = 0;
    virtual SDrawFont SetFont(const SDrawFont &font) = 0;
    virtual const SDrawPen &GetPen() const = 0;
    virtual const SDrawBrush &GetBrush() const = 0;
    virtual const SDrawFont &GetFont() const = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF GetTextColor() const = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual COLORREF GetBkColor() const = 0;
    virtual int SetBkMode(int iMode) = 0;  // EBkMode
    virtual int GetBkMode() const = 0;
    virtual int SetPolyFillMode(int iMode) = 0;  // EPolyFillMode
    virtual int GetPolyFillMode() const = 0;
    virtual int SetTextAlign(int iAlign) = 0;  // ETextAlign bits
    virtual int GetTextAlign() const = 0;

    // ---- Lines and shapes, with the selected pen (outline) and brush (fill) ----
    // Sets the current position; returns the previous one.
    virtual SPixelPoint MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y) and makes that the current position.
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen, inside filled with the brush.
    virtual void Rectangle(const SPixelRect &rect) = 0;
    // Fills rect with brush, without outline; the selected brush stays.
    virtual void FillRect(const SPixelRect &rect, const SDrawBrush &brush) = 0;
    // Closed polygon of nCount points (pen outline, brush fill, the fill mode's rule).
    // REQUIRES: points holds nCount points, nCount >= 0.
    virtual void Polygon(const SPixelPoint *points, int nCount) = 0;
    // Ellipse inscribed in rect.
    virtual void Ellipse(const SPixelRect &rect) = 0;
    // Rectangle whose corners are rounded by an ellipse of nEllipseWidth x
    // nEllipseHeight pixels (pen outline, brush fill).
    virtual void RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) = 0;

    // ---- Text (8-bit system text; UTF-8, else Latin-1 on screen) ----
    // Draws text at (x, y) as the text alignment places it, in the text colour, on
    // the background colour when the mode is opaque.
    virtual void TextOut(int x, int y, const std::string &text) = 0;
    // Draws text laid out in rect by the ETextFormat flags (lines split at '\n'
    // unless kTextSingleLine); clipped to rect unless kTextNoClip. With kTextCalcRect
    // it only sets rect's right and bottom to the extent of the text. Returns the
    // height of the drawn text.
    virtual int DrawText(const std::string &text, SPixelRect *rect, int iFormat) = 0;
    // Draws one line of text turned counter-clockwise by iAngle tenths of a degree
    // about (x, y), which is the top-left corner of the unturned text (900: the text
    // reads upwards from (x, y), its top towards smaller x). A surface that cannot
    // turn text draws it as TextOut with left-top alignment.
    virtual void TextOutRotated(int x, int y, const std::string &text, int iAngle);
    // Width and height of one line of text in the selected font.
    virtual SPixelSize GetTextExtent(const std::string &text) = 0;
    // Measures of the selected font. False when the surface cannot measure.
    virtual bool GetTextMetrics(STextMetrics *metrics) = 0;

    // ---- Clipping and coordinates ----
    // Limits all drawing to rect (replacing an earlier limit).
    virtual void SetClipRect(const SPixelRect &rect) = 0;
    // Removes the limit.
    virtual void ResetClip() = 0;
    // The part of the surface that drawing can reach (the limit, the update region
    // of a paint, or the whole surface), in logical units.
    virtual SPixelRect GetClipBox() const = 0;
    // Makes logical (x, y) the surface's top-left pixel (the window origin); returns
    // the previous origin.
    virtual SPixelPoint SetLogicalOrigin(int x, int y) = 0;
    virtual SPixelPoint GetLogicalOrigin() const = 0;

    // ---- Off-screen surfaces ----
    // True when the surface is a printer page.
    virtual bool IsPrinting() const = 0;
    // A new off-screen surface of nWidth x nHeight pixels that can be copied to this
    // one with CopyFrom, or null when it cannot be created. The caller owns it.
    virtual std::unique_ptr<CDrawSurface> CreateCompatible(int nWidth, int nHeight) = 0;
    // Copies the dest-sized part of source at (xSrc, ySrc) to dest (both logical).
    // False when source is not compatible with this surface.
    virtual bool CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) = 0;

    // Draws the line from (x1, y1) to (x2, y2); the current position ends at (x2, y2).
    void DrawLine(int x1, int y1, int x2, int y2) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
};

}  // namespace kvt
