// CfgType: the Type attribute of a configuration parameter, read into the value
// kind, the editor width, the decimals and the editor's window style bits.
#pragma once

#include <cstdint>

// Value kinds of configuration parameters.
enum ECfgTypeCode {
    kCfgNone = 0,
    kCfgInt = 1,
    kCfgIntNeg = 2,
    kCfgFloat = 3,
    kCfgText = 4,
    kCfgBool = 5,
    kCfgParInt = 6,
    kCfgParFlt = 7,
    kCfgParTxt = 8,
    kCfgParSrc = 9,
    kCfgDate = 10,
    kCfgColor = 11,
};

// Window style bits of the editors, with their Windows values.
constexpr std::uint32_t kCfgBaseStyle = 0x50030000;  // child, visible, group, tab stop
constexpr std::uint32_t kEsUppercase = 0x0008;
constexpr std::uint32_t kEsLowercase = 0x0010;
constexpr std::uint32_t kEsPassword = 0x0020;
constexpr std::uint32_t kEsAutoHScroll = 0x0080;
constexpr std::uint32_t kEsNumber = 0x2000;
constexpr std::uint32_t kCbsUppercase = 0x2000;
constexpr std::uint32_t kCbsLowercase = 0x4000;

// One parameter's type as ReadCfgType reads it.
struct CfgType {
    int iCode = kCfgNone;
    int iWidth = 10;
    int iDecimals = 2;
    std::uint32_t nStyle = kCfgBaseStyle;
    // The value is a secret (password or pwd on an edit-box type).
    bool bPassword = false;
};

// True for the kinds whose editor is a combo box (Bool and ParSrc).
bool IsCfgComboType(int code);

// Reads the Type attribute text (null or blank counts as "Int") into *out, which
// starts from the defaults above: tokens split at "/" and trimmed, matched whole
// without regard to case; a later kind replaces the code and width of an earlier
// one, style bits accumulate; Float/Flt and Text/Txt take the next token as the
// decimals or the width; Upper and Lower set the edit-box or combo-box bit of the
// final kind; password and pwd are ignored on the combo-box kinds. Result: the
// code, 0 when no token names a kind (the parameter is then rejected).
int ReadCfgType(const char *text, CfgType *out);
