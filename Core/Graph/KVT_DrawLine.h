// CKVT_DrawLine: one line of a chart drawing, five 32-bit values that the chart
// window gives their meaning.
#pragma once

#include <cstdint>

// Five values, zero on construction; a copy copies all five.
class CKVT_DrawLine {
  public:
    std::int32_t m_iValue[5] = {};
};
