/*
 * Tests symbols and multiplier keys before they are stored or become part of a file name, and
 * reports the first broken rule as a negative code with its text in msg. The checks share the
 * character table but no changing state, so they can run in any order. Lower-case letters fail the
 * position check yet pass the file check, as paths are built from the upper-case form.
 */
#include "Core/Quotes/SymbolCheck.h"

#include <cstring>

#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"

const char kSymbolChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.#@$";

namespace {

bool IsPrintable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 32 && u < 127;
}

// strchr also finds the zero that ends the table, so '\0' has to be excluded by its own test.
bool IsFileSymbolChar(char c) {
    if (kvt::IsLowerA(c)) return true;
    return std::strchr(kSymbolChars, c) != nullptr && c != '\0';
}

// "Invalid character ... in <what>: <text>" for the character c.
void SetBadCharMsg(CTxt &msg, char c, const char *what, const char *text) {
    if (IsPrintable(c)) {
        msg.Format("Invalid character '%c' in %s: %s", c, what, text);
    } else {
        msg.Format("Invalid character 0x%02X in %s: %s", static_cast<unsigned char>(c), what, text);
    }
}

}  // namespace

int CheckSymbol(const char *symbol, CTxt &msg) {
    if (symbol == nullptr || *symbol == '\0') {
        msg = "Missing Symbol";
        return kSymbolMissing;
    }
    for (const char *p = symbol; *p != '\0'; ++p) {
        if (std::strchr(kSymbolChars, *p) == nullptr) {
            msg.Format("Invalid character '%c' in Symbol: %s", *p, symbol);
            return kSymbolBadChar;
        }
    }
    return kSymbolOk;
}

int CheckFileSymbol(const char *symbol, CTxt &msg) {
    if (symbol == nullptr || *symbol == '\0') {
        msg = "Missing Symbol";
        return kSymbolMissing;
    }
    // Counting stops at 33, one past the limit, so the length test needs no full scan; strlen runs
    // only for the message. 32 characters pass, 33 fail.
    size_t len = 0;
    while (len <= static_cast<size_t>(kMaxFileSymbolLength) && symbol[len] != '\0') ++len;
    if (len > static_cast<size_t>(kMaxFileSymbolLength)) {
        msg.Format("Symbol too long (%zu characters, at most %d): %.*s...", std::strlen(symbol),
                   kMaxFileSymbolLength, kMaxFileSymbolLength, symbol);
        return kSymbolTooLong;
    }
    for (const char *p = symbol; *p != '\0'; ++p) {
        if (!IsFileSymbolChar(*p)) {
            SetBadCharMsg(msg, *p, "Symbol", symbol);
            return kSymbolBadChar;
        }
    }
    // A single dot is an allowed character, so "BRK.B" passes, while "A..B" gets through the loop
    // above and is refused only here.
    if (std::strstr(symbol, "..") != nullptr) {
        msg.Format("Invalid sequence '..' in Symbol: %s", symbol);
        return kSymbolBadDots;
    }
    return kSymbolOk;
}

int CheckMultiplierKey(const char *key, CTxt &msg) {
    if (key == nullptr || *key == '\0') {
        msg = "Missing Multiplier Key";
        return kSymbolMissing;
    }
    // Only a leading ';' is refused, since it would turn the ini line into a comment; "A;B"
    // passes.
    if (*key == ';') {
        msg.Format("Invalid character ';' at the start of Multiplier Key: %s", key);
        return kSymbolBadStart;
    }
    for (const char *p = key; *p != '\0'; ++p) {
        if (*p == '=' || *p == '[' || *p == ']' || *p == '\r' || *p == '\n') {
            SetBadCharMsg(msg, *p, "Multiplier Key", key);
            return kSymbolBadChar;
        }
    }
    return kSymbolOk;
}
