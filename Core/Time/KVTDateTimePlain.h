// CKVTDateTimePlain: the six bytes of a CKVTDateTime for records that must stay
// plain (no constructor), with assignment from a date-time and comparison.
#pragma once

#include "Core/Time/KVTDateTime.h"

// Year since 1900, month, day, hour, minute, second, as in CKVTDateTime. Not
// initialised by construction; assign a CKVTDateTime to fill it.
class CKVTDateTimePlain {
  public:
    // Takes the six bytes of dt.
    CKVTDateTimePlain &operator=(const CKVTDateTime &dt);
    // The six bytes as a CKVTDateTime.
    CKVTDateTime Get() const;
    // As CKVTDateTime::Compare (-1, 0 or 1 at the first differing field up to depth),
    // except that a null other gives 99.
    int Compare(const CKVTDateTime *other, int depth = 6) const;

    unsigned char m_nYear;
    unsigned char m_nMonth;
    unsigned char m_nDay;
    unsigned char m_nHour;
    unsigned char m_nMinute;
    unsigned char m_nSecond;
};

static_assert(sizeof(CKVTDateTimePlain) == 6, "CKVTDateTimePlain is six bytes");
