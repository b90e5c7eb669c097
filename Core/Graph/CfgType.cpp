/*
 * Turns a type text such as "Float/3/pwd" into a kind, width, decimals and style bits. ReadCfgType
 * splits the text at the slashes, looks each token up in the table of kinds and then among the
 * keywords. Case and password are applied after the loop, because their effect depends on the
 * final kind.
 */
#include "Core/Graph/CfgType.h"

#include <string>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"

namespace {

// One spelling of a kind with its code, default width and the style bits it adds.
struct KindToken {
    const char *pszName;
    int iCode;
    int iWidth;
    std::uint32_t nStyle;
};

// Matched in this order; the first match counts.
const KindToken kKinds[] = {
    {"Int", kCfgInt, 10, kEsNumber},       {"IntNeg", kCfgIntNeg, 10, 0},
    {"Float", kCfgFloat, 10, 0},           {"Flt", kCfgFloat, 10, 0},
    {"Text", kCfgText, 20, 0},             {"Txt", kCfgText, 20, 0},
    {"ParInt", kCfgParInt, 30, kEsAutoHScroll}, {"ParFlt", kCfgParFlt, 30, kEsAutoHScroll},
    {"ParTxt", kCfgParTxt, 45, kEsAutoHScroll}, {"ParSrc", kCfgParSrc, 16, 0},
    {"Date", kCfgDate, 10, 0},             {"Color", kCfgColor, 12, 0},
    {"Bool", kCfgBool, 4, 0},
};

bool Is(const std::string &token, const char *name) {
    return CompareNoCase(token.c_str(), name, 1) == 0;
}

std::string Trimmed(const std::string &s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

bool IsCfgComboType(int code) { return code == kCfgBool || code == kCfgParSrc; }

int ReadCfgType(const char *text, CfgType *out) {
    *out = CfgType();
    std::string all = text ? text : "";
    if (Trimmed(all).empty()) all = "Int";
    std::vector<std::string> tokens;
    size_t start = 0;
    // The text after the last slash is a token too, so there is at least one; "Text//Upper" gives
    // an empty middle token.
    for (;;) {
        size_t slash = all.find('/', start);
        tokens.push_back(Trimmed(all.substr(start, slash == std::string::npos ? std::string::npos
                                                                               : slash - start)));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    bool bUpper = false, bLower = false, bPassword = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string &tok = tokens[i];
        const KindToken *kind = nullptr;
        for (const KindToken &k : kKinds)
            if (Is(tok, k.pszName)) {
                kind = &k;
                break;
            }
        if (kind) {
            out->iCode = kind->iCode;
            out->iWidth = kind->iWidth;
            // Bits of an earlier kind stay: "Int/Text/30" ends as Text but keeps kEsNumber.
            out->nStyle |= kind->nStyle;
            if ((kind->iCode == kCfgFloat || kind->iCode == kCfgText) && i + 1 < tokens.size()) {
                // The token is consumed as a number and not looked up as a keyword, so
                // "Text/Upper" does not set bUpper while "Text/20/Upper" does.
                const int n = ParseIntC(tokens[++i].c_str());
                if (kind->iCode == kCfgFloat)
                    out->iDecimals = n;
                else
                    out->iWidth = n;
            }
        } else if (Is(tok, "Upper")) {
            bUpper = true;
        } else if (Is(tok, "Lower")) {
            bLower = true;
        } else if (Is(tok, "password") || Is(tok, "pwd")) {
            bPassword = true;
        } else if (Is(tok, "Number")) {
            out->nStyle |= kEsNumber;
        }
    }
    const bool bCombo = IsCfgComboType(out->iCode);
    // The two editors use different values for the same wish: 0x2000 is uppercase for a combo box
    // but digits only for an edit box.
    if (bUpper) out->nStyle |= bCombo ? kCbsUppercase : kEsUppercase;
    if (bLower) out->nStyle |= bCombo ? kCbsLowercase : kEsLowercase;
    if (bPassword && !bCombo && out->iCode != kCfgNone) {
        out->nStyle |= kEsPassword;
        out->bPassword = true;
    }
    return out->iCode;
}
