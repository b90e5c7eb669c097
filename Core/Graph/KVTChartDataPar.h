// CKVTChartDataPar: the data a chart window shows: its rectangle, the frame indices
// and two data files with the modification times last seen.
#pragma once

#include <cstdint>

#include "Core/Text/Txt.h"
#include "Platform/PixelGeometry.h"

// Frame indices and file times start at -1. File times are seconds since 1970
// (64-bit, so they hold dates past 2038). A copy copies every field.
class CKVTChartDataPar {
  public:
    CKVTChartDataPar() = default;

    // Both frame indices -1.
    void ResetFrame();
    // Each file time := the modification time of its path (FileModTime: -1 when the
    // file cannot be read).
    void RefreshTimes();
    // 1 when both paths (without regard to case), both file times, both frame
    // indices, the two further ints and the rectangle are equal; else 0.
    int operator==(const CKVTChartDataPar &other) const;

    SPixelRect m_rect;
    int m_iFrame1 = -1;
    int m_iFrame2 = -1;
    int m_iValue1 = 0;
    CTxt m_sPath1;
    CTxt m_sPath2;
    std::int64_t m_iTime1 = -1;
    std::int64_t m_iTime2 = -1;
    int m_iValue2 = 0;
};
