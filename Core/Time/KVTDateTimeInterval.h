// CKVTDateTimeInterval: a span from a start to an end date-time with one number
// that goes with it.
#pragma once

#include "Core/Time/KVTDateTime.h"

// Start, end and a signed 32-bit number, in this order. Constructed with both
// date-times empty and the number 0; copying copies all three.
class CKVTDateTimeInterval {
  public:
    CKVTDateTimeInterval() : m_iValue(0) {}

    CKVTDateTime m_dtStart;
    CKVTDateTime m_dtEnd;
    int m_iValue;
};
