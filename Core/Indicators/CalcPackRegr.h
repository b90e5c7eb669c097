// CalcPackRegr: least-squares polynomial regression of order 1 to 10 over points
// added one by one, optionally over a moving window of value stacks, with the
// channel of range points around a fitted line.
#pragma once

#include "Core/Indicators/CalcPack.h"
#include "Core/Indicators/RegrSolve.h"
#include "Core/Text/PtrArray.h"

// A range point: x and the low and high value at it (kEmpty for a missing side).
struct SRegrRangePt {
    float fX;
    float fLow;
    float fHigh;
};

// The regression accumulates power sums of x minus the first x added after Reset
// (the origin), in long double, and solves the normal equations in long double, so
// that series indexed by bar number fit as well far from 0 as near it; evaluated
// values are rounded to float once. fCoef describes the polynomial in x - origin.
// One owner, one thread; copying is by Copy only.
class CalcPackRegr {
  public:
    // The "no value" marker.
    static constexpr float kEmpty = 1e9f;

    // Order 2, offset 0, range values 0, no windows; then Reset.
    CalcPackRegr();
    // Deletes both windows and every range point.
    ~CalcPackRegr();
    CalcPackRegr(const CalcPackRegr &) = delete;
    CalcPackRegr &operator=(const CalcPackRegr &) = delete;

    // Clears the sums, the matrix, the coefficients, the origin and the range points;
    // order, offset, range values and windows stay. Not solved afterwards.
    void Reset();
    // Order := n for 1 <= n <= 10; other values are ignored. The sums hold only the
    // powers of the order set while the points were added.
    void SetMaxOrder(int n);
    int GetMaxOrder() const { return iMaxOrder; }
    // The constant added to every evaluated value.
    void SetOffset(float f) { fOffset = f; }
    // Adds one point. Result 0.
    int AddXY(float x, float y);
    // Number of points added since Reset.
    int GetNumVal() const;
    // Solves the normal equations. With fewer points than order + 1 the fit takes
    // order points - 1; an exactly zero pivot leaves its coefficient 0. Result 0;
    // -1 without points, -2 for a negative order (coefficients and the solved state
    // then unchanged).
    int Recalc();
    // *out := the fit at x plus the offset. 1; 0 with *out = the offset when not
    // solved, without points, or when a coefficient is not finite.
    int CalcPoint(float x, float *out) const;

    // n > 0: makes the x and then the y window (when missing) and Inits it with n; a
    // window that cannot be set up is deleted (a failed x window stops there).
    // n <= 0: deletes both windows.
    void SetScope(int n);
    // 1 when both windows exist.
    int HasStacks() const;
    // Pushes (x, y) onto the windows and fits the window's pairs, leaving out its
    // oldest skip pairs (a negative skip counts as 0); *out := the fit at x.
    // Result 1; 1 with *out = kEmpty when no pair is left; 0 with *out = kEmpty
    // without windows, after a failed push or a failed Recalc.
    // REQUIRES: out not null.
    int AddXYStack(float x, float y, float *out, int skip);
    // Adds a range point (x, low, high; kEmpty for a missing side), owned by this
    // object. Result: its index; -1 when it cannot be stored.
    int AddRangePt(float x, float low, float high);
    // Order 1 only: fRangeMin := the most negative low - line, fRangeMax := the
    // largest high - line over the range points (both 0 when none lies beyond the
    // line); a point where the line cannot be evaluated is passed over. text has
    // no effect. Result: the number of points evaluated; -1 for another order.
    int CalcRange(const char *text);
    // Takes over every field of src (null or this: nothing), except that this
    // object's windows and range points are deleted and the copy has none.
    void Copy(const CalcPackRegr *src);

    float fRangeMax;
    float fRangeMin;
    SPtrArray arrRange;  // owned SRegrRangePt records
    CalcPack *pStackX;   // owned window of x values, or null
    CalcPack *pStackY;   // owned window of y values, or null
    int iMaxOrder;
    float fOffset;
    long double fSumX[2 * kvt_regr::kMaxOrder + 1];  // sums of (x - origin)^k
    long double fSumXY[kvt_regr::kMaxOrder + 1];     // sums of y (x - origin)^k
    long double fMatrix[kvt_regr::kMaxOrder + 1][kvt_regr::kMaxOrder + 2];
    long double fCoef[kvt_regr::kMaxOrder + 1];  // of the polynomial in x - origin
    int bSolved;
    float fOrigin;  // first x added since Reset
    int iFitOrder;  // order of the last solve

  private:
    // The steps of Recalc, of order iFitOrder: the normal equations from the sums
    // into fMatrix; their solution into fCoef (refined by solving for the residual);
    // a last step that changes nothing and gives 0.
    void BuildMatrix();
    void GaussSolve();
    int FinalizeMatrix();
    void DeleteRange();
    void DeleteStacks();
};
