// The exports of the Tovrik store: one bar added, and the excursions of a stored bar.
#include "Core/System/Log.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/PlatformDateTime.h"
#include "Nivrel/Tovrik.h"

namespace {

// The smallest real date that passes is 900101, which stands for 19900101.
constexpr int kFirstDate = 900000;  // 1 January 1990
constexpr char kChannel[] = "Tovrik";

void SetIfGiven(float *out, float value) {
    if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

// The arguments are checked before the lock is taken, so a refused call neither waits nor touches
// the store. The date comes first, then the symbol, then the divisor: a null symbol with a divisor
// of 0 gives -2, not -3.
int KVT_CALL KVT_TovrikAdd(int, const char *symbol, int date, int time, int divisor, int *open, int *high,
                  int *low, int *close, int *volume, int mode) {
    if (date < kFirstDate) return -1;
    if (symbol == nullptr) return -2;
    if (divisor <= 0) return -3;
    if (open == nullptr || high == nullptr || low == nullptr || close == nullptr ||
        volume == nullptr)
        return -2;
    // An open of 12345 with divisor 100 is stored as 123.45, while the volume is not divided.
    const float d = static_cast<float>(divisor);
    const float values[CGemPoint::kValues] = {
        static_cast<float>(*open) / d, static_cast<float>(*high) / d, static_cast<float>(*low) / d,
        static_cast<float>(*close) / d, static_cast<float>(*volume)};
    nivrel::CLibraryLock lock;
    const int count = g_Tovrik.Add(symbol, nivrel::PlatformDateNumber(date),
                                   nivrel::PlatformDateTime(date, time), values, mode);
    // Idx is the index of the newest point, which is this bar only when it came in time order.
    LogTrace(kChannel, 1, "Add Max=%4d Idx=%4d", count, count - 1);
    return count;
}

// The outputs that are given get a value on every path, 0 when there is no result.
int KVT_CALL KVT_TovrikCalc(int, int flag, int date, int time, int, float *out1, float *out2, float *out3,
                   float *out4) {
    float out[4] = {0, 0, 0, 0};
    int ret = -1;
    if (date < kFirstDate) {
        ret = -1;
    } else if (flag == 0) {
        ret = -2;
    } else {
        nivrel::CLibraryLock lock;
        // Calc leaves out untouched when it returns -1, so the zeros set above are what the caller
        // receives.
        ret = g_Tovrik.Calc(nivrel::PlatformDateTime(date, time), out);
        if (ret >= 0) {
            LogTrace(kChannel, 1, "ret=%4d, Long=%10.4f+ %10.4f-, Short=%10.4f+ %10.4f-", ret,
                     static_cast<double>(out[0]), static_cast<double>(out[1]),
                     static_cast<double>(out[2]), static_cast<double>(out[3]));
        }
    }
    SetIfGiven(out1, out[0]);
    SetIfGiven(out2, out[1]);
    SetIfGiven(out3, out[2]);
    SetIfGiven(out4, out[3]);
    return ret;
}

}  // extern "C"
