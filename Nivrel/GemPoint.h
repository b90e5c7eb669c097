// CGemPoint: one stored bar of the Tovrik store, its date-time and five values.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Time/KVTDateTime.h"

// The values are floats in the slots of arrVal, in the order of the indexes below.
class CGemPoint {
  public:
    enum { kOpen = 0, kHigh = 1, kLow = 2, kClose = 3, kVolume = 4, kValues = 5 };

    // A point at dt with the five values (open, high, low, close, volume).
    // REQUIRES: values holds kValues floats.
    CGemPoint(const CKVTDateTime &dt, const float *values);
    CGemPoint(const CGemPoint &) = delete;
    CGemPoint &operator=(const CGemPoint &) = delete;

    // Value index (kOpen ... kVolume); 1e9 when it was not stored.
    float Get(int index) const { return arrVal.GetAtFloat(index); }

    CKVTDateTime dt;
    SPtrArray arrVal;
};
