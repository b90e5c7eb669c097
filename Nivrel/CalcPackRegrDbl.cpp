#include "Nivrel/CalcPackRegrDbl.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void CalcPackRegrDbl::Reset() {
    m_bSolved = false;
    m_iFitOrder = 0;
    m_dOrigin = 0;
    std::fill(std::begin(m_dSumX), std::end(m_dSumX), 0.0);
    std::fill(std::begin(m_dSumXY), std::end(m_dSumXY), 0.0);
    for (auto &row : m_dMatrix) std::fill(std::begin(row), std::end(row), 0.0);
    std::fill(std::begin(m_dCoef), std::end(m_dCoef), 0.0);
}

void CalcPackRegrDbl::SetMaxOrder(int n) {
    if (n >= 1 && n <= kvt_regr::kMaxOrder) m_iMaxOrder = n;
}

void CalcPackRegrDbl::AddXY(double x, double y) {
    if (m_dSumX[0] == 0) m_dOrigin = x;
    m_bSolved = false;
    kvt_regr::AddPowers<double>(m_dSumX, m_dSumXY, m_iMaxOrder, x - m_dOrigin, y);
}

int CalcPackRegrDbl::Recalc() {
    if (GetNumVal() < 1) return -1;
    m_iFitOrder = std::min(m_iMaxOrder, GetNumVal() - 1);
    kvt_regr::SolveNormal<double>(m_dSumX, m_dSumXY, m_iFitOrder, m_dMatrix, m_dCoef, false);
    m_bSolved = true;
    return 0;
}

int CalcPackRegrDbl::CalcPoint(double x, double *out) const {
    if (!m_bSolved || GetNumVal() < 1 || GetNumVal() < m_iMaxOrder) return 0;
    const double y = kvt_regr::EvalPoly<double>(m_dCoef, m_iFitOrder, x - m_dOrigin);
    if (!std::isfinite(y)) return 0;
    *out = y;
    return 1;
}
