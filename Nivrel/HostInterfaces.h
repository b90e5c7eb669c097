// The trading platform's study interfaces as the library uses them: the calling
// study's context, its array variables and its price series, each with the
// reference counting of the platform's component model.
#pragma once

#include <cstdint>

#include "Nivrel/HostValue.h"

// The calling convention of the interfaces' operations: on 32-bit Windows
// __stdcall, as the component model's.
#ifdef _WIN32
#define KVT_HOST_CALL __stdcall
#else
#define KVT_HOST_CALL
#endif

// An interface ID.
struct SHostIid {
    std::uint32_t d1;
    std::uint16_t d2;
    std::uint16_t d3;
    std::uint8_t d4[8];
};

// True when a and b name the same interface.
inline bool operator==(const SHostIid &a, const SHostIid &b) {
    if (a.d1 != b.d1 || a.d2 != b.d2 || a.d3 != b.d3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.d4[i] != b.d4[i]) return false;
    }
    return true;
}

// The IDs of the base interface and of the three study interfaces.
constexpr SHostIid kIidHostUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr SHostIid kIidHostContext = {
    0x7CEEB700, 0xD59E, 0x11D3, {0x83, 0x94, 0x00, 0xC0, 0x4F, 0x7B, 0xDF, 0x10}};
constexpr SHostIid kIidHostArray = {
    0x7CEEB6FB, 0xD59E, 0x11D3, {0x83, 0x94, 0x00, 0xC0, 0x4F, 0x7B, 0xDF, 0x10}};
constexpr SHostIid kIidHostSeries = {
    0x7CEEB6FD, 0xD59E, 0x11D3, {0x83, 0x94, 0x00, 0xC0, 0x4F, 0x7B, 0xDF, 0x10}};

// The ID of the context interface with the layout of IHostContext below, which
// the library asks a context for before it uses it: the platform's own context
// (kIidHostContext) has a layout of its own and does not know this ID.
constexpr SHostIid kIidOwnHostContext = {
    0x1799E0ED, 0xC411, 0x4696, {0xBC, 0x12, 0x47, 0x0F, 0x41, 0xCE, 0xAB, 0x06}};

// Status values of the interfaces' operations: 0 or more succeeds, a negative
// value is a failure.
constexpr int kHostOk = 0;
constexpr int kHostNoInterface = static_cast<int>(0x80004002u);
constexpr int kHostPointer = static_cast<int>(0x80004003u);
constexpr int kHostFail = static_cast<int>(0x80004005u);
constexpr int kHostTypeMismatch = static_cast<int>(0x80020005u);

// The base of every study interface. An interface pointer that an operation hands
// out carries a reference for the receiver, who releases it when done.
class IHostUnknown {
  public:
    // *out := this object as the interface iid, with a reference added; kHostOk, or
    // kHostNoInterface with *out null.
    virtual int KVT_HOST_CALL QueryInterface(const SHostIid &iid, void **out) = 0;
    // Adds a reference; the new count.
    virtual unsigned long KVT_HOST_CALL AddRef() = 0;
    // Drops a reference; the new count.
    virtual unsigned long KVT_HOST_CALL Release() = 0;

  protected:
    ~IHostUnknown() = default;
};

// A price or volume series of the study's data.
class IHostSeries : public IHostUnknown {
  public:
    // *out := the value barsAgo bars before the current one.
    virtual int KVT_HOST_CALL GetValue(int barsAgo, float *out) = 0;

  protected:
    ~IHostSeries() = default;
};

// An array variable of the study.
class IHostArray : public IHostUnknown {
  public:
    // *out := the value of the selected element (reserved is 0).
    virtual int KVT_HOST_CALL GetSelectedValue(int reserved, CHostValue *out) = 0;
    // *out := the number of dimensions.
    virtual int KVT_HOST_CALL GetDimensionCount(int *out) = 0;
    // Selects element index (reserved is 0) for GetSelectedValue.
    virtual int KVT_HOST_CALL SelectElement(int reserved, int index) = 0;
    // *out := the number of elements of dimension dim.
    virtual int KVT_HOST_CALL GetDimensionSize(int dim, int *out) = 0;

  protected:
    ~IHostArray() = default;
};

// The calling study's context.
class IHostContext : public IHostUnknown {
  public:
    // *out := the count of bars reserved before the study's first bar.
    virtual int KVT_HOST_CALL GetMaxBarsBack(int *out) = 0;
    // *out := the current bar number (data is 255).
    virtual int KVT_HOST_CALL GetCurrentBar(int data, int *out) = 0;
    // *out := the array variable named name, or null when the study has none.
    virtual int KVT_HOST_CALL GetVariable(const char *name, IHostArray **out) = 0;
    // *out := the up-tick volume series (data is 255), or null.
    virtual int KVT_HOST_CALL GetUpTicks(int data, IHostSeries **out) = 0;
    // *out := the down-tick volume series (data is 255), or null.
    virtual int KVT_HOST_CALL GetDownTicks(int data, IHostSeries **out) = 0;

  protected:
    ~IHostContext() = default;
};
