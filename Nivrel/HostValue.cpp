/*
 * Converts a tagged host value to single precision, sending doubles and parsed texts through one
 * shared range check.
 */
#include "Nivrel/HostValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "Core/Text/NumberC.h"

namespace {

// d rounded to single precision; false when d lies beyond its range.
bool DoubleToSingle(double d, float *out) {
    // Only finite values are refused, such as 1e39; an infinity or NaN held as a double passes
    // through.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
}

}  // namespace

int CHostValue::ToSingle(float *out) const {
    switch (eType) {
    case kEmpty: *out = 0; return 0;
    case kBool: *out = bVal ? -1.0f : 0.0f; return 0;
    case kInt: *out = static_cast<float>(iVal); return 0;
    case kSingle: *out = fVal; return 0;
    case kDouble: return DoubleToSingle(dVal, out) ? 0 : -1;
    case kText: break;
    }
    const char *p = sText.c_str();
    const char *end = p + sText.size();
    while (p < end && IsSpaceC(*p)) ++p;
    while (end > p && IsSpaceC(end[-1])) --end;
    // from_chars takes no leading plus, so "+2.5" is parsed from the 2.
    if (p < end && *p == '+') ++p;
    if (p == end || *p == '-' || *p == '+') {
        if (p == end || p == sText.c_str() || p[-1] == '+') return -1;
    }
    double d = 0;
    const std::from_chars_result r = std::from_chars(p, end, d);
    // Parsing must consume the whole trimmed text, so "12abc" fails, as do "inf" and "nan", which
    // from_chars accepts.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(d)) return -1;
    return DoubleToSingle(d, out) ? 0 : -1;
}
