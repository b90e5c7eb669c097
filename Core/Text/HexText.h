// Hexadecimal numbers read from texts (the digit values are the ASCII layer's,
// Platform/Ascii.h): the leading run of hexadecimal digits and blanks of a text.
#pragma once

// Value of the leading run of text made of the characters "0123456789ABCDEFabcdef "
// (the blank counts as the digit 0), read as hexadecimal and counted modulo 2^32.
// 0 when text is null or does not start with such a character.
int HexToInt(const char *text);

// As HexToInt, with the run cut to its first 99 characters and its trailing blanks
// dropped first ("1F " gives 31, where HexToInt gives 496).
int HexTextToInt(const char *text);
