/*
 * Fills in the one nonzero default, the cursor width, read as text and parsed.
 */
#include "Core/Graph/KVT_MouseTracker.h"

#include <string>

#include "Core/System/Settings.h"
#include "Core/Text/NumberC.h"

CKVT_MouseTracker::CKVT_MouseTracker() {
    std::string width;
    ReadIniStr("CHART", "CursorWidth", "2", width);
    m_iCursorWidth = ParseIntC(width.c_str());
}
