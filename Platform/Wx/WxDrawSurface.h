// CWxDrawSurface: the drawing surface on a wxDC (a window's paint, a memory bitmap,
// the screen). Shapes are drawn without anti-aliasing, so pixels come where the
// coordinates say, as on the window system's device context. Text layouts and
// extents are kept between paints (see TextOut).
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/DrawSurface.h"

typedef struct _cairo cairo_t;

namespace kvt {

class CCairoPixels;
class CCairoTextState;

class CWxDrawSurface : public CDrawSurface {
  public:
    // Draws on dc, which must outlive the surface; bPrinting: dc is a printer page.
    // The dc's pen, brush, font and colours are set to the surface's defaults.
    explicit CWxDrawSurface(wxDC &dc, bool bPrinting = false);
    ~CWxDrawSurface() override;
    CWxDrawSurface(const CWxDrawSurface &) = delete;
    CWxDrawSurface &operator=(const CWxDrawSurface &) = delete;

    // An off-screen surface owning a bitmap of nWidth x nHeight pixels (made to suit
    // pCompatible when given), or null when the bitmap cannot be created.
    // REQUIRES: wx is initialised; user-interface thread.
    static std::unique_ptr<CWxDrawSurface> CreateBitmapSurface(int nWidth, int nHeight,
                                                               const wxDC *pCompatible = nullptr);
    // A surface on the screen, for measuring text. REQUIRES as CreateBitmapSurface.
    static std::unique_ptr<CWxDrawSurface> CreateScreen();

    // The dc drawn on, with the surface's pen, brush, font and text colour. Pen, brush, font and
    // colours set on it directly are not seen by the surface, which sets only what
    // changes.
    wxDC &Dc();
    // Off-screen surface: the bitmap drawn so far as an image (the clipping is
    // removed); otherwise an invalid image.
    wxImage GetImage();

    SDrawPen SetPen(const SDrawPen &pen) override;
    SDrawBrush SetBrush(const SDrawBrush &brush) override;
    SDrawFont SetFont(const SDrawFont &font) override;
    const SDrawPen &GetPen() const override { return m_pen; }
    const SDrawBrush &GetBrush() const override { return m_brush; }
    const SDrawFont &GetFont() const override { return m_font; }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override { return m_textColor; }
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetBkColor() const override { return m_bkColor; }
    int SetBkMode(int iMode) override;
    int GetBkMode() const override { return m_iBkMode; }
    int SetPolyFillMode(int iMode) override;
    int GetPolyFillMode() const override { return m_iFillMode; }
    int SetTextAlign(int iAlign) override;
    int GetTextAlign() const override { return m_iTextAlign; }

    SPixelPoint MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const SPixelRect &rect) override;
    void FillRect(const SPixelRect &rect, const SDrawBrush &brush) override;
    void Polygon(const SPixelPoint *points, int nCount) override;
    void Ellipse(const SPixelRect &rect) override;
    // The corners get a circle of half the ellipse width as radius.
    void RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) override;

    // Text keeps its shaped layout and its extent for each font and text, shared by
    // the surfaces of one thread (bounded; the first use of a text shapes it), so a
    // repaint draws the same picture without shaping its texts again.
    void TextOut(int x, int y, const std::string &text) override;
    int DrawText(const std::string &text, SPixelRect *rect, int iFormat) override;
    void TextOutRotated(int x, int y, const std::string &text, int iAngle) override;
    SPixelSize GetTextExtent(const std::string &text) override;
    bool GetTextMetrics(STextMetrics *metrics) override;

    void SetClipRect(const SPixelRect &rect) override;
    void ResetClip() override;
    SPixelRect GetClipBox() const override;
    SPixelPoint SetLogicalOrigin(int x, int y) override;
    SPixelPoint GetLogicalOrigin() const override;

    bool IsPrinting() const override { return m_bPrinting; }
    // A bitmap surface made to suit this dc, or null.
    std::unique_ptr<CDrawSurface> CreateCompatible(int nWidth, int nHeight) override;
    // Copies with wxDC::Blit; false unless source is a CWxDrawSurface.
    bool CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) override;

  private:
    CWxDrawSurface(std::unique_ptr<wxDC> pOwnedDc, std::unique_ptr<wxBitmap> pBitmap);
    // Puts the surface's pen, brush, font and colours on the dc.
    void ApplyState();
    // Puts the surface's font and text colour on the dc where they differ.
    void SyncText();
    // Puts the surface's pen or brush on the dc where it differs.
    void SyncPen();
    void SyncBrush();
    // The shift of the pen's strokes on cr (0 or half a device pixel).
    double StrokeOffset(cairo_t *cr) const;
    // Direct pixel access under cr, kept while the clip and the origin stay.
    CCairoPixels &PixelsOf(cairo_t *cr);
    // The toolkit font of font at this dc's resolution, made once per surface.
    const wxFont &WxFontOf(const SDrawFont &font);
    // Draws one line of text with its top-left corner at (x, y) in the text colour
    // (the text background too in the opaque mode).
    void DrawTextLine(const std::string &text, int x, int y);

    std::unique_ptr<wxBitmap> m_pBitmap;  // off-screen surfaces: selected into m_pOwnedDc
    std::unique_ptr<wxDC> m_pOwnedDc;     // off-screen and screen surfaces
    wxDC &m_dc;
    bool m_bPrinting;
    SDrawPen m_pen;
    SDrawBrush m_brush{0xFFFFFF, kBrushSolid};
    SDrawFont m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_iBkMode = kBkOpaque;
    int m_iFillMode = kFillAlternate;
    int m_iTextAlign = kAlignLeft | kAlignTop;
    SPixelPoint m_current;
    SDrawFont m_dcFont;          // the font and text colour last put on the dc
    COLORREF m_dcTextColor = 0;
    SDrawPen m_dcPen;      // the pen and brush last put on the dc
    SDrawBrush m_dcBrush;
    bool m_bOddPenOffset = false;  // the dc's context shifts strokes of odd width
    bool m_bLastExtent = false;  // the last text measured, its font and extent
    std::string m_sLastExtentText;
    SDrawFont m_lastExtentFont;
    SPixelSize m_lastExtent;
    std::unique_ptr<CCairoPixels> m_pPixels;
    std::unique_ptr<CCairoTextState> m_pTextState;  // of the context drawn on last
    cairo_t *m_pTextStateCairo = nullptr;
    std::string m_sKey;  // text cache keys are made here
    std::vector<std::pair<SDrawFont, wxFont>> m_fonts;  // WxFontOf's fonts, few per surface
    int m_iPixelsPerInch;
};

}  // namespace kvt
