#include "Core/Text/Utf16Text.h"

#include <cstdint>

namespace {

// Decodes the UTF-8 sequence at text[i]; returns its length (0 when invalid).
std::size_t DecodeUtf8(const unsigned char *text, std::size_t n, std::size_t i, char32_t *pCode) {
    const unsigned char c = text[i];
    if (c < 0x80) {
        *pCode = c;
        return 1;
    }
    std::size_t nLen = 0;
    char32_t code = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        nLen = 2, code = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        nLen = 3, code = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        nLen = 4, code = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (n - i < nLen) return 0;
    for (std::size_t k = 1; k < nLen; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (text[i + k] & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    *pCode = code;
    return nLen;
}

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string TextToUtf16(const char *text) {
    std::u16string out;
    if (text == nullptr) return out;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const std::size_t n = std::char_traits<char>::length(text);
    for (std::size_t i = 0; i < n;) {
        char32_t code = 0;
        const std::size_t nLen = DecodeUtf8(p, n, i, &code);
        if (nLen == 0) {
            out.clear();
            for (std::size_t k = 0; k < n; ++k) out += static_cast<char16_t>(p[k]);
            return out;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += nLen;
    }
    return out;
}

std::string Utf16ToText(const char16_t *pUnits, std::size_t nCount) {
    std::string out;
    for (std::size_t i = 0; i < nCount && pUnits[i] != 0; ++i) {
        char32_t code = pUnits[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < nCount && pUnits[i + 1] >= 0xDC00 &&
            pUnits[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (pUnits[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}
