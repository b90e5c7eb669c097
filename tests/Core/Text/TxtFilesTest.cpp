/*
 * Checks the string class CTxt where it meets the outside world: path parts, whole-file loads and
 * saves, binary records, item dumps and text conversions. The object is both the data and the
 * place for error text, so after a failed load, save or dump it holds the message and a test has
 * to fill it again. Several tests pass a pointer into the string's own buffer to a call that
 * rewrites it. The tests with files work on a TempDrive, and those that inject write failures rely
 * on the fixture to switch them off.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;

// The whole content of a CTxt, zero bytes included.
std::string Bytes(const CTxt &t) {
    return t.GetData() != nullptr ? std::string(t.GetData(), t.GetLength()) : std::string();
}

// Stops at the first zero byte, unlike Bytes: for "ab\0cd" this gives 2 characters where Bytes
// gives 5.
std::string Text(const CTxt &t) {
    return t.GetData() != nullptr ? t.GetData() : "";
}

TEST(TxtPaths, GetFileTxtSplitsLikeTheWindowsRuntime) {
    // Codes 0 to 3 are the single parts: drive, folder, name, and extension without its dot. 4
    // joins drive and folder, 5 name and extension, 6 is the path without its extension and 7 the
    // whole path. Codes outside this range give an empty text.
    struct Case {
        const char *path;
        int code;
        const char *part;
    } cases[] = {
        {"C:/data/quotes/ABC.txt", 0, "C:"},
        {"C:/data/quotes/ABC.txt", 1, "/data/quotes/"},
        {"C:/data/quotes/ABC.txt", 2, "ABC"},
        {"C:/data/quotes/ABC.txt", 3, "txt"},
        {"C:/data/quotes/ABC.txt", 4, "C:/data/quotes/"},
        {"C:/data/quotes/ABC.txt", 5, "ABC.txt"},
        {"C:/data/quotes/ABC.txt", 6, "C:/data/quotes/ABC"},
        {"C:/data/quotes/ABC.txt", 7, "C:/data/quotes/ABC.txt"},
        {"C:/data/quotes/ABC.txt", 8, ""},
        {"C:/data/quotes/ABC.txt", -1, ""},
        {"a/b.tar.gz", 3, "gz"},
        {"a/b.tar.gz", 2, "b.tar"},
        {"a/b", 3, ""},
        {"a/b", 5, "b"},
        {"C:\\x\\y.txt", 1, "\\x\\"},
        {"x.dir/file", 3, ""},  // a dot in a folder is no extension
        {"x.dir/file", 2, "file"},
        {"1:/a", 0, ""},  // no letter: no drive
        {"", 7, ""},
    };
    for (const Case &c : cases) {
        CTxt path(c.path);
        // Old text in the output shows that an empty part really clears it.
        CTxt out("old");
        EXPECT_EQ(path.GetFileTxt(c.code, out), static_cast<int>(std::string(c.part).size()))
            << c.path << " " << c.code;
        EXPECT_EQ(Text(out), c.part) << c.path << " " << c.code;
    }
    // Parts are cut at 255 characters.
    CTxt longName(("C:/d/" + std::string(300, 'n') + ".txt").c_str());
    CTxt out;
    // The name has 300 characters; the result is the length after the cut, not the full length.
    EXPECT_EQ(longName.GetFileTxt(2, out), 255);
}

TEST(TxtPaths, SlashAndBackslashForms) {
    // Both forms cut slashes at the end, so even the root "C:/" becomes "C:". The two leading
    // backslashes of a network share survive the change to '/'.
    struct Case {
        const char *in;
        const char *fn;
        const char *dos;
    } cases[] = {
        {"C:\\x\\y\\", "C:/x/y", "C:\\x\\y"},
        {"\\\\srv\\share", "\\\\srv/share", "\\\\srv\\share"},
        {"C:/x/", "C:/x", "C:\\x"},
        {"C:/", "C:", "C:"},
        {"a//", "a", "a"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        CTxt fn(c.in);
        fn.MakeFn();
        EXPECT_EQ(Text(fn), c.fn) << c.in;
        CTxt dos(c.in);
        dos.MakeFnDOS();
        EXPECT_EQ(Text(dos), c.dos) << c.in;
    }
    CTxt none;
    none.MakeFn();
    // A string without data stays without data and does not become an empty text.
    EXPECT_EQ(none.GetData(), nullptr);
}

TEST(TxtPaths, NameAndExtensionEdits) {
    CTxt p("a.txt");
    // 1 means that the extension already matched without regard to case, and the text keeps its
    // own spelling; 0 means that it was set.
    EXPECT_EQ(p.MakeFileExt("TXT"), 1);
    EXPECT_EQ(Text(p), "a.txt");
    EXPECT_EQ(p.MakeFileExt("csv"), 0);
    EXPECT_EQ(Text(p), "a.csv");
    // The dot belongs to the folder d.x, so there is no extension to replace and ".txt" is
    // appended.
    p = "C:/d.x/noext";
    EXPECT_EQ(p.MakeFileExt("txt"), 0);
    EXPECT_EQ(Text(p), "C:/d.x/noext.txt");

    // A null extension keeps the one the path has, or none if it has none. The result uses '/'
    // even when the path came with backslashes.
    struct Case {
        const char *path;
        const char *name;
        const char *ext;
        const char *result;
    } cases[] = {
        {"C:/d/old.txt", "new", nullptr, "C:/d/new.txt"},
        {"C:/d/old.txt", "new", "csv", "C:/d/new.csv"},
        {"old.txt", "new", nullptr, "new.txt"},  // stays in its folder
        {"C:\\d\\old.txt", "new", nullptr, "C:/d/new.txt"},
        {"C:/d/old", "new", nullptr, "C:/d/new"},
    };
    for (const Case &c : cases) {
        CTxt t(c.path);
        EXPECT_EQ(t.MakeFileName(c.name, c.ext), 0);
        EXPECT_EQ(Text(t), c.result) << c.path;
    }

    CTxt f("C:/d/f.txt");
    // The result is the new length: "C:/d/f-2.txt" has 12 characters. The second argument 1 sets a
    // '-' between the name and the added text.
    EXPECT_EQ(f.AddToFn("2", 1), 12);
    EXPECT_EQ(Text(f), "C:/d/f-2.txt");
    f = "C:/d/f.txt";
    f.InsertToFn("x", 0);
    EXPECT_EQ(Text(f), "C:/d/xf.txt");
    // Works on the result of the call before, so the new text goes in front of the earlier "x".
    f.InsertToFn("y", 1);
    EXPECT_EQ(Text(f), "C:/d/y-xf.txt");
    f = "C:/d/noext";
    f.AddToFn("1", 0);
    EXPECT_EQ(Text(f), "C:/d/noext1");
}

TEST(TxtPaths, SameFileComparesPartsIgnoringCase) {
    CTxt p("C:\\Data\\ABC.TXT\\");
    // The code picks the part to compare, with the same numbers as GetFileTxt. The call also
    // rewrites p itself, which loses its last backslash and changes to '/'.
    EXPECT_EQ(p.IsSameFileTxt("c:/data/abc.txt", 7), 1);
    EXPECT_EQ(Text(p), "C:/Data/ABC.TXT");  // keeps the '/' form
    EXPECT_EQ(p.IsSameFileTxt("D:/other/abc.txt", 5), 1);
    EXPECT_EQ(p.IsSameFileTxt("D:/other/abc.txt", 7), 0);
    // Extensions must match in full: "TXT" against "txtx" is no match although one starts with the
    // other.
    EXPECT_EQ(p.IsSameFileTxt("C:/data/abc.txtx", 3), 0);
    EXPECT_EQ(p.IsSameFileTxt(nullptr, 7), 0);
}

TEST(TxtPaths, ExeNameWithoutReleaseFolder) {
    // This path is shared by the whole program and not tied to this test, so it is set back at the
    // end.
    kvt::SetProgramFilePath("/opt/app/release/Quandrel");
    CTxt out;
    // The folder "release" is taken out before the path is split, so code 4 gives the folder above
    // it.
    CTxt::GetExeName(out, 7);
    EXPECT_EQ(Text(out), "/opt/app/Quandrel");
    CTxt::GetExeName(out, 2);
    EXPECT_EQ(Text(out), "Quandrel");
    CTxt::GetExeName(out, 4);
    EXPECT_EQ(Text(out), "/opt/app/");
    kvt::SetProgramFilePath("");
}

TEST(TxtPaths, NextFileTakesTheFirstFreeNumber) {
    TempDrive drive;
    CTxt t;
    EXPECT_EQ(t.GetNextFile("C:/log%.txt"), -1);
    EXPECT_EQ(Text(t), "Missing Sequence Placeholder (%) in: C:/log%.txt");
    // The result is the number used, and the percent signs set its digits. The name is just worked
    // out and no file is created, so the files written below are what makes the number advance.
    EXPECT_EQ(t.GetNextFile("C:/log%%%.txt"), 1);
    EXPECT_EQ(Text(t), "C:/log001.txt");
    ASSERT_TRUE(WriteFileBytes(drive.Path("LOG001.TXT"),
                               "x"));                // names compare without case
    ASSERT_EQ(kvt::MakeFolder("C:/log002.txt"), 0);  // a folder takes the name too
    EXPECT_EQ(t.GetNextFile("C:/log%%%.txt"), 3);
    EXPECT_EQ(Text(t), "C:/log003.txt");
    // The pattern may be the string's own text.
    t = "C:/n%%";
    // Pattern and result share one buffer: the pattern must be copied before the first candidate
    // name is stored.
    EXPECT_EQ(t.GetNextFile(t.GetData()), 1);
    EXPECT_EQ(Text(t), "C:/n01");
}

class TxtFiles : public ::testing::Test {
  protected:
    // Clears injected failures even if a test ends early, so that later tests can write again.
    void TearDown() override { kvt::SetWriteFailures(0, 0); }
    TempDrive m_drive;
};

TEST_F(TxtFiles, WholeFilesRoundTripByteForByte) {
    struct Case {
        const char *name;
        std::string bytes;
        int visible;  // what readers of the text see
    } cases[] = {
        {"crlf", "a\r\nb\r\n", 6},
        {"lf", "a\nb\n", 4},
        {"cr", "a\rb\r", 4},
        {"noend", "a\r\nlast", 7},
        {"cp1252", "Caf\xE9 \x80 \x9F\xFF\r\n", 11},
        {"zero", std::string("ab\0cd", 5), 2},
        {"empty", "", 0},
    };
    ASSERT_EQ(kvt::MakeFolders("C:/Database/QUMA"), 0);
    for (const Case &c : cases) {
        std::string path = std::string("C:/database/quma/") + c.name + ".txt";
        CTxt t;
        // Takes pointer and length, because the constructor from a C string would stop at the zero
        // byte in the "zero" case.
        t.ReadFromRam(c.bytes.data(), static_cast<int>(c.bytes.size()));
        ASSERT_EQ(t.SaveToFile(path.c_str(), 0), static_cast<int>(c.bytes.size())) << c.name;
        EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/") + c.name + ".txt"), c.bytes);
        CTxt back("stale text");
        EXPECT_EQ(back.LoadFromFile(path.c_str()), static_cast<int>(c.bytes.size())) << c.name;
        EXPECT_EQ(Bytes(back), c.bytes) << c.name;
        // The capacity is the content plus 2 bytes, so even the empty file leaves room for an
        // ending.
        EXPECT_EQ(back.GetCapacity(), static_cast<int>(c.bytes.size()) + 2) << c.name;
        EXPECT_EQ(static_cast<int>(Text(back).size()), c.visible) << c.name;
    }
    CTxt more("+more");
    // Mode 1 appends and mode 0 replaces, in both save forms. The result is the number of bytes
    // written by this call (5), not the size of the file.
    EXPECT_EQ(more.SaveToFile("C:/Database/QUMA/lf.txt", 1), 5);
    EXPECT_EQ(more.SaveToFileCommit("C:/Database/QUMA/lf.txt", 1), 5);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/lf.txt")), "a\nb\n+more+more");
    EXPECT_EQ(more.SaveToFileCommit("C:/Database/QUMA/lf.txt", 0), 5);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/lf.txt")), "+more");
}

TEST_F(TxtFiles, LoadFailuresPutTheMessageInTheString) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("plain"), "x"));
    struct Case {
        const char *path;
        const char *msg;
    } cases[] = {
        {"C:/missing.txt", "Cannot open 'C:/missing.txt' (No such file or directory)"},
        {"C:/plain/x.txt", "Cannot open 'C:/plain/x.txt' (Not a directory)"},
        {"C:/", "Cannot open 'C:/' (Is a directory)"},
    };
    for (const Case &c : cases) {
        CTxt t("old");
        EXPECT_EQ(t.LoadFromFile(c.path), -1);
        EXPECT_EQ(Text(t), c.msg);
    }
    // The path may be the string's own text.
    CTxt self("C:/missing.txt");
    // The message quotes the path while it replaces the buffer the path lies in, so the path has
    // to be copied first.
    EXPECT_EQ(self.LoadFromFile(self.GetData()), -1);
    EXPECT_EQ(Text(self), "Cannot open 'C:/missing.txt' (No such file or directory)");
}

TEST_F(TxtFiles, SaveFailuresAreReportedAndKeepTheOldFile) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("keep.txt"), "old"));
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("plain"), "x"));
    CTxt t("text");
    EXPECT_EQ(t.SaveToFile("", 0), -1);
    EXPECT_EQ(Text(t), "Missing filename");
    // The failed save has put its message in place of the text, so the string must be filled again
    // before the next attempt.
    t = "text";
    EXPECT_EQ(t.SaveToFile(nullptr, 1), -1);
    EXPECT_EQ(Text(t), "Missing filename");
    t = "text";
    EXPECT_EQ(t.SaveToFileCommit("", 0), -1);
    EXPECT_EQ(Text(t), "Missing filename");

    t = "text";
    EXPECT_EQ(t.SaveToFile("C:/plain/x.txt", 0), -1);
    EXPECT_EQ(Text(t), "Cannot open 'C:/plain/x.txt' (Not a directory)");

    // The cases cover both save forms and both modes, because an append that fails must also leave
    // the file exactly as it was.
    struct Case {
        int iSkip;  // 0: the write fails; 1: the close fails
        int iMode;
        bool bCommit;
    } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {0, 0, true}, {1, 1, true}};
    for (const Case &c : cases) {
        kvt::SetWriteFailures(c.iSkip, 1, ENOSPC);
        // A fresh string for each case, since the failure overwrites it.
        CTxt s("new");
        int r = c.bCommit ? s.SaveToFileCommit("C:/keep.txt", c.iMode)
                          : s.SaveToFile("C:/keep.txt", c.iMode);
        EXPECT_EQ(r, -1) << c.iSkip << c.iMode << c.bCommit;
        EXPECT_EQ(Text(s), "Cannot open 'C:/keep.txt' (No space left on device)");
        EXPECT_EQ(ReadFileBytes(m_drive.Path("keep.txt")), "old");
    }
}

TEST_F(TxtFiles, LoadFromArrayJoinsLines) {
    CTxtArray lines;
    CTxt t("x");
    // An empty list leaves the string without any data, not with an empty text.
    EXPECT_EQ(t.LoadFromArray(&lines, nullptr), 0);
    EXPECT_EQ(t.GetData(), nullptr);
    lines.Add("a");
    lines.Add(nullptr);
    lines.Add("b");
    // The result counts lines. Each line is followed by the separator, CR LF when null is passed,
    // and a line without text adds the separator alone.
    EXPECT_EQ(t.LoadFromArray(&lines, nullptr), 3);
    EXPECT_EQ(Text(t), "a\r\n\r\nb\r\n");
    EXPECT_EQ(t.LoadFromArray(&lines, "|"), 3);
    EXPECT_EQ(Text(t), "a||b|");
}

// A temporary stream holding bytes, positioned at its start.
std::FILE *StreamOf(const std::string &bytes) {
    std::FILE *f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

TEST(TxtBinary, RecordsRoundTripAndBadCountsFail) {
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    CTxt abc("abc");
    CTxt none;
    CTxt high;
    high.ReadFromRam("\xE9\x80", 2);
    // A record is a 4-byte count, low byte first, then the text and a closing zero that the count
    // includes. "abc" takes 4 + 4 = 8 bytes, the string without data 4 + 1 = 5 and the two high
    // bytes 4 + 3 = 7, together the 20 read back below.
    EXPECT_EQ(abc.BinarySave(f), 8);
    EXPECT_EQ(none.BinarySave(f), 5);
    EXPECT_EQ(high.BinarySave(f), 7);
    std::rewind(f);
    char raw[20];
    ASSERT_EQ(std::fread(raw, 1, 20, f), 20u);
    EXPECT_EQ(std::string(raw, 20),
              std::string("\x04\0\0\0abc\0\x01\0\0\0\0\x03\0\0\0\xE9\x80\0", 20));
    std::rewind(f);
    CTxt back("old");
    EXPECT_EQ(back.BinaryRead(f), 0);
    EXPECT_EQ(Text(back), "abc");
    EXPECT_EQ(back.GetLength(), 3);
    // The record of the string without data reads back as length 0 and replaces the "abc" read
    // before.
    EXPECT_EQ(back.BinaryRead(f), 0);
    EXPECT_EQ(back.GetLength(), 0);
    EXPECT_EQ(back.BinaryRead(f), 0);
    EXPECT_EQ(Bytes(back), "\xE9\x80");
    EXPECT_EQ(back.BinaryRead(f), -1);  // end of the stream
    EXPECT_EQ(back.GetLength(), 0);
    std::fclose(f);

    // Counts that do not fit what is there fail without reading past it.
    const std::string bad[] = {
        std::string("\x0A\0\0\0abc", 7),     // fewer bytes than the count
        std::string("\0\0\0\0", 4),          // count 0
        std::string("\xFF\xFF\xFF\xFF", 4),  // negative
        std::string("\xFF\xFF\xFF\x7F"
                    "a",
                    5),            // huge
        std::string("\x04\0", 2),  // cut count
    };
    for (const std::string &b : bad) {
        std::FILE *s = StreamOf(b);
        CTxt t("old");
        EXPECT_EQ(t.BinaryRead(s), -1) << b.size();
        EXPECT_EQ(t.GetLength(), 0);
        std::fclose(s);
        t = "old";
        EXPECT_EQ(t.BinaryRead(reinterpret_cast<const unsigned char *>(b.data()),
                               static_cast<int>(b.size())),
                  -1);
        EXPECT_EQ(t.GetLength(), 0);
    }
    const std::string rec("\x03\0\0\0hi\0rest", 11);
    CTxt m;
    // The result is the number of bytes used, 4 + 3 = 7, so a caller can step to whatever follows;
    // the 4 bytes of "rest" are left alone. With 6 bytes available the same record is incomplete
    // and fails.
    EXPECT_EQ(m.BinaryRead(reinterpret_cast<const unsigned char *>(rec.data()), 11), 7);
    EXPECT_EQ(Text(m), "hi");
    EXPECT_EQ(m.BinaryRead(reinterpret_cast<const unsigned char *>(rec.data()), 6), -1);
    EXPECT_EQ(m.BinaryRead(nullptr, 11), -1);
    // A record held in the string's own storage.
    m.ReadFromRam(rec.data(), 11);
    // Source and target are the same buffer: the text must be taken out before the old storage is
    // released or overwritten.
    EXPECT_EQ(m.BinaryRead(reinterpret_cast<const unsigned char *>(m.GetData()), m.GetLength()), 7);
    EXPECT_EQ(Text(m), "hi");

    // A stream that cannot be written.
    TempDrive drive;
    ASSERT_TRUE(WriteFileBytes(drive.Path("ro"), ""));
    // Opened for reading, so the stream itself refuses the write whatever the rights of the user.
    std::FILE *ro = std::fopen(drive.Path("ro").c_str(), "rb");
    EXPECT_EQ(abc.BinarySave(ro), -1);
    std::fclose(ro);
}

TEST_F(TxtFiles, PrintFileDumpsItemsBesideTheFile) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("d/data.bin"), "AB\x01"));
    CTxt t;
    // The width sets the item size and is added to the file name. Items are read low byte first:
    // 'A' 'B' is 0x4241 = 16961. The third byte has no partner and is filled up with zero, giving
    // 0001. The last argument 1 adds the positions.
    EXPECT_EQ(t.PrintFile("C:/d/data.bin", 2, 1), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("d/data-2.txt")),
              "FILE:\tC:/d/data.bin\r\n\r\nLENGTH=2:\r\nPOS0:\r\n"
              "[        0]: 4241 -  16961 - AB\r\n"
              "[        2]: 0001 -      1 - ??\r\n");
    EXPECT_EQ(t.PrintFile("C:/d/data.bin", 1, 0), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("d/data-1.txt")),
              "FILE:\tC:/d/data.bin\r\n\r\nLENGTH=1:\r\nPOS0:\r\n"
              "41 -  65 - A \r\n42 -  66 - B \r\n01 -   1 - ? \r\n");
    // The values are printed without sign, so four FF bytes give 4294967295 and not -1.
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("d/ff.bin"), "\xFF\xFF\xFF\xFFxyz!"));
    EXPECT_EQ(t.PrintFile("C:/d/ff.bin", 4, 0), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("d/ff-4.txt")),
              "FILE:\tC:/d/ff.bin\r\n\r\nLENGTH=4:\r\nPOS0:\r\n"
              "FFFFFFFF -   4294967295 - ????\r\n"
              "217A7978 -    561674616 - xyz!\r\n");

    // A position line before every item at a multiple of 1000.
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("d/big.bin"), std::string(2001, 'z')));
    EXPECT_EQ(t.PrintFile("C:/d/big.bin", 4, 0), 0);
    std::string big = ReadFileBytes(m_drive.Path("d/big-4.txt"));
    EXPECT_NE(big.find("POS1000:\r\n"), std::string::npos);
    // 2001 bytes leave one for the item at 2000, which therefore reads 0000007A.
    EXPECT_NE(big.find("POS2000:\r\n0000007A"), std::string::npos);

    ASSERT_TRUE(WriteFileBytes(m_drive.Path("d/empty.bin"), ""));
    // The number in brackets tells the cases apart: -1 for a missing file, 0 for an empty one and
    // -2 for no name.
    struct Case {
        const char *path;
        int width;
        int result;
        const char *msg;
    } cases[] = {
        {"C:/d/none.bin", 2, -1, "Empty or missing file C:/d/none.bin (-1)"},
        {"C:/d/empty.bin", 2, -1, "Empty or missing file C:/d/empty.bin (0)"},
        {"", 2, -1, "Empty or missing file  (-2)"},
        {"C:/d/data.bin", 5, -5, "Invalid item width 5"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(t.PrintFile(c.path, c.width, 0), c.result) << c.path;
        EXPECT_EQ(Text(t), c.msg);
    }
    // The first write fails, and the message names the dump file, not the file being dumped.
    kvt::SetWriteFailures(0, 1);
    EXPECT_EQ(t.PrintFile("C:/d/data.bin", 2, 0), -4);
    EXPECT_EQ(Text(t), "Cannot open file C:/d/data-2.txt (No space left on device)");
}

TEST_F(TxtFiles, PrintFileOfLargeFiles) {
    // Items on both sides of the block the dump reads at a time (16384 items).
    std::string bytes(70001, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("d/blocks.bin"), bytes));
    CTxt t;
    EXPECT_EQ(t.PrintFile("C:/d/blocks.bin", 4, 1), 0);
    const std::string dump = ReadFileBytes(m_drive.Path("d/blocks-4.txt"));
    // The last item of the first block, the first of the second, and the last complete item.
    for (size_t pos : {65532u, 65536u, 69996u}) {
        const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data()) + pos;
        // The cast keeps the shift by 24 out of the sign bit: without it the byte is an int, which
        // a value of 0x80 or more would overflow.
        const unsigned v = b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24;
        char line[80];
        std::snprintf(line, sizeof line, "[%9zu]: %08X - %12u - %c%c%c%c\r\n", pos, v, v, b[0],
                      b[1], b[2], b[3]);
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
    // The last item, at the end of the dump: the file's last byte ('I') and three
    // zero bytes past its end.
    const std::string last = "[    70000]: 00000049 -           73 - I???\r\n";
    EXPECT_EQ(dump.size() - last.size(), dump.find(last));

    // A file larger than any dump can count (sparse, so it takes no disk) is
    // refused at once, and no dump is written.
    const std::string huge = m_drive.Path("d/huge.bin");
    std::FILE *f = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Sets the length to 1 << 40 = 1099511627776 bytes, the number the message must show in full,
    // so the size has to be held in more than 32 bits.
    ASSERT_EQ(ftruncate(fileno(f), 1LL << 40), 0);
    std::fclose(f);
    EXPECT_EQ(t.PrintFile("C:/d/huge.bin", 1, 0), -6);
    EXPECT_EQ(Text(t), "File too large to dump C:/d/huge.bin (1099511627776 bytes)");
    EXPECT_EQ(ReadFileBytes(m_drive.Path("d/huge-1.txt")), "");
}

TEST(TxtConversions, Table) {
    enum Op { kInsertCR, kEscape, kUnescape, kXml, kHtm, kXml2Txt };
    // InsertCR adds a CR just where one is missing. ConvCRLF(0) leaves a backslash as it is, while
    // ConvCRLF(1) drops an unknown pair such as \q, so the two are not exact opposites.
    // ConvTxt2XML writes high and control bytes as hexadecimal references. ConvHTM2TXT turns '+'
    // into a space, reads %41 as 'A' and %% as '%', ignores case in entity names, and takes the
    // character after a backslash literally.
    struct Case {
        Op op;
        std::string in;
        std::string out;
    } cases[] = {
        {kInsertCR, "a\nb\r\n", "a\r\nb\r\n"},
        {kInsertCR, "\n\n", "\r\n\r\n"},
        {kInsertCR, "", ""},
        {kEscape, "a\tb", "a\\tb"},
        {kEscape, "x\r\ny\\z", "x\\r\\ny\\z"},
        {kUnescape, "a\\tb", "a\tb"},
        {kUnescape, "a\\qb", "ab"},
        {kUnescape, "\\r\\n\\", "\r\n"},
        {kXml, "a<b", "a&lt;b"},
        {kXml, "\"&'>", "&quot;&amp;&apos;&gt;"},
        {kXml, "\n\xE9\x7F~", "&#x0A;&#xE9;&#x7F;~"},
        {kHtm, "x+y%41%%z&nbsp;", "x yA%z "},
        {kHtm, "&NBSP;&AMP;amp\\+\\\\", " &amp+\\"},
        {kHtm, "%4", ""},
        {kHtm, "ab%", "ab"},
        {kHtm, "ab\\", "ab"},
        {kHtm, "%e9", "\xE9"},
        // A byte of 0 ends the text there, and the length with it; a character that
        // is no hexadecimal digit counts as 0.
        {kHtm, "a%00b", "a"},
        {kHtm, "x%zzy", "x"},
        {kHtm, "%4g1", "@1"},
        {kXml2Txt, "&lt;", "&lt;"},
    };
    for (const Case &c : cases) {
        CTxt t;
        // Loaded by length and compared with Bytes, so a wrong length shows up even where the
        // visible text is right.
        t.ReadFromRam(c.in.data(), static_cast<int>(c.in.size()));
        int r = 0;
        switch (c.op) {
            case kInsertCR:
                r = t.InsertCR();
                break;
            case kEscape:
                r = t.ConvCRLF(0);
                break;
            case kUnescape:
                r = t.ConvCRLF(1);
                break;
            case kXml:
                r = t.ConvTxt2XML();
                break;
            case kHtm:
                r = t.ConvHTM2TXT();
                break;
            case kXml2Txt:
                // Leaves the text unchanged and returns 0.
                r = t.ConvXML2Txt();
                break;
        }
        EXPECT_EQ(Bytes(t), c.out) << c.op << " " << c.in;
        // The other conversions return the length of the new text, which for "a%00b" is 1.
        EXPECT_EQ(r, c.op == kXml2Txt ? 0 : static_cast<int>(c.out.size())) << c.op << " " << c.in;
    }
}

}  // namespace
