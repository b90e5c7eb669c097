// The library's export table as a trading platform sees it: exactly the KVT_
// functions, the answers of the exports without an engine in this build, the price
// scaling and the integer read from a file.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

// The comparison is for equality, so a helper that becomes visible by accident fails the test just
// as a lost export does. A new export has to be entered here as well.
const std::set<std::string> kExports = {
    "KVT_Zentor",        "KVT_ZentorCalc", "KVT_Lumeth",        "KVT_TrendReversal",
    "KVT_TovrikAdd",     "KVT_TovrikCalc", "KVT_SaveDataToCsv", "KVT_SaveDataToCsv2",
    "KVT_SaveDataToTxt", "KVT_LoadCol",    "KVT_QUMA",          "KVT_ReadInt",
    "KVT_IfRealtime",    "KVT_F_PrcNorm",  "KVT_TickSound",     "KVT_Speak",
    "KVT_OnCreate",      "KVT_OnDestroy",
};

// The lines that a tool prints about the library, line ends removed.
std::vector<std::string> ToolLines(const char *tool) {
    std::vector<std::string> lines;
    const std::string command = std::string(tool) + " '" + kvt_nivrel_test::kLibraryPath + "'";
    std::FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        lines.push_back(s);
    }
    pclose(pipe);
    return lines;
}

TEST(NivrelExports, DynamicSymbolTableHoldsExactlyTheExports) {
#ifdef _WIN32
    GTEST_SKIP() << "an ELF test; scripts/check-dll-tables checks the DLL's tables";
#endif
    std::set<std::string> names;
    for (const std::string &s : ToolLines("nm -D --defined-only")) {
        const size_t space = s.rfind(' ');
        names.insert(space == std::string::npos ? s : s.substr(space + 1));
    }
    EXPECT_EQ(names, kExports);
}

// A trading platform loads the library without any window toolkit.
TEST(NivrelExports, LibraryNeedsNoWindowToolkit) {
#ifdef _WIN32
    GTEST_SKIP() << "an ELF test; scripts/check-dll-tables checks the DLL's tables";
#endif
    std::vector<std::string> lines = ToolLines("ldd");
    ASSERT_FALSE(lines.empty());
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("libwx"), std::string::npos) << line;
        EXPECT_EQ(line.find("libgtk"), std::string::npos) << line;
    }
}

class NivrelExportsInHost : public CHostTest {};

TEST_F(NivrelExportsInHost, EveryExportResolvesAndTheHooksAreOneFunction) {
    // When RunInHost returns true the body ends here, before the library object is created.
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    EXPECT_EQ(reinterpret_cast<void *>(lib.KVT_OnCreate),
              reinterpret_cast<void *>(lib.KVT_OnDestroy));
    EXPECT_EQ(lib.KVT_OnCreate(7), 0);
    EXPECT_EQ(lib.KVT_OnDestroy(-1), 0);
}

TEST_F(NivrelExportsInHost, PrcNormScalesFiveValuesWithTheRoundingMargin) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // The product is moved 0.51 away from zero and its fraction is then cut: 0.49 becomes 1.00 and
    // gives 1, 0.48 becomes 0.99 and gives 0. Products outside the int range stop at its ends, so
    // -5000 * 1e6 gives INT_MIN. Factors of 1, 0 or less leave the values alone.
    struct Case {
        float fFactor;
        int arrIn[5];
        int arrOut[5];
    };
    const Case cases[] = {
        {0.5f, {3, 5, -3, 0, 1}, {2, 3, -2, 0, 1}},            // 1.5+0.51, 2.5+0.51, -1.5-0.51
        {0.49f, {1, -1, 2, 100, 3}, {1, -1, 1, 49, 1}},        // .49 moves away from zero
        {0.48f, {1, -1, 10, 1000, 25}, {0, 0, 5, 480, 12}},    // .48 is cut
        {2.0f, {7, -7, 0, 12345, 1}, {14, -14, 0, 24690, 2}},  // whole products stay
        {1.0f, {3, 5, -3, 7, 9}, {3, 5, -3, 7, 9}},            // factor 1: unchanged
        {0.0f, {3, 5, -3, 7, 9}, {3, 5, -3, 7, 9}},            // factor 0: unchanged
        {-2.0f, {3, 5, -3, 7, 9}, {3, 5, -3, 7, 9}},           // negative: unchanged
        {1e6f, {INT_MAX, -5000, 1, 0, INT_MIN}, {INT_MAX, INT_MIN, 1000000, 0, INT_MIN}},
    };
    for (const Case &c : cases) {
        int v[5];
        std::copy(std::begin(c.arrIn), std::end(c.arrIn), v);
        EXPECT_EQ(lib.KVT_F_PrcNorm(c.fFactor, &v[0], &v[1], &v[2], &v[3], &v[4]), 0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(v[i], c.arrOut[i]) << "factor " << c.fFactor << ", value " << c.arrIn[i];
        }
    }
    // Every value is read before any is written: one variable passed twice scales once.
    int same = 3;
    int other = 5;
    EXPECT_EQ(lib.KVT_F_PrcNorm(0.5f, &same, &same, &other, &other, &other), 0);
    // One scaling gives 1.5 + 0.51, cut to 2. Scaling that result again would give 1.0 + 0.51, cut
    // to 1, so the value shows how often it happened.
    EXPECT_EQ(same, 2);
    EXPECT_EQ(other, 3);
    // A missing value is passed over.
    int close = 5;
    EXPECT_EQ(lib.KVT_F_PrcNorm(0.5f, nullptr, nullptr, nullptr, &close, nullptr), 0);
    EXPECT_EQ(close, 3);
}

TEST_F(NivrelExportsInHost, ReadIntTakesTheNumberAtTheStartOfAFile) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    struct Case {
        const char *sContent;
        int iExpected;
    };
    // Leading white space is skipped, but a sign must touch its digits, so "- 3" reads as 0.
    // Numbers too large for an int stop at its limits. A readable file without a number gives 0,
    // while a path that cannot be read as a file gives -1.
    const Case cases[] = {
        {"  42", 42},
        {"-17 bars\r\n", -17},
        {"+8", 8},
        {"\t\r\n 5x", 5},
        {"abc 12", 0},
        {"", 0},
        {"- 3", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    int n = 0;
    for (const Case &c : cases) {
        // The same relative name is used twice: Path gives the place where the test writes the
        // file, and the "C:/" form is what the library must resolve to that place.
        const std::string name = "Database/Ints/f" + std::to_string(n++) + ".txt";
        ASSERT_TRUE(kvt_test::WriteFileBytes(Path(name), c.sContent));
        EXPECT_EQ(lib.KVT_ReadInt(("C:/" + name).c_str()), c.iExpected) << c.sContent;
    }
    EXPECT_EQ(lib.KVT_ReadInt("C:/Database/Ints"), -1);  // a folder
    EXPECT_EQ(lib.KVT_ReadInt("C:/Database/Ints/missing.txt"), -1);
    EXPECT_EQ(lib.KVT_ReadInt(nullptr), -1);
    // The drive path is resolved without regard to case, as the platform's paths are.
    EXPECT_EQ(lib.KVT_ReadInt("C:/database/INTS/F0.TXT"), 42);
}

}  // namespace
