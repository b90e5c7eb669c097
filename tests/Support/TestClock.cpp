#include "tests/Support/TestClock.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "Platform/TimeZone.h"

namespace kvt_test {

kvt::Clock::time_point LocalTimePoint(int year, int month, int day, int hour, int minute,
                                      int second, int ms) {
    std::int64_t nUnix = 0;
    if (!kvt::LocalTimeToUnix(year, month, day, hour, minute, second, &nUnix)) {
        throw std::invalid_argument("local time out of range");
    }
    return kvt::Clock::time_point(std::chrono::duration_cast<kvt::Clock::duration>(
        std::chrono::seconds(nUnix) + std::chrono::milliseconds(ms)));
}

}  // namespace kvt_test
