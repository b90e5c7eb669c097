// CHostValue: the tagged value in which the platform hands over the elements of a
// study's variables.
#pragma once

#include <string>

// Empty, a boolean, an int, a single or double precision number, or a text.
class CHostValue {
  public:
    enum EType { kEmpty, kBool, kInt, kSingle, kDouble, kText };

    CHostValue() = default;
    static CHostValue Bool(bool b) {
        CHostValue v;
        v.eType = kBool;
        v.bVal = b;
        return v;
    }
    static CHostValue Int(int i) {
        CHostValue v;
        v.eType = kInt;
        v.iVal = i;
        return v;
    }
    static CHostValue Single(float f) {
        CHostValue v;
        v.eType = kSingle;
        v.fVal = f;
        return v;
    }
    static CHostValue Double(double d) {
        CHostValue v;
        v.eType = kDouble;
        v.dVal = d;
        return v;
    }
    static CHostValue Text(const std::string &s) {
        CHostValue v;
        v.eType = kText;
        v.sText = s;
        return v;
    }

    // *out := the value as a single precision number: empty is 0, true -1, false 0,
    // numbers are rounded to single precision, a text is read as a number in the C
    // locale (blanks around it allowed). Result 0; -1 for a text that is no number
    // or a number beyond the single range (*out unchanged).
    int ToSingle(float *out) const;

    EType eType = kEmpty;
    bool bVal = false;
    int iVal = 0;
    float fVal = 0;
    double dVal = 0;
    std::string sText;
};
