/*
 * Holds the chart's data and converts between axis values and pixels for drawing and for the
 * mouse. The axes and the plot rectangle are shared by both directions: MapTracks stores a pixel
 * for each point through ValueToPixel, GetHitIndex searches those pixels, and PixelToValue turns
 * the mouse position back into values for the owner, the read-out and the tooltip. MapTracks
 * therefore has to run again after the axes, the plot rectangle or the track values change, or
 * hits are judged by old positions.
 */
#include "Core/Graph/KVTChartCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Core/Graph/ChartValueFormat.h"
#include "Core/Graph/KVTGraph.h"
#include "Core/System/Settings.h"

namespace {

// Left and top are inside, right and bottom are not, so an empty rectangle contains no point.
bool InRect(const SPixelRect &rc, SPixelPoint pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

std::uint32_t FloatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Lines of text split at '\n' (a trailing '\r' dropped) into list.
void FillLines(CTxtArray &list, const char *text) {
    // The old lines go even when text is null or empty. Inner empty lines are kept so that later
    // lines keep their index: "a\n\nb" gives "a", "", "b". A final newline adds no extra line.
    list.RemoveAll();
    if (text == nullptr || *text == '\0') return;
    const char *p = text;
    while (true) {
        const char *end = std::strchr(p, '\n');
        std::string line = end != nullptr ? std::string(p, end) : std::string(p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        list.Add(line.c_str());
        if (end == nullptr || end[1] == '\0') break;
        p = end + 1;
    }
}

}  // namespace

CKVTChartCore::CKVTChartCore() {
    // Black stays in use when the named colour can't be obtained.
    m_crBackground = 0;
    if (CKVT_Color *pColor = CKVTGraph::Instance()->GetColorObject("ChartBackground", 1))
        m_crBackground = pColor->GetColorRef();
    m_brBackground = kvt::SDrawBrush{m_crBackground, kvt::kBrushSolid};
    m_iYTick = ReadIniInt("CHART", "AxisMarkY", 4);
    m_iXTick = ReadIniInt("CHART", "AxisMarkX", 4);
    m_iVerbose = ReadIniInt("CHART", "ChartVerbose", 0);
}

CKVTChartCore::~CKVTChartCore() {
    ClearData();
    ClearTracks();
    ClearMarkers();
    ClearLines();
}

// Ownership passes to the array as a bare pointer, and only ClearTracks deletes it, so a pointer
// from GetTrack is valid until then.
int CKVTChartCore::AddTrack(std::unique_ptr<CKVTChartTrack> pTrack) {
    if (!pTrack) return -1;
    return m_arrTracks.Add(pTrack.release());
}

CKVTChartTrack *CKVTChartCore::GetTrack(int index) const {
    if (index < 0 || index >= m_arrTracks.GetSize()) return nullptr;
    return static_cast<CKVTChartTrack *>(m_arrTracks.GetAt(index));
}

int CKVTChartCore::AddMarker(std::unique_ptr<CKVT_Marker> pMarker) {
    if (!pMarker) return -1;
    return m_arrMarkers.Add(pMarker.release());
}

// Stores a heap copy, so the caller's line may go out of scope.
int CKVTChartCore::AddLine(const CKVTChartLine &line) { return m_arrLines.Add(new CKVTChartLine(line)); }

// Y labels are kept; only data tied to the X index goes.
void CKVTChartCore::ClearData() {
    m_arrXLabels.RemoveAll();
    m_arrXFlags.clear();
}

// Ranges and mark counts go with the tracks, so set the axes after this call, not before it. The
// grid, labels and titles stay as they were.
void CKVTChartCore::ClearTracks() {
    for (int i = 0; i < m_arrTracks.GetSize(); ++i) delete static_cast<CKVTChartTrack *>(m_arrTracks.GetAt(i));
    m_arrTracks.RemoveAll();
    m_fXWinEnd = m_fXWinStart = SPtrArray::kEmptyFloat;
    m_fXMin = m_fXMax = 0;
    m_fYMin = m_fYMax = 0;
    m_fYStep = 0;
    m_nYMarks = m_nXMarks = 0;
    m_iCursorTrack = -1;
}

void CKVTChartCore::ClearMarkers() {
    for (int i = 0; i < m_arrMarkers.GetSize(); ++i) delete static_cast<CKVT_Marker *>(m_arrMarkers.GetAt(i));
    m_arrMarkers.RemoveAll();
}

void CKVTChartCore::ClearLines() {
    for (int i = 0; i < m_arrLines.GetSize(); ++i) delete static_cast<CKVTChartLine *>(m_arrLines.GetAt(i));
    m_arrLines.RemoveAll();
}

void CKVTChartCore::SetXAxis(float fMin, float fMax) {
    m_fXMin = fMin;
    m_fXMax = fMax;
}

void CKVTChartCore::SetYAxis(float fMin, float fMax) {
    m_fYMin = fMin;
    m_fYMax = fMax;
}

void CKVTChartCore::SetXWindow(float fStart, float fEnd) {
    m_fXWinStart = fStart;
    m_fXWinEnd = fEnd;
}

void CKVTChartCore::SetXMarks(int nMarks, int bPerIndex) {
    m_nXMarks = nMarks;
    m_bXMarksPerIndex = bPerIndex;
}

void CKVTChartCore::SetYMarks(int nMarks, float fStep) {
    m_nYMarks = nMarks;
    m_fYStep = fStep;
}

void CKVTChartCore::SetXLabels(const char *text, int bFromList) {
    FillLines(m_arrXLabels, text);
    m_bXLabelsFromList = bFromList;
}

// The flags are copied, so the caller's buffer is free afterwards; it must hold at least n bytes.
void CKVTChartCore::SetXFlags(const unsigned char *flags, int n) {
    m_arrXFlags.clear();
    if (flags != nullptr && n > 0) m_arrXFlags.assign(flags, flags + n);
}

void CKVTChartCore::SetYLabels(const char *text) { FillLines(m_arrYLabels, text); }

void CKVTChartCore::SetGrid(int bXGrid, int bYGrid) {
    m_bXGrid = bXGrid;
    m_bYGrid = bYGrid;
}

// With X axis 0..10 and a plot from left 80 to right 480, x = 2.5 gives 400 * 0.25 + 0.5 + 80, cut
// to 180. Pixel rows grow downwards, so y is taken off the bottom: with bottom 250, the axis
// minimum gives 249.5, cut to 249, the last row inside the plot.
int CKVTChartCore::ValueToPixel(float x, float y, SPixelPoint *pPoint) const {
    // NaN has to be stopped here: it would pass through both clamps, as every comparison with it
    // is false.
    if (pPoint == nullptr || !std::isfinite(x) || !std::isfinite(y)) return 0;
    x = std::min(std::max(x, m_fXMin), m_fXMax);
    y = std::min(std::max(y, m_fYMin), m_fYMax);
    // An axis without a positive range, such as the initial 0..0, maps every value to the left
    // edge instead of dividing by zero; y likewise goes to the bottom. The subtraction is done in
    // double so that wide ranges keep their precision.
    double rx = m_fXMax - m_fXMin > 0 ? (static_cast<double>(x) - m_fXMin) / (static_cast<double>(m_fXMax) - m_fXMin) : 0;
    double ry = m_fYMax - m_fYMin > 0 ? (static_cast<double>(y) - m_fYMin) / (static_cast<double>(m_fYMax) - m_fYMin) : 0;
    // Infinite axis ends can still give NaN here, which must not reach the conversion to int.
    if (!std::isfinite(rx)) rx = 0;
    if (!std::isfinite(ry)) ry = 0;
    const double width = m_rcPlot.Width();
    const double height = m_rcPlot.Height();
    pPoint->x = static_cast<int>(std::trunc(width * rx) + 0.5 + m_rcPlot.left);
    pPoint->y = static_cast<int>(m_rcPlot.bottom - (std::trunc(height * ry) + 0.5));
    return 1;
}

int CKVTChartCore::PixelToValue(SPixelPoint pt, float *pX, float *pY) const {
    // Also guards the divisions below: a point inside means the width and height are not zero.
    if (!InRect(m_rcPlot, pt)) {
        *pX = 0;
        *pY = 0;
        return 0;
    }
    // Over the X axis range, so that it inverts ValueToPixel.
    *pX = static_cast<float>(static_cast<double>(pt.x - m_rcPlot.left) / m_rcPlot.Width() *
                                 (static_cast<double>(m_fXMax) - m_fXMin) +
                             m_fXMin);
    *pY = static_cast<float>(m_fYMax - static_cast<double>(pt.y - m_rcPlot.top) / m_rcPlot.Height() *
                                           (static_cast<double>(m_fYMax) - m_fYMin));
    return 1;
}

float CKVTChartCore::GetTrackValue(int iTrack, int index) const {
    const CKVTChartTrack *pTrack = GetTrack(iTrack);
    return pTrack != nullptr ? pTrack->GetValue(index) : SPtrArray::kEmptyFloat;
}

// Tests the sizes only, not whether any point has been given a pixel yet.
CKVTChartTrack *CKVTChartCore::GetFirstUsableTrack() const {
    for (int i = 0; i < m_arrTracks.GetSize(); ++i) {
        CKVTChartTrack *pTrack = GetTrack(i);
        if (pTrack->m_bVisible && !pTrack->m_arrPixels.empty() && pTrack->m_arrY.GetSize() >= 2) return pTrack;
    }
    return nullptr;
}

// Returns the point to the right of the cursor, which assumes pixel x grows with the index. With
// points at 100, 120 and 140, x = 110 gives 1, x = 120 gives 2 and x = 140 gives -1. Points
// without a pixel are passed over, and a track without points gives -1.
int CKVTChartCore::GetHitIndex(const CKVTChartTrack &track, int x) {
    if (track.m_arrPixels.size() == 1) return 0;
    for (size_t i = 0; i < track.m_arrPixels.size(); ++i) {
        if (track.m_arrPixels[i].bSet && track.m_arrPixels[i].pt.x > x) return static_cast<int>(i);
    }
    return -1;
}

void CKVTChartCore::MapTracks() {
    for (int t = 0; t < m_arrTracks.GetSize(); ++t) {
        CKVTChartTrack &track = *GetTrack(t);
        if (!track.m_bVisible || track.m_arrPixels.empty()) continue;
        // Takes the shorter of the two lists; pixels beyond it keep their earlier state.
        const int n = std::min(track.m_arrX.GetSize(), static_cast<int>(track.m_arrPixels.size()));
        for (int i = 0; i < n; ++i) {
            float y = track.m_arrY.GetAtFloat(i);
            // The order matters: the scale step comes first, and the reference step works on its
            // result. Without a scale track of its own, the track scales itself.
            if (track.m_iFlags & CKVTChartTrack::kScaleTrack) {
                const CKVTChartTrack *pScale = track.m_pScaleTrack != nullptr ? track.m_pScaleTrack : &track;
                y = pScale->Transform(y);
            }
            if (track.m_iFlags & CKVTChartTrack::kRefChart) y = track.Transform(y);
            SChartPixel &pixel = track.m_arrPixels[i];
            // Keeps the value before it is clamped to the axis, so it can lie outside the range
            // the pixel shows.
            pixel.fMappedY = y;
            pixel.bSet = ValueToPixel(track.m_arrX.GetAtFloat(i), y, &pixel.pt) == 1;
        }
    }
}

std::string CKVTChartCore::XLabel(int index) const {
    const char *text = m_arrXLabels.GetAtTxt(index);
    return text != nullptr ? std::string(text) : std::string();
}

std::string CKVTChartCore::ReadoutText(SPixelPoint pt) const {
    // Comes before the plot test, so a set cursor text is returned even when pt is outside the
    // plot.
    if (m_sCursorTxt.IsFilled()) return std::string(static_cast<const char *>(m_sCursorTxt));
    float x = 0, y = 0;
    if (!PixelToValue(pt, &x, &y)) return std::string();
    // At x = 3.7 the text shows [4], while 3.2 is cut to index 3, the zero-based place of the
    // fourth entry for both the label and the track value.
    const int i = static_cast<int>(x - 0.5f);
    CTxt text;
    text.Format("[%.0f]", x);
    std::string s(static_cast<const char *>(text));
    const std::string label = XLabel(i);
    if (!label.empty()) s += "=" + label;
    s += ",   ";
    s += static_cast<const char *>(m_sYTitle);
    // A cursor track index beyond the list gives null, and the read-out then leaves out the
    // track's value instead of falling back to another track.
    const CKVTChartTrack *pTrack = m_iCursorTrack >= 0 ? GetTrack(m_iCursorTrack) : GetFirstUsableTrack();
    if (pTrack != nullptr) {
        const float v = pTrack->GetValue(i);
        if (v != SPtrArray::kEmptyFloat) s += "=" + FormatChartValue(m_sYFormat, v);
    }
    // The value in brackets is the cursor's height on the Y axis, not the track's value.
    s += " (" + FormatChartValue(m_sYFormat, y) + ")";
    return s;
}

std::string CKVTChartCore::DefaultTooltip(SPixelPoint pt) const {
    float x = 0, y = 0;
    // The result is not needed: outside the plot x and y are 0, and -0.5 is cut to index 0, so the
    // text describes entry 0.
    PixelToValue(pt, &x, &y);
    const int i = static_cast<int>(x - 0.5f);
    const std::string label = XLabel(i);
    CTxt text;
    if (!label.empty()) {
        text.Format("[%d]=%s,  %s (%.1f)", i, label.c_str(), static_cast<const char *>(m_sYTitle), y);
    } else {
        text.Format("[%d],  %s (%.1f)", i, static_cast<const char *>(m_sYTitle), y);
    }
    return std::string(static_cast<const char *>(text));
}

// Only the first track that is hit is reported, so a move sends at most one event to the owner.
// The hit test looks at x alone; with pt above or below the plot the owner is still called, with x
// and y 0.
int CKVTChartCore::OnMouseMove(SPixelPoint pt, int iKeys) {
    int iResult = 0;
    for (int t = 0; t < m_arrTracks.GetSize(); ++t) {
        CKVTChartTrack *pTrack = GetTrack(t);
        const int iHit = GetHitIndex(*pTrack, pt.x);
        if (iHit < 0) continue;
        float x = 0, y = 0;
        iResult = PixelToValue(pt, &x, &y);
        if (m_pOwner == nullptr) break;
        // The owner must leave the tracks in place during this call, since pTrack is used again
        // right after it.
        m_pOwner->OnChartEvent(this, kChartMsgMouseMove, x, FloatBits(y), &pt, iKeys);
        if (pTrack->m_bSymbols && m_bTooltips) {
            CTxt text;
            m_pOwner->GetTooltipText(pTrack, iHit, x, iKeys, text);
            std::string tip = text.IsFilled() ? std::string(static_cast<const char *>(text)) : DefaultTooltip(pt);
            if (tip.size() > static_cast<size_t>(kMaxTooltip)) tip.resize(kMaxTooltip);
            if (m_pView != nullptr) m_pView->ShowTooltip(tip, kTooltipWidth);
        }
        break;
    }
    // Every move repaints, for the read-out and the crosshair.
    if (m_pView != nullptr) m_pView->Invalidate();
    return iResult;
}

// Clicks outside the plot also reach the owner, with x and y 0; pt still tells where they were.
int CKVTChartCore::OnButton(int iMessage, SPixelPoint pt, int iKeys) {
    float x = 0, y = 0;
    const int iResult = PixelToValue(pt, &x, &y);
    if (m_pOwner == nullptr) return iResult;
    return m_pOwner->OnChartEvent(this, iMessage, x, FloatBits(y), &pt, iKeys);
}

int CKVTChartCore::OnCommand(int iId) {
    if (iId < kChartFirstCommand || iId > kChartLastCommand || m_pOwner == nullptr) return 0;
    // A command has no position, so the owner gets a null point and finds the command id in the
    // place of the key flags. Its result is ignored.
    m_pOwner->OnChartEvent(this, kChartMsgCommand, 0, 0, nullptr, iId);
    return 1;
}
