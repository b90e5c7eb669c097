// CKVTChartView: what the logic of a chart window (Core/Graph/KVTChartCore.h) asks of
// the toolkit window that shows it.
#pragma once

#include <string>

#include "Platform/PixelGeometry.h"

// Implemented by the window; the chart does not own it.
class CKVTChartView {
  public:
    virtual ~CKVTChartView() = default;
    // Asks for a repaint of the whole window.
    virtual void Invalidate() = 0;
    // Shows text as the tooltip at the mouse, at most iMaxWidth pixels wide.
    virtual void ShowTooltip(const std::string &text, int iMaxWidth) = 0;
};
