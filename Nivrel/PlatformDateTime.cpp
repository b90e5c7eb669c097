/*
 * Turns the platform's date and time numbers into a CKVTDateTime, with the sums done in 64 bits
 * and clamped to int before SetDT gets them.
 */
#include "Nivrel/PlatformDateTime.h"

#include <limits>

namespace nivrel {

namespace {

// Date number 1151113 gives 1151113 + 19000000 = 20151113.
constexpr std::int64_t kDateBase = 19000000;

int ToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

std::int64_t PlatformDateNumber(int date) {
    return static_cast<std::int64_t>(date) + kDateBase;
}

CKVTDateTime PlatformDateTime(int date, int time) {
    CKVTDateTime dt;
    dt.SetDT(ToInt(PlatformDateNumber(date)), ToInt(static_cast<std::int64_t>(time) * 100));
    return dt;
}

}  // namespace nivrel
