// A reference least-squares fit for the regression tests and benchmarks: long double
// QR by modified Gram-Schmidt in x scaled to -1..1 over the points.
#pragma once

#include <vector>

namespace kvt_test {

// The fit of order n (at most the number of points - 1) through (xs, ys), evaluated
// at the last x. REQUIRES: xs and ys of the same, non-zero size.
float RegrReferenceAtLast(const std::vector<float> &xs, const std::vector<float> &ys, int order);

// Distance of a and b in float units in the last place (0 for equal values).
int UlpDistance(float a, float b);

}  // namespace kvt_test
