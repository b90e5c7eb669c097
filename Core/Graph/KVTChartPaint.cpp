// The paint of CKVTChartCore: background, axes with their labels and texts, the
// layers of markers and free lines, the tracks and the cursor read-out.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "Core/Graph/ChartValueFormat.h"
#include "Core/Graph/KVTChartCore.h"
#include "Core/Graph/KVTGraph.h"
#include "Core/Graph/OffscreenDC.h"
#include "Core/System/Log.h"


namespace {

// The window system's standard shadow colour of an etched edge.
constexpr COLORREF kButtonShadow = 0xA0A0A0;

// Asking with create 1 makes the registry add an entry for an unknown name, so 0 (black) is only
// the answer for a missing object.
COLORREF ColorOf(const char *name) {
    CKVT_Color *pColor = CKVTGraph::Instance()->GetColorObject(name, 1);
    return pColor != nullptr ? pColor->GetColorRef() : 0;
}

// When the registry has no such pen, the surface keeps the pen it had.
void SelectPen(kvt::CDrawSurface &dc, const char *name) {
    if (const kvt::SDrawPen *pPen = CKVTGraph::Instance()->GetPen(name, 1)) dc.SetPen(*pPen);
}

// An unregistered name gives the registry's first font; the surface keeps its current font only
// when the registry has none at all.
void SelectFont(kvt::CDrawSurface &dc, const char *name) {
    if (const kvt::SDrawFont *pFont = CKVTGraph::Instance()->GetFont(name, 1)) dc.SetFont(*pFont);
}

int TextHeight(kvt::CDrawSurface &dc) { return dc.GetTextExtent("X").cy; }

// y on the straight line through (x1, y1) and (x2, y2) at x.
float LineAt(float x1, float y1, float x2, float y2, float x) {
    // x1 and x2 must differ, which the callers check before the call. x may lie outside x1..x2,
    // which extends the line: through (12, 20) and (16, 28) the result at x 10 is 20 + 8 * (-2) /
    // 4 = 16.
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

}  // namespace

// Fills the background and edge first, so they are drawn even when there is no plot. With a usable
// track it then sets m_rcPlot, which the axis, text and read-out steps read, and draws from back
// to front; without one it shows the cached bitmap, if there is one.
void CKVTChartCore::Paint(kvt::CDrawSurface &target, const SPixelRect &rcClient, SPixelPoint ptCursor) {
    COffscreenDC dc(target);
    dc.FillRect(rcClient, m_brBackground);
    // Etched edge along the left and top of the client rectangle grown by one pixel
    // to the left and top: the shadow line outside, the highlight line inside.
    const SPixelRect rcEdge{rcClient.left - 1, rcClient.top - 1, rcClient.right, rcClient.bottom};
    dc.SetPen(kvt::SDrawPen{kButtonShadow, 1, kvt::kPenSolid});
    dc.DrawLine(rcEdge.left, rcEdge.bottom - 1, rcEdge.left, rcEdge.top);
    dc.LineTo(rcEdge.right, rcEdge.top);
    dc.SetPen(kvt::SDrawPen{0xFFFFFF, 1, kvt::kPenSolid});
    dc.DrawLine(rcEdge.left + 1, rcEdge.bottom - 1, rcEdge.left + 1, rcEdge.top + 1);
    dc.LineTo(rcEdge.right, rcEdge.top + 1);

    if (GetFirstUsableTrack() != nullptr) {
        m_rcPlot = SPixelRect{rcClient.left + m_rcMargins.left, rcClient.top + m_rcMargins.top,
                              rcClient.right - m_rcMargins.right, rcClient.bottom - m_rcMargins.bottom};
        // A window smaller than its margins has no plot to draw in.
        if (m_rcPlot.Width() <= 0 || m_rcPlot.Height() <= 0) return;
        if (m_pOwner != nullptr && m_arrTracks.GetSize() > 0) {
            // The owner gets a copy of the background colour, so m_crBackground keeps its value.
            // Its drawing on the surface lands over the fill and under the axes.
            COLORREF crBack = m_crBackground;
            int bSymbol = 0;
            m_pOwner->OnCustomDraw(GetTrack(0), kChartPhaseBackground, &crBack, 0, 0, 0, 0, &bSymbol, &dc);
        }
        // The order matters: the axes lie under the tracks, MapTracks gives the points the pixel
        // positions that DrawTracks reads, and DrawReadout needs the cursor stored here.
        DrawAxes(dc);
        m_ptCursor = ptCursor;
        MapTracks();
        DrawTracks(dc);
        DrawReadout(dc);
    } else if (m_pCachedBitmap) {
        const SPixelRect rcBitmap = m_pCachedBitmap->GetClipBox();
        // The bitmap is copied unscaled from its top left corner and cropped to the smaller size
        // in each direction: 800 pixels of bitmap in a client 600 wide show the left 600.
        const SPixelRect rcDest{rcClient.left, rcClient.top, rcClient.left + std::min(rcBitmap.Width(), rcClient.Width()),
                                rcClient.top + std::min(rcBitmap.Height(), rcClient.Height())};
        dc.CopyFrom(*m_pCachedBitmap, rcDest, rcBitmap.left, rcBitmap.top);
    }
}

// Draws the markers of one layer and then its lines, so lines lie over markers of the same layer.
// Each list's size is read after the owner's call, so entries the owner adds or removes in that
// call count in this paint.
void CKVTChartCore::DrawLayer(kvt::CDrawSurface &dc, int iLayer) {
    if (m_pOwner != nullptr) m_pOwner->OnBeforeMarkers(iLayer);
    for (int i = 0; i < m_arrMarkers.GetSize(); ++i) {
        const auto *pMarker = static_cast<const CKVT_Marker *>(m_arrMarkers.GetAt(i));
        if (pMarker->m_iLayer == iLayer) pMarker->Draw(dc);
    }
    if (m_pOwner != nullptr) m_pOwner->OnBeforeLines(iLayer);
    for (int i = 0; i < m_arrLines.GetSize(); ++i) {
        const auto *pLine = static_cast<const CKVTChartLine *>(m_arrLines.GetAt(i));
        if (pLine->iLayer != iLayer) continue;
        if (pLine->x1 == 0 && pLine->y1 == 0 && pLine->x2 == 0 && pLine->y2 == 0) continue;
        dc.SetPen(kvt::SDrawPen{pLine->crColor, pLine->iWidth, pLine->iStyle});
        dc.DrawLine(pLine->x1, pLine->y1, pLine->x2, pLine->y2);
    }
}

void CKVTChartCore::DrawAxes(kvt::CDrawSurface &dc) {
    // Layer 0 comes first to lie under everything else. Its lines leave their own pens selected,
    // so the axis pen, brush and font are chosen after it.
    DrawLayer(dc, 0);
    SelectPen(dc, "Axis Marks");
    if (const kvt::SDrawBrush *pBrush = CKVTGraph::Instance()->GetColor("Axis", 1)) dc.SetBrush(*pBrush);
    SelectFont(dc, "Chart Axis");
    // Texts of the axes and the chart in the "Grid" colour, without background.
    dc.SetTextColor(ColorOf("Grid"));
    dc.SetBkMode(kvt::kBkTransparent);

    SPixelPoint ptOrigin, ptEnd;
    ValueToPixel(m_fXMin, m_fYMin, &ptOrigin);
    ValueToPixel(m_fXMax, m_fYMin, &ptEnd);
    // With at least two X divisions the frame ends at the pixel of m_fXMax; otherwise it takes the
    // plot's right edge.
    const int xRight = m_nXMarks > 1 ? ptEnd.x : m_rcPlot.right;
    dc.MoveTo(ptOrigin.x, ptOrigin.y);
    dc.LineTo(ptOrigin.x, m_rcPlot.top);
    dc.LineTo(xRight, m_rcPlot.top);
    dc.LineTo(xRight, ptOrigin.y);
    dc.LineTo(ptOrigin.x, ptOrigin.y);

    const float fAxisX = m_bYAxisLeft ? m_fXMin : m_fXMax;
    // The tick loop stops before the top value, which lies on the frame, while DrawYAxis labels it
    // too: with minimum 0, step 25 and 4 marks the ticks are at 0, 25, 50 and 75 and the labels
    // run to 100.
    for (int i = 0; i < m_nYMarks; ++i) {
        SPixelPoint pt;
        ValueToPixel(fAxisX, m_fYMin + i * m_fYStep, &pt);
        dc.DrawLine(pt.x - m_iYTick, pt.y, pt.x + m_iYTick, pt.y);
    }
    // DrawXAxis must run before DrawYAxis, which selects no pen and draws its grid with the "Axis
    // Line" pen left by the X axis. DrawTexts comes last because it changes the font.
    DrawXAxis(dc);
    DrawYAxis(dc);
    DrawTexts(dc);
}

// Gives the label of mark i at X value x: the rounded number when there is no label list in use,
// else an entry of the list. An empty result means that the mark has no label.
std::string CKVTChartCore::XLabelText(int i, float x) const {
    if (!m_bXLabelsFromList) {
        CTxt text;
        text.Format("%.0f", x);
        return std::string(static_cast<const char *>(text));
    }
    int index = i;
    // One mark per value: the label index is the position of x among the values of the first
    // usable track. An x that is not among them is cut to an int and used as the index itself.
    if (m_bXMarksPerIndex) {
        const CKVTChartTrack *pTrack = GetFirstUsableTrack();
        index = pTrack != nullptr ? pTrack->IndexOfX(x) : -1;
        if (index < 0) index = static_cast<int>(x);
    } else if (m_arrXLabels.GetSize() > m_nXMarks + 1) {
        // A list longer than the marks need is spread evenly over them. With 10 labels and 4
        // marks, i = 0 to 4 gives 0, 3, 5, 8 and 10, and the limit below turns the 10 into 9, the
        // last entry. DrawXAxis returns early when m_nXMarks is not positive, so its calls do not
        // divide by zero here.
        index = static_cast<int>(static_cast<double>(m_arrXLabels.GetSize()) * i / m_nXMarks + 0.5);
        index = std::min(index, m_arrXLabels.GetSize() - 1);
    }
    return XLabel(index);
}

// Works in two passes, ticks first and then labels with grid lines. The step is 1 when each index
// has a mark, else the X range divided by m_nXMarks.
void CKVTChartCore::DrawXAxis(kvt::CDrawSurface &dc) {
    SelectPen(dc, "Axis Line");
    int n = m_nXMarks;
    double step = 1;
    if (m_bXMarksPerIndex) {
        // A count beyond int (or not a number) has no marks rather than a wrapped one.
        const double count = static_cast<double>(m_fXMax) - m_fXMin + 1;
        // The test is negated because a comparison with a NaN is false, so a NaN count returns
        // here as well. Casting either kind of count to int would be undefined.
        if (!(count < static_cast<double>(std::numeric_limits<int>::max()))) return;
        n = static_cast<int>(count);
    } else {
        // No divisions: no X ticks, labels or grid lines.
        if (m_nXMarks <= 0) return;
        step = (static_cast<double>(m_fXMax) - m_fXMin) / m_nXMarks;
    }
    // Each x is computed from i in double and not by adding steps up, so rounding errors do not
    // grow along the axis.
    auto xAt = [&](int i) { return static_cast<float>(m_fXMin + i * step); };
    for (int i = 0; i < n; ++i) {
        const float x = xAt(i);
        // In per-index mode an empty label suppresses the tick, and in the pass below the grid
        // line too. With even divisions the tick stays without a label.
        if (m_bXMarksPerIndex && XLabelText(i, x).empty()) continue;
        SPixelPoint pt;
        ValueToPixel(x, m_fYMin, &pt);
        dc.DrawLine(pt.x, pt.y - m_iXTick, pt.x, pt.y + m_iXTick);
    }
    const int iAlign = dc.SetTextAlign(kvt::kAlignLeft | kvt::kAlignTop);
    // Far enough left that the first label always passes the overlap test.
    int xPrevEnd = -1000000;
    for (int i = 0; i <= n; ++i) {
        const float x = xAt(i);
        const std::string label = XLabelText(i, x);
        if (m_bXMarksPerIndex && label.empty()) continue;
        SPixelPoint pt;
        ValueToPixel(x, m_fYMin, &pt);
        const int cx = dc.GetTextExtent(label).cx;
        const int xStart = pt.x - cx / 2;
        // A label that would touch the last one drawn is left out: after an end at 100, a start at
        // 102 is skipped and one at 103 is drawn. The end moves only for drawn labels, so a
        // skipped one does not block the next.
        if (!label.empty() && xStart > xPrevEnd + 2) {
            dc.TextOut(xStart, pt.y + m_iXTick, label);
            xPrevEnd = xStart + cx;
        }
        // Without flags each mark gets a grid line; with flags only those whose bit 0 is set, and
        // marks beyond the flags get none. The line does not depend on whether the label had room.
        if (m_bXGrid && (m_arrXFlags.empty() || (i < static_cast<int>(m_arrXFlags.size()) && (m_arrXFlags[i] & 1)))) {
            SPixelPoint ptTop;
            ValueToPixel(x, m_fYMax, &ptTop);
            dc.DrawLine(pt.x, pt.y, ptTop.x, ptTop.y);
        }
    }
    dc.SetTextAlign(iAlign);
}

// A filled label list replaces number formatting: the text of the value is the key, and a value
// that the list does not hold gets no label.
std::string CKVTChartCore::YLabelText(float v) {
    if (m_arrYLabels.GetSize() > 0) {
        CTxt key;
        key.MakeValueTxt(v, 2);
        CTxt label;
        if (m_arrYLabels.FindValue(key, label, 0) < 0) return std::string();
        return std::string(static_cast<const char *>(label));
    }
    return FormatChartValue(m_sYFormat, v);
}

void CKVTChartCore::DrawYAxis(kvt::CDrawSurface &dc) {
    const float fAxisX = m_bYAxisLeft ? m_fXMin : m_fXMax;
    // Right-aligned text on a left axis and left-aligned text on a right axis make the labels grow
    // away from the plot. The former alignment is restored at the end.
    const int iAlign = dc.SetTextAlign((m_bYAxisLeft ? kvt::kAlignRight : kvt::kAlignLeft) | kvt::kAlignTop);
    for (int i = 0; i <= m_nYMarks; ++i) {
        const float v = m_fYMin + i * m_fYStep;
        SPixelPoint pt;
        ValueToPixel(fAxisX, v, &pt);
        const std::string label = YLabelText(v);
        if (!label.empty()) {
            const int cy = dc.GetTextExtent(label).cy;
            dc.TextOut(m_bYAxisLeft ? pt.x - m_iYTick : pt.x + m_iYTick, pt.y - cy / 2, label);
        }
        // Grid lines are drawn for values without a label too.
        if (m_bYGrid) {
            SPixelPoint ptFrom, ptTo;
            ValueToPixel(m_fXMin, v, &ptFrom);
            ValueToPixel(m_fXMax, v, &ptTo);
            dc.DrawLine(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
        }
    }
    dc.SetTextAlign(iAlign);
}

void CKVTChartCore::DrawTexts(kvt::CDrawSurface &dc) {
    const int iFormat = kvt::kTextSingleLine | kvt::kTextNoClip;
    // Measured with the "Chart Axis" font that DrawAxes selected; the foot and corner texts use
    // it. The height must be measured again after each font change below.
    int h = TextHeight(dc);
    if (m_sFoot.IsFilled()) {
        const std::string text(static_cast<const char *>(m_sFoot));
        const int cx = dc.GetTextExtent(text).cx;
        SPixelRect rc{0, m_rcPlot.bottom - h * 3 / 2, 0, m_rcPlot.bottom};
        // The foot stands inside the plot, one line height away from its left or right edge.
        rc.left = m_bFootRight ? m_rcPlot.right - h - cx : m_rcPlot.left + h;
        rc.right = rc.left + cx;
        dc.DrawText(text, &rc, iFormat | kvt::kTextLeft);
    }
    if (m_sCorner.IsFilled()) {
        kvt::STextMetrics tm;
        // Without text metrics, half the line height stands in for the average character width.
        const int iAve = dc.GetTextMetrics(&tm) ? tm.iAveCharWidth : h / 2;
        SPixelRect rc{m_rcPlot.left + 2 * iAve, m_rcPlot.top - h * 3 / 2, m_rcPlot.right, m_rcPlot.top};
        dc.DrawText(std::string(static_cast<const char *>(m_sCorner)), &rc, iFormat | kvt::kTextLeft);
    }
    SelectFont(dc, "Chart Text");
    h = TextHeight(dc);
    if (m_sXTitle.IsFilled()) {
        SPixelRect rc{m_rcPlot.left, m_rcPlot.bottom + 2 * h, m_rcPlot.right, m_rcPlot.bottom + 3 * h};
        // A band beyond the window's bottom edge moves up onto it, so the title stays whole.
        const int yClientBottom = m_rcPlot.bottom + m_rcMargins.bottom;
        if (rc.bottom > yClientBottom) {
            // With the plot bottom at 400, a bottom margin of 40 and h = 16, the band 432..448
            // passes the window's edge at 440 and moves to 424..440. The max keeps the title from
            // rising into the plot when the margin is lower than one line.
            rc.top = std::max(m_rcPlot.bottom, rc.top - (rc.bottom - yClientBottom));
            rc.bottom = rc.top + h;
        }
        dc.DrawText(std::string(static_cast<const char *>(m_sXTitle)), &rc, iFormat | kvt::kTextCenter);
    }
    if (m_sYTitle.IsFilled()) {
        const std::string text(static_cast<const char *>(m_sYTitle));
        const int cx = dc.GetTextExtent(text).cx;
        const int x = m_bYAxisLeft ? m_rcPlot.left - 60 : m_rcPlot.right + 50;
        // The start lies half the text's length below the middle of the plot, so the text, running
        // upwards, is centred on it.
        dc.TextOutRotated(x, (m_rcPlot.top + m_rcPlot.bottom) / 2 + cx / 2, text, 900);
    }
    if (m_sHeader.IsFilled()) {
        SelectFont(dc, "Chart Header");
        h = TextHeight(dc);
        SPixelRect rc{m_rcPlot.left, m_rcPlot.top - 2 * h, m_rcPlot.right, m_rcPlot.top - h};
        dc.DrawText(std::string(static_cast<const char *>(m_sHeader)), &rc, iFormat | kvt::kTextCenter);
    }
}

void CKVTChartCore::DrawTracks(kvt::CDrawSurface &dc) {
    // When the first track has no pixel points, nothing is drawn here, including layers 1 and 2
    // and the owner's calls for them.
    if (m_arrTracks.GetSize() == 0 || GetTrack(0)->m_arrPixels.empty()) return;
    if (m_iVerbose > 1) LogTrace("MSCChart", 1, "Chart: DrawTracks %d", m_arrTracks.GetSize());
    DrawLayer(dc, 1);
    for (int t = 0; t < m_arrTracks.GetSize(); ++t) {
        CKVTChartTrack &track = *GetTrack(t);
        if (track.m_bVisible && !track.m_arrPixels.empty()) DrawTrack(dc, track);
    }
    DrawLayer(dc, 2);
}

// Walks the pixel points in order and joins them with LineTo, which relies on the surface's
// current position being the previous point. Values outside the X window have no position; the
// line is extended to the window's start and end from their mapped Y values.
void CKVTChartCore::DrawTrack(kvt::CDrawSurface &dc, CKVTChartTrack &track) {
    bool bPointHook = false;
    // The owner may change this local colour for the current paint; the track's own colour stays.
    COLORREF color = track.m_crColor;
    if (m_pOwner != nullptr) {
        int bSymbol = 1;
        const int r = m_pOwner->OnCustomDraw(&track, kChartPhaseTrack, &color, 0, 0, 0, 0, &bSymbol, &dc);
        if (r < 0) return;
        bPointHook = r == 1;
    }
    auto setColor = [&](COLORREF c) {
        dc.SetPen(kvt::SDrawPen{c, track.m_iPenWidth, track.m_iPenStyle});
        dc.SetBrush(kvt::SDrawBrush{c, kvt::kBrushSolid});
    };
    setColor(color);
    // Half the symbol size grows with the pen: width 1 gives 3, so a symbol reaches 3 pixels to
    // each side of its point.
    const int half = track.m_iPenWidth + 2;
    const std::vector<SChartPixel> &px = track.m_arrPixels;
    const int n = static_cast<int>(px.size());
    // A single value has no line to show it, so it is drawn as a square whatever the symbol
    // settings are.
    if (n == 1) {
        if (px[0].bSet) dc.Rectangle(SPixelRect{px[0].pt.x - half, px[0].pt.y - half, px[0].pt.x + half, px[0].pt.y + half});
        return;
    }
    const int flags = track.m_iFlags;
    const bool bLines = !(flags & CKVTChartTrack::kNoLines);
    auto xOf = [&](int i) { return track.m_arrX.GetAtFloat(i); };
    bool bStarted = false;
    bool bDrawn = false;
    SPixelPoint ptDrawn;
    COLORREF crDrawn = color;
    int bSymbolDrawn = 1;
    for (int i = 0; i < n; ++i) {
        const SChartPixel &p = px[i];
        if (!p.bSet) {
            // Values without a position before the first drawn one are passed over. The first such
            // value after the line has begun ends the track.
            if (!bStarted) continue;
            // The line runs on to the X window's end along this and the next value.
            if (i + 1 < n && bLines && m_fXWinEnd != SPtrArray::kEmptyFloat && xOf(i + 1) != xOf(i)) {
                SPixelPoint ptEnd;
                const float y = LineAt(xOf(i), p.fMappedY, xOf(i + 1), px[i + 1].fMappedY, m_fXWinEnd);
                if (ValueToPixel(m_fXWinEnd, y, &ptEnd)) dc.LineTo(ptEnd.x, ptEnd.y);
            }
            break;
        }
        if (!bStarted) {
            bStarted = true;
            // The point only sets the line's start here. Index 0 always leaves through this
            // branch, so the code below can read value i - 1.
            if (i == 0 || m_fXWinStart == SPtrArray::kEmptyFloat) {
                if (bLines) dc.MoveTo(p.pt.x, p.pt.y);
                continue;
            }
            // Earlier values have no position: the line starts at the X window's start
            // along this and the previous value.
            SPixelPoint ptStart = p.pt;
            // Two values at almost the same X would make LineAt divide by nearly zero. In that
            // case the line starts at the plot's left edge, at the height of the previous value.
            if (std::fabs(xOf(i) - xOf(i - 1)) > FLT_EPSILON) {
                const float y = LineAt(xOf(i - 1), px[i - 1].fMappedY, xOf(i), p.fMappedY, m_fXWinStart);
                if (!ValueToPixel(m_fXWinStart, y, &ptStart)) ptStart = p.pt;
            } else {
                SPixelPoint ptPrev;
                if (ValueToPixel(m_fXMin, px[i - 1].fMappedY, &ptPrev)) ptStart = SPixelPoint{m_rcPlot.left, ptPrev.y};
            }
            dc.MoveTo(ptStart.x, ptStart.y);
        }
        if (flags & CKVTChartTrack::kNoPoint) continue;
        int bSymbol = 1;
        if (bPointHook) {
            // Starts from the colour in force, so a colour the owner sets for one point holds for
            // later points until it changes it again. The pen and brush are renewed only on a
            // change.
            COLORREF c = color;
            const int r = m_pOwner->OnCustomDraw(&track, i, &c, xOf(i), track.m_arrY.GetAtFloat(i), xOf(i - 1),
                                                 track.m_arrY.GetAtFloat(i - 1), &bSymbol, &dc);
            if (r < 0) continue;
            if (c != color) {
                color = c;
                setColor(color);
            }
        }
        // A point on the pixel of the point drawn just before, in the same colour,
        // would draw exactly the same pixels again.
        if (bDrawn && p.pt == ptDrawn && color == crDrawn && bSymbol == bSymbolDrawn) continue;
        bDrawn = true;
        ptDrawn = p.pt;
        crDrawn = color;
        bSymbolDrawn = bSymbol;
        if (bLines) dc.LineTo(p.pt.x, p.pt.y);
        if (track.m_bSymbols && !(flags & CKVTChartTrack::kNoSymbol) && bSymbol) {
            const SPixelRect rc{p.pt.x - half, p.pt.y - half, p.pt.x + half, p.pt.y + half};
            if (flags & CKVTChartTrack::kSquare) {
                dc.Rectangle(rc);
            } else {
                dc.Ellipse(rc);
            }
        }
        if (flags & CKVTChartTrack::kDropLine) {
            SPixelPoint ptZero, ptTo = p.pt;
            ValueToPixel(xOf(i), 0, &ptZero);
            // With kRefChart the drop line ends at the mapped position, because the raw value
            // belongs to another scale than this chart's Y axis.
            if (!(flags & CKVTChartTrack::kRefChart)) ValueToPixel(xOf(i), track.m_arrY.GetAtFloat(i), &ptTo);
            dc.DrawLine(ptZero.x, ptZero.y, ptTo.x, ptTo.y);
            // The drop line moved the current position; without this the next LineTo would not
            // start at the point.
            dc.MoveTo(p.pt.x, p.pt.y);
        }
    }
}

void CKVTChartCore::DrawReadout(kvt::CDrawSurface &dc) {
    SPixelPoint pt = m_ptCursor;
    // The right and bottom edges are outside the plot. A cursor elsewhere is replaced by the pixel
    // near the top right corner, so crosshair and read-out then use the values there.
    if (!(pt.x >= m_rcPlot.left && pt.x < m_rcPlot.right && pt.y >= m_rcPlot.top && pt.y < m_rcPlot.bottom))
        pt = SPixelPoint{m_rcPlot.right - 1, m_rcPlot.top + 1};
    if (m_bCrosshair) {
        dc.SetPen(kvt::SDrawPen{ColorOf("Grid"), 1, kvt::kPenSolid});
        dc.DrawLine(pt.x, m_rcPlot.top, pt.x, m_rcPlot.bottom);
        dc.DrawLine(m_rcPlot.left, pt.y, m_rcPlot.right, pt.y);
    }
    const std::string text = ReadoutText(pt);
    if (text.empty()) return;
    SelectFont(dc, "Chart Text");
    // The text ends at the plot's right edge and stands 2 pixels above its top, so it grows to the
    // left.
    const int iAlign = dc.SetTextAlign(kvt::kAlignRight | kvt::kAlignBottom);
    dc.TextOut(m_rcPlot.right, m_rcPlot.top - 2, text);
    dc.SetTextAlign(iAlign);
}
