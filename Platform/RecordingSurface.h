// CRecordingSurface: a drawing surface that draws nothing and records every drawing
// call with the attributes in force, and measures text with fixed metrics; for
// tests and benchmarks of painting code, and as the sink of drawing that is not to
// be shown.
#pragma once

#include <string>
#include <vector>

#include "Platform/DrawSurface.h"

namespace kvt {

enum class EDrawOp {
    kMoveTo,
    kLineTo,
    kRectangle,
    kFillRect,
    kPolygon,
    kEllipse,
    kRoundRect,
    kTextOut,
    kDrawText,
    kSetClip,
    kResetClip,
    kSetOrigin,
    kCopyFrom,
};

// One recorded call and the surface's attributes when it was made.
struct SDrawCall {
    EDrawOp eOp = EDrawOp::kMoveTo;
    // kMoveTo: the new position; kLineTo: from, to; kPolygon: the corners;
    // kTextOut: the reference point; kSetOrigin: the new origin; kCopyFrom: the
    // source point; kRoundRect: the corner ellipse's width and height as x and y.
    std::vector<SPixelPoint> points;
    // kRectangle, kFillRect (with brush the given brush), kEllipse, kRoundRect, kDrawText, kSetClip,
    // kCopyFrom: the rectangle.
    SPixelRect rect;
    std::string sText;  // kTextOut, kDrawText
    int iFormat = 0;    // kDrawText: the ETextFormat flags; kTextOut: the text alignment
    int iAngle = 0;     // kTextOut: the turn in tenths of a degree (TextOutRotated)
    SDrawPen pen;
    SDrawBrush brush;
    SDrawFont font;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int iBkMode = kBkOpaque;
    int iFillMode = kFillAlternate;
    SPixelPoint origin;
    // kCopyFrom from another recording surface: the calls recorded on it.
    std::vector<SDrawCall> copied;

    // A short text of the call for test messages, e.g. "Rectangle 1,2,30,40".
    std::string ToText() const;
};

// Fixed text metrics: for em = |font height| (12 when 0), every character is em / 2
// (at least 1) wide, a line is em + em / 4 high (ascent em, descent and internal
// leading em / 4, no external leading). Calls that change attributes are not
// recorded; each drawing call carries them.
class CRecordingSurface : public CDrawSurface {
  public:
    // A surface of nWidth x nHeight pixels (its clip box while unclipped).
    explicit CRecordingSurface(int nWidth = 1000, int nHeight = 1000);

    const std::vector<SDrawCall> &Calls() const { return m_arrCalls; }
    // The recorded calls of one kind, in order.
    std::vector<SDrawCall> CallsOf(EDrawOp eOp) const;
    void ClearCalls() { m_arrCalls.clear(); }

    // Makes the surface report a printer page.
    void SetPrinting(bool bPrinting) { m_bPrinting = bPrinting; }
    // Makes CreateCompatible fail (as when no bitmap can be had).
    void SetFailCompatible(bool bFail) { m_bFailCompatible = bFail; }
    // Replaces the clip box reported while unclipped (as a paint's update region).
    void SetUpdateBox(const SPixelRect &rect) { m_rcUpdate = rect; }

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
    void RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) override;

    void TextOut(int x, int y, const std::string &text) override;
    int DrawText(const std::string &text, SPixelRect *rect, int iFormat) override;
    // Recorded as kTextOut with iAngle and the left-top alignment.
    void TextOutRotated(int x, int y, const std::string &text, int iAngle) override;
    SPixelSize GetTextExtent(const std::string &text) override;
    bool GetTextMetrics(STextMetrics *metrics) override;

    void SetClipRect(const SPixelRect &rect) override;
    void ResetClip() override;
    SPixelRect GetClipBox() const override;
    SPixelPoint SetLogicalOrigin(int x, int y) override;
    SPixelPoint GetLogicalOrigin() const override { return m_origin; }

    bool IsPrinting() const override { return m_bPrinting; }
    // Another recording surface of that size, or null after SetFailCompatible(true).
    std::unique_ptr<CDrawSurface> CreateCompatible(int nWidth, int nHeight) override;
    // Records the copy; from a recording surface, with its calls. Always true.
    bool CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) override;

  private:
    SDrawCall &Record(EDrawOp eOp);

    std::vector<SDrawCall> m_arrCalls;
    SDrawPen m_pen;
    SDrawBrush m_brush{0xFFFFFF, kBrushSolid};
    SDrawFont m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_iBkMode = kBkOpaque;
    int m_iFillMode = kFillAlternate;
    int m_iTextAlign = kAlignLeft | kAlignTop;
    SPixelPoint m_current;
    SPixelPoint m_origin;
    int m_nWidth;
    int m_nHeight;
    SPixelRect m_rcUpdate;
    bool m_bClipped = false;
    SPixelRect m_rcClip;
    bool m_bPrinting = false;
    bool m_bFailCompatible = false;
};

}  // namespace kvt
