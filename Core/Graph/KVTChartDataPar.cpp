/*
 * Refreshes file times, resets frame indices and compares two records field by field; since the
 * times count in the comparison, a record refreshed after its file changed on disk no longer
 * equals a copy taken before.
 */
#include "Core/Graph/KVTChartDataPar.h"

#include "Core/System/FileUtil.h"
#include "Core/Text/Fields.h"

void CKVTChartDataPar::ResetFrame() {
    m_iFrame1 = -1;
    m_iFrame2 = -1;
}

void CKVTChartDataPar::RefreshTimes() {
    m_iTime1 = FileModTime(m_sPath1);
    m_iTime2 = FileModTime(m_sPath2);
}

int CKVTChartDataPar::operator==(const CKVTChartDataPar &other) const {
    return CompareNoCase(m_sPath1, other.m_sPath1, 1) == 0 && CompareNoCase(m_sPath2, other.m_sPath2, 1) == 0 &&
           m_iTime1 == other.m_iTime1 && m_iTime2 == other.m_iTime2 && m_iFrame1 == other.m_iFrame1 &&
           m_iFrame2 == other.m_iFrame2 && m_iValue1 == other.m_iValue1 && m_iValue2 == other.m_iValue2 &&
           m_rect == other.m_rect;
}
