// COcclusionSurface: a drawing surface that holds back the lines, shapes and texts
// drawn on it and hands them to a target surface when flushed, leaving out each one
// whose pixels are all painted over later by opaque fills. A picture of many rows
// that overlap (a long list squeezed into a small window) then costs only what stays
// visible, and looks exactly as if everything had been drawn.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/DrawSurface.h"

namespace kvt {

// The drawing state (pen, brush, font, colours, modes, alignment, current position)
// reaches the target at once, so measuring and the getters answer as usual; shapes
// and single-line texts wait for Flush (or the destructor), which draws them in
// their order, each with the state in force when it was drawn, except those that
// later opaque fills cover. Opaque are FillRect with a solid brush and the inside of
// Rectangle with a solid brush (without its outline's last column and row when a
// pen is selected); the target must paint every pixel of such a fill, as pixel
// surfaces and printer pages do. A fill that stays visible in some of its rows only
// is cut to those rows (a rectangle's outline is then drawn on its own, with the
// hollow brush, after the cut fill). DrawText, turned text, clipping, origin changes
// and copies flush first and then go straight to the target. The target must
// outlive the surface and not be drawn on directly while drawings are held back.
class COcclusionSurface : public CDrawSurface {
  public:
    explicit COcclusionSurface(CDrawSurface &target);
    ~COcclusionSurface() override;
    COcclusionSurface(const COcclusionSurface &) = delete;
    COcclusionSurface &operator=(const COcclusionSurface &) = delete;

    // Draws what is held back and still visible on the target.
    void Flush();
    // Held-back drawings that the last flush left out.
    int GetHiddenCount() const { return m_nHidden; }

    SDrawPen SetPen(const SDrawPen &pen) override;
    SDrawBrush SetBrush(const SDrawBrush &brush) override;
    SDrawFont SetFont(const SDrawFont &font) override;
    const SDrawPen &GetPen() const override { return m_target.GetPen(); }
    const SDrawBrush &GetBrush() const override { return m_target.GetBrush(); }
    const SDrawFont &GetFont() const override { return m_target.GetFont(); }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override { return m_target.GetTextColor(); }
    COLORREF SetBkColor(COLORREF color) override;
    COLORREF GetBkColor() const override { return m_target.GetBkColor(); }
    int SetBkMode(int iMode) override;
    int GetBkMode() const override { return m_target.GetBkMode(); }
    int SetPolyFillMode(int iMode) override;
    int GetPolyFillMode() const override { return m_target.GetPolyFillMode(); }
    int SetTextAlign(int iAlign) override;
    int GetTextAlign() const override { return m_target.GetTextAlign(); }

    SPixelPoint MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const SPixelRect &rect) override;
    void FillRect(const SPixelRect &rect, const SDrawBrush &brush) override;
    void Polygon(const SPixelPoint *points, int nCount) override;
    void Ellipse(const SPixelRect &rect) override;
    void RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) override;

    void TextOut(int x, int y, const std::string &text) override;
    int DrawText(const std::string &text, SPixelRect *rect, int iFormat) override;
    void TextOutRotated(int x, int y, const std::string &text, int iAngle) override;
    SPixelSize GetTextExtent(const std::string &text) override { return m_target.GetTextExtent(text); }
    bool GetTextMetrics(STextMetrics *metrics) override { return m_target.GetTextMetrics(metrics); }

    void SetClipRect(const SPixelRect &rect) override;
    void ResetClip() override;
    SPixelRect GetClipBox() const override { return m_target.GetClipBox(); }
    SPixelPoint SetLogicalOrigin(int x, int y) override;
    SPixelPoint GetLogicalOrigin() const override { return m_target.GetLogicalOrigin(); }

    bool IsPrinting() const override { return m_target.IsPrinting(); }
    std::unique_ptr<CDrawSurface> CreateCompatible(int nWidth, int nHeight) override {
        return m_target.CreateCompatible(nWidth, nHeight);
    }
    bool CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) override;

  private:
    enum class EOp : uint8_t {
        kPen, kBrush, kFont, kTextColor, kBkColor, kBkMode, kFillMode, kAlign, kMoveTo,  // state
        kLineTo, kRectangle, kFillRect, kPolygon, kEllipse, kRoundRect, kTextOut,       // drawings
    };
    // One call: its numbers (coordinates, colours, modes, or where its font, text or
    // points lie in the side tables).
    struct SOp {
        EOp eOp;
        int v[6];
    };
    // A drawing's reach (every pixel it may touch) and its opaque part, if any.
    struct SDrawing {
        SPixelRect reach;
        SPixelRect opaque;  // empty when the drawing paints nothing opaque for sure
        SPixelRect shown;   // from FindHidden: the rows of opaque that stay visible
        bool bHidden;       // from FindHidden: covered by later drawings
    };
    // The state the held-back drawings start from.
    struct SStart {
        SDrawPen pen;
        SDrawBrush brush;
        SDrawFont font;
        COLORREF textColor;
        COLORREF bkColor;
        int iBkMode;
        int iFillMode;
        int iAlign;
        SPixelPoint position;
    };

    void Record(EOp eOp, std::initializer_list<int> values);
    void RecordDrawing(EOp eOp, std::initializer_list<int> values, const SPixelRect &reach,
                       const SPixelRect &opaque = SPixelRect{});
    void TakeStart();
    // Marks the drawings that later opaque parts cover (bHidden) and finds the
    // visible rows of the others' opaque parts.
    void FindHidden();
    void Replay();

    CDrawSurface &m_target;
    SStart m_start;
    SPixelPoint m_position;  // the current position, as the target has it
    std::vector<SOp> m_ops;
    std::vector<SDrawing> m_drawings;  // one per drawing op, in order
    std::vector<SDrawFont> m_fonts;
    std::string m_texts;
    std::vector<SPixelPoint> m_points;
    std::vector<uint64_t> m_covered;  // a bit per pixel of the clip box, rows of words
    int m_nHidden = 0;
};

}  // namespace kvt
