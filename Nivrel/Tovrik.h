// CTovrik: the store of one symbol's bars and the long and short excursions after a
// stored bar.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Nivrel/GemPoint.h"

// Holds the bars of one symbol in time order (CGemPoint, owned), one per date-time.
// One thread at a time; the exports hold the library lock.
class CTovrik {
  public:
    // Build date and time shown in the store's reset line.
    static constexpr char kBuildDate[] = "Nov 13 2015";
    static constexpr char kBuildTime[] = "09:05:05";

    CTovrik() = default;
    // Deletes the points.
    ~CTovrik();
    CTovrik(const CTovrik &) = delete;
    CTovrik &operator=(const CTovrik &) = delete;

    // Stores one bar of symbol at dt (values: open, high, low, close, volume).
    // A symbol other than the stored one (without regard to case) empties the store
    // first, takes the mode (below 0: I 0 and the magnitude; bp 1 when the magnitude
    // is above 1000; Scope the magnitude mod 1000, at least 2; else I 1) and logs
    // "LoadDB done, Sym=%s, Date=%d (Mode=%d, I=%d, MaxPt=%d. Scope=%d, Version Nov
    // 13 2015 09:05:05)" on channel "GRUVO_FUNC", level 1, with dateNumber
    // (YYYYMMDD) and the mode's magnitude; the mode of later calls is ignored. A bar
    // whose date-time is stored already changes nothing; an earlier bar than the
    // newest goes in at its place in time order. Result: the number of points.
    // REQUIRES: symbol and values not null.
    int Add(const char *symbol, long long dateNumber, const CKVTDateTime &dt,
            const float *values, int mode);

    // The excursions after the start point Scope points before the point at dt, over
    // the points after it up to that point, stopping at the first point of another
    // date when I is 1: out[0] the largest fall of a low below the start low, out[1]
    // the largest rise of a high above it, out[2] the largest rise of a high above the
    // start high, out[3] the largest fall of a low below it (each with a start price
    // above 0; in basis points of that start price when bp is 1; 0 when none).
    // Result: Scope; -1 when dt is not stored or lies fewer than
    // Scope points after the first (out untouched). REQUIRES: out holds 4 floats,
    // set to 0 by the caller.
    int Calc(const CKVTDateTime &dt, float *out) const;

    // Index of the point at dt (all six fields); -1 when none.
    int FindPoint(const CKVTDateTime &dt) const;
    // Deletes every point.
    void Clear();

    int GetCount() const { return arrPoints.GetSize(); }
    const CGemPoint *GetPoint(int index) const {
        return static_cast<const CGemPoint *>(arrPoints.GetAt(index));
    }

    CTxt sSymbol;
    SPtrArray arrPoints;  // CGemPoint, owned, in time order
    int iI = 1;           // 1: the window stops at the end of the start bar's day
    int iBp = 0;          // 1: excursions in basis points
    int nScope = 100;     // start bar distance and window length

  private:
    // Index of the first point not earlier than dt.
    int LowerBound(const CKVTDateTime &dt) const;
};

// The store of the process.
extern CTovrik g_Tovrik;
