/*
 * Queues drawing calls and replays them on the target without those that later opaque fills cover.
 * State changes go both to the target and into m_ops, while drawings go into m_ops with a matching
 * entry in m_drawings. Flush lets FindHidden walk the drawings from last to first over a bitmap of
 * covered pixels, then Replay runs the ops forward from the state saved in m_start. TakeStart
 * saves that state anew for the next batch. Calls that alter the clip, the origin or the target's
 * pixels directly must flush first, because the queued coordinates belong to the old setting.
 */
#include "Platform/OcclusionSurface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kvt {

namespace {

// rect with left <= right and top <= bottom.
SPixelRect Normalized(const SPixelRect &rect) {
    return SPixelRect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                      std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

SPixelRect Grown(const SPixelRect &rect, int by) {
    return SPixelRect{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

SPixelRect Intersection(const SPixelRect &a, const SPixelRect &b) {
    // Rectangles that do not meet give an inverted result, so callers test it with IsEmpty before
    // using it.
    return SPixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const SPixelRect &rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// How far a shape's outline can reach beyond its coordinates.
int PenReach(const SDrawPen &pen) {
    // The margin is on the generous side: width 1 gives 2, width 5 gives 6. Too large a reach
    // merely keeps a drawing that could go; too small a one would drop visible pixels.
    return pen.iStyle == kPenNull ? 1 : std::max(pen.iWidth, 1) + 1;
}

// The bits [from, to) of a 64-bit word.
uint64_t BitRange(int from, int to) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for a full upper end;
    // from must stay below 64. BitRange(3, 6) is 63 without the low three bits, 56, which is bits
    // 3 to 5.
    const uint64_t upper = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return upper & ~((uint64_t{1} << from) - 1);
}

// Largest clip box, in pixels, that drawings are sorted out for (8 MB of bits);
// beyond it everything is drawn.
constexpr long long kMaxCoveredPixels = 1LL << 26;

}  // namespace

COcclusionSurface::COcclusionSurface(CDrawSurface &target) : m_target(target) { TakeStart(); }

COcclusionSurface::~COcclusionSurface() { Flush(); }

void COcclusionSurface::TakeStart() {
    // The position is read through the return value of MoveTo, so the target is moved to the
    // origin and then straight back.
    m_position = m_target.MoveTo(0, 0);
    m_target.MoveTo(m_position.x, m_position.y);
    m_start = SStart{m_target.GetPen(),       m_target.GetBrush(),   m_target.GetFont(),
                     m_target.GetTextColor(), m_target.GetBkColor(), m_target.GetBkMode(),
                     m_target.GetPolyFillMode(), m_target.GetTextAlign(), m_position};
}

void COcclusionSurface::Record(EOp eOp, std::initializer_list<int> values) {
    // The unused numbers are zero. An op has room for six values, which FillRect and RoundRect use
    // up; the copy does not check the count.
    SOp op{eOp, {}};
    std::copy(values.begin(), values.end(), op.v);
    m_ops.push_back(op);
}

void COcclusionSurface::RecordDrawing(EOp eOp, std::initializer_list<int> values, const SPixelRect &reach,
                                      const SPixelRect &opaque) {
    Record(eOp, values);
    // Replay pairs ops and drawings by counting, so each drawing op needs exactly one entry here.
    // With shown equal to opaque and bHidden false, a drawing is replayed whole if FindHidden
    // gives up early.
    m_drawings.push_back(SDrawing{reach, opaque, opaque, false});
}

// ---- State: at once on the target, and kept for the replay ----

SDrawPen COcclusionSurface::SetPen(const SDrawPen &pen) {
    Record(EOp::kPen, {static_cast<int>(pen.color), pen.iWidth, pen.iStyle});
    return m_target.SetPen(pen);
}

SDrawBrush COcclusionSurface::SetBrush(const SDrawBrush &brush) {
    Record(EOp::kBrush, {static_cast<int>(brush.color), brush.iStyle});
    return m_target.SetBrush(brush);
}

SDrawFont COcclusionSurface::SetFont(const SDrawFont &font) {
    // The size before push_back is the index that the new font gets.
    Record(EOp::kFont, {static_cast<int>(m_fonts.size())});
    m_fonts.push_back(font);
    return m_target.SetFont(font);
}

COLORREF COcclusionSurface::SetTextColor(COLORREF color) {
    Record(EOp::kTextColor, {static_cast<int>(color)});
    return m_target.SetTextColor(color);
}

COLORREF COcclusionSurface::SetBkColor(COLORREF color) {
    Record(EOp::kBkColor, {static_cast<int>(color)});
    return m_target.SetBkColor(color);
}

int COcclusionSurface::SetBkMode(int iMode) {
    Record(EOp::kBkMode, {iMode});
    return m_target.SetBkMode(iMode);
}

int COcclusionSurface::SetPolyFillMode(int iMode) {
    Record(EOp::kFillMode, {iMode});
    return m_target.SetPolyFillMode(iMode);
}

int COcclusionSurface::SetTextAlign(int iAlign) {
    Record(EOp::kAlign, {iAlign});
    return m_target.SetTextAlign(iAlign);
}

SPixelPoint COcclusionSurface::MoveTo(int x, int y) {
    Record(EOp::kMoveTo, {x, y});
    m_position = SPixelPoint{x, y};
    return m_target.MoveTo(x, y);
}

// ---- Drawings: held back with their reach ----

void COcclusionSurface::LineTo(int x, int y) {
    // The pen can be read from the target because state changes reach it at once. A line from (10,
    // 5) to (2, 5) with a pen of width 1 becomes {2, 5, 10, 5} and, grown by 2, {0, 3, 12, 7};
    // without the growth a level line would count as empty and be dropped.
    const SPixelRect reach = Grown(Normalized(SPixelRect{m_position.x, m_position.y, x, y}), PenReach(GetPen()));
    RecordDrawing(EOp::kLineTo, {x, y}, reach);
    m_position = SPixelPoint{x, y};
    // Moving the target without drawing keeps its current position right for the next MoveTo,
    // which returns the old one.
    m_target.MoveTo(x, y);
}

void COcclusionSurface::Rectangle(const SPixelRect &rect) {
    SPixelRect opaque;
    if (GetBrush().iStyle != kBrushNull && rect.Width() != 0 && rect.Height() != 0) {
        // The outline takes the last column and row; the fill runs to the one before.
        const int cut = GetPen().iStyle != kPenNull ? 1 : 0;
        // With a pen, {0, 0, 10, 10} has the opaque part {0, 0, 9, 9}; without one, the full
        // rectangle.
        opaque = Normalized(SPixelRect{rect.left, rect.top, rect.right - cut, rect.bottom - cut});
    }
    RecordDrawing(EOp::kRectangle, {rect.left, rect.top, rect.right, rect.bottom},
                  Grown(Normalized(rect), PenReach(GetPen())), opaque);
}

void COcclusionSurface::FillRect(const SPixelRect &rect, const SDrawBrush &brush) {
    // A solid fill paints exactly its rectangle.
    const SPixelRect area = Normalized(rect);
    const bool bSolid = brush.iStyle != kBrushNull;
    RecordDrawing(EOp::kFillRect, {rect.left, rect.top, rect.right, rect.bottom, static_cast<int>(brush.color), brush.iStyle},
                  bSolid ? area : Grown(area, 1), bSolid ? area : SPixelRect{});
}

void COcclusionSurface::Polygon(const SPixelPoint *points, int nCount) {
    SPixelRect box{0, 0, 0, 0};
    for (int i = 0; i < nCount; ++i) {
        const SPixelPoint &p = points[i];
        box = i == 0 ? SPixelRect{p.x, p.y, p.x, p.y}
                     : SPixelRect{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                  std::max(box.bottom, p.y)};
    }
    // The op keeps an offset into m_points, not a pointer, since the vector may move its storage
    // as later polygons are added. The offset must be taken before the points are appended.
    RecordDrawing(EOp::kPolygon, {static_cast<int>(m_points.size()), nCount}, Grown(box, PenReach(GetPen())));
    // A negative count would form a reversed range, so it adds no points.
    m_points.insert(m_points.end(), points, points + std::max(nCount, 0));
}

void COcclusionSurface::Ellipse(const SPixelRect &rect) {
    RecordDrawing(EOp::kEllipse, {rect.left, rect.top, rect.right, rect.bottom},
                  Grown(Normalized(rect), PenReach(GetPen())));
}

void COcclusionSurface::RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) {
    RecordDrawing(EOp::kRoundRect, {rect.left, rect.top, rect.right, rect.bottom, nEllipseWidth, nEllipseHeight},
                  Grown(Normalized(rect), PenReach(GetPen())));
}

void COcclusionSurface::TextOut(int x, int y, const std::string &text) {
    // The text's cell where the alignment puts it, and a quarter of the character
    // height around it for glyphs that stand out of their cell.
    const SPixelSize size = m_target.GetTextExtent(text);
    const int align = GetTextAlign();
    // The masked value is compared with both kAlignCenter and kAlignRight, so the kAlignCenter
    // mask has to include the bits of kAlignRight. The vertical mask below works the same way for
    // kAlignBaseline and kAlignBottom.
    const int horizontal = align & kAlignCenter;
    const int vertical = align & kAlignBaseline;
    const int left = horizontal == kAlignCenter ? x - size.cx / 2 - 1 : horizontal == kAlignRight ? x - size.cx : x;
    // For baseline text the reach takes a full text height on both sides of y instead of working
    // out the ascent: y 100 and height 16 give rows 84 to 116.
    const int top = vertical == kAlignBottom ? y - size.cy : vertical == kAlignBaseline ? y - size.cy : y;
    const int bottom = vertical == kAlignBaseline ? y + size.cy : top + size.cy;
    // A font height may be zero or negative; zero counts as 12, which makes the margin 12 / 4 + 1
    // = 4.
    const int em = GetFont().iHeight == 0 ? 12 : std::abs(GetFont().iHeight);
    const SPixelRect reach = Grown(SPixelRect{left, top, left + size.cx + 2, bottom}, em / 4 + 1);
    RecordDrawing(EOp::kTextOut, {static_cast<int>(m_texts.size()), static_cast<int>(text.size()), x, y}, reach);
    m_texts += text;
}

int COcclusionSurface::DrawText(const std::string &text, SPixelRect *rect, int iFormat) {
    // With kTextCalcRect the batch stays held back. Any other call draws on the target at once and
    // would end up beneath earlier drawings if they were still waiting.
    if (!(iFormat & kTextCalcRect)) Flush();
    return m_target.DrawText(text, rect, iFormat);
}

void COcclusionSurface::TextOutRotated(int x, int y, const std::string &text, int iAngle) {
    Flush();
    m_target.TextOutRotated(x, y, text, iAngle);
}

// ---- Calls that change what drawings land on: after the held-back ones ----

void COcclusionSurface::SetClipRect(const SPixelRect &rect) {
    // The held-back drawings must be replayed under the clip they were made for, so the flush
    // comes before the change.
    Flush();
    m_target.SetClipRect(rect);
}

void COcclusionSurface::ResetClip() {
    Flush();
    m_target.ResetClip();
}

SPixelPoint COcclusionSurface::SetLogicalOrigin(int x, int y) {
    Flush();
    return m_target.SetLogicalOrigin(x, y);
}

bool COcclusionSurface::CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) {
    // The queued drawings came first, so they must be on the target before the copied pixels cover
    // them.
    Flush();
    return m_target.CopyFrom(source, dest, xSrc, ySrc);
}

// ---- Flush ----

void COcclusionSurface::FindHidden() {
    const size_t n = m_drawings.size();
    const SPixelRect clip = GetClipBox();
    const long long width = clip.Width();
    const long long height = clip.Height();
    // Returning here leaves every drawing marked as shown whole. The sizes are long long so that
    // their product cannot overflow an int.
    if (width <= 0 || height <= 0 || width * height > kMaxCoveredPixels) return;
    // Each row starts on a new word: a width of 100 takes 2 words.
    const int words = static_cast<int>((width + 63) / 64);
    m_covered.assign(static_cast<size_t>(words) * static_cast<size_t>(height), 0);

    // Visits the words of rect (within the clip box) row by row: fn(word, mask) returns
    // false to stop. Returns false when stopped.
    auto forEachWord = [&](const SPixelRect &rect, auto fn) {
        const int x0 = rect.left - clip.left;
        const int x1 = rect.right - clip.left;
        for (int y = rect.top - clip.top; y < rect.bottom - clip.top; ++y) {
            uint64_t *row = &m_covered[static_cast<size_t>(y) * words];
            // The rectangle must be non-empty and inside the clip box, or the index leaves the
            // bitmap. Columns 60 to 130 (exclusive) visit words 0 to 2 with the bit ranges 60-64,
            // 0-64 and 0-2.
            for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
                const int from = std::max(x0 - w * 64, 0);
                const int to = std::min(x1 - w * 64, 64);
                if (!fn(row[w], BitRange(from, to))) return false;
            }
        }
        return true;
    };
    // From the last drawing back: a drawing is hidden when all its reach is covered
    // by the opaque parts of the drawings after it.
    auto isCovered = [&](const SPixelRect &rect) {
        return forEachWord(rect, [](uint64_t word, uint64_t mask) { return (word & mask) == mask; });
    };
    // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 without
    // wrapping.
    for (size_t i = n; i-- > 0;) {
        SDrawing &d = m_drawings[i];
        const SPixelRect reach = Intersection(d.reach, clip);
        // A drawing wholly outside the clip box counts as hidden too. Its opaque part need not be
        // marked, as it lies within the reach and so adds no visible pixel.
        if (IsEmpty(reach) || isCovered(reach)) {
            d.bHidden = true;
            ++m_nHidden;
            continue;
        }
        d.shown = d.opaque;
        const SPixelRect opaque = Intersection(d.opaque, clip);
        if (IsEmpty(opaque)) continue;
        // The fill is needed from its first to its last row not yet covered.
        SPixelRect row = opaque;
        // Rows are trimmed at the top and bottom only. If rows 0 to 2 and row 9 of ten are
        // covered, first ends at 3 and last at 8; covered rows in between stay in the fill.
        int first = opaque.top;
        for (; first < opaque.bottom; ++first) {
            row.top = first;
            row.bottom = first + 1;
            if (!isCovered(row)) break;
        }
        int last = opaque.bottom - 1;
        for (; last > first; --last) {
            row.top = last;
            row.bottom = last + 1;
            if (!isCovered(row)) break;
        }
        if (first == opaque.top && last + 1 == opaque.bottom) {
            // This keeps the full opaque part, not the one cut to the clip box, because Replay
            // takes any difference between shown and opaque as a cut.
            d.shown = d.opaque;  // nothing to cut
        } else {
            // When first reaches the bottom, the whole fill is covered but something of the reach
            // around it is not. The empty rectangle then tells Replay to leave out the fill alone.
            d.shown = first < opaque.bottom ? SPixelRect{opaque.left, first, opaque.right, last + 1} : SPixelRect{};
        }
        // Marking comes after the tests, otherwise a drawing would be hidden by its own fill. The
        // whole opaque part is marked, even where the fill was cut.
        forEachWord(opaque, [](uint64_t &word, uint64_t mask) {
            word |= mask;
            return true;
        });
    }
}

void COcclusionSurface::Replay() {
    // The target already carries the latest state, so it is first set back to that of the batch's
    // start. The recorded state ops then bring it forward again, and it ends where the caller left
    // it.
    m_target.SetPen(m_start.pen);
    m_target.SetBrush(m_start.brush);
    m_target.SetFont(m_start.font);
    m_target.SetTextColor(m_start.textColor);
    m_target.SetBkColor(m_start.bkColor);
    m_target.SetBkMode(m_start.iBkMode);
    m_target.SetPolyFillMode(m_start.iFillMode);
    m_target.SetTextAlign(m_start.iAlign);
    m_target.MoveTo(m_start.position.x, m_start.position.y);
    SDrawBrush brush = m_start.brush;
    SDrawPen pen = m_start.pen;
    size_t drawing = 0;
    for (const SOp &op : m_ops) {
        const int *v = op.v;
        // This relies on the order of EOp: state ops stand before kLineTo, drawings from it
        // onwards. The counter moves on for hidden drawings as well, to stay in step with
        // m_drawings.
        const SDrawing *d = op.eOp < EOp::kLineTo ? nullptr : &m_drawings[drawing];
        if (d != nullptr) ++drawing;
        const bool bShown = d == nullptr || !d->bHidden;
        // A fill cut to its visible rows.
        const bool bCut = d != nullptr && bShown && d->shown != d->opaque;
        switch (op.eOp) {
            case EOp::kPen:
                pen = SDrawPen{static_cast<COLORREF>(v[0]), v[1], v[2]};
                m_target.SetPen(pen);
                break;
            case EOp::kBrush:
                brush = SDrawBrush{static_cast<COLORREF>(v[0]), v[1]};
                m_target.SetBrush(brush);
                break;
            case EOp::kFont: m_target.SetFont(m_fonts[static_cast<size_t>(v[0])]); break;
            case EOp::kTextColor: m_target.SetTextColor(static_cast<COLORREF>(v[0])); break;
            case EOp::kBkColor: m_target.SetBkColor(static_cast<COLORREF>(v[0])); break;
            case EOp::kBkMode: m_target.SetBkMode(v[0]); break;
            case EOp::kFillMode: m_target.SetPolyFillMode(v[0]); break;
            case EOp::kAlign: m_target.SetTextAlign(v[0]); break;
            case EOp::kMoveTo: m_target.MoveTo(v[0], v[1]); break;
            case EOp::kLineTo:
                // A line left out still moves the current position.
                if (bShown) {
                    m_target.LineTo(v[0], v[1]);
                } else {
                    m_target.MoveTo(v[0], v[1]);
                }
                break;
            case EOp::kRectangle:
                if (!bShown) break;
                if (!bCut) {
                    m_target.Rectangle(SPixelRect{v[0], v[1], v[2], v[3]});
                    break;
                }
                // The tracked brush is the one in force at this op, not the caller's latest.
                if (!IsEmpty(d->shown)) m_target.FillRect(d->shown, brush);
                if (pen.iStyle != kPenNull) {
                    m_target.SetBrush(SDrawBrush{0, kBrushNull});
                    m_target.Rectangle(SPixelRect{v[0], v[1], v[2], v[3]});
                    // Later shapes in the queue expect the recorded brush, so the hollow one must
                    // not remain selected.
                    m_target.SetBrush(brush);
                }
                break;
            case EOp::kFillRect:
                if (!bShown) break;
                if (!bCut) {
                    m_target.FillRect(SPixelRect{v[0], v[1], v[2], v[3]}, SDrawBrush{static_cast<COLORREF>(v[4]), v[5]});
                } else if (!IsEmpty(d->shown)) {
                    m_target.FillRect(d->shown, SDrawBrush{static_cast<COLORREF>(v[4]), v[5]});
                }
                break;
            case EOp::kPolygon:
                if (bShown) m_target.Polygon(m_points.data() + v[0], v[1]);
                break;
            case EOp::kEllipse:
                if (bShown) m_target.Ellipse(SPixelRect{v[0], v[1], v[2], v[3]});
                break;
            case EOp::kRoundRect:
                if (bShown) m_target.RoundRect(SPixelRect{v[0], v[1], v[2], v[3]}, v[4], v[5]);
                break;
            case EOp::kTextOut:
                // All texts share one string, so the op's offset and length cut this one out.
                if (bShown) m_target.TextOut(v[2], v[3], m_texts.substr(static_cast<size_t>(v[0]), static_cast<size_t>(v[1])));
                break;
        }
    }
}

void COcclusionSurface::Flush() {
    m_nHidden = 0;
    // Without drawings there is nothing to replay: the state ops have already taken effect on the
    // target and can be dropped.
    if (!m_drawings.empty()) {
        FindHidden();
        Replay();
    }
    // The ops hold offsets into the side tables, so all of them are emptied together.
    m_ops.clear();
    m_drawings.clear();
    m_fonts.clear();
    m_texts.clear();
    m_points.clear();
    // This has to follow Replay, which still needs the old start state.
    TakeStart();
}

}  // namespace kvt
