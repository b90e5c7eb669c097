#include "tests/Nivrel/BarSeries.h"

#include <algorithm>
#include <random>

namespace kvt_nivrel_test {

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::vector<SBar> MakeBarSeries(unsigned seed, int count) {
    std::mt19937 gen(seed);
    std::vector<SBar> bars;
    bars.reserve(static_cast<size_t>(std::max(count, 0)));
    int year = 2015, month = 1, day = 5;
    int weekday = 0;  // 0 Monday .. 6 Sunday
    int close = 100 * kPriceDivisor;
    while (static_cast<int>(bars.size()) < count) {
        if (weekday < 5) {
            for (int minute = 1; minute <= 390 && static_cast<int>(bars.size()) < count; ++minute) {
                const int t = 9 * 60 + 30 + minute;
                SBar bar;
                bar.iDate = (year - 1900) * 10000 + month * 100 + day;
                bar.iTime = (t / 60) * 100 + t % 60;
                bar.iOpen = close;
                close = std::max(1, close + static_cast<int>(gen() % 21) - 10);
                bar.iClose = close;
                bar.iHigh = std::max(bar.iOpen, bar.iClose) + static_cast<int>(gen() % 6);
                bar.iLow = std::max(1, std::min(bar.iOpen, bar.iClose) - static_cast<int>(gen() % 6));
                bar.iVolume = static_cast<int>(gen() % 5000);
                if (gen() % 50 == 0) bar.iVolume = 0;  // a bar without trades now and then
                bar.iUpTicks = bar.iVolume == 0 ? 0 : static_cast<int>(gen() % (bar.iVolume + 1));
                bar.iDownTicks = bar.iVolume - bar.iUpTicks;
                bars.push_back(bar);
            }
        }
        weekday = (weekday + 1) % 7;
        if (++day > DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return bars;
}

}  // namespace kvt_nivrel_test
