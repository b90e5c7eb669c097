/*
 * Copies the six date and time bytes unchecked between a CKVTDateTime and its plain record form,
 * and compares by building a temporary CKVTDateTime, with null answered before that.
 */
#include "Core/Time/KVTDateTimePlain.h"

CKVTDateTimePlain &CKVTDateTimePlain::operator=(const CKVTDateTime &dt) {
    m_nYear = dt.m_nYear;
    m_nMonth = dt.m_nMonth;
    m_nDay = dt.m_nDay;
    m_nHour = dt.m_nHour;
    m_nMinute = dt.m_nMinute;
    m_nSecond = dt.m_nSecond;
    return *this;
}

CKVTDateTime CKVTDateTimePlain::Get() const {
    CKVTDateTime dt;
    dt.m_nYear = m_nYear;
    dt.m_nMonth = m_nMonth;
    dt.m_nDay = m_nDay;
    dt.m_nHour = m_nHour;
    dt.m_nMinute = m_nMinute;
    dt.m_nSecond = m_nSecond;
    return dt;
}

int CKVTDateTimePlain::Compare(const CKVTDateTime *other, int depth) const {
    if (!other) return 99;
    return Get().Compare(other, depth);
}
