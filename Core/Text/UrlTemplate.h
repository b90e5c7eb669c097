// Web addresses built from a template and a value such as a symbol: the value is
// percent-encoded and put in place of each "%s" of the template, literally.
#pragma once

#include <string>

// out becomes text with every byte other than the unreserved ones (ASCII letters,
// digits, '-', '.', '_', '~') written as '%' and two upper-case hexadecimal digits
// ("ES#" gives "ES%23", "BRK B" gives "BRK%20B"). A null text gives "". Result: the
// length of out.
int PercentEncode(const char *text, std::string &out);

// out becomes tmpl with each "%s" replaced by value, percent-encoded; every other
// character of tmpl, '%' included, is copied as it is, so the value can never add a
// format directive, a path separator or a query to the address. A null tmpl gives
// "", a null value counts as "". Result: the length of out.
int FillUrlTemplate(const char *tmpl, const char *value, std::string &out);
