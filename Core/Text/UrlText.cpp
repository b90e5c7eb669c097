// Percent-encoding and URL templates.
#include "Core/Text/UrlText.h"

#include <cstring>
#include <string>

#include "Core/Text/Txt.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

int PercentEncode(const char *text, CTxt &out) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (const char *p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsUnreserved(c)) {
            s += static_cast<char>(c);
        } else {
            s += '%';
            s += kHex[c >> 4];
            s += kHex[c & 15];
        }
    }
    out = s.c_str();
    return static_cast<int>(s.size());
}

int FillUrlTemplate(const char *templ, const char *value, CTxt &out) {
    const std::string v = value != nullptr ? value : "";
    std::string s;
    for (const char *p = templ != nullptr ? templ : ""; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            s += v;
            ++p;
        } else {
            s += *p;
        }
    }
    out = s.c_str();
    return static_cast<int>(s.size());
}
