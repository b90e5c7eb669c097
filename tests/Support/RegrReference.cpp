/*
 * Fits by making the powers of the scaled x orthonormal and projecting y onto them, which avoids
 * solving the normal equations. A second function measures how far a float result lies from such a
 * reference.
 */
#include "tests/Support/RegrReference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kvt_test {

float RegrReferenceAtLast(const std::vector<float> &xs, const std::vector<float> &ys, int order) {
    const size_t m = xs.size();
    const int n = std::min<int>(order, int(m) - 1);
    // The lower limit of 1 keeps the division below defined for a single point, where last and
    // first x are equal.
    const long double x0 = xs.front(), span = std::max(1.0L, (long double)xs.back() - x0);
    std::vector<std::vector<long double>> q(size_t(n + 1), std::vector<long double>(m));
    for (size_t i = 0; i < m; ++i) {
        // With x from 10 to 20, x = 15 gives t = 2 * 5 / 10 - 1 = 0.
        const long double t = 2 * (xs[i] - x0) / span - 1;
        long double p = 1;
        for (int k = 0; k <= n; ++k, p *= t) q[size_t(k)][i] = p;
    }
    std::vector<std::vector<long double>> rm(size_t(n + 1), std::vector<long double>(size_t(n + 1)));
    for (int k = 0; k <= n; ++k) {
        for (int j = 0; j < k; ++j) {
            long double d = 0;
            // The product uses column k as already reduced by the earlier columns, which loses
            // less precision than using the original column.
            for (size_t i = 0; i < m; ++i) d += q[size_t(j)][i] * q[size_t(k)][i];
            rm[size_t(j)][size_t(k)] = d;
            for (size_t i = 0; i < m; ++i) q[size_t(k)][i] -= d * q[size_t(j)][i];
        }
        long double norm = 0;
        for (size_t i = 0; i < m; ++i) norm += q[size_t(k)][i] * q[size_t(k)][i];
        norm = std::sqrt(norm);
        rm[size_t(k)][size_t(k)] = norm;
        for (size_t i = 0; i < m; ++i) q[size_t(k)][i] /= norm;
    }
    // The fitted values are Q Q^T y; the last one is enough.
    long double fit = 0;
    for (int k = 0; k <= n; ++k) {
        long double d = 0;
        for (size_t i = 0; i < m; ++i) d += q[size_t(k)][i] * ys[i];
        fit += d * q[size_t(k)][m - 1];
    }
    return float(fit);
}

int UlpDistance(float a, float b) {
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Maps negative floats below zero in numeric order, so neighbouring floats differ by 1; -0.0
    // becomes 0 and equals +0.0.
    if (ia < 0) ia = INT32_MIN - ia;
    if (ib < 0) ib = INT32_MIN - ib;
    const long long d = (long long)ia - ib;
    return int(d < 0 ? -d : d);
}

}  // namespace kvt_test
