/*
 * Converts 8-bit text of either encoding for display.
 */
#include "Platform/Wx/WxText.h"

namespace kvt {

wxString ToWxText(const std::string &text) {
    wxString s = wxString::FromUTF8(text.data(), text.size());
    // FromUTF8 gives an empty string for invalid input, hence the test against the source.
    if (s.empty() && !text.empty()) s = wxString(text.data(), wxConvISO8859_1, text.size());
    return s;
}

}  // namespace kvt
