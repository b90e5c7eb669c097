// A seeded series of one-minute bars over trading days, in the platform's date and
// time numbers, for the tests and benchmarks that play the trading platform.
#pragma once

#include <vector>

namespace kvt_nivrel_test {

// Prices are integers over this divisor.
constexpr int kPriceDivisor = 100;

// One bar: date (year - 1900) * 10000 + month * 100 + day, time HHMM of the bar's
// end, prices in hundredths, the volume and its split into up and down ticks.
struct SBar {
    int iDate;
    int iTime;
    int iOpen;
    int iHigh;
    int iLow;
    int iClose;
    int iVolume;
    int iUpTicks;
    int iDownTicks;
};

// count one-minute bars from 5 January 2015 on, 390 a day (09:31 to 16:00) on
// Mondays to Fridays; the close walks from 100.00 in steps of a few hundredths; the
// same seed gives the same series.
std::vector<SBar> MakeBarSeries(unsigned seed, int count = 100000);

}  // namespace kvt_nivrel_test
