// Field extraction from delimited records, case-insensitive comparison and search,
// and small in-place trimmers on plain zero-terminated texts.
//
// Field rules (strfld, StrCountFields), which the system's file formats rely on:
// - Fields are numbered from 1; a negative number counts from the end (-1 is the
//   last field). 99 means the last field and -99 the first when the text has fewer
//   than 99 fields; with 99 fields or more they are ordinary numbers.
// - Every occurrence of the delimiter separates two fields. With the blank ' ' as
//   delimiter a run of blanks is one separator, made by the last blank of the run
//   (the blanks before it belong to the preceding field), and leading blanks are
//   skipped.
// - Count: an empty text or a text of blanks only has 0 fields. Leading blanks are
//   ignored for every delimiter, trailing blanks unless the delimiter is the blank.
//   Otherwise the count is the number of separators, plus 1 unless the text (without
//   trailing blanks) ends with the delimiter: 'a|b|c' 3, 'a|b|' 2, '|a' 2, '|' 1.
// - There is no limit on the number of fields.
//
// All functions are reentrant and keep no state. Letters and case are plain ASCII.
#pragma once

#include <string>

#include "Platform/Ascii.h"

class CTxt;

// Copies fields first..last of text, with the separators between them, into out
// (at most size - 1 characters, always terminated when size > 0). last 0 means
// last = first. Negative numbers count from the end; a range reaching past the
// last field is cut to it. The last character copied is dropped when it is the
// delimiter. first 0 acts as 1, except that (0, 0) gives "".
// Result: the length of out; 0 (out "") when field first does not exist, for an
// empty or null text, and when size < 1 (nothing is written then);
// -1 when first is not 0 and first > last as given, or when the range is reversed
// once the negative numbers are turned into positions (out "").
// Example: 'a|b|c' (2, 0) 'b'; (2, 99) 'b|c'; (-1, -1) 'c'; (-99, -2) 'a|b'.
int strfld(const char *text, char delim, int first, int last, char *out, int size);

// strfld into a CTxt, which receives at most kFieldTxtLimit characters. The result
// is as above; out is set to "" whenever the result is not above 0.
int strfld(const char *text, char delim, int first, int last, CTxt &out);

// Largest text the CTxt form of strfld stores.
constexpr int kFieldTxtLimit = 9999;

// The number of fields of text with delimiter delim (rules above); 0 for null.
int StrCountFields(const char *text, char delim);

// Field n of text as an integer, read like atoi in the C locale (leading blanks, a
// sign, decimal digits; values beyond the int range saturate). Only the first 99
// characters of the field are read. 0 when the field is missing or empty.
int StrFldInt(const char *text, char delim, int n);

// Field n of text as a number, read like atof in the C locale whatever the
// program's locale (leading white space, a sign, a decimal or hexadecimal number
// with an exponent, inf, nan; the longest such prefix). Only the first 99
// characters of the field are read. 0 when the field is missing, empty or holds no
// number.
double StrFldFloat(const char *text, char delim, int n);
double StrFldFloat(const std::string &text, char delim, int n);

// CompareNoCase's result (below) for texts that are not equal without regard to
// case. REQUIRES: a and b not null, kvt::CompareNoCaseA(a, b) != 0.
int CompareNoCaseUnequal(const char *a, const char *b, int mode);

// Compares a and b after upper-casing 'a'..'z'. Result 0 equal for the mode,
// 1 the texts differ before either ends, 2 one is a proper prefix of the other and
// the mode refuses that (mode 1: either way; mode 2: a longer than b), 3 a or b is
// null. Two empty texts are equal in every mode; "" is a prefix of every text.
// Inline, so that equal texts cost the caller a single library compare.
inline int CompareNoCase(const char *a, const char *b, int mode) {
    if (a == nullptr || b == nullptr) return 3;
    if (kvt::CompareNoCaseA(a, b) == 0) return 0;
    return CompareNoCaseUnequal(a, b, mode);
}

// First position in text where search occurs, case-insensitively (CompareNoCase
// mode 2 at each position). An empty search is found at 0. -1 when it does not
// occur or either pointer is null.
int FindNoCase(const char *text, const char *search);

// As FindNoCase, but compares with mode 0 at each position, so a tail of text that
// is a prefix of search also counts: 'abc' with 'cd' gives 2.
int FindNoCaseAt(const char *text, const char *search);

// First position of ch in text; -1 when it does not occur, text is null or ch is
// the zero byte.
int FindChar(char ch, const char *text);

// Turns 'A'..'Z' of text into 'a'..'z' in place. Result 0. Null is left alone.
int StrLowerAZ(char *text);

// Removes blanks and TABs at both ends of text in place and fills the freed tail
// with zero bytes. Result: the new length (0 for null).
int StrTrimBlanks(char *text);

// Removes at both ends of text, in place, every blank, TAB, '"', '\'' and ch.
// Result: the new length (0 for null).
int StrTrimQuotes(char *text, char ch);

// Trims a number text in place. When everything after its '.' is digits: flag not 0
// removes the trailing zeros after the point and then the point when nothing follows
// it ('1.2500' -> '1.25', '3.000' -> '3'); flag 0 removes the zeros and the point
// only when all digits after the point are zeros ('3.000' -> '3', '1.2500' stays).
// A text without a '.', or with other characters after it ('1.5e10'), is unchanged.
// Result: the new length (0 for null).
int StrTrimZeros(char *text, int flag);

// out becomes the extension of path in lower case: the text after the last '.' of
// the file name (the part after the last '/' or '\'); "" when the name has no '.'.
// Every '\' of path after its last '.' (all of them when path has no '.') becomes
// '/'. out receives at most outSize - 1 characters. Result: the length of out
// (0 for a null path or out, or outSize < 1).
int StrGetExt(char *path, char *out, int outSize);
