// The machine's local time zone and date format, from the C library: local
// calendar times to instants (daylight saving by the zone's rules) and the
// short-date order of the C locale.
#pragma once

#include <cstdint>
#include <string>

namespace kvt {

// Unix time (seconds since 1970-01-01 UTC) of a local calendar time, with daylight
// saving decided by the zone's rules (mktime with tm_isdst -1); fields out of their
// ranges are normalised as mktime does. false (and *out untouched) when the time
// cannot be represented.
bool LocalTimeToUnix(int year, int month, int day, int hour, int minute, int second,
                     std::int64_t *out);

// The date format of the current LC_TIME locale (nl_langinfo(D_FMT)), for example
// "%m/%d/%y" in the C locale or "%d.%m.%Y" in a German one; "" when there is none.
std::string ShortDateFormat();

}  // namespace kvt
