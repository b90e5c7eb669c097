// The text comparisons of the node tree's finds: equality without regard to case
// and texts with some characters left out. Kept in this header alone.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Ascii.h"

// true when a and b are equal as a whole without regard to case (null counts as "").
inline bool NodeTextEqual(const char *a, const char *b) {
    return kvt::EqualNoCaseA(a != nullptr ? a : "", b != nullptr ? b : "");
}

// text without the characters of drop. REQUIRES: text and drop are not null.
inline std::string NodeTextWithout(const char *text, const char *drop) {
    std::string out;
    for (const char *p = text; *p != '\0'; ++p) {
        if (std::string_view(drop).find(*p) == std::string_view::npos) out.push_back(*p);
    }
    return out;
}
