// Checks of instrument symbols and multiplier keys: the symbol check of positions,
// the check every symbol passes before it becomes part of a file name, and the
// check of keys written to the multiplier file.
#pragma once

class CTxt;

// Result codes of the checks.
enum ESymbolCheck {
    kSymbolOk = 0,
    kSymbolBadChar = -1,   // a character that is not allowed
    kSymbolMissing = -2,   // null or empty
    kSymbolBadDots = -3,   // CheckFileSymbol only: the sequence ".."
    kSymbolBadStart = -4,  // CheckMultiplierKey only: a leading ';'
    kSymbolTooLong = -5,   // CheckFileSymbol only: more than kMaxFileSymbolLength characters
};

// The longest symbol that may become part of a file name; longer than any
// instrument's symbol.
constexpr int kMaxFileSymbolLength = 32;

// The characters a position's symbol may hold (upper-case letters, digits, ".#@$").
extern const char kSymbolChars[];

// The symbol check of positions. A null or empty symbol sets msg to "Missing
// Symbol" and gives kSymbolMissing. Otherwise the first character that is not in
// kSymbolChars (so lower-case letters fail) sets msg to "Invalid character '%c' in
// Symbol: %s" with that character and the symbol and gives kSymbolBadChar. Else
// kSymbolOk, and msg is left as it was.
int CheckSymbol(const char *symbol, CTxt &msg);

// The check of a symbol that becomes part of a file name (quote files, bar exports,
// column files): letters of either case (file names fold them to upper case),
// digits and ".#@$", so never a separator, a drive, an absolute path or a control
// character, and never the sequence "..", in at most kMaxFileSymbolLength
// characters. Results and messages, in the order of the tests:
//   kSymbolMissing "Missing Symbol";
//   kSymbolTooLong "Symbol too long (%d characters, at most %d): %.*s..." with the
//     length, the limit and the symbol's first kMaxFileSymbolLength characters;
//   kSymbolBadChar "Invalid character '%c' in Symbol: %s" for a printable
//     character, "Invalid character 0x%02X in Symbol: %s" for any other byte;
//   kSymbolBadDots "Invalid sequence '..' in Symbol: %s".
// kSymbolOk leaves msg as it was.
int CheckFileSymbol(const char *symbol, CTxt &msg);

// The check of a key written to the multiplier file, which must not carry ini
// syntax. Results and messages:
//   kSymbolMissing "Missing Multiplier Key";
//   kSymbolBadStart "Invalid character ';' at the start of Multiplier Key: %s";
//   kSymbolBadChar "Invalid character '%c' in Multiplier Key: %s" for '=', '[' or
//     ']', "Invalid character 0x%02X in Multiplier Key: %s" for CR or LF.
// kSymbolOk leaves msg as it was.
int CheckMultiplierKey(const char *key, CTxt &msg);
