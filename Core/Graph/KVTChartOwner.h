// CKVTChartOwner: the interface through which a chart window (Core/Graph/KVTChartCore.h)
// reports its mouse and command events to the object that owns its data and lets
// it take part in drawing; and the message numbers of those events.
#pragma once

#include <cstdint>

#include "Core/Text/Txt.h"
#include "Platform/ColorRef.h"
#include "Platform/DrawSurface.h"
#include "Platform/PixelGeometry.h"

class CKVTChartCore;
class CKVTChartTrack;

// Message numbers of CKVTChartOwner::OnChartEvent, as the window system's.
enum EChartMessage : int {
    kChartMsgCommand = 273,
    kChartMsgMouseMove = 512,
    kChartMsgLButtonDown = 513,
    kChartMsgLButtonUp = 514,
    kChartMsgRButtonDown = 516,
    kChartMsgRButtonUp = 517,
};

// Command identifiers that the chart hands to its owner (kChartMsgCommand).
constexpr int kChartFirstCommand = 64001;
constexpr int kChartLastCommand = 64099;

// Custom-draw phases besides a point index.
constexpr int kChartPhaseBackground = -10;  // once per paint, with the background colour
constexpr int kChartPhaseTrack = -9;        // once per track before it is drawn

// The owner of a chart. The chart does not own it; it must outlive its use by the
// chart (or be taken off with SetOwner(nullptr)). Called on the chart's thread.
class CKVTChartOwner {
  public:
    virtual ~CKVTChartOwner() = default;

    // Before the markers of iLayer (0, 1, 2) are drawn.
    virtual void OnBeforeMarkers(int iLayer) = 0;
    // Before the free lines of iLayer are drawn.
    virtual void OnBeforeLines(int iLayer) = 0;
    // May fill text with the tooltip of point iPoint of track at X value x; an empty
    // text leaves the chart's own tooltip.
    virtual void GetTooltipText(CKVTChartTrack *pTrack, int iPoint, float x, int iKeys, CTxt &text) = 0;
    // A mouse event (kChartMsgMouseMove and the buttons) at pPoint in client
    // coordinates with the values x and y under it (y as the bits of the float) and
    // the key flags in iKeysOrId; or a command (kChartMsgCommand: x 0, y 0, pPoint
    // null, the identifier in iKeysOrId). The result is the chart's for buttons.
    virtual int OnChartEvent(CKVTChartCore *pChart, int iMessage, float x, std::uint32_t uYBits,
                             const SPixelPoint *pPoint, int iKeysOrId) = 0;
    // Drawing hook of a track: iPhase kChartPhaseBackground (pColor the background
    // colour, no track values), kChartPhaseTrack (result 1 turns on the per-point
    // call, a negative result skips the track) or a point index (x, y and the
    // previous point's values; a negative result skips the point; *pColor may be
    // changed, *pSymbol set to 0 drops the point's symbol). pSurface is the paint's
    // surface.
    virtual int OnCustomDraw(CKVTChartTrack *pTrack, int iPhase, COLORREF *pColor, float x, float y, float xPrev,
                             float yPrev, int *pSymbol, kvt::CDrawSurface *pSurface) = 0;
};
