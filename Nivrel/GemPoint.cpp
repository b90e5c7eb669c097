/*
 * Copies a bar's values in index order, which Get relies on.
 */
#include "Nivrel/GemPoint.h"

CGemPoint::CGemPoint(const CKVTDateTime &when, const float *values) : dt(when) {
    arrVal.SetSizeInit(kValues);
    for (int i = 0; i < kValues; ++i) arrVal.AddFloat(values[i]);
}
