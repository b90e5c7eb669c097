// The portfolio painter: totals, sort line, footer and one bar row per position,
// drawn with the named colours, pens and fonts; and the window's graphic objects.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Core/System/Settings.h"
#include "Core/Text/StrPrintf.h"
#include "Quandrel/Portfolio.h"

namespace {

const char *Str(const CTxt &text) {
    return static_cast<const char *>(text);
}

// Default entries of the settings sections COLOR, PEN and FONT: key and the value
// after the object's name.
struct SDefaultEntry {
    const char *pszSection;
    const char *pszKey;
    const char *pszName;
    const char *pszRest;
};
constexpr SDefaultEntry kDefaultEntries[] = {
    {"COLOR", "2", "ColorBackground", "Cyan"},  {"COLOR", "3", "ColorPosFrame", "Blue"},
    {"COLOR", "4", "ColorPosArea", "White"},    {"COLOR", "5", "ColorPosPos", "Olive"},
    {"COLOR", "6", "ColorPosMid", "Blue"},      {"COLOR", "7", "ColorPosNeg", "Red"},
    {"COLOR", "8", "ColorCR", "Blue"},          {"COLOR", "9", "ColorPosRect", "Black"},
    {"PEN", "1", "PenPosFrame", "Blue|3"},      {"PEN", "2", "PenCR", "Black|1"},
    {"FONT", "1", "FontPos", "Arial|12|Bold"},  {"FONT", "2", "FontCR", "Arial|10|Normal|1|"},
    {"FONT", "3", "FontPrc", "Arial|12|Normal|"}, {"FONT", "4", "FontSym", "Arial|18|Bold|"},
};

}  // namespace

// ---- Graphic objects ----

int CKVTPortfolio::SetDefaultGraphObjects() {
    WriteIniTxt("COLOR", "1", "Default|Black");
    for (const SDefaultEntry &e : kDefaultEntries) {
        const std::string value = StrPrintf("%s|%s", e.pszName, e.pszRest);
        InitIniTxt(e.pszSection, e.pszKey, value.c_str(), 0);
    }
    return 0;
}

void CKVTPortfolio::InitWindowObjects() {
    SetDefaultGraphObjects();
}

void CKVTPortfolio::ReleaseWindowObjects() {}

// ---- Scale ----

double CKVTPortfolio::NiceScaleStep(int count, double range) {
    if (count > 20) count = 20;
    const double step = count > 1 ? range / count : range;
    char text[64];
    std::snprintf(text, sizeof text, "%8.2E", step);
    char *e = std::strchr(text, 'E');
    if (e == nullptr) return step;
    *e = '\0';
    const double m = std::strtod(text, nullptr);
    const long exponent = std::strtol(e + 1, nullptr, 10);
    const double mantissa = m < 1.5 ? 1 : (m < 3.5 ? 2 : (m < 5.5 ? 5 : 10));
    char result[64];
    std::snprintf(result, sizeof result, "%.0fE%ld", mantissa, exponent);
    return std::strtod(result, nullptr);
}

int CKVTPortfolio::FormatScaleLabel(int mode, int j, double value, double range, CTxt &out) const {
    std::string s;
    switch (mode) {
        case 1:
            s = StrPrintf(range > 5 ? "+%.0f" : "+%.1f", value) + "%";
            break;
        case 2:
            if (j == 0) {
                s = "0$";
            } else if (range > 6000) {
                s = StrPrintf("+%.0fK$", value * 0.001);
            } else {
                s = StrPrintf("+%.0f$", value);
            }
            break;
        case 3:
            s = StrPrintf("+%.0f", value) + "%";
            break;
        default:
            s = Str(out);
            break;
    }
    if (j == 0) {
        std::string t;
        for (char c : s)
            if (c != '+') t += c;
        s = t;
    }
    out = s.c_str();
    return out.GetLength();
}

int CKVTPortfolio::CompareWithThreshold(double value, double threshold) {
    if (value >= threshold) return 1;
    if (value <= -threshold) return -1;
    return 0;
}
