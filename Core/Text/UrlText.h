// Percent-encoding of text that goes into a URL, and the filling of URL templates
// whose "%s" stands for such a text.
#pragma once

class CTxt;

// out becomes text with every byte other than the unreserved characters A-Z, a-z,
// 0-9, '-', '.', '_' and '~' written as '%' and two upper-case hex digits (so a
// symbol can never add a path, query or fragment to a URL). A null text counts as
// "". Result: the length of out.
int PercentEncode(const char *text, CTxt &out);

// out becomes templ with every "%s" replaced literally by value (null counts as
// ""); nothing else of templ is interpreted, so other '%' sequences stay as they
// are. A null templ gives "". Result: the length of out.
int FillUrlTemplate(const char *templ, const char *value, CTxt &out);
