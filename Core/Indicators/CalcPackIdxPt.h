// CalcPackIdxPt: one envelope point of a line operation (a value at a series index
// with its flags).
#pragma once

#include <cstdint>

class CTxt;

// A plain value type; copying copies all three fields.
struct CalcPackIdxPt {
    // Flag bits of wFlags.
    enum : std::uint16_t {
        kFix = 0x01,     // fixed: kept by pruning
        kPivMin = 0x10,  // a minimum pivot
        kPivMax = 0x20,  // a maximum pivot
        kGone = 0x40,    // marked for removal
    };

    // Value 0, index -1, no flags.
    CalcPackIdxPt() = default;
    CalcPackIdxPt(int idx, float v) : fVal(v), iIdx(idx) {}

    // 1 when Gone is set, else 0.
    int IsGone() const { return (wFlags & kGone) ? 1 : 0; }
    // Sets Gone.
    void SetGone() { wFlags |= kGone; }
    // 1 when any flag of mask is set, else 0.
    int HasFlag(std::uint16_t mask) const { return (wFlags & mask) ? 1 : 0; }
    // out := "I[%5d] Val=%10.4f, Flg=%s" with the index, the value and "Fix/",
    // "PivMin/", "PivMax/", "Gone/" for the flags set, in that order. Result: the
    // length of out.
    int GetTxtPackIdxPt(CTxt &out) const;

    float fVal = 0;
    int iIdx = -1;
    std::uint16_t wFlags = 0;
};
