// The export of the trend reversal score.
#include <cmath>

#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/PlatformDateTime.h"
#include "Nivrel/TrendRevList.h"

namespace {

constexpr int kFirstDate = 900000;  // 1 January 1990

}  // namespace

extern "C" {

int KVT_CALL KVT_TrendReversal(int, const char *symbol, int date, int time, int bar, int key, float price,
                      float factor, int fast, int slow, float *score, float *spread) {
    // Compute needs non-null outputs, so it gets these locals; they stay 0 when it sets nothing.
    float fScore = 0, fSpread = 0;
    int ret = -1;
    if (date < kFirstDate) {
        ret = -1;
    } else if (symbol == nullptr) {
        // A NaN or infinite price matches no branch, so it gives -1 and never enters the averages.
        ret = -2;
    } else if (std::isfinite(price)) {
        // The lock spans Find and Compute because another call's Find may delete this instance.
        nivrel::CLibraryLock lock;
        const CKVTDateTime dt = nivrel::PlatformDateTime(date, time);
        CTrendRev *p = g_TrendRevList.Find(symbol, bar, key, fast, slow, dt);
        if (p != nullptr) ret = p->Compute(price, factor, &fScore, &fSpread);
    }
    if (score != nullptr) *score = fScore;
    if (spread != nullptr) *spread = fSpread;
    return ret;
}

}  // extern "C"
