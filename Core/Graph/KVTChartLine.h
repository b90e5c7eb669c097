// CKVTChartLine: a free line of a chart window, drawn in one of its three layers.
#pragma once

#include "Platform/ColorRef.h"
#include "Platform/DrawSurface.h"

// A line from (x1, y1) to (x2, y2) in client pixels with a pen of iWidth and
// iStyle (kvt::EPenStyle) in crColor, drawn in layer 0 (under the axes' texts), 1
// (under the tracks) or 2 (over them). A line whose four coordinates are all 0 is
// not drawn.
struct CKVTChartLine {
    COLORREF crColor = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int iWidth = 1;
    int iStyle = kvt::kPenSolid;
    int iLayer = 0;
};
