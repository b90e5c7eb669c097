// CKVT_MouseTracker: the mouse state of a chart window: four mouse locations, ten
// values and the width of the cursor line from the settings.
#pragma once

#include <cstdint>

#include "Core/Graph/KVT_MouseLocation.h"

// Everything zero but the cursor width. A copy copies the whole value.
class CKVT_MouseTracker {
  public:
    // Reads the cursor width from section "CHART", key "CursorWidth" of the settings
    // file, default "2", as an integer (the file is not written).
    CKVT_MouseTracker();

    CKVT_MouseLocation m_location[4];
    std::int32_t m_iValue[10] = {};
    int m_iCursorWidth = 0;
};
