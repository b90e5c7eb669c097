// The date-time of a bar from the platform's date and time numbers, as the
// indicator exports take them.
#pragma once

#include <cstdint>

#include "Core/Time/KVTDateTime.h"

namespace nivrel {

// YYYYMMDD of the platform date number date ((year - 1900) * 10000 + MMDD), in 64
// bits so that no date number overflows.
std::int64_t PlatformDateNumber(int date);

// The date-time of date (platform date number) and time (HHMM): SetDT with
// YYYYMMDD = date + 19000000 and HHMMSS = time * 100 on an empty value. A sum or
// product beyond the int range is passed as a number that is neither a date nor a
// time, so it is refused as SetDT refuses any such number (the value then keeps
// empty bytes).
CKVTDateTime PlatformDateTime(int date, int time);

}  // namespace nivrel
