// Small system functions shared across the system: path separators, hexadecimal
// text, deleting and testing files, character sets, clipboard text, parts of a
// path, two rounding rules, yes/no texts and a generic in-place sort.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/Text/Txt.h"
#include "Platform/WindowHandle.h"

// In place: every single backslash of path becomes '/', a doubled backslash stays
// as it is (so "\\server" keeps its start); then trailing '/' characters are
// removed, never the first character. Result: the new length; 0 for null.
int PathToSlash(char *path);
int PathToSlash(CTxt &path);

// In place: every '/' of path becomes a backslash; then trailing '/' and backslash
// characters are removed, never the first character. Result: the new length; 0
// for null.
int PathToBackslash(char *path);
int PathToBackslash(CTxt &path);

// Value of the leading run of text made of the characters "0123456789ABCDEFabcdef "
// (the blank counts as the digit 0), read as hexadecimal and counted modulo 2^32.
// 0 when text is null or does not start with such a character.
int HexToInt(const char *text);

// As HexToInt, with the run cut to its first 99 characters and its trailing blanks
// dropped first ("1F " gives 31, where HexToInt gives 496).
int HexTextToInt(const char *text);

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

// Splits path (null counts as "") into drive ("X:"), folder (up to and with its
// last '/' or backslash), name and extension (from the last '.' of what follows the
// folder, with the '.'), and sets part to: selector 0 the drive, 1 the folder,
// 2 the name, 3 the extension without its '.' (empty when there is none), 4 drive
// and folder, 5 name and extension, 6 drive, folder and name. Any other selector
// leaves part as it was. Result: the length of part.
int SplitPathPart(const char *path, int selector, CTxt &part);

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
