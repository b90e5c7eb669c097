// The least-squares steps shared by the polynomial regressions: power sums of one
// point, the normal equations and their solution by Gaussian elimination with
// partial pivoting, for any floating-point type.
#pragma once

#include <cmath>

namespace kvt_regr {

// Largest order of the regressions.
constexpr int kMaxOrder = 10;

// Adds the point (dx, y) to the power sums of order n: sumX[k] += dx^k for
// k = 0..2n, sumXY[k] += y dx^k for k = 0..n, all in T.
template <class T>
void AddPowers(T *sumX, T *sumXY, int n, T dx, T y) {
    T p = 1;
    sumX[0] += 1;
    sumXY[0] += y;
    for (int k = 1; k <= 2 * n; ++k) {
        p *= dx;
        sumX[k] += p;
        if (k <= n) sumXY[k] += p * y;
    }
}

// Eliminates the system matrix (rows 0..n, right-hand side in column n + 1) and
// solves it into coef[0..n]. Pivot rows are chosen by the largest magnitude (the
// upper row on ties) and exchanged whenever they differ from the column's row. An
// exactly zero pivot leaves its column out: its coefficient becomes 0 when
// bZeroPivotClears, else keeps the value it had.
template <class T>
void GaussSolve(int n, T (*matrix)[kMaxOrder + 2], T *coef, bool bZeroPivotClears) {
    for (int j = 0; j <= n; ++j) {
        int r = j;
        for (int k = j + 1; k <= n; ++k) {
            if (std::fabs(matrix[k][j]) > std::fabs(matrix[r][j])) r = k;
        }
        if (r != j) {
            for (int m = j; m <= n + 1; ++m) {
                const T t = matrix[j][m];
                matrix[j][m] = matrix[r][m];
                matrix[r][m] = t;
            }
        }
        if (matrix[j][j] == 0) continue;
        for (int k = j + 1; k <= n; ++k) {
            const T factor = matrix[k][j] / matrix[j][j];
            matrix[k][j] = 0;
            for (int m = j + 1; m <= n + 1; ++m) matrix[k][m] -= factor * matrix[j][m];
        }
    }
    for (int i = n; i >= 0; --i) {
        if (matrix[i][i] == 0) {
            if (bZeroPivotClears) coef[i] = 0;
            continue;
        }
        T s = matrix[i][n + 1];
        for (int m = i + 1; m <= n; ++m) s -= coef[m] * matrix[i][m];
        coef[i] = s / matrix[i][i];
    }
}

// Builds the normal equations of order n from the power sums into matrix: row i
// holds sumX[i..i+n] and, in column n + 1, sumXY[i] less the row's products with
// coef when bResidual (the residual of coef).
template <class T>
void BuildNormal(const T *sumX, const T *sumXY, int n, T (*matrix)[kMaxOrder + 2],
                 const T *coef, bool bResidual) {
    for (int i = 0; i <= n; ++i) {
        T rhs = sumXY[i];
        for (int j = 0; j <= n; ++j) {
            matrix[i][j] = sumX[i + j];
            if (bResidual) rhs -= sumX[i + j] * coef[j];
        }
        matrix[i][n + 1] = rhs;
    }
}

// Refines a solution coef[0..n] of the normal equations twice by solving for its
// residual, which keeps high orders as exact as the sums allow; a correction that is
// not finite is not applied. matrix is the scratch.
template <class T>
void RefineNormal(const T *sumX, const T *sumXY, int n, T (*matrix)[kMaxOrder + 2], T *coef) {
    for (int step = 0; step < 2; ++step) {
        T delta[kMaxOrder + 1] = {};
        BuildNormal(sumX, sumXY, n, matrix, coef, true);
        GaussSolve(n, matrix, delta, true);
        for (int i = 0; i <= n; ++i) {
            if (!std::isfinite(delta[i])) return;
        }
        for (int i = 0; i <= n; ++i) coef[i] += delta[i];
    }
}

// BuildNormal, GaussSolve and RefineNormal in one.
template <class T>
void SolveNormal(const T *sumX, const T *sumXY, int n, T (*matrix)[kMaxOrder + 2], T *coef,
                 bool bZeroPivotClears) {
    BuildNormal(sumX, sumXY, n, matrix, coef, false);
    GaussSolve(n, matrix, coef, bZeroPivotClears);
    RefineNormal(sumX, sumXY, n, matrix, coef);
}

// The polynomial coef[0..n] at dx, in T (Horner's scheme).
template <class T>
T EvalPoly(const T *coef, int n, T dx) {
    T acc = coef[n];
    for (int k = n - 1; k >= 0; --k) acc = acc * dx + coef[k];
    return acc;
}

}  // namespace kvt_regr
