// A fake calling study for the library's study interfaces: settable bar numbers,
// an array variable and two volume series, each operation able to fail, with call
// counters and reference counts that tests check.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Nivrel/HostInterfaces.h"

namespace kvt_nivrel_test {

// The operations of the three interfaces.
enum class EHostOp {
    kMaxBarsBack,
    kCurrentBar,
    kVariable,
    kUpTicks,
    kDownTicks,
    kArrayValue,
    kArrayDims,
    kArraySelect,
    kArraySize,
    kUpValue,
    kDownValue,
    kCount
};

// Calls and failures shared by the study and its objects.
struct SHostOps {
    std::array<int, static_cast<size_t>(EHostOp::kCount)> arrCalls{};
    std::array<bool, static_cast<size_t>(EHostOp::kCount)> arrFail{};
    int Calls(EHostOp op) const { return arrCalls[static_cast<size_t>(op)]; }
    void SetFail(EHostOp op, bool bFail) { arrFail[static_cast<size_t>(op)] = bFail; }
    // Counts a call of op; kHostFail when it is set to fail, else kHostOk.
    int Enter(EHostOp op);
};

// Reference counting shared by the fakes: the test holds the first reference.
template <class I>
class CFakeObject : public I {
  public:
    int KVT_HOST_CALL QueryInterface(const SHostIid &iid, void **out) override {
        if (iid == kIidHostUnknown || iid == OwnIid()) {
            ++m_nRefs;
            *out = static_cast<I *>(this);
            return kHostOk;
        }
        *out = nullptr;
        return kHostNoInterface;
    }
    unsigned long KVT_HOST_CALL AddRef() override { return static_cast<unsigned long>(++m_nRefs); }
    unsigned long KVT_HOST_CALL Release() override { return static_cast<unsigned long>(--m_nRefs); }
    // References held, the test's own included.
    int Refs() const { return m_nRefs; }

  protected:
    virtual const SHostIid &OwnIid() const = 0;

  private:
    int m_nRefs = 1;
};

// A series that gives one settable value for every bar.
class CFakeSeries : public CFakeObject<IHostSeries> {
  public:
    CFakeSeries(SHostOps *ops, EHostOp op) : m_pOps(ops), m_eOp(op) {}
    int KVT_HOST_CALL GetValue(int barsAgo, float *out) override;

    float fValue = 0;
    int iLastBarsAgo = -1;

  private:
    const SHostIid &OwnIid() const override { return kIidHostSeries; }
    SHostOps *m_pOps;
    EHostOp m_eOp;
};

// An array variable of settable elements and shape.
class CFakeArray : public CFakeObject<IHostArray> {
  public:
    explicit CFakeArray(SHostOps *ops) : m_pOps(ops) {}
    int KVT_HOST_CALL GetSelectedValue(int reserved, CHostValue *out) override;
    int KVT_HOST_CALL GetDimensionCount(int *out) override;
    int KVT_HOST_CALL SelectElement(int reserved, int index) override;
    int KVT_HOST_CALL GetDimensionSize(int dim, int *out) override;

    std::vector<CHostValue> arrElements = std::vector<CHostValue>(10);
    int nDims = 1;
    int iSelected = -1;

  private:
    const SHostIid &OwnIid() const override { return kIidHostArray; }
    SHostOps *m_pOps;
};

// The study: its context, its "arrZentor" array and its up-tick and down-tick series,
// each of which can be taken away.
class CFakeStudy : public CFakeObject<IHostContext> {
  public:
    CFakeStudy();
    int KVT_HOST_CALL GetMaxBarsBack(int *out) override;
    int KVT_HOST_CALL GetCurrentBar(int data, int *out) override;
    int KVT_HOST_CALL GetVariable(const char *name, IHostArray **out) override;
    int KVT_HOST_CALL GetUpTicks(int data, IHostSeries **out) override;
    int KVT_HOST_CALL GetDownTicks(int data, IHostSeries **out) override;

    // Sets the three parameters of the array (elements 2, 3 and 4).
    void SetParams(float avgLen, float volLen, float style);
    // The bar the next binding call sees, and its up and down volume.
    void SetBar(int currentBar, float up, float down);

    SHostOps ops;
    int iMaxBarsBack = 0;
    int iCurrentBar = 1;
    bool bHasArray = true;
    bool bHasUpTicks = true;
    bool bHasDownTicks = true;
    CFakeArray array;
    CFakeSeries upTicks;
    CFakeSeries downTicks;
    std::vector<std::string> arrAskedNames;

  private:
    const SHostIid &OwnIid() const override { return kIidOwnHostContext; }
};

}  // namespace kvt_nivrel_test
