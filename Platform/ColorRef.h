// COLORREF, the 32-bit colour number of the Windows drawing interface: red in the low
// byte, then green, then blue; the high byte is 0 for a plain colour.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;
