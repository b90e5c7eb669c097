// Fuzz target of the trend reversal and Tovrik engines of the trading-platform
// library: the input is a run of strategy calls (a kind byte, then dates, times,
// prices and parameters from the following bytes), played against one instance
// list and one store, with the argument checks of the exports.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Nivrel/PlatformDateTime.h"
#include "Nivrel/Tovrik.h"
#include "Nivrel/TrendRevList.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Reads the input front to back; zeros once it is used up.
struct SReader {
    const std::uint8_t *pData;
    std::size_t nLeft;
    template <typename T>
    T Take() {
        T v{};
        const std::size_t n = nLeft < sizeof(T) ? nLeft : sizeof(T);
        std::memcpy(&v, pData, n);
        pData += n;
        nLeft -= n;
        return v;
    }
};

const char *const kSymbols[] = {"ES", "es", "NQ", ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    SReader in{data, size};
    CTrendRevList list;
    CTovrik store;
    for (int call = 0; call < 256 && in.nLeft > 0; ++call) {
        const std::uint8_t kind = in.Take<std::uint8_t>();
        const char *symbol = kSymbols[(kind >> 2) & 3];
        // Dates near the store's years, and now and then any number at all.
        const int date = (kind & 0x80) ? in.Take<int>() : 1150000 + in.Take<std::uint16_t>();
        const int time = in.Take<std::int16_t>();
        switch (kind & 3) {
            case 0: {
                const float price = in.Take<float>();
                const int fast = in.Take<std::int16_t>();
                const int slow = in.Take<std::int16_t>();
                if (date < 900000 || !std::isfinite(price)) break;
                CTrendRev *p = list.Find(symbol, (kind >> 4) & 1, (kind >> 5) & 1, fast, slow,
                                         nivrel::PlatformDateTime(date, time));
                float score = 0, spread = 0;
                if (p != nullptr) p->Compute(price, in.Take<float>(), &score, &spread);
                break;
            }
            case 1: {
                const int divisor = in.Take<std::uint8_t>();
                float values[CGemPoint::kValues];
                for (float &v : values)
                    v = static_cast<float>(in.Take<int>()) / static_cast<float>(divisor);
                const int mode = in.Take<int>();
                if (date < 900000 || divisor <= 0) break;
                store.Add(symbol, nivrel::PlatformDateNumber(date),
                          nivrel::PlatformDateTime(date, time), values, mode);
                break;
            }
            default: {
                float out[4] = {0, 0, 0, 0};
                if (date >= 900000) store.Calc(nivrel::PlatformDateTime(date, time), out);
                break;
            }
        }
    }
    return 0;
}
