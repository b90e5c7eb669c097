// The export of the Lumeth adaptive average.
#include <exception>
#include <string>

#include "Core/System/Log.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/LumethList.h"

namespace {

// Same number as CLumeth::kEmpty, so callers see one "no value" for every failure.
constexpr float kNoValue = 1e9f;
constexpr size_t kErrorTextMax = 1000;

}  // namespace

extern "C" {

// Finds the instance for the parameters, resets it or drops the bar being replaced, then adds the
// value and computes, all under the library lock. A null symbol or a missing instance returns
// value unchanged.
float KVT_CALL KVT_Lumeth(const char *symbol, int nScopeRegr, int nScopeWgt, float value, int date,
                 int time, int nRespFac, int debugValue, int barType, int key, int barCounter) {
    if (symbol == nullptr) return value;
    nivrel::CLibraryLock lock;
    // Tells the error lines how far the call came: 3 after the lookup, 5 once a record was added,
    // 6 when computed.
    int stage = 0;
    try {
        bool bReplace = false;
        if (date < 0) {
            // A negative date asks for replacement. The smallest int has no positive counterpart,
            // so it becomes the largest.
            date = date == -2147483647 - 1 ? 2147483647 : -date;
            bReplace = true;
        }
        if (nScopeWgt < 1) {
            // Scope 20 gives 6, 10 gives 5, and 3 gives 1, raised to 2. This must precede the
            // lookup, since the weight scope is part of the instance key.
            nScopeWgt = nScopeRegr > 12 ? nScopeRegr / 3 : nScopeRegr / 2;
            if (nScopeWgt < 2) nScopeWgt = 2;
        }
        stage = 2;
        // The lookup uses nRespFac before it is split, so 60 and 160 have separate instances.
        CLumeth *p =
            g_LumethList.FindOrCreate(symbol, nScopeRegr, nScopeWgt, nRespFac, barType, key);
        stage = 3;
        if (p == nullptr) return value;
        if (barCounter == p->iLastBarCounter) bReplace = true;
        if (barType <= 1 && key == 0 && date != p->iLastDate && p->GetCount() > 1) p->Reset();
        int repeat = 1;
        if (nRespFac >= 100) {
            // 250 means two passes with factor 50; negative codes pass through untouched.
            repeat = nRespFac / 100;
            nRespFac %= 100;
        }
        stage = 4;
        if (bReplace) {
            // Each bar was added repeat times, so as many records are dropped.
            for (int i = 0; i < repeat; ++i) p->DropNewest();
        }
        p->iLastBarCounter = barCounter;
        float result = kNoValue;
        for (int i = 0; i < repeat; ++i) {
            if (p->AddRecord(date, time, value) != 0) return kNoValue;
            stage = 5;
            if (p->Compute(nScopeRegr, nScopeWgt, nRespFac, &result) < 0) return kNoValue;
        }
        stage = 6;
        if (nRespFac == 61) {
            LogTrace(nullptr, 1,
                     "ret = Lumeth(nScopeRegr,nScopeWgt,%11.5ff,%d,%4d,nRespFac,%d,%d,%d); // "
                     "RespFac=%d, Res=%11.5f, Bar=%5d",
                     static_cast<double>(value), date, time, debugValue, barType, key, nRespFac,
                     static_cast<double>(result), p->GetCount());
        }
        return result;
    } catch (const std::exception &e) {
        const std::string err = std::string(e.what()).substr(0, kErrorTextMax);
        LogTrace("Lumeth", 1,
                 "Lumeth: Internal Error1 occured Stage=%d (Sym=%s, Val=%f, Date=%d, Time=%d, "
                 "Err=%s)",
                 stage, symbol, static_cast<double>(value), date, time, err.c_str());
    } catch (...) {
        LogTrace("Lumeth", 1,
                 "Lumeth: Internal Error2 occured Stage=%d (Sym=%s, Val=%f, Date=%d, Time=%d)",
                 stage, symbol, static_cast<double>(value), date, time);
    }
    return kNoValue;
}

}  // extern "C"
