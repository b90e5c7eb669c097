// Text of the system (8-bit) as the window toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>

namespace kvt {

// text as a wx string: read as UTF-8, or as Latin-1 when it is not valid UTF-8,
// so that text written on Windows still shows.
wxString ToWxText(const std::string &text);

}  // namespace kvt
