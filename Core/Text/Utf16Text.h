// The system's 8-bit text as UTF-16 and back, for the parts that hand text to the
// window system in wide form (dialog templates): UTF-8, else Latin-1.
#pragma once

#include <cstddef>
#include <string>

// text (null counts as "") as UTF-16 code units, without a terminating zero: read
// as UTF-8 when the whole text is valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), else byte by byte as Latin-1.
std::u16string TextToUtf16(const char *text);

// nCount code units of pUnits as UTF-8; an unpaired surrogate becomes U+FFFD. The
// text ends at the first zero unit. REQUIRES: pUnits holds nCount units (null only
// with nCount 0).
std::string Utf16ToText(const char16_t *pUnits, std::size_t nCount);
