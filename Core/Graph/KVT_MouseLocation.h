// CKVT_MouseLocation: a mouse position as a chart window keeps it, four 32-bit
// values that the chart window gives their meaning.
#pragma once

#include <cstdint>

// Four values, zero on construction; a copy copies them.
class CKVT_MouseLocation {
  public:
    std::int32_t m_iValue[4] = {};
};
