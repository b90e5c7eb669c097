// The portfolio painter: totals, sort line, footer and one bar row per position,
// drawn with the named colours, pens and fonts; and the window's graphic objects.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Core/Graph/KVTGraph.h"
#include "Core/Graph/KVT_Marker.h"
#include "Core/System/Settings.h"
#include "Core/Text/StrPrintf.h"
#include "Platform/DrawSurface.h"
#include "Platform/StateOnlySurface.h"
#include "Quandrel/Portfolio.h"

namespace {

// Default entries of the settings sections COLOR, PEN and FONT: key and the value
// after the object's name.
struct SDefaultEntry {
    const char *pszSection;
    const char *pszKey;
    const char *pszName;
    const char *pszRest;
};
// Each row becomes one settings entry with name and rest joined by a bar: the first PEN row is
// stored under key 1 as PenPosFrame|Blue|3.
constexpr SDefaultEntry kDefaultEntries[] = {
    {"COLOR", "2", "ColorBackground", "Cyan"},  {"COLOR", "3", "ColorPosFrame", "Blue"},
    {"COLOR", "4", "ColorPosArea", "White"},    {"COLOR", "5", "ColorPosPos", "Olive"},
    {"COLOR", "6", "ColorPosMid", "Blue"},      {"COLOR", "7", "ColorPosNeg", "Red"},
    {"COLOR", "8", "ColorCR", "Blue"},          {"COLOR", "9", "ColorPosRect", "Black"},
    {"PEN", "1", "PenPosFrame", "Blue|3"},      {"PEN", "2", "PenCR", "Black|1"},
    {"FONT", "1", "FontPos", "Arial|12|Bold"},  {"FONT", "2", "FontCR", "Arial|10|Normal|1|"},
    {"FONT", "3", "FontPrc", "Arial|12|Normal|"}, {"FONT", "4", "FontSym", "Arial|18|Bold|"},
};

// The named colours, pens and fonts of one paint, looked up once (with creation,
// so every name gives an object); a null handle is never selected.
struct SPaintObjects {
    const CKVT_Color *pArea, *pPos, *pMid, *pNeg, *pSym, *pCR;
    const kvt::SDrawPen *pPenFrame, *pPenRect;
    const kvt::SDrawFont *pFontCR, *pFontPos, *pFontPrc, *pFontSym;

    SPaintObjects() {
        CKVTGraph *graph = CKVTGraph::Instance();
        pArea = graph->GetColorObject("ColorPosArea", 1);
        pPos = graph->GetColorObject("ColorPosPos", 1);
        pMid = graph->GetColorObject("ColorPosMid", 1);
        pNeg = graph->GetColorObject("ColorPosNeg", 1);
        // ColorPosSym, like PenPosRect below, has no row in kDefaultEntries, so without a settings
        // entry it depends on the creation flag.
        pSym = graph->GetColorObject("ColorPosSym", 1);
        pCR = graph->GetColorObject("ColorCR", 1);
        pPenFrame = graph->GetPen("PenPosFrame", 1);
        pPenRect = graph->GetPen("PenPosRect", 1);
        pFontCR = graph->GetFont("FontCR", 1);
        pFontPos = graph->GetFont("FontPos", 1);
        pFontPrc = graph->GetFont("FontPrc", 1);
        pFontSym = graph->GetFont("FontSym", 1);
    }
};

// With no colour or no brush the surface keeps the brush selected before; SelectPen and SelectFont
// treat null the same way.
void SelectBrush(kvt::CDrawSurface &dc, const CKVT_Color *color) {
    if (color != nullptr && color->GetBrush() != nullptr) dc.SetBrush(*color->GetBrush());
}

void SelectPen(kvt::CDrawSurface &dc, const kvt::SDrawPen *pen) {
    if (pen != nullptr) dc.SetPen(*pen);
}

void SelectFont(kvt::CDrawSurface &dc, const kvt::SDrawFont *font) {
    if (font != nullptr) dc.SetFont(*font);
}

void SelectTextColor(kvt::CDrawSurface &dc, const CKVT_Color *color) {
    // Unlike the other selectors, a null colour here changes the state: the text turns black.
    dc.SetTextColor(color != nullptr ? color->GetColorRef() : 0);
}

// How far the drawing of a row can reach above and below its row rectangle (whose
// bottom may lie above its top when rows are low): the pens' widths, and each
// text line taken as twice its font's character height plus 4 (its cell, and
// glyphs of other faces that stand out of it). Texts sit from above the bar (the
// price labels) to below the symbol (the status line).
struct SRowReach {
    int above;
    int below;
};

int LineReach(const kvt::SDrawFont *font) {
    // The height may be negative, so its absolute value counts; a missing font or a height of 0 is
    // taken as 12. A height of -16 gives a reach of 2 * 16 + 4 = 36.
    const int em = font == nullptr || font->iHeight == 0 ? 12 : std::abs(font->iHeight);
    return 2 * em + 4;
}

SRowReach RowReach(const SPaintObjects &obj) {
    int pen = 1;
    for (const kvt::SDrawPen *p : {obj.pPenFrame, obj.pPenRect})
        if (p != nullptr) pen = std::max(pen, p->iWidth);
    const int pens = pen + 2;
    const int prc = LineReach(obj.pFontPrc);
    const int pos = LineReach(obj.pFontPos);
    const int sym = LineReach(obj.pFontSym);
    // With a widest pen of 3, price and position fonts reaching 36 and a symbol font reaching 52,
    // this gives 5 + 36 = 41 above and 5 + 52 + 36 + 36 = 129 below.
    return SRowReach{pens + std::max(prc, pos), pens + sym + pos + prc};
}

// value x half / range, or 0 for a range of 0 or less (no scaling then).
double ScaleTo(double value, int half, double range) {
    // A value of 5 on a range of 20 with half a bar of 200 pixels gives 50 pixels. The sign of
    // value is kept, so a loss gives a negative offset.
    return range > 0 ? value * half / range : 0.0;
}

// The label of a sort type in the sort line.
const char *SortLabel(int sortType) {
    switch (sortType) {
        case kSortProfitAsc:
            return "Profit Amount($) - Ascending";
        case kSortPercentAsc:
            return "Profit Percent(%) - Ascending";
        case kSortSymbolAsc:
            return "Symbol - Ascending";
        case kSortProfitDesc:
            return "Profit Amount($) - Desceding";
        case kSortPercentDesc:
            return "Profit Percent(%) - Desceding";
        case kSortSymbolDesc:
            return "Symbol - Desceding";
        default:
            return "";
    }
}

std::string WithoutPlus(const std::string &text, char replacement) {
    // Turns the label of a positive tick into the one for its mirror tick: +5% becomes -5% when
    // the replacement is a minus.
    std::string s = text;
    for (char &c : s)
        if (c == '+') c = replacement;
    return s;
}

}  // namespace

// ---- Paint ----

void CKVTPortfolio::OnPaint(kvt::CDrawSurface &dc, const SPixelRect &client) {
    kvt::SDrawBrush background;
    background.color = m_crBackground;
    dc.FillRect(client, background);
    // Set afresh for each paint, because PaintPositions shrinks this rectangle to the area of the
    // rows.
    m_rcPaint = client;
    kvt::SDrawPen outline;
    kvt::SDrawBrush hollow;
    hollow.iStyle = kvt::kBrushNull;
    const kvt::SDrawPen oldPen = dc.SetPen(outline);
    const kvt::SDrawBrush oldBrush = dc.SetBrush(hollow);
    dc.Rectangle(client);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
    // The background and outline are already drawn, so they are all that shows when PaintPositions
    // returns early.
    PaintPositions(dc);
}

void CKVTPortfolio::PaintPositions(kvt::CDrawSurface &dc) {
    if (IsBusy() || m_iStop) return;
    // Only tries the lock, so painting does not wait for a thread that is changing the list; that
    // paint simply shows no positions.
    std::unique_lock<std::recursive_mutex> lock(m_mtxPositions, std::try_to_lock);
    if (!lock.owns_lock()) return;

    const SPaintObjects obj;
    const int m1 = m_iMargin1;
    const int m2 = m_iMargin2;
    const bool bShowScale = ReadIniBool("Portfolio", "ShowScale", 1) != 0;
    const bool bShowTriangle = ReadIniBool("Portfolio", "ShowTriangle", 1) != 0;
    // Mode, hovered position and cursor price are read once, so all rows of this paint use the
    // same values.
    const int mode = m_iRefMode;
    CKVTPosition *const hovered = m_pHovered;
    const double cursorPrice = m_dCursorPrice;

    SelectFont(dc, obj.pFontCR);
    SelectTextColor(dc, obj.pCR);
    dc.SetBkColor(m_crBackground);
    dc.SetBkMode(kvt::kBkTransparent);

    // Footer, and the rectangle that the rows share.
    const std::string footer = TxtStr(m_sFooter);
    // Measured with FontCR, which must already be selected; the height also sets the space kept
    // free above and below the rows.
    const SPixelSize footerSize = dc.GetTextExtent(footer);
    SPixelRect rcFooter;
    rcFooter.left = m_rcPaint.right - footerSize.cx - 10;
    rcFooter.top = m_rcPaint.bottom - footerSize.cy - 4;
    rcFooter.right = m_rcPaint.right - 10;
    rcFooter.bottom = m_rcPaint.bottom - 4;
    dc.DrawText(footer, &rcFooter, kvt::kTextCenter | kvt::kTextSingleLine);
    // Kept because the totals line is placed from the window's top edge, while m_rcPaint.top moves
    // down to the rows.
    const int windowTop = m_rcPaint.top;
    m_rcPaint.top += footerSize.cy + 23;
    m_rcPaint.bottom -= footerSize.cy + m2 + 3;
    const int left = m_rcPaint.left;
    const int top = m_rcPaint.top;
    const int right = m_rcPaint.right;
    const int bottom = m_rcPaint.bottom;

    const int n = m_arrPositions.GetSize();
    // Returning here also protects the divisions by n in the totals and in the row height.
    if (n == 0) {
        SelectFont(dc, obj.pFontSym);
        SelectTextColor(dc, obj.pMid);
        const std::string first = "No positions!";
        dc.TextOut(m1, top + m2, first);
        const int h = dc.GetTextExtent(first).cy;
        SelectTextColor(dc, obj.pPos);
        dc.TextOut(m1, top + m2 + h + 10,
                   "right click and select \"Add new Position\" or import");
        return;
    }

    // Totals.
    double profit = 0.0;
    double cost = 0.0;
    for (int i = 0; i < n; ++i) {
        const CKVTPosition *pos = static_cast<const CKVTPosition *>(m_arrPositions.GetAt(i));
        // A null entry adds nothing to the sums but still counts in n, for the averages as well as
        // for the row height.
        if (pos == nullptr) continue;
        profit += pos->GetProfit(pos->m_dCurrent);
        cost += pos->GetCost();
    }
    // Stays 0 without a cost, which avoids dividing by zero. A profit of 50 on a cost of 2000
    // gives 2.5.
    const double percent = (profit != 0 && cost != 0) ? profit * 100 / cost : 0.0;

    // Sort line on the footer's line.
    const std::string sortLine = StrPrintf("Sort by %s", SortLabel(GetSortType()));
    SPixelRect rcSort = rcFooter;
    rcSort.left = left + 10;
    rcSort.right = rcSort.left + dc.GetTextExtent(sortLine).cx;
    dc.DrawText(sortLine, &rcSort, kvt::kTextSingleLine);

    SelectFont(dc, obj.pFontPos);
    std::string cursorText;
    // m_iCursorLineShown still has its value from an earlier paint, since the rows that update it
    // are drawn after this line.
    if (hovered != nullptr && cursorPrice > 0 && m_iCursorLineShown == 1) {
        cursorText =
            StrPrintf(" - %s %.*f", TxtStr(hovered->m_sSymbol), hovered->m_iPrecision, cursorPrice);
    }
    dc.TextOut(left + 10, windowTop + 10,
               StrPrintf("Total PL %.2f$ Avg=%.2f$ %.2f%% (%d Positions, Cost %.2f$ Avg=%.2f$)%s",
                         profit, profit / n, percent, n, cost, cost / n, cursorText.c_str()));

    // Rows.
    const int rowHeight = (bottom - top) / n + 1;
    SelectFont(dc, obj.pFontPrc);
    // The sample text sets the width allowed for one scale label, the space right of the bar and
    // the room above it.
    const SPixelSize size9 = dc.GetTextExtent("+99.99");
    const int w9 = size9.cx;
    const int h9 = size9.cy;

    double maxPercent = 0.0;
    double maxMoney = 0.0;
    for (int i = 0; i < n; ++i) {
        const CKVTPosition *pos = static_cast<const CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos == nullptr) continue;
        const double p = pos->GetMaxPercentRange();
        const double m = pos->GetMaxProfitRange();
        // While the maximum is 0 or less any value replaces it, after that only a larger one:
        // ranges of 0, 12 and 8 give 12. Modes 1 and 2 scale all rows by these maxima, so their
        // bars can be compared; mode 3 uses the row's own range.
        if (maxPercent <= 0 || p > maxPercent) maxPercent = p;
        if (maxMoney <= 0 || m > maxMoney) maxMoney = m;
    }

    // Rows that draw nothing inside the clip box draw their state changes only, so
    // the picture and the state each row finds stay as if every row were drawn; the
    // first row always draws (the scale labels above the rows are its own).
    const SPixelRect clip = dc.GetClipBox();
    const SRowReach reach = RowReach(obj);
    kvt::CStateOnlySurface skip(dc);

    bool bFirstRow = true;
    for (int i = 0; i < n; ++i) {
        CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos == nullptr) continue;
        const int y = top + m2 + i * rowHeight;
        const bool bHovered = pos == hovered;
        const double ownRange = pos->GetMaxPercentRange();
        // The next row starts at y + rowHeight, so m2 / 2 pixels stay free between two frames.
        const int rowBottom = y + rowHeight - m2 / 2;
        // Minimum and maximum are needed because low rows turn over: with a row height of 2 and m2
        // of 8, rowBottom is y - 2.
        const bool bDraw = bFirstRow || (std::min(y, rowBottom) - reach.above < clip.bottom &&
                                         std::max(y, rowBottom) + reach.below > clip.top);
        kvt::CDrawSurface &out = bDraw ? dc : skip;

        // Row frame.
        SelectBrush(out, obj.pArea);
        SelectPen(out, obj.pPenFrame);
        SPixelRect rcRow;
        rcRow.left = m1;
        rcRow.top = y;
        rcRow.right = right - m2;
        rcRow.bottom = rowBottom;
        out.Rectangle(rcRow);
        // Stored for rows outside the clip box as well, as are m_rcBar and m_dPixPerPercent, so a
        // partial repaint leaves no row with outdated geometry.
        pos->m_rcRow = rcRow;

        // Bar geometry, and the scale the reference mode draws with.
        SelectPen(out, obj.pPenRect);
        SPixelRect rcBar;
        // Leaves 5 pixels plus 60 percent of the label height above the bar: for a height of 20
        // the bar starts at y + 17.
        rcBar.top = y + 5 + static_cast<int>(h9 * 60 * 0.01);
        rcBar.bottom = rcRow.bottom - 5;
        rcBar.right = rcRow.right - w9 / 2 - 5;
        // The bar takes 75 percent of the row width, measured from its right end, and leaves the
        // left part to symbol and texts. A row 800 pixels wide gets a bar of 600.
        rcBar.left = rcBar.right - static_cast<int>((rcRow.right - m1) * 75 * 0.01);
        const int half = (rcBar.right - rcBar.left) / 2;
        // The centre stands for the entry price: gains are drawn to its right and losses to its
        // left.
        const int centre = rcBar.left + half;
        pos->m_rcBar = rcBar;
        // These start values remain in modes other than 1 to 3, where they let through the inner
        // ticks of the whole scale from 0 to 100.
        double targetValue = 100.0;  // the target and stop in the mode's unit
        double stopValue = -100.0;
        double targetPix = 0.0;
        double stopPix = 0.0;
        switch (mode) {
            case 1:
                targetValue = pos->GetTargetPercent();
                stopValue = pos->GetStopPercent();
                // With half a bar of 300 pixels and a largest range of 20 percent, a target of 10
                // percent lies 150 pixels right of the centre.
                targetPix = ScaleTo(targetValue, half, maxPercent);
                stopPix = ScaleTo(stopValue, half, maxPercent);
                pos->m_dPixPerPercent = ScaleTo(1.0, half, maxPercent);
                break;
            case 2:
                targetValue = pos->GetProfit(pos->m_dTarget);
                stopValue = pos->GetProfit(pos->m_dStop);
                targetPix = ScaleTo(targetValue, half, maxMoney);
                stopPix = ScaleTo(stopValue, half, maxMoney);
                // Money of one percent of the entry, in the profit direction.
                pos->m_dPixPerPercent =
                    ScaleTo(std::fabs(pos->GetProfit(pos->m_dEntry * 1.01)), half, maxMoney);
                break;
            case 3:
                targetPix = ScaleTo(pos->GetTargetPercent(), half, ownRange);
                stopPix = ScaleTo(pos->GetStopPercent(), half, ownRange);
                // The scale of mode 3 runs from 0 to 100 percent of the row's own range, so target
                // and stop are converted to that unit. A target of 8 percent on a range of 16
                // becomes 50, and the ticks on the right stop there.
                targetValue = ScaleTo(pos->GetTargetPercent(), 100, ownRange);
                stopValue = ScaleTo(pos->GetStopPercent(), 100, ownRange);
                pos->m_dPixPerPercent = ScaleTo(1.0, half, ownRange);
                break;
            default:
                pos->m_dPixPerPercent = ScaleTo(1.0, half, ownRange);
                break;
        }

        // Stop-to-target range and the entry line.
        SPixelRect rcRange = rcBar;
        // Other modes have no pixel values for stop and target, so the rectangle covers the whole
        // bar.
        if (mode >= 1 && mode <= 3) {
            // stopPix is negative for a stop on the loss side: with the centre at 500 and -75.6
            // pixels the left edge is 500 - 75 = 425.
            rcRange.left = centre - static_cast<int>(-stopPix);
            rcRange.right = centre + static_cast<int>(targetPix);
        }
        out.Rectangle(rcRange);
        out.DrawLine(centre, rcBar.top, centre, rcBar.bottom);

        // Offset of the cursor price on the hovered bar.
        double markerOffset = 0.0;
        // The offset stays 0 for rows that are not hovered and in modes other than 1 to 3, and the
        // cursor line below is then left out.
        if (bHovered && cursorPrice > 0) {
            switch (mode) {
                case 1:
                    markerOffset = ScaleTo(pos->GetProfitPercent(cursorPrice), half, maxPercent);
                    break;
                case 2:
                    markerOffset = ScaleTo(pos->GetProfit(cursorPrice), half, maxMoney);
                    break;
                case 3:
                    markerOffset = ScaleTo(pos->GetProfitPercent(cursorPrice), half, ownRange);
                    break;
            }
        }

        // Scale: labels over the first row, inner ticks inside the range of every row.
        if (bShowScale && w9 > 0) {
            // The number of label widths that fit beside the centre. With half = 300 and w9 = 75
            // it is 4; a range of 20 then gives a step of 5, 4 ticks and a spacing of 75 pixels.
            const int count = half / w9;
            // Modes other than 1 and 2 keep these values, which give 10 ticks.
            double step = 10.0;
            double range = 100.0;
            if (mode == 1) {
                step = NiceScaleStep(count, maxPercent);
                range = maxPercent;
            } else if (mode == 2) {
                step = NiceScaleStep(count, maxMoney);
                range = maxMoney;
            }
            // A step or range of 0 gives no ticks, which also keeps the spacing below from
            // dividing by zero.
            const int ticks = step > 0 && range > 0 ? static_cast<int>(range / step) : 0;
            if (ticks > 0) {
                const double spacing = static_cast<double>(half) / ticks;
                for (int j = 0; j <= ticks; ++j) {
                    const int p = static_cast<int>(j * spacing);
                    const double value = j * step;
                    // The labels stand above all rows and are shared, so they are drawn once; the
                    // inner ticks further down belong to each row.
                    if (bFirstRow) {
                        out.DrawLine(centre + p, top + 4, centre + p, top + 12);
                        out.DrawLine(centre - p, top + 4, centre - p, top + 12);
                        CTxt label;
                        // In a mode other than 1 to 3 the fresh label comes back empty, so only
                        // the tick lines appear.
                        FormatScaleLabel(mode, j, value, range, label);
                        const std::string text = TxtStr(label);
                        const SPixelSize ls = out.GetTextExtent(text);
                        SelectTextColor(out, j == 0 ? obj.pMid : obj.pPos);
                        out.TextOut(centre + p - ls.cx / 2, top + 4 - ls.cy, text);
                        if (j > 0) {
                            // The zero tick has a single label; the other ticks get a second one
                            // with a minus, left of the centre.
                            const std::string neg = WithoutPlus(text, '-');
                            const SPixelSize ns = out.GetTextExtent(neg);
                            SelectTextColor(out, obj.pNeg);
                            out.TextOut(centre - p - ns.cx / 2, top + 4 - ns.cy, neg);
                        }
                    }
                    if (j > 0) {
                        // Ticks are drawn only between stop and target. With a step of 5, a target
                        // of 10 and a stop of -5, the right side gets ticks at 5 and 10 and the
                        // left side only at 5.
                        if (value <= targetValue)
                            out.DrawLine(centre + p, rcBar.top + 5, centre + p, rcBar.bottom - 5);
                        if (-value >= stopValue)
                            out.DrawLine(centre - p, rcBar.top + 5, centre - p, rcBar.bottom - 5);
                    }
                }
            }
        }

        // Current price bar.
        if (pos->m_dCurrent > 0) {
            // The percentage decides side and brush in each mode, also in mode 2, where the length
            // comes from money.
            const double q = pos->GetProfitPercent(pos->m_dCurrent);
            double length = 0.0;
            if (mode == 1) {
                length = ScaleTo(q, half, maxPercent);
            } else if (mode == 2) {
                length = ScaleTo(pos->GetProfit(pos->m_dCurrent), half, maxMoney);
            } else {
                length = ScaleTo(q, half, ownRange);
            }
            // The side is chosen separately, so only the size of the length is needed to draw
            // outwards from the centre.
            length = std::fabs(length);
            const int side = CompareWithThreshold(q, m_dFlatThreshold);
            SPixelRect rcCurrent;
            rcCurrent.top = rcBar.top + 2;
            rcCurrent.bottom = rcBar.bottom - 2;
            if (side < 0) {
                SelectBrush(out, obj.pNeg);
                rcCurrent.left = centre - static_cast<int>(length);
                rcCurrent.right = centre;
            } else if (side > 0) {
                SelectBrush(out, obj.pPos);
                // A gain beyond the row's own range ends 4 pixels past half the bar, whatever the
                // mode: with half = 300 the length is 304.
                if (ownRange > 0 && q > ownRange) length = half + 4;
                rcCurrent.left = centre;
                rcCurrent.right = centre + static_cast<int>(length);
            } else {
                SelectBrush(out, obj.pMid);
                // A result within the threshold shows a middle block of fixed width and not the
                // price. A threshold of 0.5 on a range of 10 with half = 300 gives 15 pixels on
                // each side.
                const int w = static_cast<int>(ScaleTo(m_dFlatThreshold, half, ownRange));
                rcCurrent.left = centre - w;
                rcCurrent.right = centre + w;
            }
            out.Rectangle(rcCurrent);
        }

        // Symbol, description, marker and status line.
        SelectFont(out, obj.pFontSym);
        const std::string symbol = TxtStr(pos->m_sSymbol);
        const SPixelSize symSize = out.GetTextExtent(symbol);
        const int xS = m1 + m1;
        // The hovered row is marked in one of two ways: a box behind the symbol, drawn before the
        // text so as not to cover it, or the marker drawn further down.
        if (bHovered && !bShowTriangle) {
            SelectBrush(out, obj.pArea);
            SelectPen(out, obj.pPenFrame);
            SPixelRect rcBox;
            rcBox.left = xS - 2;
            rcBox.top = y;
            rcBox.right = xS + symSize.cx + 4;
            rcBox.bottom = y + symSize.cy - 2;
            out.Rectangle(rcBox);
        }
        SelectTextColor(out, obj.pSym);
        out.TextOut(xS, y, symbol);

        SelectFont(out, obj.pFontPos);
        // Stays 0 without a description, and the marker then stands directly beside the symbol.
        int descWidth = 0;
        if (pos->m_sDescription.IsFilled()) {
            const std::string desc =
                bDraw ? StrPrintf("(%s)", TxtStr(pos->m_sDescription)) : std::string();
            const SPixelSize descSize = out.GetTextExtent(desc);
            descWidth = descSize.cx;
            out.TextOut(xS + symSize.cx + 3, y + (symSize.cy - descSize.cy) / 2, desc);
        }

        if (bHovered && bShowTriangle) {
            SelectBrush(out, obj.pArea);
            SelectPen(out, obj.pPenFrame);
            const int s = symSize.cy - 2;
            // Without a description the -4 cancels the +4, so x is the right end of the symbol. A
            // description 80 pixels wide moves x to 82 pixels right of that end.
            const int x = xS + symSize.cx + 4 + (descWidth > 0 ? descWidth - 2 : -4);
            CKVT_Marker marker;
            marker.SetGeometry(x, y + 2, -1, 0, s - 3, s);
            marker.Draw(out);
        }

        CTxt status;
        if (bDraw) pos->Format(status, 3, 0);
        SelectTextColor(out, obj.pMid);
        out.TextOut(xS, y + symSize.cy - 4, TxtStr(status));

        // Stop, entry and target prices over the bar (texts of a row not drawn are
        // not made).
        SelectFont(out, obj.pFontPrc);
        const int prec = pos->m_iPrecision;
        const std::string stopLabel =
            bDraw ? StrPrintf("%.*f(%.2f%%)", prec, pos->m_dStop, pos->GetStopPercent()) : std::string();
        const SPixelSize stopSize = out.GetTextExtent(stopLabel);
        // All three price labels share this line, which overlaps the top of the bar by one pixel.
        // The stop is aligned left, the entry centred and the target aligned right.
        const int labelY = rcBar.top - stopSize.cy + 1;
        out.TextOut(rcBar.left, labelY, stopLabel);
        const std::string entryLabel = bDraw ? StrPrintf("%.*f", prec, pos->m_dEntry) : std::string();
        out.TextOut(centre - out.GetTextExtent(entryLabel).cx / 2, labelY, entryLabel);
        const std::string targetLabel =
            bDraw ? StrPrintf("%.*f(%.2f%%)", prec, pos->m_dTarget, pos->GetTargetPercent()) : std::string();
        out.TextOut(rcBar.right - out.GetTextExtent(targetLabel).cx, labelY, targetLabel);

        // Cursor line.
        SelectBrush(out, obj.pArea);
        SelectPen(out, obj.pPenFrame);
        // An offset of 0 draws no cursor line, as the entry line already stands at the centre, and
        // leaves m_iCursorLineShown unchanged.
        if (hovered != nullptr && cursorPrice > 0 && markerOffset != 0) {
            const int x = centre + static_cast<int>(markerOffset);
            if (x >= rcBar.left && x <= rcBar.right) {
                m_iCursorLineShown = 1;
                out.DrawLine(x, rcBar.top + 5, x, rcBar.bottom - 5);
            } else {
                // A price outside the bar hides the line, and the next paint leaves the cursor
                // price out of the totals line.
                m_iCursorLineShown = 0;
            }
        }
        // Reached only after a row with a position, so null entries at the start of the list do
        // not use up the scale labels.
        bFirstRow = false;
    }
}

// ---- Graphic objects ----

int CKVTPortfolio::SetDefaultGraphObjects() {
    // This entry is written outright at each call, so another value stored under COLOR/1 lasts
    // only until the next call.
    WriteIniTxt("COLOR", "1", "Default|Black");
    for (const SDefaultEntry &e : kDefaultEntries) {
        const std::string value = StrPrintf("%s|%s", e.pszName, e.pszRest);
        InitIniTxt(e.pszSection, e.pszKey, value.c_str(), 0);
    }
    // Called last, when the default entries are already in the settings.
    CKVTGraph::Instance()->InitObjects(0);
    return 0;
}

void CKVTPortfolio::InitWindowObjects() {
    SetDefaultGraphObjects();
    // Looked up after the defaults are in place. The colour is kept in a member because OnPaint
    // fills the window with it and PaintPositions sets it as the text background; without an
    // object it is black.
    const CKVT_Color *background = CKVTGraph::Instance()->GetColorObject("ColorBackground", 1);
    m_crBackground = background != nullptr ? background->GetColorRef() : 0;
}

void CKVTPortfolio::ReleaseWindowObjects() {
    // The graph instance is shared by the program, so this releases its objects for other users as
    // well.
    CKVTGraph::Instance()->Release(1);
}

// ---- Scale ----

double CKVTPortfolio::NiceScaleStep(int count, double range) {
    // At most 20 steps are planned, and a count of 1 or less makes the whole range one step.
    if (count > 20) count = 20;
    const double step = count > 1 ? range / count : range;
    char text[64];
    // The E format splits the step into mantissa and power of ten: a range of 4500 with a count of
    // 6 gives 750, printed as 7.50E+02.
    std::snprintf(text, sizeof text, "%8.2E", step);
    char *e = std::strchr(text, 'E');
    // Text for an infinite or undefined number has no E, and the step is returned as it is.
    if (e == nullptr) return step;
    *e = '\0';
    const double m = std::strtod(text, nullptr);
    const long exponent = std::strtol(e + 1, nullptr, 10);
    // The mantissa is rounded to 1, 2, 5 or 10, where 10 moves up one power: 7.50E+02 becomes
    // 10E2, a step of 1000, while 3.4 becomes 2 and 5.4 becomes 5.
    const double mantissa = m < 1.5 ? 1 : (m < 3.5 ? 2 : (m < 5.5 ? 5 : 10));
    char result[64];
    std::snprintf(result, sizeof result, "%.0fE%ld", mantissa, exponent);
    // Reading the number back from text gives the closest value to the round decimal, such as 0.2
    // for 2E-1.
    return std::strtod(result, nullptr);
}

int CKVTPortfolio::FormatScaleLabel(int mode, int j, double value, double range, CTxt &out) {
    std::string s;
    switch (mode) {
        case 1:
            // A range of 5 or less needs one decimal to tell its ticks apart: 1.5 gives +1.5%,
            // while on a range of 20 the value 15 gives +15%.
            s = StrPrintf(range > 5 ? "+%.0f" : "+%.1f", value) + "%";
            break;
        case 2:
            if (j == 0) {
                s = "0$";
            } else if (range > 6000) {
                s = StrPrintf("+%.0fK$", value * 0.001);
            } else {
                s = StrPrintf("+%.0f$", value);
            }
            break;
        case 3:
            s = StrPrintf("+%.0f", value) + "%";
            break;
        default:
            // An unknown mode keeps the text that the caller passed in.
            s = TxtStr(out);
            break;
    }
    // Zero carries no sign, so +0% becomes 0%.
    if (j == 0) {
        std::string t;
        for (char c : s)
            if (c != '+') t += c;
        s = t;
    }
    out = s.c_str();
    return out.GetLength();
}

int CKVTPortfolio::CompareWithThreshold(double value, double threshold) {
    // Both limits belong to the outer sides: with a threshold of 0.5, 0.5 gives 1, -0.5 gives -1
    // and 0.3 gives 0. With a threshold of 0 a value of 0 gives 1.
    if (value >= threshold) return 1;
    if (value <= -threshold) return -1;
    return 0;
}
