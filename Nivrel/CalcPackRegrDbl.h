// CalcPackRegrDbl: the double-precision polynomial regression of the adaptive
// average, filled, solved and evaluated within one fit.
#pragma once

#include "Core/Indicators/RegrSolve.h"

// Least squares of order 1 to 10 (default 1) over points added one by one, in
// double, with powers of x minus the first x added (the origin). No offset, windows,
// range points or copy.
class CalcPackRegrDbl {
  public:
    CalcPackRegrDbl() { Reset(); }

    // Clears the sums, the coefficients and the origin; not solved.
    void Reset();
    // Order := n for 1 <= n <= 10; other values are ignored.
    void SetMaxOrder(int n);
    int GetMaxOrder() const { return m_iMaxOrder; }
    // Adds one point.
    void AddXY(double x, double y);
    // Number of points added.
    int GetNumVal() const { return static_cast<int>(m_dSumX[0]); }
    // Solves the normal equations; with fewer points than order + 1 the fit takes
    // order points - 1, and a coefficient whose pivot is exactly 0 keeps its value
    // (0 after Reset). Result 0; -1 without points.
    int Recalc();
    // *out := the fit at x. 1; 0 (out untouched) when not solved, with fewer points
    // than the order, or when the value is not finite.
    int CalcPoint(double x, double *out) const;

  private:
    int m_iMaxOrder = 1;
    int m_iFitOrder = 0;
    bool m_bSolved = false;
    double m_dOrigin = 0;
    double m_dSumX[2 * kvt_regr::kMaxOrder + 1];
    double m_dSumXY[kvt_regr::kMaxOrder + 1];
    double m_dMatrix[kvt_regr::kMaxOrder + 1][kvt_regr::kMaxOrder + 2];
    double m_dCoef[kvt_regr::kMaxOrder + 1];
};
