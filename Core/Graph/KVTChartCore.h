// CKVTChartCore: the logic of the chart window CKVTChart (Core/Graph/KVTChart.h)
// without the toolkit: its tracks, markers, free lines, ranges, labels and texts,
// the mappings between values and pixels, the whole paint on a drawing surface,
// and the mouse and command events handed to the owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Graph/KVTChartLine.h"
#include "Core/Graph/KVTChartOwner.h"
#include "Core/Graph/KVTChartTrack.h"
#include "Core/Graph/KVTChartView.h"
#include "Core/Graph/KVT_Marker.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Platform/DrawSurface.h"

// The chart owns its tracks, markers, lines, label lists and cached bitmap; the
// owner, the view and the reference charts of tracks are not owned. Missing values
// are 1e9. Construction reads CHART/AxisMarkY, AxisMarkX (default 4) and
// ChartVerbose (0) from the settings file (writing the defaults back) and takes the
// background from the named colour "ChartBackground" of CKVTGraph. One chart is
// used by the user-interface thread only.
class CKVTChartCore {
  public:
    CKVTChartCore();
    virtual ~CKVTChartCore();
    CKVTChartCore(const CKVTChartCore &) = delete;
    CKVTChartCore &operator=(const CKVTChartCore &) = delete;

    // ---- Owner and view ----
    void SetOwner(CKVTChartOwner *pOwner) { m_pOwner = pOwner; }
    CKVTChartOwner *GetOwner() const { return m_pOwner; }
    void SetView(CKVTChartView *pView) { m_pView = pView; }

    // ---- Tracks, markers and lines (the chart takes ownership) ----
    // Appends the track; returns its index, -1 for null.
    int AddTrack(std::unique_ptr<CKVTChartTrack> pTrack);
    int GetTrackCount() const { return m_arrTracks.GetSize(); }
    // The track at index; null outside.
    CKVTChartTrack *GetTrack(int index) const;
    // Appends a marker (its m_iLayer picks the layer); returns its index, -1 for null.
    int AddMarker(std::unique_ptr<CKVT_Marker> pMarker);
    // Appends a free line; returns its index.
    int AddLine(const CKVTChartLine &line);

    // Deletes the X labels and X flags.
    void ClearData();
    // Deletes every track and resets the X window and both axes to their initial
    // values (window 1e9..1e9, axes 0..0, Y step 0, both mark counts 0, cursor track
    // -1).
    void ClearTracks();
    void ClearMarkers();
    void ClearLines();

    // ---- Ranges and marks ----
    void SetXAxis(float fMin, float fMax);
    void SetYAxis(float fMin, float fMax);
    // The X range of the data window, used to extend lines to the window's ends.
    void SetXWindow(float fStart, float fEnd);
    // nMarks X divisions; bPerIndex 1: one mark per whole X value instead.
    void SetXMarks(int nMarks, int bPerIndex);
    // nMarks Y steps of fStep.
    void SetYMarks(int nMarks, float fStep);
    float GetXMin() const { return m_fXMin; }
    float GetXMax() const { return m_fXMax; }
    float GetYMin() const { return m_fYMin; }
    float GetYMax() const { return m_fYMax; }

    // ---- Labels, flags and texts ----
    // X labels by X index: the lines of text split at '\n'; bFromList 1 draws them
    // in place of the "%.0f" of the value.
    void SetXLabels(const char *text, int bFromList);
    // One byte per X index; bit 0 allows the X grid line there. Null or n 0: every
    // index.
    void SetXFlags(const unsigned char *flags, int n);
    // Y label lookup: lines "key|label" split at '\n', key the value as text with
    // at most 2 decimals ("1.5|High").
    void SetYLabels(const char *text);
    // printf format of Y labels and read-out values: one float conversion
    // (Core/Graph/ChartValueFormat.h); any other format gives empty texts.
    void SetYFormat(const char *format) { m_sYFormat = format; }
    void SetXTitle(const char *text) { m_sXTitle = text; }
    void SetYTitle(const char *text) { m_sYTitle = text; }
    void SetHeader(const char *text) { m_sHeader = text; }
    void SetCornerText(const char *text) { m_sCorner = text; }
    void SetFootText(const char *text) { m_sFoot = text; }
    // A filled cursor text replaces the cursor read-out.
    void SetCursorText(const char *text) { m_sCursorTxt = text; }
    // Display flags (0 off, 1 on).
    void SetGrid(int bXGrid, int bYGrid);
    void SetCrosshair(int bOn) { m_bCrosshair = bOn; }
    void SetTooltips(int bOn) { m_bTooltips = bOn; }
    void SetYAxisLeft(int bLeft) { m_bYAxisLeft = bLeft; }
    void SetFootRight(int bRight) { m_bFootRight = bRight; }
    void SetScalePercent(float fPercent) { m_fScalePercent = fPercent; }
    float GetScalePercent() const { return m_fScalePercent; }
    // The track whose value the read-out shows; -1 the first usable track.
    void SetCursorTrack(int index) { m_iCursorTrack = index; }
    // The picture shown while no track is usable (null: none); copied from its
    // top-left corner.
    void SetCachedBitmap(std::unique_ptr<kvt::CDrawSurface> pBitmap) { m_pCachedBitmap = std::move(pBitmap); }

    // ---- Mappings ----
    // The pixel of (x, y) in the plot rectangle of the last paint, x and y clamped
    // to the axes. Returns 1; 0 for a null pPoint or a value that is not finite
    // (pPoint unchanged).
    int ValueToPixel(float x, float y, SPixelPoint *pPoint) const;
    // The values under pt: 1 when pt lies in the plot rectangle; else 0 with *pX and
    // *pY 0. REQUIRES: pX, pY not null.
    int PixelToValue(SPixelPoint pt, float *pX, float *pY) const;
    // The Y value of track iTrack at index; 1e9 outside.
    float GetTrackValue(int iTrack, int index) const;
    // The first visible track with at least one pixel point and two Y values; null.
    CKVTChartTrack *GetFirstUsableTrack() const;
    // The point of track under cursor x: 0 for a track of one pixel point, else the
    // first pixel point whose x is greater than x; -1 none.
    static int GetHitIndex(const CKVTChartTrack &track, int x);
    // Screen positions of every visible track's values by the mapping flags.
    void MapTracks();

    // ---- Paint and events ----
    // The whole paint of the client rectangle rcClient on target through one
    // off-screen surface; ptCursor is the mouse in client coordinates.
    void Paint(kvt::CDrawSurface &target, const SPixelRect &rcClient, SPixelPoint ptCursor);
    // Mouse move: for the first track with a point under pt, the owner's
    // kChartMsgMouseMove and, when the track has symbols and tooltips are on, the
    // tooltip (the owner's text, else DefaultTooltip, cut to kMaxTooltip); then a
    // repaint. Result: PixelToValue's when a track is hit, else 0.
    int OnMouseMove(SPixelPoint pt, int iKeys);
    // Button message (kChartMsgLButtonDown ... kChartMsgRButtonUp): the owner's result,
    // or without owner the mapping's.
    int OnButton(int iMessage, SPixelPoint pt, int iKeys);
    // A command id: handed to the owner when it lies in kChartFirstCommand ..
    // kChartLastCommand. Returns 1 when handed on, else 0.
    int OnCommand(int iId);

    // The cursor read-out at pt (cursor text, or "[x]=label,   title=value (y)").
    std::string ReadoutText(SPixelPoint pt) const;
    // The chart's own tooltip of the point under pt.
    std::string DefaultTooltip(SPixelPoint pt) const;
    const SPixelRect &GetPlotRect() const { return m_rcPlot; }
    void SetPlotRect(const SPixelRect &rect) { m_rcPlot = rect; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }

    // Margins between the client edge and the plot.
    static constexpr SPixelRect kMargins{80, 50, 70, 40};
    // Longest tooltip text.
    static constexpr int kMaxTooltip = 1014;
    static constexpr int kTooltipWidth = 600;

  private:
    void DrawLayer(kvt::CDrawSurface &dc, int iLayer);
    void DrawAxes(kvt::CDrawSurface &dc);
    void DrawXAxis(kvt::CDrawSurface &dc);
    void DrawYAxis(kvt::CDrawSurface &dc);
    void DrawTexts(kvt::CDrawSurface &dc);
    void DrawTracks(kvt::CDrawSurface &dc);
    void DrawTrack(kvt::CDrawSurface &dc, CKVTChartTrack &track);
    void DrawReadout(kvt::CDrawSurface &dc);
    // The X label at index ("" outside the list).
    std::string XLabel(int index) const;
    // The text of X label i at value x of n marks.
    std::string XLabelText(int i, float x) const;
    std::string YLabelText(float v);

    CTxt m_sXTitle{"X"};
    CTxt m_sYTitle{"Y"};
    CTxt m_sHeader;
    CTxt m_sCorner;
    CTxt m_sFoot;
    CTxt m_sCursorTxt;
    CTxtArray m_arrYLabels;
    std::unique_ptr<kvt::CDrawSurface> m_pCachedBitmap;
    int m_bYGrid = 1;
    int m_bXGrid = 1;
    int m_bCrosshair = 0;
    int m_bTooltips = 1;
    int m_bYAxisLeft = 1;
    int m_bFootRight = 1;
    float m_fScalePercent = 100;
    int m_iVerbose = 0;
    int m_iCursorTrack = -1;
    float m_fXWinEnd = SPtrArray::kEmptyFloat;
    float m_fXWinStart = SPtrArray::kEmptyFloat;
    float m_fXMax = 0;
    float m_fXMin = 0;
    int m_nXMarks = 0;
    int m_iXTick = 4;
    CTxtArray m_arrXLabels;
    std::vector<unsigned char> m_arrXFlags;
    int m_bXLabelsFromList = 0;
    int m_bXMarksPerIndex = 0;
    float m_fYMax = 0;
    float m_fYMin = 0;
    float m_fYStep = 0;
    int m_nYMarks = 0;
    int m_iYTick = 4;
    CTxt m_sYFormat;
    SPtrArray m_arrMarkers;  // owned CKVT_Marker
    SPtrArray m_arrLines;    // owned CKVTChartLine
    SPixelRect m_rcPlot;
    SPixelPoint m_ptCursor;
    SPixelRect m_rcMargins = kMargins;
    COLORREF m_crBackground = 0;
    kvt::SDrawBrush m_brBackground;
    SPtrArray m_arrTracks;  // owned CKVTChartTrack
    CKVTChartOwner *m_pOwner = nullptr;
    CKVTChartView *m_pView = nullptr;
};
