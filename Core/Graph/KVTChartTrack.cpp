/*
 * Keeps X values, Y values and pixel points in parallel lists: SetValues empties all three and
 * refills them through AddValue, which grows them together.
 */
#include "Core/Graph/KVTChartTrack.h"

#include "Core/Graph/KVTChartCore.h"

void CKVTChartTrack::SetValues(const float *x, const float *y, int n) {
    m_arrX.RemoveAll();
    m_arrY.RemoveAll();
    m_arrPixels.clear();
    for (int i = 0; i < n; ++i) AddValue(x[i], y[i]);
}

void CKVTChartTrack::AddValue(float x, float y) {
    m_arrX.AddFloat(x);
    m_arrY.AddFloat(y);
    m_arrPixels.emplace_back();
}

int CKVTChartTrack::IndexOfX(float x) const {
    // Searching from the end makes the last of several equal X values win.
    for (int i = m_arrX.GetSize() - 1; i >= 0; --i) {
        if (m_arrX.GetAtFloat(i) == x) return i;
    }
    return -1;
}

float CKVTChartTrack::Transform(float value) const {
    if (m_pRefChart == nullptr) return SPtrArray::kEmptyFloat;
    const float fYMin = m_pRefChart->GetYMin();
    const float fYMax = m_pRefChart->GetYMax();
    if (m_fMax == m_fMin) return fYMin;
    // With min 0, max 50, a reference range of 100 to 300 and 50 percent, value 25 gives 100 + 200
    // * 0.5 * 0.5 = 150.
    return fYMin + (fYMax - fYMin) * ((value - m_fMin) / (m_fMax - m_fMin)) * (m_pRefChart->GetScalePercent() * 0.01f);
}
