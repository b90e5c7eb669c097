// CLumeth: one instance of the Lumeth adaptive average, its bar records and the
// stacks of its smoothing.
#pragma once

#include "Core/Indicators/CalcPack.h"
#include "Core/Text/Txt.h"
#include "Nivrel/PtrList.h"

// One added value: raw, adapted (starts as the raw value) and result value, with
// its date and time.
struct SLumethRecord {
    float fRaw;
    float fAdapted;
    float fResult;
    int iDate;
    int iTime;
};

// The instance key is the symbol with nScopeRegr, nScopeWgt, nRespFac, barType and
// key as passed. The instance owns its records. One thread at a time.
class CLumeth {
  public:
    // "No value".
    static constexpr float kEmpty = 1e9f;

    CLumeth(const char *symbol, int nScopeRegr, int nScopeWgt, int nRespFac, int barType,
            int key);
    // Deletes the records.
    ~CLumeth();
    CLumeth(const CLumeth &) = delete;
    CLumeth &operator=(const CLumeth &) = delete;

    // Appends a record of value; a date below the last date, or a last date of 0 or
    // less, resets the instance first. Result 0; -1 when the record cannot be stored.
    int AddRecord(int date, int time, float value);
    // Removes and deletes the newest record, when there is one.
    void DropNewest();
    // Deletes every record and releases the raw, final and move stacks (keeping their
    // last results); last date 0.
    void Reset();
    // One computation for the newest record (see Lumeth.cpp): *out := the average.
    // Result 0; -1 no record or the first fit failed, -2 warm-up of a bar type above
    // 1 or the second fit failed, -3 and -4 the third and fourth fit failed (then
    // *out = kEmpty).
    int Compute(int nScopeRegr, int nScopeWgt, int rf, float *out);
    // The fit of order n over the adapted values of the nScopeRegr - offset + 1
    // records ending at index end, evaluated at end. Result 0; -1 with *out = kEmpty
    // when it cannot be evaluated.
    int Fit(int n, int offset, int end, int nScopeRegr, float *out) const;
    // The raw value of the record offset places before the newest; 0 when missing.
    float RawValue(int offset) const;
    // Number of records.
    int GetCount() const { return records.GetSize(); }

    CTxt sSymbol;
    int iLastDate = 0;
    int iNewest = -1;
    int nScopeRegr;
    int nScopeWgt;
    int nRespFac;
    int iKey;
    int iLastBarCounter = -1;
    int iOffset = 3;
    int iBarType;
    SPtrList records;  // SLumethRecord, oldest first
    CalcPack stackFinal;
    CalcPack stackRaw;
    CalcPack stackMove;

  private:
    SLumethRecord *Record(int index) const {
        return static_cast<SLumethRecord *>(records.GetAt(index));
    }
};
