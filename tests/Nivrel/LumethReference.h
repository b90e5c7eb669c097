// An independent reference of the Lumeth adaptive average in double precision, for
// the tests and benchmarks that check the library's results over long series (one
// instance of bar type above 1 without replacements or day restarts).
#pragma once

#include <vector>

namespace kvt_nivrel_test {

class CLumethReference {
  public:
    // nScopeWgt as the library uses it (after its clamping); rf the response factor
    // (nRespFac below 100).
    CLumethReference(int nScopeRegr, int nScopeWgt, int rf);
    // The average after adding v; 1e9 during the warm-up.
    double Step(double v);

  private:
    double Fit(int order, int offset, int end) const;

    int m_nScopeRegr;
    int m_nScopeWgt;
    int m_iRf;
    int m_iOffset = 3;
    std::vector<double> m_arrRaw;
    std::vector<double> m_arrAdapted;
    std::vector<double> m_arrMoves;
    std::vector<double> m_arrFinal;
};

}  // namespace kvt_nivrel_test
