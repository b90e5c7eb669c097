// Small system functions shared across the system: deleting and testing files,
// character sets, clipboard text, two rounding rules, yes/no texts and a generic
// in-place sort. Path parts and separators are in Core/Text/PathParts.h and
// Core/Text/PathSlashes.h, hexadecimal texts in Core/Text/HexText.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Text/Txt.h"
#include "Platform/WindowHandle.h"

// Deletes the file at path (a drive path, mapped by kvt::NativePath).
// clearReadOnly not 0: the file is first made writable. Result: 0 deleted; 1 there
// is no such file; -1 it could not be made writable; otherwise minus the system
// error code (a folder gives minus EISDIR and is never removed).
int RemoveFile(const char *path, int clearReadOnly);

// 1-based position of the first character of text that is not in set; 0 when every
// character is in set or text is empty or null. A null set counts as "".
int SpanChars(const char *text, const char *set);

// 1 for 0, else 0.
int InvertFlag(int value);

// text is emptied, then receives the clipboard's plain text (UTF-8 from the desktop
// clipboard; a zero byte in it ends the text). window names the window asking (may
// be null). Result: the length of text; -1 the clipboard cannot be opened; -2 it
// holds no text; -3 its text cannot be read.
int GetClipboardTextTo(kvt::WindowHandle window, CTxt &text);

// Turns a span given as a negative number into a positive count. A span of 0 or
// more is returned unchanged. Otherwise: step 0 gives 3 x (-span) / total rounded
// half up (0 when total is 0); step 1 or more gives (-span) / step truncated; a
// negative step gives 0 when noMinimum is 1, else 1. A count below 0 becomes 0, and
// with noMinimum 0 a count below 1 becomes 1. Counts beyond INT_MAX are INT_MAX.
int SpanToCount(int span, int step, int total, int noMinimum);

// scale x value rounded to an integer with a margin of 0.51 away from zero:
// scale x (value + 0.51 / scale) for value above 0, else scale x (value - 0.51 /
// scale), in 32-bit floats, truncated toward zero. A scale of 0 or a NaN result
// gives 0; results beyond the 64-bit range are clamped to it.
std::int64_t RoundDecimals(float value, int scale);

// 1 when text equals "Y", "YES", "TRUE" or "ON" without regard to case, or when it
// reads as a decimal integer above 0 (leading blanks and a sign allowed, the digits
// up to the first other character); else 0 (also for null).
int IsYesText(const char *text);

// Sorts count elements of size bytes each at base in place, ascending by compare,
// which gets the addresses of two elements (one of them may be a copy outside the
// array) and returns a negative number, 0 or a positive number. A quicksort with
// three-way partitioning: the order of equal elements is not kept. Reentrant; an
// inconsistent compare leaves some order but never touches memory outside the
// elements. Nothing happens for fewer than 2 elements, a size of 0 or a null base
// or compare.
void SortArray(void *base, std::size_t count, std::size_t size,
               int (*compare)(const void *, const void *));

// 1 when path (a drive path, mapped by kvt::NativePath) is a regular file (links
// followed) that can be accessed in accessMode: 0 exists, 2 write, 4 read, 6 read
// and write, as the runtime's access modes; else 0 (also for other modes and null).
int IsRegularFile(const char *path, int accessMode);
