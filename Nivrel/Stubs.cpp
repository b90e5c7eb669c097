// The exports whose engines are not part of this build: each gives the negative
// result (or 1e9) that Nivrel/Exports.h names for it, clears the results it would
// set, and computes nothing.
#include "Nivrel/Exports.h"

namespace {

void SetIfGiven(float *out, float value) {
    if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

int KVT_CALL KVT_TrendReversal(int, const char *, int, int, int, int, float, float, int, int, float *score,
                      float *spread) {
    SetIfGiven(score, 0);
    SetIfGiven(spread, 0);
    return -1;
}

int KVT_CALL KVT_TovrikAdd(int, const char *, int, int, int, int *, int *, int *, int *, int *, int) {
    return -1;
}

int KVT_CALL KVT_TovrikCalc(int, int, int, int, int, float *out1, float *out2, float *out3, float *out4) {
    SetIfGiven(out1, 0);
    SetIfGiven(out2, 0);
    SetIfGiven(out3, 0);
    SetIfGiven(out4, 0);
    return -1;
}

}  // extern "C"
