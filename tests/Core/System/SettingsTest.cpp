// Tests of the settings file: its place next to the program, the text reads, the
// typed reads with their write-back, the writers and their failures.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

// The program of these tests poses as "<folder>/Release/qtoolRelease" in a
// temporary folder, so the system's own settings file is "<folder>/qtool.ini".
class ProgramEnvironment : public ::testing::Environment {
  public:
    // GoogleTest calls this before the first test runs, so the folder is not yet there during
    // static initialization. With the path set here, "Release" is dropped both as the last folder
    // and as the end of the program name, which leaves qtool.ini directly in the root of the
    // drive.
    void SetUp() override {
        m_pDrive = new TempDrive();
        kvt::SetProgramFilePath(m_pDrive->Path("Release/qtoolRelease"));
    }
    // The program path is cleared before the folder it points into is deleted.
    void TearDown() override {
        kvt::SetProgramFilePath("");
        delete m_pDrive;
        m_pDrive = nullptr;
    }
    // Valid only between SetUp and TearDown, because m_pDrive is null outside that span.
    static std::string Folder() { return s_pThis->m_pDrive->Root(); }

    ProgramEnvironment() { s_pThis = this; }

  private:
    static ProgramEnvironment *s_pThis;
    TempDrive *m_pDrive = nullptr;
};
// This null is a constant initializer and is in place before dynamic initialization starts, so it
// cannot overwrite the pointer that the constructor stores when g_pEnvironment is built below.
// GoogleTest owns the registered object and deletes it.
ProgramEnvironment *ProgramEnvironment::s_pThis = nullptr;
::testing::Environment *const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// The folder loses its last part if that is Debug or Release in any case, and backslashes become
// slashes. The program name loses its extension, then a trailing Debug, then a trailing Release.
// That order explains the two double endings: appReleaseDebug shrinks to appRelease and then to
// app, while appDebugRelease does not end in Debug, loses just Release and stays appDebug.
TEST(SettingsPaths, ProgramFolderAndSettingsFile) {
    struct Case {
        const char *program;
        const char *folder;
        const char *ini;
    } cases[] = {
        {"C:\\Tools\\Debug\\app.exe", "C:/Tools", "C:/Tools/app.ini"},
        {"C:\\Tools\\Debug\\appDebug.exe", "C:/Tools", "C:/Tools/app.ini"},
        {"X:\\p\\Release\\appRelease.exe", "X:/p", "X:/p/app.ini"},
        {"X:\\p\\app.exe", "X:/p", "X:/p/app.ini"},
        {"C:\\app.exe", "C:", "C:/app.ini"},
        {"c:/a/RELEASE/debug/x.y.exe", "c:/a/RELEASE", "c:/a/RELEASE/x.y.ini"},  // last folder only
        {"C:\\MyDebug\\toolDEBUG.exe", "C:/MyDebug", "C:/MyDebug/tool.ini"},  // whole folder only
        {"C:\\Tools\\appReleaseDebug.exe", "C:/Tools", "C:/Tools/app.ini"},
        {"C:\\Tools\\appDebugRelease.exe", "C:/Tools", "C:/Tools/appDebug.ini"},
        {"/opt/kvt/bin/Quandrel", "/opt/kvt/bin", "/opt/kvt/bin/Quandrel.ini"},
        {"/opt/kvt/Debug/Quandrel", "/opt/kvt", "/opt/kvt/Quandrel.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(ExeDirOfProgram(c.program), c.folder);
        EXPECT_EQ(IniFileOfProgram(c.program), c.ini);
    }
}

TEST(SettingsPaths, OwnFileNextToTheProgramFromFirstUseInManyThreads) {
    const std::string own = ProgramEnvironment::Folder() + "/qtool.ini";
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // No file is given, so the read goes to the program's own file. The key is missing there,
        // and the read writes its default i back; eight threads thus add eight different keys to
        // one file at the same time.
        threads.emplace_back([i] { ReadIniInt("SYS", ("Key" + std::to_string(i)).c_str(), i); });
    }
    for (std::thread &t : threads) t.join();
    char buf[kIniPathBufSize];
    // The returned length leaves out the terminating null.
    EXPECT_EQ(GetIniFile(buf), static_cast<int>(own.size()));
    EXPECT_EQ(std::string(buf), own);
    EXPECT_EQ(GetExeDir(buf), static_cast<int>(ProgramEnvironment::Folder().size()));
    EXPECT_EQ(std::string(buf), ProgramEnvironment::Folder());
    for (int i = 0; i < 8; ++i) {
        // A key lost in the parallel writes would come back as -1 here. Section and key are asked
        // for in other case than they were written.
        EXPECT_EQ(ReadIniInt("sys", ("key" + std::to_string(i)).c_str(), -1, own.c_str()), i);
    }

    // A file given by path is read and written; the own file is never touched.
    std::string before = ReadFileBytes(own);
    // From here on C:/ paths lead into this drive's folder, while the own file is still reached by
    // its full path.
    TempDrive drive;
    EXPECT_EQ(ReadIniInt("SYS", "Key0", 77, "C:/other.ini"), 77);
    EXPECT_EQ(WriteIniTxt("SYS", "Key1", "x", "C:/other.ini"), 0);
    // The missing key was written with its default 77 and the file created for it; Key1 then
    // joined the section that was already there.
    EXPECT_EQ(ReadFileBytes(drive.Path("other.ini")), "[SYS]\r\nKey0=77\r\nKey1=x\r\n");
    EXPECT_EQ(ReadFileBytes(own), before);
}

enum class EType { kBool, kInt, kFloat, kDouble };

// One row serves all four typed reads. A double holds each int exactly, INT_MIN and INT_MAX
// included, so the shared columns lose nothing.
struct WriteBackCase {
    const char *name;
    EType eType;
    const char *stored;  // value of key k in section S; null: no such key
    double dDefault;
    double dExpected;    // result of the read
    const char *normal;  // value written; null: the file stays as it was
};

// A read parses the stored text, formats the value in its normal form and writes only if the two
// differ. "007" gives 7, whose form "7" differs, so it is written; "  42  " is compared without
// its blanks and stays. Empty or blank text counts as missing and yields the default, but text
// that cannot be parsed yields 0 and is replaced. For a bool, YES and TRUE in any case mean 1 and
// other text means 0; "yes" already matches the normal form, "True" does not.
TEST(SettingsTypedRead, WritesTheNormalFormBackOnlyWhenNeeded) {
    const WriteBackCase cases[] = {
        {"int missing", EType::kInt, nullptr, 5, 5, "5"},
        {"int empty", EType::kInt, "", 5, 5, "5"},
        {"int blank", EType::kInt, "   ", 5, 5, "5"},
        {"int in normal form", EType::kInt, "5", 9, 5, nullptr},
        {"int with blanks around", EType::kInt, "  42  ", 9, 42, nullptr},
        {"int not a number", EType::kInt, "abc", 5, 0, "0"},
        {"int with leading zeros", EType::kInt, "007", 5, 7, "7"},
        {"int with a tail", EType::kInt, "-12x", 5, -12, "-12"},
        {"int with a plus", EType::kInt, "+3", 5, 3, "3"},
        {"int above the range", EType::kInt, "99999999999", 5, INT_MAX, "2147483647"},
        {"int below the range", EType::kInt, "-99999999999", 5, INT_MIN, "-2147483648"},
        {"int lowest", EType::kInt, "-2147483648", 5, INT_MIN, nullptr},
        {"bool missing, default yes", EType::kBool, nullptr, 1, 1, "YES"},
        {"bool missing, default no", EType::kBool, nullptr, 0, 0, "NO"},
        {"bool missing, any default not 0", EType::kBool, nullptr, -3, 1, "YES"},
        {"bool empty", EType::kBool, "", 1, 1, "YES"},
        {"bool True", EType::kBool, "True", 0, 1, "YES"},
        {"bool TRUE", EType::kBool, "TRUE", 0, 1, "YES"},
        {"bool yes in other case", EType::kBool, "yes", 0, 1, nullptr},
        {"bool no in other case", EType::kBool, "no", 1, 0, nullptr},
        {"bool YES", EType::kBool, "YES", 0, 1, nullptr},
        {"bool maybe", EType::kBool, "maybe", 1, 0, "NO"},
        {"bool 1", EType::kBool, "1", 1, 0, "NO"},
        {"float missing", EType::kFloat, nullptr, 0.25, 0.25, "0.2500"},
        {"float empty", EType::kFloat, "", -1.5, -1.5, "-1.5000"},
        {"float short", EType::kFloat, "1.5", 9, 1.5, "1.5000"},
        {"float integer", EType::kFloat, "2", 9, 2, "2.0000"},
        {"float in normal form", EType::kFloat, "2.0000", 9, 2, nullptr},
        {"float rounded to four decimals", EType::kFloat, " -3.14159", 9, -3.14159, "-3.1416"},
        {"float with exponent", EType::kFloat, "1e3", 9, 1000, "1000.0000"},
        {"float not a number", EType::kFloat, "abc", 9, 0, "0.0000"},
        {"float with a tail", EType::kFloat, "2.5kg", 9, 2.5, "2.5000"},
        {"float in hexadecimal", EType::kFloat, "0x1.8p1", 9, 3, "3.0000"},
        {"float 0x without hex digits", EType::kFloat, "0xg", 9, 0, "0.0000"},
        {"float 0x with a sign after it", EType::kFloat, "0x-1", 9, 0, "0.0000"},
        // The text is formatted from the value before it is rounded to float.
        {"float beyond float precision", EType::kFloat, "16777217.00009", 9, 16777218.0,
         "16777217.0001"},
        // A double read parses and writes back as the float read, but keeps the value.
        {"double missing", EType::kDouble, nullptr, 0.1, 0.1, "0.1000"},
        {"double empty", EType::kDouble, "", 2.5, 2.5, "2.5000"},
        {"double a float would change", EType::kDouble, "3.3", 9, 3.3, "3.3000"},
        {"double in normal form", EType::kDouble, "1000.1000", 9, 1000.1, nullptr},
        {"double beyond float precision", EType::kDouble, "16777217.00009", 9, 16777217.00009,
         "16777217.0001"},
        {"double not a number", EType::kDouble, "abc", 9, 0, "0.0000"},
        {"double with a tail", EType::kDouble, " 0.005%", 9, 0.005, "0.0050"},
        {"double in hexadecimal", EType::kDouble, "0x1.8p1", 9, 3, "3.0000"},
    };
    for (const WriteBackCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new drive for each case keeps the result of one write-back out of the next case.
        TempDrive drive;
        const std::string native = drive.Path("t.ini");
        std::string before = "[S]\r\nother=1\r\n";
        // The file spells the names S and k while the reads ask for s and K, so every case with a
        // stored value also checks that case is ignored.
        if (c.stored != nullptr) before += std::string("k=") + c.stored + "\r\n";
        ASSERT_TRUE(WriteFileBytes(native, before));
        // Taken before the read, so that a save which puts a new file in place is noticed even if
        // its bytes are the same.
        kvt::FileInfo infoBefore;
        ASSERT_EQ(kvt::GetFileInfo(native, &infoBefore), 0);

        double got = 0;
        switch (c.eType) {
            case EType::kBool:
                got = ReadIniBool("s", "K", static_cast<int>(c.dDefault), "C:/t.ini");
                break;
            case EType::kInt:
                got = ReadIniInt("s", "K", static_cast<int>(c.dDefault), "C:/t.ini");
                break;
            case EType::kFloat:
                got = ReadIniFloat("s", "K", static_cast<float>(c.dDefault), "C:/t.ini");
                break;
            case EType::kDouble:
                got = ReadIniDouble("s", "K", c.dDefault, "C:/t.ini");
                break;
        }
        // A float read yields the nearest float to -3.14159, which is not the nearest double, so
        // the expected value is narrowed in the same way. The double cases compare directly, which
        // would expose a detour through float for values such as 3.3.
        if (c.eType == EType::kFloat) {
            EXPECT_EQ(static_cast<float>(got), static_cast<float>(c.dExpected));
        } else {
            EXPECT_EQ(got, c.dExpected);
        }

        std::string after = ReadFileBytes(native);
        if (c.normal == nullptr) {
            EXPECT_EQ(after, before);
            kvt::FileInfo infoAfter;
            ASSERT_EQ(kvt::GetFileInfo(native, &infoAfter), 0);
            EXPECT_EQ(infoAfter.nInode, infoBefore.nInode);  // not even rewritten alike
        } else {
            // A present key is rewritten in its place with its own spelling; a
            // missing one is added as the caller spells it.
            std::string key = c.stored != nullptr ? "k=" : "K=";
            // The neighbouring key keeps its place, and a new key goes after it at the end of the
            // section.
            EXPECT_EQ(after, "[S]\r\nother=1\r\n" + key + c.normal + "\r\n");
        }
    }
}

// Each of the first three reads finds its key missing and appends it, the first one also creating
// the file. The later reads pass other defaults, 5 and 0, and still get the stored 20 and YES, so
// nothing is left to write.
TEST(SettingsTypedRead, MissingFileIsCreatedOnceAndThenLeftAlone) {
    TempDrive drive;
    EXPECT_EQ(ReadIniInt("Portfolio", "Refresh", 20, "C:/new.ini"), 20);
    EXPECT_EQ(ReadIniBool("Portfolio", "FastExit", 1, "C:/new.ini"), 1);
    EXPECT_EQ(ReadIniFloat("Portfolio", "PositionCapital", 10000.0f, "C:/new.ini"), 10000.0f);
    const std::string expected =
        "[Portfolio]\r\nRefresh=20\r\nFastExit=YES\r\nPositionCapital=10000.0000\r\n";
    EXPECT_EQ(ReadFileBytes(drive.Path("new.ini")), expected);
    EXPECT_EQ(ReadIniInt("PORTFOLIO", "refresh", 5, "C:/new.ini"), 20);
    EXPECT_EQ(ReadIniBool("portfolio", "FASTEXIT", 0, "C:/new.ini"), 1);
    EXPECT_EQ(ReadFileBytes(drive.Path("new.ini")), expected);
}

TEST(SettingsTypedRead, LongValuesAreCutAndNullNamesWriteNothing) {
    TempDrive drive;
    // Only the first 99 characters count: the digit at 118 is never seen.
    std::string digits = std::string(117, '0') + "7";
    ASSERT_TRUE(WriteFileBytes(drive.Path("t.ini"), "[S]\r\nk=" + digits + "\r\n"));
    // The 7 stands behind 117 zeros. With the cut after 99 characters just zeros are left, which
    // gives 0; an uncut read would give 7.
    EXPECT_EQ(ReadIniInt("S", "k", 5, "C:/t.ini"), 0);

    // Without a section or key name there is no place to store the default, so it is returned and
    // the file is not even created.
    EXPECT_EQ(ReadIniInt("S", nullptr, 5, "C:/n.ini"), 5);
    EXPECT_EQ(ReadIniBool(nullptr, "k", 1, "C:/n.ini"), 1);
    EXPECT_EQ(ReadIniFloat("S", nullptr, 1.5f, "C:/n.ini"), 1.5f);
    EXPECT_EQ(ReadIniDouble(nullptr, "k", 0.1, "C:/n.ini"), 0.1);
    EXPECT_FALSE(kvt::PathExists("C:/n.ini"));
}

TEST(SettingsTypedRead, FailedWriteBackStillGivesTheValue) {
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("t.ini"), "[S]\r\nk=007\r\n"));
    // The failures stay switched on until they are set again, so the results are kept in variables
    // and writing is restored before the checks.
    kvt::SetWriteFailures(0, 10, ENOSPC);
    int value = ReadIniInt("S", "k", 5, "C:/t.ini");
    int missing = ReadIniInt("S", "j", 5, "C:/t.ini");
    kvt::SetWriteFailures(0, 0);
    // The parsed 7 is returned although its normal form could not be stored; the missing key
    // likewise still gives its default.
    EXPECT_EQ(value, 7);
    EXPECT_EQ(missing, 5);
    EXPECT_EQ(ReadFileBytes(drive.Path("t.ini")), "[S]\r\nk=007\r\n");
}

// In contrast to the typed reads, these leave a missing key, and even a missing file, as it is.
// The returned number is the length of the text handed out, after trimming and cutting.
TEST(SettingsTxt, TextReadsWriteNothingAndCutLongValues) {
    TempDrive drive;
    const std::string native = drive.Path("t.ini");
    const std::string longValue = std::string(1500, 'v');
    const std::string before = "[S]\r\nName=  Alpha \r\nLong=" + longValue + "\r\nEmpty=\r\n";
    ASSERT_TRUE(WriteFileBytes(native, before));

    CTxt txt;
    std::string str;
    char buf[8];
    EXPECT_EQ(ReadIniTxt("s", "name", "d", txt, "C:/t.ini"), 5);
    EXPECT_STREQ(static_cast<const char *>(txt), "Alpha");
    EXPECT_EQ(ReadIniTxt("S", "Missing", "fallback", txt, "C:/t.ini"), 8);
    EXPECT_STREQ(static_cast<const char *>(txt), "fallback");
    // A null default is taken as an empty text.
    EXPECT_EQ(ReadIniTxt("S", "Missing", nullptr, txt, "C:/t.ini"), 0);
    EXPECT_STREQ(static_cast<const char *>(txt), "");
    // An empty value that is present wins over the default here, whereas the typed reads treat it
    // as missing.
    EXPECT_EQ(ReadIniTxt("S", "Empty", "d", txt, "C:/t.ini"), 0);
    EXPECT_EQ(ReadIniTxt("S", "Long", "d", txt, "C:/t.ini"), kIniTxtMaxLen);
    EXPECT_EQ(txt.GetLength(), kIniTxtMaxLen);
    EXPECT_EQ(ReadIniStr("S", "Long", "d", str, "C:/t.ini"), kIniTxtMaxLen);
    EXPECT_EQ(str, longValue.substr(0, kIniTxtMaxLen));
    EXPECT_EQ(ReadIniStr("S", "Missing", "dflt", str, "C:/t.ini"), 4);
    EXPECT_EQ(str, "dflt");
    // The buffer has 8 bytes, so 7 characters and the terminating null fit.
    EXPECT_EQ(ReadIniBuf("S", "Long", "d", buf, sizeof(buf), "C:/t.ini"), 7);
    EXPECT_STREQ(buf, "vvvvvvv");
    EXPECT_EQ(ReadFileBytes(native), before);

    EXPECT_EQ(ReadIniTxt("S", "Name", "d", txt, "C:/none.ini"), 1);
    EXPECT_FALSE(kvt::PathExists("C:/none.ini"));
}

// The fourth argument decides about a key that is already there: 0 keeps it, 1 replaces it.
TEST(SettingsTxt, InitMakesTheKeyExistAndKeepsAPresentValue) {
    TempDrive drive;
    const std::string native = drive.Path("t.ini");
    const std::string present = "[COLOR]\r\n1 = \" Default|Black \"\r\n";
    ASSERT_TRUE(WriteFileBytes(native, present));

    EXPECT_EQ(InitIniTxt("color", "1", "Default|White", 0, "C:/t.ini"), 0);
    EXPECT_EQ(ReadFileBytes(native), present);  // byte for byte, quotes and blanks too
    EXPECT_EQ(InitIniTxt("COLOR", "2", "Grid|Black", 0, "C:/t.ini"), 0);
    // With 0 a null text still makes the key exist, with an empty value. The section FONT is
    // missing and is added at the end of the file.
    EXPECT_EQ(InitIniTxt("FONT", "1", nullptr, 0, "C:/t.ini"), 0);
    // The text is cut to kIniTxtMaxLen before it is written, the same limit that the text reads
    // use.
    EXPECT_EQ(InitIniTxt("FONT", "2", std::string(1200, 'f').c_str(), 0, "C:/t.ini"), 0);
    EXPECT_EQ(ReadFileBytes(native), present + "2=Grid|Black\r\n[FONT]\r\n1=\r\n2=" +
                                         std::string(kIniTxtMaxLen, 'f') + "\r\n");

    EXPECT_EQ(InitIniTxt("COLOR", "1", "Default|White", 1, "C:/t.ini"), 0);
    // With 1 a null text removes the key. The read at the end proves it: an empty value would give
    // length 0, but it returns the default "gone" with length 4.
    EXPECT_EQ(InitIniTxt("COLOR", "2", nullptr, 1, "C:/t.ini"), 0);
    CTxt txt;
    ReadIniTxt("COLOR", "1", "", txt, "C:/t.ini");
    EXPECT_STREQ(static_cast<const char *>(txt), "Default|White");
    EXPECT_EQ(ReadIniTxt("COLOR", "2", "gone", txt, "C:/t.ini"), 4);
}

TEST(SettingsWrite, WritersUseTheirFormsAndReportFailures) {
    TempDrive drive;
    const std::string native = drive.Path("w.ini");
    EXPECT_EQ(WriteIniInt("S", "i", -5, "C:/w.ini"), 0);
    EXPECT_EQ(WriteIniBool("S", "yes", 7, "C:/w.ini"), 0);
    EXPECT_EQ(WriteIniBool("S", "no", 0, "C:/w.ini"), 0);
    // The last argument is the number of decimals. 1.23456 with 2 gives 1.23, and 2.5 with 0 gives
    // 2 because the exact tie goes to the even digit. A negative number means six decimals, as a
    // negative precision does in printf.
    EXPECT_EQ(WriteIniFloat("S", "f2", 1.23456f, "C:/w.ini", 2), 0);
    EXPECT_EQ(WriteIniFloat("S", "f0", 2.5f, "C:/w.ini", 0), 0);
    EXPECT_EQ(WriteIniFloat("S", "fd", 1.5f, "C:/w.ini", -1), 0);
    EXPECT_EQ(WriteIniTxt("S", "t", "a b|c", "C:/w.ini"), 0);
    EXPECT_EQ(WriteIniTxt("S", "gone", "x", "C:/w.ini"), 0);
    // A null text deletes the key, and it is found although its case differs; "gone" is therefore
    // absent from the expected bytes.
    EXPECT_EQ(WriteIniTxt("s", "GONE", nullptr, "C:/w.ini"), 0);
    const std::string expected =
        "[S]\r\ni=-5\r\nyes=YES\r\nno=NO\r\nf2=1.23\r\nf0=2\r\nfd=1.500000\r\nt=a b|c\r\n";
    EXPECT_EQ(ReadFileBytes(native), expected);

    // One failing write is enough: the call reports the given error code negated, and the file
    // keeps its old value i=-5.
    kvt::SetWriteFailures(0, 1, ENOSPC);
    int err = WriteIniInt("S", "i", 6, "C:/w.ini");
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(err, -ENOSPC);
    // A line break inside a value would split it over two lines of the file, so such a text is
    // refused before anything is written.
    EXPECT_EQ(WriteIniTxt("S", "t", "two\r\nlines", "C:/w.ini"), -EINVAL);
    EXPECT_EQ(WriteIniInt("S", nullptr, 1, "C:/w.ini"), -EINVAL);
    EXPECT_EQ(InitIniTxt("S", nullptr, "v", 0, "C:/w.ini"), -EINVAL);
    EXPECT_EQ(ReadFileBytes(native), expected);
    // The writer creates a missing file but not a missing folder.
    EXPECT_EQ(WriteIniBool("S", "b", 1, "C:/missing/w.ini"), -ENOENT);
}

// Numbers in the file stay in the C locale whatever the user's locale is.
TEST(SettingsLocale, FloatsUseAPointUnderAGermanLocale) {
    // A copy is needed because the next setlocale call may overwrite the text that the returned
    // pointer refers to.
    std::string old = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    char probe[16];
    // Formatting one number through the C library shows whether the locale change took effect;
    // without a comma here the rest would prove nothing.
    std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("l.ini"), "[S]\r\nf=1.5\r\ng=2,5\r\n"));
    float f = ReadIniFloat("S", "f", 0.0f, "C:/l.ini");
    float g = ReadIniFloat("S", "g", 0.0f, "C:/l.ini");
    float h = ReadIniFloat("S", "h", 0.75f, "C:/l.ini");
    int w = WriteIniFloat("S", "w", 3.25f, "C:/l.ini", 2);
    std::string bytes = ReadFileBytes(drive.Path("l.ini"));
    // The locale belongs to the whole process, so it is restored before the results are compared
    // and later tests run.
    std::setlocale(LC_ALL, old.c_str());

    EXPECT_STREQ(probe, "1,5");  // the locale really uses a comma
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, 2.0f);  // a comma ends the number
    EXPECT_EQ(h, 0.75f);
    EXPECT_EQ(w, 0);
    // The value "2,5" was read as 2 and is therefore written back as 2.0000; the writer, too, uses
    // a point.
    EXPECT_EQ(bytes, "[S]\r\nf=1.5000\r\ng=2.0000\r\nh=0.7500\r\nw=3.25\r\n");
}

}  // namespace

// A typed read that writes its default back never undoes a write that comes in
// between its read and its write-back.
TEST(SettingsTypedRead, WriteBackNeverUndoesAConcurrentWrite) {
    TempDrive drive;
    const std::string file = drive.Path("race.ini");
    // Just this thread changes the count, after both joins, so it need not be atomic.
    int lost = 0;
    // Whether the write falls between the read and its write-back depends on scheduling, so the
    // race is tried many times, each round starting with the key missing.
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(WriteFileBytes(file, "[S]\r\n"));
        // Both threads spin on this flag, so that they start close together and not one after the
        // other as they are created.
        std::atomic<bool> bGo(false);
        std::thread reader([&] {
            while (!bGo) {
            }
            (void)ReadIniInt("S", "k", 5, file.c_str());
        });
        std::thread writer([&] {
            while (!bGo) {
            }
            EXPECT_EQ(WriteIniInt("S", "k", 42, file.c_str()), 0);
        });
        bGo = true;
        reader.join();
        writer.join();
        // Either order leaves 42: a write-back before the write is overwritten, one
        // after it finds 42 and writes nothing.
        if (ReadIniInt("S", "k", 0, file.c_str()) != 42) ++lost;
    }
    // A lost write would leave the reader's default in the file, and the final read would return 5
    // instead of 42.
    EXPECT_EQ(lost, 0);
}
