#include "Core/Text/UrlTemplate.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

int PercentEncode(const char *text, std::string &out) {
    static const char kHex[] = "0123456789ABCDEF";
    out.clear();
    if (text == nullptr) return 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p) {
        if (IsUnreserved(*p)) {
            out += static_cast<char>(*p);
        } else {
            out += '%';
            out += kHex[*p >> 4];
            out += kHex[*p & 0x0F];
        }
    }
    return static_cast<int>(out.size());
}

int FillUrlTemplate(const char *tmpl, const char *value, std::string &out) {
    out.clear();
    if (tmpl == nullptr) return 0;
    std::string encoded;
    PercentEncode(value, encoded);
    for (const char *p = tmpl; *p != 0; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += encoded;
            ++p;
        } else {
            out += *p;
        }
    }
    return static_cast<int>(out.size());
}
