// Tests of the symbol check of positions, the file-name check of symbols and the
// multiplier-key check.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "Core/Quotes/SymbolCheck.h"
#include "Core/Text/Txt.h"

namespace {

// One row of a table for RunTable. Both pointers are borrowed, so strings built at run time must
// outlive the table.
struct SCheckCase {
    const char *sText;
    int iResult;
    const char *sMsg;  // null: msg is left as it was
};

// Runs any check with this signature over a table. msg starts with a known text, so a row with a
// null sMsg proves that an accepted symbol leaves the caller's message alone. The trace names the
// row, since the failing line is the same for each of them.
void RunTable(int (*check)(const char *, CTxt &), const SCheckCase *cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const SCheckCase &c = cases[i];
        SCOPED_TRACE(c.sText != nullptr ? c.sText : "(null)");
        CTxt msg("untouched");
        EXPECT_EQ(check(c.sText, msg), c.iResult);
        EXPECT_STREQ(static_cast<const char *>(msg), c.sMsg != nullptr ? c.sMsg : "untouched");
    }
}

// The marks taken are '.', '@', '#' and '$'. The first bad character is the one reported: 'e' for
// "esz5", but 'z' for "ESz5". Lower case is refused here, unlike in CheckFileSymbol. Null and
// empty text give the same result.
TEST(SymbolCheck, PositionSymbolsTakeUpperCaseLettersDigitsAndFourMarks) {
    const SCheckCase cases[] = {
        {"ESZ5", kSymbolOk, nullptr},
        {"EUR.USD", kSymbolOk, nullptr},
        {"@ES#", kSymbolOk, nullptr},
        {"$INDU", kSymbolOk, nullptr},
        {nullptr, kSymbolMissing, "Missing Symbol"},
        {"", kSymbolMissing, "Missing Symbol"},
        {"esz5", kSymbolBadChar, "Invalid character 'e' in Symbol: esz5"},
        {"ESz5", kSymbolBadChar, "Invalid character 'z' in Symbol: ESz5"},
        {"BRK B", kSymbolBadChar, "Invalid character ' ' in Symbol: BRK B"},
        {"EUR/USD", kSymbolBadChar, "Invalid character '/' in Symbol: EUR/USD"},
        {"A-B", kSymbolBadChar, "Invalid character '-' in Symbol: A-B"},
    };
    RunTable(CheckSymbol, cases, std::size(cases));
}

// A single dot is fine, even in front, but two in a row are refused anywhere. Characters are
// checked before the dots, so "../Multi" is reported for its '/'. Printable characters are quoted
// as they are, others appear as a hex code; the check goes byte by byte, so a two-byte UTF-8
// letter is reported by its first byte, 0xC3.
TEST(SymbolCheck, FileSymbolsNeverLeaveTheirFolder) {
    const SCheckCase cases[] = {
        {"ESZ5", kSymbolOk, nullptr},
        {"esz5", kSymbolOk, nullptr},  // folded to upper case in file names
        {"EUR.USD", kSymbolOk, nullptr},
        {"@ES#$", kSymbolOk, nullptr},
        {".ES", kSymbolOk, nullptr},
        {nullptr, kSymbolMissing, "Missing Symbol"},
        {"", kSymbolMissing, "Missing Symbol"},
        {"..", kSymbolBadDots, "Invalid sequence '..' in Symbol: .."},
        {"ES..Z5", kSymbolBadDots, "Invalid sequence '..' in Symbol: ES..Z5"},
        {"../Multi", kSymbolBadChar, "Invalid character '/' in Symbol: ../Multi"},
        {"/etc/passwd", kSymbolBadChar, "Invalid character '/' in Symbol: /etc/passwd"},
        {"A\\B", kSymbolBadChar, "Invalid character '\\' in Symbol: A\\B"},
        {"C:ES", kSymbolBadChar, "Invalid character ':' in Symbol: C:ES"},
        {"ES*", kSymbolBadChar, "Invalid character '*' in Symbol: ES*"},
        {"ES Z5", kSymbolBadChar, "Invalid character ' ' in Symbol: ES Z5"},
        {"ES\n", kSymbolBadChar, "Invalid character 0x0A in Symbol: ES\n"},
        {"\xC3\x84X", kSymbolBadChar, "Invalid character 0xC3 in Symbol: \xC3\x84X"},
    };
    RunTable(CheckFileSymbol, cases, std::size(cases));

    // The length limit comes before the characters, so the message stays short.
    const std::string longest(kMaxFileSymbolLength, 'A');
    // Has 32 + 5 + 10000 = 10037 characters and also holds a '/' and "..", which would give other
    // results if the length were not checked first. The message quotes the first 32 characters and
    // ends in "...".
    const std::string over = longest + "B/../" + std::string(10000, 'C');
    const std::string overMsg = "Symbol too long (" + std::to_string(over.size()) +
                                " characters, at most 32): " + longest + "...";
    const std::string one = longest + "B";
    // One character above the limit. The 33 and 32 are written out, so a change of
    // kMaxFileSymbolLength needs a change of these texts too.
    const std::string oneMsg = "Symbol too long (33 characters, at most 32): " + longest + "...";
    // The table points into the strings above, which live until the end of the test.
    const SCheckCase lengths[] = {
        {longest.c_str(), kSymbolOk, nullptr},
        {one.c_str(), kSymbolTooLong, oneMsg.c_str()},
        {over.c_str(), kSymbolTooLong, overMsg.c_str()},
    };
    RunTable(CheckFileSymbol, lengths, std::size(lengths));
}

// In an INI file '=' ends the key, brackets mark a section and a line break starts a new line, so
// these are refused anywhere in a key. A ';' makes a comment just at the start of a line: ";ES" is
// refused, "E;S" is taken. The messages say "Multiplier Key" where the other checks say "Symbol".
TEST(SymbolCheck, MultiplierKeysCarryNoIniSyntax) {
    const SCheckCase cases[] = {
        {"ES", kSymbolOk, nullptr},
        {"CL", kSymbolOk, nullptr},
        {"EURUSD", kSymbolOk, nullptr},
        {"E;S", kSymbolOk, nullptr},
        {nullptr, kSymbolMissing, "Missing Multiplier Key"},
        {"", kSymbolMissing, "Missing Multiplier Key"},
        {";ES", kSymbolBadStart, "Invalid character ';' at the start of Multiplier Key: ;ES"},
        {"ES=5", kSymbolBadChar, "Invalid character '=' in Multiplier Key: ES=5"},
        {"[ES", kSymbolBadChar, "Invalid character '[' in Multiplier Key: [ES"},
        {"ES]", kSymbolBadChar, "Invalid character ']' in Multiplier Key: ES]"},
        {"ES\r", kSymbolBadChar, "Invalid character 0x0D in Multiplier Key: ES\r"},
        {"E\nS", kSymbolBadChar, "Invalid character 0x0A in Multiplier Key: E\nS"},
    };
    RunTable(CheckMultiplierKey, cases, std::size(cases));
}

}  // namespace
