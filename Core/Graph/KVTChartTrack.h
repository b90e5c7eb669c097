// CKVTChartTrack: one data track of a chart window: its values, flags, pen and the
// screen positions that the chart's mapping gives its points.
#pragma once

#include <vector>

#include "Core/Text/PtrArray.h"
#include "Platform/ColorRef.h"
#include "Platform/PixelGeometry.h"

class CKVTChartCore;

// The screen position of one value; bSet is false while the value has none (before
// the mapping, or when its mapped value is not finite).
struct SChartPixel {
    SPixelPoint pt;
    bool bSet = false;
    float fMappedY = SPtrArray::kEmptyFloat;  // the Y value as the mapping placed it
};

// A track. The chart that holds it owns it and deletes it through the virtual
// destructor; classes derived from it may carry data of their own. Missing values
// are 1e9 (SPtrArray::kEmptyFloat).
class CKVTChartTrack {
  public:
    // Flags (m_iFlags).
    enum : int {
        kNoSymbol = 0x1,     // no symbol at points
        kDropLine = 0x2,     // a vertical line from the zero level to each point
        kScaleTrack = 0x4,   // values mapped through the scale track's transform
        kSquare = 0x8,       // square symbols instead of circles
        kNoPoint = 0x10,     // points not drawn (no line to them, no symbol)
        kNoLines = 0x20,     // no connecting lines (symbols only)
        kRefChart = 0x40,    // values mapped onto the reference chart's Y range
    };

    CKVTChartTrack() = default;
    virtual ~CKVTChartTrack() = default;
    CKVTChartTrack(const CKVTChartTrack &) = delete;
    CKVTChartTrack &operator=(const CKVTChartTrack &) = delete;

    // Replaces the values by n pairs (x[i], y[i]) and makes n pixel points without
    // position. REQUIRES: x and y hold n values each (n >= 0; null when n is 0).
    void SetValues(const float *x, const float *y, int n);
    // Appends the pair (x, y) and a pixel point without position.
    void AddValue(float x, float y);

    // The Y value at index; 1e9 outside the values.
    float GetValue(int index) const { return m_arrY.GetAtFloat(index); }
    // The last index whose X value equals x exactly; -1 when none.
    int IndexOfX(float x) const;
    // With a reference chart: the reference's Ymin + (Ymax - Ymin) x (value - min) /
    // (max - min) x its scale percent / 100 (the reference's Ymin when max equals
    // min); without one 1e9.
    float Transform(float value) const;

    int m_iFlags = 0;
    float m_fMax = 0;
    float m_fMin = 0;
    CKVTChartTrack *m_pScaleTrack = nullptr;  // not owned; null: this track
    int m_bSymbols = 0;
    int m_bVisible = 1;
    COLORREF m_crColor = 0;
    int m_iPenStyle = 0;
    int m_iPenWidth = 1;
    std::vector<SChartPixel> m_arrPixels;  // one per value, filled by the mapping
    SPtrArray m_arrY;                      // floats
    SPtrArray m_arrX;                      // floats
    CKVTChartCore *m_pRefChart = nullptr;  // not owned
};
