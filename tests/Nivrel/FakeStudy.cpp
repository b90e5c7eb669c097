#include "tests/Nivrel/FakeStudy.h"

namespace kvt_nivrel_test {

int SHostOps::Enter(EHostOp op) {
    ++arrCalls[static_cast<size_t>(op)];
    return arrFail[static_cast<size_t>(op)] ? kHostFail : kHostOk;
}

int KVT_HOST_CALL CFakeSeries::GetValue(int barsAgo, float *out) {
    const int status = m_pOps->Enter(m_eOp);
    if (status < 0) return status;
    iLastBarsAgo = barsAgo;
    *out = fValue;
    return kHostOk;
}

int KVT_HOST_CALL CFakeArray::GetSelectedValue(int, CHostValue *out) {
    const int status = m_pOps->Enter(EHostOp::kArrayValue);
    if (status < 0) return status;
    if (iSelected < 0 || iSelected >= static_cast<int>(arrElements.size())) return kHostFail;
    *out = arrElements[static_cast<size_t>(iSelected)];
    return kHostOk;
}

int KVT_HOST_CALL CFakeArray::GetDimensionCount(int *out) {
    const int status = m_pOps->Enter(EHostOp::kArrayDims);
    if (status < 0) return status;
    *out = nDims;
    return kHostOk;
}

int KVT_HOST_CALL CFakeArray::SelectElement(int, int index) {
    const int status = m_pOps->Enter(EHostOp::kArraySelect);
    if (status < 0) return status;
    iSelected = index;
    return kHostOk;
}

int KVT_HOST_CALL CFakeArray::GetDimensionSize(int dim, int *out) {
    const int status = m_pOps->Enter(EHostOp::kArraySize);
    if (status < 0) return status;
    *out = dim == 0 ? static_cast<int>(arrElements.size()) : 0;
    return kHostOk;
}

CFakeStudy::CFakeStudy()
    : array(&ops), upTicks(&ops, EHostOp::kUpValue), downTicks(&ops, EHostOp::kDownValue) {
    SetParams(5, 10, 1);
}

int KVT_HOST_CALL CFakeStudy::GetMaxBarsBack(int *out) {
    const int status = ops.Enter(EHostOp::kMaxBarsBack);
    if (status < 0) return status;
    *out = iMaxBarsBack;
    return kHostOk;
}

int KVT_HOST_CALL CFakeStudy::GetCurrentBar(int, int *out) {
    const int status = ops.Enter(EHostOp::kCurrentBar);
    if (status < 0) return status;
    *out = iCurrentBar;
    return kHostOk;
}

int KVT_HOST_CALL CFakeStudy::GetVariable(const char *name, IHostArray **out) {
    const int status = ops.Enter(EHostOp::kVariable);
    if (status < 0) return status;
    arrAskedNames.push_back(name != nullptr ? name : "(null)");
    *out = nullptr;
    if (bHasArray && name != nullptr && std::string(name) == "arrZentor") {
        array.AddRef();
        *out = &array;
    }
    return kHostOk;
}

int KVT_HOST_CALL CFakeStudy::GetUpTicks(int data, IHostSeries **out) {
    const int status = ops.Enter(EHostOp::kUpTicks);
    if (status < 0) return status;
    *out = nullptr;
    if (bHasUpTicks && data == 255) {
        upTicks.AddRef();
        *out = &upTicks;
    }
    return kHostOk;
}

int KVT_HOST_CALL CFakeStudy::GetDownTicks(int data, IHostSeries **out) {
    const int status = ops.Enter(EHostOp::kDownTicks);
    if (status < 0) return status;
    *out = nullptr;
    if (bHasDownTicks && data == 255) {
        downTicks.AddRef();
        *out = &downTicks;
    }
    return kHostOk;
}

void CFakeStudy::SetParams(float avgLen, float volLen, float style) {
    array.arrElements[2] = CHostValue::Single(avgLen);
    array.arrElements[3] = CHostValue::Single(volLen);
    array.arrElements[4] = CHostValue::Single(style);
}

void CFakeStudy::SetBar(int currentBar, float up, float down) {
    iCurrentBar = currentBar;
    upTicks.fValue = up;
    downTicks.fValue = down;
}

}  // namespace kvt_nivrel_test
