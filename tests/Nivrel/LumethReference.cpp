/*
 * Computes one average value per added bar. Each step stores the value raw and adapted, rescales
 * the newest move by how it compares with recent moves, and averages four polynomial fits over the
 * adapted series, then smooths that result over earlier ones. The fits end at the bar before the
 * newest, so an adapted value first counts one step later. State builds up across steps, so values
 * must come in bar order, one object per series.
 */
#include "tests/Nivrel/LumethReference.h"

#include <algorithm>
#include <cmath>

namespace kvt_nivrel_test {

namespace {

// Least-squares polynomial of order n (at most points - 1) through (xs, ys) at x,
// solved in long double around the mean of xs.
double LeastSquaresAt(const std::vector<double> &xs, const std::vector<double> &ys, int n,
                      double x) {
    const int m = static_cast<int>(xs.size());
    // Two points allow only a line; coefficients above the reduced order stay 0 in the final sum.
    n = std::min(n, m - 1);
    long double mean = 0;
    for (double v : xs) mean += v;
    mean /= m;
    long double a[3][4] = {};
    for (int i = 0; i < m; ++i) {
        const long double t = xs[size_t(i)] - mean;
        const long double pw[5] = {1, t, t * t, t * t * t, t * t * t * t};
        for (int r = 0; r <= n; ++r) {
            for (int c = 0; c <= n; ++c) a[r][c] += pw[r + c];
            a[r][n + 1] += pw[r] * ys[size_t(i)];
        }
    }
    // No pivoting is needed: with distinct xs and n below m the normal matrix is positive
    // definite.
    for (int j = 0; j <= n; ++j) {
        for (int k = j + 1; k <= n; ++k) {
            const long double f = a[k][j] / a[j][j];
            for (int c = j; c <= n + 1; ++c) a[k][c] -= f * a[j][c];
        }
    }
    long double coef[3] = {};
    for (int i = n; i >= 0; --i) {
        long double s = a[i][n + 1];
        for (int c = i + 1; c <= n; ++c) s -= coef[c] * a[i][c];
        coef[i] = s / a[i][i];
    }
    const long double t = x - mean;
    return static_cast<double>(coef[0] + coef[1] * t + coef[2] * t * t);
}

}  // namespace

CLumethReference::CLumethReference(int nScopeRegr, int nScopeWgt, int rf)
    : m_nScopeRegr(nScopeRegr), m_nScopeWgt(nScopeWgt), m_iRf(rf) {}

double CLumethReference::Fit(int order, int offset, int end) const {
    // Shifting all x alike leaves the fitted value unchanged apart from rounding; end 1011 becomes
    // 11.
    const int xe = end > 1010 ? end % 1000 : end;
    const int span = m_nScopeRegr - offset;
    std::vector<double> xs, ys;
    for (int j = 0; j <= span; ++j) {
        const int index = end - span + j;
        // Early bars fit fewer points: scope 10, offset 0, end 4 uses 5 of 11.
        if (index < 0 || index >= static_cast<int>(m_arrAdapted.size())) continue;
        xs.push_back(xe - span + j);
        ys.push_back(m_arrAdapted[size_t(index)]);
    }
    return LeastSquaresAt(xs, ys, order, xe);
}

double CLumethReference::Step(double v) {
    m_arrRaw.push_back(v);
    m_arrAdapted.push_back(v);
    const int newest = static_cast<int>(m_arrRaw.size()) - 1;
    const int f = newest - 1;
    const int g = std::max(1, (m_nScopeRegr - 1) / 2);
    if (m_iOffset >= m_nScopeRegr) m_iOffset = g;

    const int m = std::min(newest + 1, g);
    double sum = 0, wsum = 0;
    for (int k = 0; k < m; ++k) {
        sum += (m - k) * m_arrRaw[size_t(newest - k)];
        wsum += m - k;
    }
    const double rawAvg = sum / wsum;
    // With scope 10, g is 4, so the first five calls return 1e9 and record no moves.
    if (f < g) return 1e9;

    if (v != 0) {
        const double prev = newest > 0 ? m_arrRaw[size_t(newest - 1)] : 0;
        const double d = v - prev;
        const double t = std::min(100.0, std::fabs(d) * 100 / std::fabs(v));
        m_arrMoves.push_back(t);
        if (m_arrMoves.size() > 30) m_arrMoves.erase(m_arrMoves.begin());
        double mean = 0;
        for (double x : m_arrMoves) mean += x;
        mean /= double(m_arrMoves.size());
        if (m_arrMoves.size() > 5 && t > 0 && m_iRf > 0) {
            const double r = mean > 0 ? t / mean : 1;
            // Starts from the raw previous value, not the adapted one. With rf 50, a move four
            // times the mean is doubled.
            m_arrAdapted[size_t(newest)] = prev + d * std::pow(r, m_iRf / 100.0);
        }
    }
    double out = (Fit(1, 0, f) + Fit(1, m_iOffset, f) + Fit(2, 0, f) + Fit(2, m_iOffset, f)) / 4;
    if (m_nScopeWgt > 1) {
        m_arrFinal.insert(m_arrFinal.begin(), out);
        if (static_cast<int>(m_arrFinal.size()) > m_nScopeWgt) m_arrFinal.pop_back();
        double s = 0, w = 0;
        for (size_t k = 0; k < m_arrFinal.size(); ++k) {
            // Newest weighs most: 6 after 5 with scope 6 gives (36 + 25) / 11 = 5.545.
            s += (m_nScopeWgt - double(k)) * m_arrFinal[k];
            w += m_nScopeWgt - double(k);
        }
        out = s / w;
    }
    // Only the first value returned is blended; m_arrFinal keeps it unblended.
    if (f == g) out = (rawAvg + out) / 2;
    return out;
}

}  // namespace kvt_nivrel_test
