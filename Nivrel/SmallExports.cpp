// The small exports: an integer from a file, the first real-time bar, the scaling of
// integer prices and the chart-event hooks.
#include <climits>
#include <cstdint>

#include "Core/System/SysHelpers.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/RealtimeLatch.h"
#include "Platform/FileSystem.h"

namespace {

// The latch of KVT_IfRealtime, shared by every strategy of the process.
nivrel::CRealtimeLatch g_realtime;

int ClampToInt(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

extern "C" {

int KVT_CALL KVT_ReadInt(const char *path) {
    nivrel::CLibraryLock lock;
    if (path == nullptr || !kvt::IsRegularFile(path)) return -1;
    CTxt text;
    if (text.LoadFromFile(path) < 0) return -1;
    return ParseIntC(text);
}

int KVT_CALL KVT_IfRealtime(int bar, int seconds) {
    nivrel::CLibraryLock lock;
    return g_realtime.Check(bar, seconds);
}

int KVT_CALL KVT_F_PrcNorm(float factor, int *open, int *high, int *low, int *close, int *volume) {
    nivrel::CLibraryLock lock;
    int *const values[] = {open, high, low, close, volume};
    float read[5];
    for (int i = 0; i < 5; ++i) read[i] = values[i] != nullptr ? static_cast<float>(*values[i]) : 0;
    if (factor > 0 && factor != 1.0f) {
        for (int i = 0; i < 5; ++i) {
            if (values[i] == nullptr) continue;
            *values[i] = ClampToInt(RoundDecimals(factor * read[i], 1));
        }
    }
    return 0;
}

int KVT_CALL KVT_OnCreate(int) {
    return 0;
}

}  // extern "C"

// One function under both names (a 32-bit __stdcall function's own name carries
// the size of its arguments).
#if defined(_WIN32) && !defined(_WIN64)
#define KVT_ON_CREATE_NAME "KVT_OnCreate@4"
#else
#define KVT_ON_CREATE_NAME "KVT_OnCreate"
#endif
extern "C" KVT_EXPORT int KVT_CALL KVT_OnDestroy(int)
    __attribute__((nothrow, alias(KVT_ON_CREATE_NAME)));
