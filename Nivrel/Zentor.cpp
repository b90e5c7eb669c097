/*
 * Turns each bar's up and down volume into one signed value and feeds it to running averages.
 * Restart must size the stacks before Calc adds to them, and Calc leaves its averages in the
 * stacks for later calls.
 */
#include "Nivrel/Zentor.h"

namespace {

// Takes the pointer by reference, so the member itself becomes null and a second drop, as in the
// destructor, releases nothing.
template <class T>
void ReleaseBinding(T *&p) {
    if (p != nullptr) p->Release();
    p = nullptr;
}

}  // namespace

CZentor::CZentor(const char *id) : sID(id) {}

CZentor::~CZentor() {
    DropBindings();
}

void CZentor::DropBindings() {
    ReleaseBinding(pArray);
    ReleaseBinding(pUpTicks);
    ReleaseBinding(pDownTicks);
}

void CZentor::Restart(int avgLen, int volLen) {
    stackVol.Release(CalcPack::kKeepResults);
    stackAvg.Release(CalcPack::kKeepResults);
    stackPos.Release(CalcPack::kKeepResults);
    stackNeg.Release(CalcPack::kKeepResults);
    stackVol.Init(volLen);
    stackAvg.Init(avgLen);
    stackPos.Init(avgLen);
    stackNeg.Init(avgLen);
}

void CZentor::Calc(float up, float down, int style, float *result) {
    const float total = up + down;
    stackVol.AddMa(total);
    // Read after this bar's total was added; an average of 0 gives the neutral factor 1.
    const float ratio = stackVol.fValue > 0 ? total / stackVol.fValue : 1.0f;
    float raw;
    if (up >= down) {
        raw = up > 0 ? 1.0f - down / up : 1.0f;
    } else {
        raw = down > 0 ? up / down - 1.0f : -1.0f;
    }
    // Example: up 300, down 100 and an average of 200 give (1 - 100/300) * (400/200), about 1.33.
    const float value = raw * ratio;
    *result = value;
    if (style < 1 || style > 4) return;

    const bool bEma = style <= 2;
    const bool bEveryBar = style == 2 || style == 4;
    auto push = [bEma](CalcPack &stack, float v) {
        if (bEma) {
            stack.AddEma(v);
        } else {
            stack.AddMa(v);
        }
    };
    if (value > 0 || bEveryBar) push(stackPos, value > 0 ? value : 0.0f);
    if (value < 0 || bEveryBar) push(stackNeg, value < 0 ? -value : 0.0f);
    stackAvg.AddEma(value);
}
