// COffscreenDC: a drawing surface that collects all drawing of one paint in an
// off-screen bitmap and copies it to the target surface in one step when it ends
// (double buffering without flicker).
#pragma once

#include <memory>

#include "Platform/DrawSurface.h"

// Lives for exactly one paint: made on the paint's surface at the start of the paint
// handler, destroyed at its end. The part being painted is the target's clip box;
// drawing uses the target's logical coordinates. On a printer page drawing goes
// straight to the target. The target must outlive the off-screen surface.
class COffscreenDC : public kvt::CDrawSurface {
  public:
    // Makes a bitmap of the target's clip box and fills the box with the target's
    // background colour (on the page itself when the target prints). When no bitmap
    // can be made, nothing is filled and the drawing of this paint goes nowhere.
    explicit COffscreenDC(kvt::CDrawSurface &target);
    // Copies the painted box to the target at the same logical position (not on a
    // printer page, not without a bitmap).
    ~COffscreenDC() override;
    COffscreenDC(const COffscreenDC &) = delete;
    COffscreenDC &operator=(const COffscreenDC &) = delete;

    // The box being painted, in logical units.
    const SPixelRect &GetRect() const { return m_rect; }
    // True while drawing goes to the bitmap (the target does not print).
    bool IsMemory() const { return m_bMemory; }

    kvt::SDrawPen SetPen(const kvt::SDrawPen &pen) override { return m_pDraw->SetPen(pen); }
    kvt::SDrawBrush SetBrush(const kvt::SDrawBrush &brush) override { return m_pDraw->SetBrush(brush); }
    kvt::SDrawFont SetFont(const kvt::SDrawFont &font) override { return m_pDraw->SetFont(font); }
    const kvt::SDrawPen &GetPen() const override { return m_pDraw->GetPen(); }
    const kvt::SDrawBrush &GetBrush() const override { return m_pDraw->GetBrush(); }
    const kvt::SDrawFont &GetFont() const override { return m_pDraw->GetFont(); }
    COLORREF SetTextColor(COLORREF color) override { return m_pDraw->SetTextColor(color); }
    COLORREF GetTextColor() const override { return m_pDraw->GetTextColor(); }
    COLORREF SetBkColor(COLORREF color) override { return m_pDraw->SetBkColor(color); }
    COLORREF GetBkColor() const override { return m_pDraw->GetBkColor(); }
    int SetBkMode(int iMode) override { return m_pDraw->SetBkMode(iMode); }
    int GetBkMode() const override { return m_pDraw->GetBkMode(); }
    int SetPolyFillMode(int iMode) override { return m_pDraw->SetPolyFillMode(iMode); }
    int GetPolyFillMode() const override { return m_pDraw->GetPolyFillMode(); }
    int SetTextAlign(int iAlign) override { return m_pDraw->SetTextAlign(iAlign); }
    int GetTextAlign() const override { return m_pDraw->GetTextAlign(); }

    SPixelPoint MoveTo(int x, int y) override { return m_pDraw->MoveTo(x, y); }
    void LineTo(int x, int y) override { m_pDraw->LineTo(x, y); }
    void Rectangle(const SPixelRect &rect) override { m_pDraw->Rectangle(rect); }
    void FillRect(const SPixelRect &rect, const kvt::SDrawBrush &brush) override { m_pDraw->FillRect(rect, brush); }
    void Polygon(const SPixelPoint *points, int nCount) override { m_pDraw->Polygon(points, nCount); }
    void Ellipse(const SPixelRect &rect) override { m_pDraw->Ellipse(rect); }
    void RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) override {
        m_pDraw->RoundRect(rect, nEllipseWidth, nEllipseHeight);
    }

    void TextOut(int x, int y, const std::string &text) override { m_pDraw->TextOut(x, y, text); }
    int DrawText(const std::string &text, SPixelRect *rect, int iFormat) override {
        return m_pDraw->DrawText(text, rect, iFormat);
    }
    void TextOutRotated(int x, int y, const std::string &text, int iAngle) override {
        m_pDraw->TextOutRotated(x, y, text, iAngle);
    }
    SPixelSize GetTextExtent(const std::string &text) override { return m_pDraw->GetTextExtent(text); }
    bool GetTextMetrics(kvt::STextMetrics *metrics) override { return m_pDraw->GetTextMetrics(metrics); }

    void SetClipRect(const SPixelRect &rect) override { m_pDraw->SetClipRect(rect); }
    void ResetClip() override { m_pDraw->ResetClip(); }
    SPixelRect GetClipBox() const override { return m_pDraw->GetClipBox(); }
    SPixelPoint SetLogicalOrigin(int x, int y) override { return m_pDraw->SetLogicalOrigin(x, y); }
    SPixelPoint GetLogicalOrigin() const override { return m_pDraw->GetLogicalOrigin(); }

    bool IsPrinting() const override { return m_pTarget->IsPrinting(); }
    std::unique_ptr<kvt::CDrawSurface> CreateCompatible(int nWidth, int nHeight) override {
        return m_pTarget->CreateCompatible(nWidth, nHeight);
    }
    bool CopyFrom(const kvt::CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) override {
        return m_pDraw->CopyFrom(source, dest, xSrc, ySrc);
    }

  private:
    kvt::CDrawSurface *m_pTarget;
    SPixelRect m_rect;
    bool m_bMemory;
    bool m_bHasBitmap = false;
    std::unique_ptr<kvt::CDrawSurface> m_pBitmap;  // the off-screen bitmap, or the sink without one
    kvt::CDrawSurface *m_pDraw;                    // where drawing goes
};
