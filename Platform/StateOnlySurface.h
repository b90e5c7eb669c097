// CStateOnlySurface: a drawing surface that hands the drawing state (pen, brush,
// font, colours, modes) to a target surface and drops every shape and text, for
// painting code that skips what lies outside the part being painted while the
// state it leaves behind stays as if it had drawn.
#pragma once

#include "Platform/DrawSurface.h"

namespace kvt {

// Setters and getters of the drawing state, the clip box, the origin and the
// printing flag are the target's; lines, shapes, text and copies draw nothing;
// GetTextExtent gives (0, 0) and GetTextMetrics false (texts that are not drawn
// are not measured). The target must outlive the surface.
class CStateOnlySurface : public CDrawSurface {
  public:
    explicit CStateOnlySurface(CDrawSurface &target) : m_target(target) {}

    SDrawPen SetPen(const SDrawPen &pen) override { return m_target.SetPen(pen); }
    SDrawBrush SetBrush(const SDrawBrush &brush) override { return m_target.SetBrush(brush); }
    SDrawFont SetFont(const SDrawFont &font) override { return m_target.SetFont(font); }
    const SDrawPen &GetPen() const override { return m_target.GetPen(); }
    const SDrawBrush &GetBrush() const override { return m_target.GetBrush(); }
    const SDrawFont &GetFont() const override { return m_target.GetFont(); }
    COLORREF SetTextColor(COLORREF color) override { return m_target.SetTextColor(color); }
    COLORREF GetTextColor() const override { return m_target.GetTextColor(); }
    COLORREF SetBkColor(COLORREF color) override { return m_target.SetBkColor(color); }
    COLORREF GetBkColor() const override { return m_target.GetBkColor(); }
    int SetBkMode(int iMode) override { return m_target.SetBkMode(iMode); }
    int GetBkMode() const override { return m_target.GetBkMode(); }
    int SetPolyFillMode(int iMode) override { return m_target.SetPolyFillMode(iMode); }
    int GetPolyFillMode() const override { return m_target.GetPolyFillMode(); }
    int SetTextAlign(int iAlign) override { return m_target.SetTextAlign(iAlign); }
    int GetTextAlign() const override { return m_target.GetTextAlign(); }

    // The current position is the target's, so a later LineTo there starts right.
    SPixelPoint MoveTo(int x, int y) override { return m_target.MoveTo(x, y); }
    void LineTo(int, int) override {}
    void Rectangle(const SPixelRect &) override {}
    void FillRect(const SPixelRect &, const SDrawBrush &) override {}
    void Polygon(const SPixelPoint *, int) override {}
    void Ellipse(const SPixelRect &) override {}
    void RoundRect(const SPixelRect &, int, int) override {}

    void TextOut(int, int, const std::string &) override {}
    int DrawText(const std::string &, SPixelRect *, int) override { return 0; }
    SPixelSize GetTextExtent(const std::string &) override { return SPixelSize{0, 0}; }
    bool GetTextMetrics(STextMetrics *) override { return false; }

    void SetClipRect(const SPixelRect &rect) override { m_target.SetClipRect(rect); }
    void ResetClip() override { m_target.ResetClip(); }
    SPixelRect GetClipBox() const override { return m_target.GetClipBox(); }
    SPixelPoint SetLogicalOrigin(int x, int y) override { return m_target.SetLogicalOrigin(x, y); }
    SPixelPoint GetLogicalOrigin() const override { return m_target.GetLogicalOrigin(); }

    bool IsPrinting() const override { return m_target.IsPrinting(); }
    std::unique_ptr<CDrawSurface> CreateCompatible(int nWidth, int nHeight) override {
        return m_target.CreateCompatible(nWidth, nHeight);
    }
    bool CopyFrom(const CDrawSurface &, const SPixelRect &, int, int) override { return false; }

  private:
    CDrawSurface &m_target;
};

}  // namespace kvt
