/*
 * Checks the string list CTxtArray through its public calls: editing, case-blind searches,
 * key|value lines, sorting, saving, and loading from files, text and folders. Fill and LinesOf
 * turn a vector of strings into a list and back, so an expectation can compare a whole list at
 * once. The file and folder tests name files as C:/..., while m_drive.Path gives the real location
 * for preparing and checking the bytes. Injected write failures and logged lines outlast a single
 * call, so they are reset in a TearDown or cleared before a step that counts them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/Text/TxtArray.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::ReadFileBytes;
using kvt_test::TempDrive;
using kvt_test::WriteFileBytes;
using Lines = std::vector<std::string>;

// The lines of a list; "<null>" for a line without text.
Lines LinesOf(const CTxtArray &a) {
    Lines out;
    for (int i = 0; i < a.GetSize(); ++i) {
        const char *t = a.GetAtTxt(i);
        out.push_back(t != nullptr ? t : "<null>");
    }
    return out;
}

// The reverse of LinesOf: "<null>" adds an entry without text, so a line that really reads
// "<null>" cannot be tested through this pair. The list is emptied first, which lets a test refill
// the same object.
void Fill(CTxtArray &a, const Lines &lines) {
    a.RemoveAll();
    for (const std::string &l : lines) a.Add(l == "<null>" ? nullptr : l.c_str());
}

// Gives "" both for a string without data and for an empty one; a test that must tell them apart
// has to look at GetData itself.
std::string Text(const CTxt &t) {
    return t.GetData() != nullptr ? t.GetData() : "";
}

TEST(TxtArray, EditingKeepsOwnedEntriesAndNullSlots) {
    CTxtArray a;
    EXPECT_EQ(a.Add(nullptr), 0);
    EXPECT_EQ(a.GetAtTxt(0), nullptr);
    // Two kinds of null exist: here the entry is there and just its text is missing, while a slot
    // that was never filled has no entry and GetAt itself returns null.
    ASSERT_NE(a.GetAt(0), nullptr);
    EXPECT_EQ(a.FindString(""), -1);  // a line without text never equals
    EXPECT_EQ(a.FindStringStart("", 0),
              0);  // but counts as empty for other searches

    CTxtArray b;
    // Setting past the end grows the list: index 5 in an empty list gives size 6, with slots 0 to
    // 4 left without entries.
    EXPECT_EQ(b.SetAt(5, "x"), 0);
    EXPECT_EQ(b.GetSize(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.GetAt(i), nullptr) << i;
    EXPECT_EQ(b.SetAt(2, "two"), 0);
    EXPECT_EQ(b.SetAt(5, "y"), 0);
    EXPECT_EQ(b.SetAt(-1, "z"), -1);
    EXPECT_EQ(LinesOf(b), (Lines{"<null>", "<null>", "two", "<null>", "<null>", "y"}));
    EXPECT_EQ(b.GetAt(6), nullptr);
    EXPECT_EQ(b.GetAt(-1), nullptr);
    EXPECT_EQ(b.GetAtTxt(99), nullptr);
    EXPECT_EQ(b.SetAt(5, nullptr), 0);  // releases the text, keeps the entry
    EXPECT_NE(b.GetAt(5), nullptr);
    EXPECT_EQ(b.GetAtTxt(5), nullptr);

    EXPECT_EQ(b.RemoveAt(0), 0);
    // The removal above left 5 lines, so the highest index is now 4 and 5 is already out of range.
    EXPECT_EQ(b.RemoveAt(5), -1);
    EXPECT_EQ(b.RemoveAt(-1), -1);
    // Insert accepts positions that SetAt refuses. From 5 lines, "first" makes 6, "far" at 99 pads
    // the list to 100, and -3 counts as the front, which makes 101 and moves "far" from 99 to 100.
    b.Insert(0, "first");
    b.Insert(99, "far");
    b.Insert(-3, "front");
    EXPECT_EQ(LinesOf(b).front(), "front");
    EXPECT_EQ(b.GetSize(), 101);
    EXPECT_EQ(b.GetAtTxt(100), std::string("far"));

    CTxt joined;
    Fill(a, {"a", "<null>", "b"});
    // The result is the number of lines, not of characters. The delimiter follows each line, the
    // last one too, and a line without text adds its delimiter alone.
    EXPECT_EQ(a.GetDelimTxt(joined, ';'), 3);
    EXPECT_EQ(Text(joined), "a;;b;");

    CTxtArray c;
    Fill(c, {"A", "<null>", "B"});
    // Both lists hold three lines and the letters differ in case alone, so the -2 comes from the
    // pair without text. The -1 further down comes from the sizes, 3 against 4.
    EXPECT_EQ(a.Compare(&c), -2);  // lines without text never compare equal
    c.SetAt(1, "x");
    a.SetAt(1, "X");
    EXPECT_EQ(a.Compare(&c), 0);
    c.Add("more");
    EXPECT_EQ(a.Compare(&c), -1);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(TxtArray, SearchesIgnoreCase) {
    CTxtArray a;
    Fill(a, {"Alpha one", "beta", "ALPHA two", "<null>", "gamma"});
    EXPECT_EQ(a.FindString("BETA"), 1);
    EXPECT_EQ(a.FindString("bet"), -1);
    EXPECT_EQ(a.FindStringStart("alpha", 0), 0);
    // The second argument is the index to start from: starting at 1 skips "Alpha one" and finds
    // "ALPHA two" at 2.
    EXPECT_EQ(a.FindStringStart("alpha", 1), 2);
    // The line has to begin with the searched text, not the other way round, so a search longer
    // than the line finds nothing.
    EXPECT_EQ(a.FindStringStart("alpha one and more", 0), -1);
    EXPECT_EQ(a.FindStringSegment("TWO"), 2);
    EXPECT_EQ(a.FindStringSegment("zeta"), -1);
    // AddIfNew tells whether it added a line (1) or found one (0), while AddIfNewIdx returns the
    // line's index in both cases: "Delta" finds the "delta" just added at 5, and "eps" is appended
    // at 6.
    EXPECT_EQ(a.AddIfNew("GAMMA"), 0);
    EXPECT_EQ(a.AddIfNew("delta"), 1);
    EXPECT_EQ(a.AddIfNewIdx("Delta"), 5);
    EXPECT_EQ(a.AddIfNewIdx("eps"), 6);
    EXPECT_EQ(a.GetSize(), 7);
}

TEST(TxtArray, KeyValueLines) {
    CTxtArray a;
    Fill(a, {"<null>", "ABC|1|2", "abc|3", "n|41", "bare"});
    CTxt value("old");
    // The key ends at the first '|', so the value keeps later ones: "ABC|1|2" gives "1|2". The
    // first matching line wins; "abc|3" at index 2 is not reached.
    EXPECT_EQ(a.FindValue("abc", value, 0), 1);
    EXPECT_EQ(Text(value), "1|2");
    // A line without '|' is a key with an empty value, and finding it still overwrites the old
    // value.
    EXPECT_EQ(a.FindValue("bare", value, 0), 4);
    EXPECT_EQ(Text(value), "");
    value = "kept";
    // On a miss the third argument decides what becomes of the value: 0 leaves it alone, 1 puts a
    // message there. FindValueReset clears it instead.
    EXPECT_EQ(a.FindValue("zz", value, 0), -1);
    EXPECT_EQ(Text(value), "kept");
    EXPECT_EQ(a.FindValue("zz", value, 1), -1);
    EXPECT_EQ(Text(value), "zz to found");
    EXPECT_EQ(a.FindValue("AB", value, 0), -1);  // keys compare whole
    EXPECT_EQ(a.FindValueReset("zz", value, 0), -1);
    EXPECT_EQ(Text(value), "");
    EXPECT_EQ(a.FindValueInt("N"), 41);
    EXPECT_EQ(a.FindValueInt("none"), -1);
    // The key may be the value's own text.
    value = "n";
    // The key pointer leads into the buffer that the call resets and refills, so the key must be
    // used up or copied before the value is touched.
    EXPECT_EQ(a.FindValueReset(value.GetData(), value, 0), 3);
    EXPECT_EQ(Text(value), "41");

    // The whole line is rebuilt from the key as passed in, so "ABC|1|2" becomes "abc|new".
    EXPECT_EQ(a.SetValue("abc", "new"), 1);
    EXPECT_EQ(a.GetAtTxt(1), std::string("abc|new"));
    // An unknown key is appended, here at index 5 behind the five lines. A null value then removes
    // that line and returns the index it had; the repeat finds no such key and gives -1.
    EXPECT_EQ(a.SetValue("k", "v"), 5);
    EXPECT_EQ(a.SetValue("K", nullptr), 5);
    EXPECT_EQ(a.SetValue("K", nullptr), -1);
    EXPECT_EQ(a.GetSize(), 5);

    CTxtArray cnt;
    // The result is the index of the counter's line, not the count. A new key starts at 1, and
    // since keys ignore case the three calls end up in one line, "a|3".
    EXPECT_EQ(cnt.AddCnt("a"), 0);
    EXPECT_EQ(cnt.AddCnt("A"), 0);
    EXPECT_EQ(cnt.AddCnt("a"), 0);
    EXPECT_EQ(cnt.AddCnt("b"), 1);
    EXPECT_EQ(LinesOf(cnt), (Lines{"a|3", "b|1"}));
    // A counter at the top of the int range stays there.
    EXPECT_EQ(cnt.SetValue("b", "2147483647"), 1);
    EXPECT_EQ(cnt.AddCnt("b"), 1);
    EXPECT_EQ(LinesOf(cnt), (Lines{"a|3", "b|2147483647"}));
}

// SortCust hands over the texts themselves, not pointers to list slots as a qsort over an array of
// pointers would. strcmp compares bytes, so this order does respect case.
int Descending(const void *a, const void *b) {
    return -std::strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

TEST(TxtArray, SortingIgnoresCaseOfLetters) {
    CTxtArray a;
    Fill(a, {"b", "A", "_x", "a", "<null>", "C", "ab"});
    a.Sort();
    Lines s = LinesOf(a);
    ASSERT_EQ(s.size(), 7u);
    // The line was added with null text but reads back as "" and not as "<null>", so after sorting
    // GetAtTxt returns a real, empty text for it.
    EXPECT_EQ(s[0], "");  // a line without text sorts as empty
    // '_' (0x5F) lies after the capitals and before the small letters. That it comes ahead of both
    // "A" and "a" shows that letters are compared in lower case.
    EXPECT_EQ(s[1], "_x");
    // "A" and "a" compare as equal, so either order is accepted.
    EXPECT_TRUE((s[2] == "A" && s[3] == "a") || (s[2] == "a" && s[3] == "A"));
    EXPECT_EQ((Lines{s[4], s[5], s[6]}), (Lines{"ab", "b", "C"}));

    a.SortCust(Descending);
    // By byte value 'b' > 'a' > '_' > 'C' > 'A', and "ab" comes before its own prefix "a" because
    // the order is descending.
    EXPECT_EQ(LinesOf(a), (Lines{"b", "ab", "a", "_x", "C", "A", ""}));
    CTxtArray empty;
    empty.Sort();
    EXPECT_EQ(empty.GetSize(), 0);
}

class TxtArrayFiles : public ::testing::Test {
  protected:
    // The failure setting is not part of the fixture, so it would carry over into the next test if
    // a test stopped early with failures still pending.
    void TearDown() override { kvt::SetWriteFailures(0, 0); }
    TempDrive m_drive;
};

TEST_F(TxtArrayFiles, SaveReportsLinesAndFailures) {
    ASSERT_EQ(kvt::MakeFolders("C:/Database/QUMA"), 0);
    CTxtArray a;
    CTxt msg;
    Fill(a, {"one"});
    // The folder was made as Database/QUMA; this path reaches it in another case, and the message
    // repeats the path as it was passed in.
    EXPECT_EQ(a.SaveToFile("C:/database/quma/a.txt", msg), 0);
    EXPECT_EQ(Text(msg), "Saved 1 line to C:/database/quma/a.txt");
    Fill(a, {"x", "<null>", "Caf\xE9"});
    // The third argument limits the lines written: 2 writes "x" and the line without text, which
    // becomes an empty line. The message still gives the list's size, 3.
    EXPECT_EQ(a.SaveToFile("C:/Database/QUMA/a.txt", msg, 2), 0);
    EXPECT_EQ(Text(msg), "Saved 3 lines to C:/Database/QUMA/a.txt");
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/a.txt")), "x\r\n\r\n");
    // A limit of 0 writes the whole list, and the last argument 1 appends, so the three lines
    // follow the two already there.
    EXPECT_EQ(a.SaveToFile("C:/Database/QUMA/a.txt", msg, 0, 1), 0);
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/a.txt")), "x\r\n\r\nx\r\n\r\nCaf\xE9\r\n");
    CTxtArray none;
    EXPECT_EQ(none.SaveToFile("C:/Database/QUMA/empty.txt", msg), 0);
    // The plural starts at 2, so 0 takes "line" just as 1 does.
    EXPECT_EQ(Text(msg), "Saved 0 line to C:/Database/QUMA/empty.txt");
    EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/empty.txt")), "");

    ASSERT_TRUE(WriteFileBytes(m_drive.Path("plain"), "x"));
    // The first path uses a plain file as a folder, the second a folder that does not exist.
    // Saving creates no folders, and the system's reason ends up in the message.
    EXPECT_EQ(a.SaveToFile("C:/plain/a.txt", msg), -1);
    EXPECT_EQ(Text(msg), "Cannot open C:/plain/a.txt (Not a directory)");
    EXPECT_EQ(a.SaveToFile("C:/missing/a.txt", msg), -1);
    EXPECT_EQ(Text(msg), "Cannot open C:/missing/a.txt (No such file or directory)");

    // A full disk at the first line, at a later line and at the close.
    const std::string before = ReadFileBytes(m_drive.Path("Database/QUMA/a.txt"));
    // skip counts the writes that succeed before one fails; 6 passes the writes of the three
    // lines, so the failure comes at the close.
    for (int skip : {0, 3, 6}) {
        kvt::SetWriteFailures(skip, 1);
        EXPECT_EQ(a.SaveToFile("C:/Database/QUMA/a.txt", msg), -1) << skip;
        EXPECT_EQ(Text(msg), "Cannot open C:/Database/QUMA/a.txt (No space left on device)");
        // A failed save must leave the former content in place, even when part of the new lines
        // had already been written.
        EXPECT_EQ(ReadFileBytes(m_drive.Path("Database/QUMA/a.txt")), before);
    }
    // The path may be the message's own text.
    msg = "C:/Database/QUMA/b.txt";
    // The path points into the buffer that the result message replaces, so it must not be read
    // again once msg has been changed.
    EXPECT_EQ(a.SaveToFile(msg.GetData(), msg), 0);
    EXPECT_EQ(Text(msg), "Saved 3 lines to C:/Database/QUMA/b.txt");
}

TEST_F(TxtArrayFiles, SaveToNextFileNumbersTheName) {
    CTxtArray a;
    Fill(a, {"l1", "l2"});
    CTxt msg;
    EXPECT_EQ(a.SaveToNextFile("C:/snap%.txt", msg), -10);
    EXPECT_EQ(Text(msg), "Missing Sequence Placeholder (%) in: C:/snap%.txt");
    // The percent signs set the number of digits, and a single one is refused with -10. The first
    // call takes 01; the second finds that file present and moves on to 02.
    EXPECT_EQ(a.SaveToNextFile("C:/snap%%.txt", msg), 0);
    EXPECT_EQ(a.SaveToNextFile("C:/snap%%.txt", msg), 0);
    EXPECT_EQ(Text(msg), "Saved 2 lines to C:/snap02.txt");
    EXPECT_EQ(ReadFileBytes(m_drive.Path("snap01.txt")), "l1\r\nl2\r\n");
    EXPECT_EQ(ReadFileBytes(m_drive.Path("snap02.txt")), "l1\r\nl2\r\n");
}

TEST_F(TxtArrayFiles, LineLoadersOnLineEnds) {
    // The loaders differ in what follows the last line end. With flag 0 the rest is dropped
    // ("a\nb" gives "a"), with flag 1 it is kept even when empty ("a\n" gives "a" and ""), and the
    // buffered loader keeps it when it has text. They also differ on a lone CR: LoadFromFile ends
    // the line there, LoadFromFileBuf removes it, so "a\rb\r" gives "ab".
    struct Case {
        std::string bytes;
        Lines file0;  // LoadFromFile, flag 0
        Lines file1;  // LoadFromFile, flag 1
        Lines buf;    // LoadFromFileBuf
    } cases[] = {
        {"a\nb", {"a"}, {"a", "b"}, {"a", "b"}},
        {"a\n", {"a"}, {"a", ""}, {"a"}},
        {"a\r\nb", {"a"}, {"a", "b"}, {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}, {"a", "b", ""}, {"a", "b"}},
        {"a\rb\r", {"a", "b"}, {"a", "b", ""}, {"ab"}},
        {"x\r\n\r\ny", {"x", ""}, {"x", "", "y"}, {"x", "", "y"}},
        {"Caf\xE9\n\x80\xFF", {"Caf\xE9"}, {"Caf\xE9", "\x80\xFF"}, {"Caf\xE9", "\x80\xFF"}},
        {"", {}, {""}, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // n is raised while the name is built, so the number in a failure output is one higher
        // than the one in the file name.
        std::string name = "C:/Database/QUMA/f" + std::to_string(n++) + ".txt";
        ASSERT_TRUE(WriteFileBytes(m_drive.Path(name.substr(3)), c.bytes));
        CTxtArray a;
        CTxt msg;
        // The old line must be gone after the load, which shows that the loader replaces the list.
        a.Add("stale");
        EXPECT_EQ(a.LoadFromFile(name.c_str(), msg, 0), static_cast<int>(c.file0.size()));
        EXPECT_EQ(LinesOf(a), c.file0) << n;
        EXPECT_EQ(a.LoadFromFile(name.c_str(), msg, 1), static_cast<int>(c.file1.size()));
        EXPECT_EQ(LinesOf(a), c.file1) << n;
        EXPECT_EQ(a.LoadFromFileBuf(name.c_str(), msg, 0), static_cast<int>(c.buf.size()));
        EXPECT_EQ(LinesOf(a), c.buf) << n;
    }
    // A long line is cut at 99 999 characters.
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("long.txt"), std::string(150000, 'q') + "\nz\n"));
    CTxtArray a;
    CTxt msg;
    // The remaining 50001 characters are thrown away and do not turn up as a line of their own, so
    // "z" is still the second line.
    EXPECT_EQ(a.LoadFromFile("C:/long.txt", msg, 0), 2);
    EXPECT_EQ(std::strlen(a.GetAtTxt(0)), 99999u);
    EXPECT_EQ(a.GetAtTxt(1), std::string("z"));
    EXPECT_EQ(a.LoadFromFileBuf("C:/long.txt", msg, 0), 2);
    EXPECT_EQ(std::strlen(a.GetAtTxt(0)), 99999u);
}

TEST_F(TxtArrayFiles, RoundTripThroughSaveAndLoad) {
    CTxtArray a;
    Fill(a, {"plain", "", "Caf\xE9 \x80\x9F", "tab\tsep", "last"});
    CTxt msg;
    ASSERT_EQ(a.SaveToFile("C:/rt.txt", msg), 0);
    CTxtArray b;
    EXPECT_EQ(b.LoadFromFile("C:/RT.TXT", msg, 0), 5);
    // Compare ignores case, so the exact check of the lines below is needed as well.
    EXPECT_EQ(b.Compare(&a), 0);
    EXPECT_EQ(LinesOf(b), LinesOf(a));
    EXPECT_EQ(b.LoadFromFileBuf("C:/rt.txt", msg, 0), 5);
    EXPECT_EQ(LinesOf(b), LinesOf(a));
}

TEST_F(TxtArrayFiles, BufferedLoaderLimitsAndAppends) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("n.txt"), "1\n2\n3\n4\n"));
    CTxtArray a;
    CTxt msg;
    // A positive third argument stops after that many lines. With -1 the loader reads them all and
    // appends; its result is then the size of the list, 2 + 4 = 6, not the lines read.
    EXPECT_EQ(a.LoadFromFileBuf("C:/n.txt", msg, 2), 2);
    EXPECT_EQ(a.LoadFromFileBuf("C:/n.txt", msg, -1), 6);
    EXPECT_EQ(LinesOf(a), (Lines{"1", "2", "1", "2", "3", "4"}));
}

TEST_F(TxtArrayFiles, LoadFailuresKeepTheListAndReport) {
    ASSERT_TRUE(WriteFileBytes(m_drive.Path("plain"), "x"));
    struct Case {
        const char *path;
        const char *msg;
    } cases[] = {
        {"C:/none.txt", "Cannot open C:/none.txt (No such file or directory)"},
        {"C:/plain/x.txt", "Cannot open C:/plain/x.txt (Not a directory)"},
        {"C:/", "Cannot open C:/ (Is a directory)"},
    };
    // The message is emptied between the loaders so that each has to write its own, and one list
    // serves all three to show that a failed load removes nothing.
    for (const Case &c : cases) {
        CTxtArray a;
        a.Add("kept");
        CTxt msg;
        EXPECT_EQ(a.LoadFromFile(c.path, msg, 1), -1);
        EXPECT_EQ(Text(msg), c.msg);
        msg.Empty();
        EXPECT_EQ(a.LoadFromFileBuf(c.path, msg, 0), -1);
        EXPECT_EQ(Text(msg), c.msg);
        msg.Empty();
        EXPECT_EQ(a.LoadFromCSV(c.path, msg), -1);
        EXPECT_EQ(Text(msg), c.msg);
        EXPECT_EQ(LinesOf(a), (Lines{"kept"}));
    }
}

TEST_F(TxtArrayFiles, CsvQuotesAndCommas) {
    ASSERT_TRUE(
        WriteFileBytes(m_drive.Path("LoadCol/c.csv"),
                       "1,\"x,y\",2\r\n\"a \"\"b\"\"\",,\xE9\r\nplain\tTAB\r\n\"open,end\n"));
    CTxtArray a;
    CTxt msg;
    // Commas outside quotes become tabs and quoted ones stay. Doubled quotes vanish instead of
    // leaving one, so the first field of the second line becomes "a b". The quote left open in the
    // last line still protects its comma.
    EXPECT_EQ(a.LoadFromCSV("C:/loadcol/C.CSV", msg), 4);
    EXPECT_EQ(LinesOf(a), (Lines{"1\tx,y\t2", "a b\t\t\xE9", "plain\tTAB", "open,end"}));
}

TEST(TxtArrayText, TextFieldsAndCopies) {
    CTxtArray a;
    EXPECT_EQ(a.LoadFromTxt("a\r\n\nb"), 3);
    EXPECT_EQ(LinesOf(a), (Lines{"a", "", "b"}));
    // A line end closes a line but opens no new one: "x\n\n" is "x" and one empty line. A CR alone
    // is removed and leaves nothing to add.
    EXPECT_EQ(a.LoadFromTxt("x\n\n"), 2);
    EXPECT_EQ(LinesOf(a), (Lines{"x", ""}));
    EXPECT_EQ(a.LoadFromTxt("\r"), 0);

    // Fields are trimmed and blank ones skipped, hence 2 and not 3. The last argument 1 replaces
    // the list, 0 appends to it.
    EXPECT_EQ(a.LoadFromFields(" a | | b ", '|', 1), 2);
    EXPECT_EQ(LinesOf(a), (Lines{"a", "b"}));
    EXPECT_EQ(a.LoadFromFields("c,d", ',', 0), 4);
    // Replacing frees the very line the text comes from, so the text has to be split or copied
    // before the list is emptied.
    EXPECT_EQ(a.LoadFromFields(a.GetAtTxt(0), ',', 1),
              1);  // from one of its own lines
    EXPECT_EQ(LinesOf(a), (Lines{"a"}));

    CTxtArray b;
    Fill(b, {"p", "<null>"});
    // Here the flag works the other way round from LoadFromFields: 1 appends and 0 replaces.
    EXPECT_EQ(a.LoadFromTxtArray(&b, 1), 3);
    EXPECT_EQ(LinesOf(a), (Lines{"a", "p", "<null>"}));
    EXPECT_EQ(a.LoadFromTxtArray(&b, 0), 2);
    // Source and target are the same list, which grows while it is copied; the count must be fixed
    // beforehand (2, giving 4) or the loop would chase its own end.
    EXPECT_EQ(a.LoadFromTxtArray(&a, 1), 4);
    EXPECT_EQ(LinesOf(a), (Lines{"p", "<null>", "p", "<null>"}));

    CStringArray strings{"s1", "", "s3"};
    EXPECT_EQ(a.LoadFromStrArray(strings), 3);
    EXPECT_EQ(LinesOf(a), (Lines{"s1", "", "s3"}));

    CTxt msg("1");
    // Unlike the file loaders, this one leaves the list empty when it fails.
    EXPECT_EQ(a.LoadFromLC(nullptr, msg, 2), -1);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(Text(msg).rfind("HWND ", 0), 0u);
    EXPECT_NE(Text(msg).find(" not SysListView32"), std::string::npos);
}

// A small tree under drive C: with a link back up to its top.
class TxtArrayDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // The names are chosen for the filters: one extension in capitals, and a folder x.txt.d
        // that contains ".txt" without ending in it. A file's content is its own path.
        for (const char *f : {"Q/b.txt", "Q/A.TXT", "Q/c.csv", "Q/Sub/d.txt", "Q/Sub/e.csv",
                              "Q/Sub/Deep/f.txt", "Q/x.txt.d/g.txt"}) {
            ASSERT_TRUE(WriteFileBytes(m_drive.Path(f), f));
        }
        // The target is relative to the link's folder Deep, so two steps up lead to Q.
        ASSERT_EQ(symlink("../..", m_drive.Path("Q/Sub/Deep/up").c_str()), 0);
    }
    TempDrive m_drive;
};

TEST_F(TxtArrayDir, ListingsFilterRecurseAndSort) {
    // desc enters subfolders and file leaves folders out of the list. A path of "!ext" filters
    // files by extension but still enters the other folders, which is how Sub/e.csv is found; a
    // wildcard such as "*.t*" does not match Sub, so nothing below it appears.
    struct Case {
        int desc;
        int file;
        const char *path;
        Lines lines;
    } cases[] = {
        {0, 0, nullptr, {"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/c.csv", "C:/Q/Sub", "C:/Q/x.txt.d"}},
        {0, 1, "", {"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/c.csv"}},
        {1,
         1,
         "!txt",
         {"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/Sub/d.txt", "C:/Q/Sub/Deep/f.txt",
          "C:/Q/x.txt.d/g.txt"}},
        {0, 0, "*.txt", {"C:/Q/A.TXT", "C:/Q/b.txt"}},
        // The wildcard also picks the folders it descends into.
        {1, 1, "*.t*", {"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/x.txt.d/g.txt"}},
        {1, 0, "!csv", {"C:/Q/c.csv", "C:/Q/Sub/e.csv"}},
    };
    for (const Case &c : cases) {
        CTxtArray a;
        EXPECT_EQ(a.LoadFromDir("C:/Q", c.desc, c.file, c.path, 0, 0),
                  static_cast<int>(c.lines.size()))
            << (c.path ? c.path : "null");
        EXPECT_EQ(LinesOf(a), c.lines) << (c.path ? c.path : "null");
    }
    // Without sorting, a folder's content comes before the folder's own line, and
    // the link back up is listed but not entered, so it leads round no loop.
    CTxtArray a;
    a.Add("kept");
    // The lines begin with the folder as passed, "c:/q", followed by the names as they are on the
    // disk. This form appends, so "kept" stays in front.
    a.LoadFromDirNoSort("c:/q", 1, 0, nullptr, 0, 0);
    EXPECT_EQ(LinesOf(a),
              (Lines{"kept", "c:/q/A.TXT", "c:/q/b.txt", "c:/q/c.csv", "c:/q/Sub/d.txt",
                     "c:/q/Sub/Deep/f.txt", "c:/q/Sub/Deep/up", "c:/q/Sub/Deep", "c:/q/Sub/e.csv",
                     "c:/q/Sub", "c:/q/x.txt.d/g.txt", "c:/q/x.txt.d"}));
    CTxtArray none;
    // A folder that does not exist counts as an empty listing, not as an error of -1.
    EXPECT_EQ(none.LoadFromDir("C:/nothing", 1, 0, nullptr, 0, 0), 0);
}

TEST_F(TxtArrayDir, TimeKeysSortByTime) {
    // Give the three top files known write times, oldest last by name.
    using std::chrono::seconds;
    const std::int64_t base = 1700000000;  // 2023-11-14
    struct Stamp {
        const char *name;
        std::int64_t sec;
    } stamps[] = {{"Q/A.TXT", base + 20}, {"Q/b.txt", base + 10}, {"Q/c.csv", base}};
    for (const Stamp &s : stamps) {
        // 250000000 nanoseconds show up as ".250" in the keys with milliseconds below.
        struct timespec ts[2] = {{static_cast<time_t>(s.sec), 250000000},
                                 {static_cast<time_t>(s.sec), 250000000}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_drive.Path(s.name).c_str(), ts, 0), 0);
    }
    CTxtArray a;
    // Style 3 puts the seconds since 1970 in front of the path. Sorting these as text gives time
    // order because the numbers have equally many digits.
    EXPECT_EQ(a.LoadFromDirSortTimeStyle(3, "C:/Q", 0, 1, nullptr, 0, 0), 3);
    EXPECT_EQ(LinesOf(a),
              (Lines{"1700000000|C:/Q/c.csv", "1700000010|C:/Q/b.txt", "1700000020|C:/Q/A.TXT"}));
    EXPECT_EQ(a.GetSortStyle(), 3);

    CTxtArray w;
    EXPECT_EQ(w.LoadFromDirSortTimeStyle(2, "C:/Q", 0, 1, nullptr, 0, 0), 3);
    // Style 2 keys are in local time; converting the expected time with the same clock functions
    // keeps the test independent of the machine's time zone.
    kvt::SysTime t = kvt::ToLocalSysTime(kvt::Clock::time_point(seconds(base)));
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%04d%02d%02d|%02d%02d%02d.250|C:/Q/c.csv", t.iYear,
                  t.iMonth, t.iDay, t.iHour, t.iMinute, t.iSecond);
    EXPECT_EQ(w.GetAtTxt(0), std::string(expected));
    EXPECT_NE(std::string(w.GetAtTxt(2)).find("|C:/Q/A.TXT"), std::string::npos);

    // Creation-time keys have the same form.
    CTxtArray c;
    // utimensat does not set creation times, so just the shape of the key can be checked: '|' at 8
    // after the date, '.' at 15 after the time, then three digits and '|' at 19.
    EXPECT_EQ(c.LoadFromDirSortTime("C:/Q", 0, 1, "!csv", 0, 0), 1);
    EXPECT_EQ(c.GetSortStyle(), 1);
    std::string line = c.GetAtTxt(0);
    ASSERT_EQ(line.size(), std::string("YYYYMMDD|hhmmss.mmm|C:/Q/c.csv").size());
    EXPECT_EQ(line[8], '|');
    EXPECT_EQ(line[15], '.');
    EXPECT_EQ(line.substr(19), "|C:/Q/c.csv");
}

TEST_F(TxtArrayDir, FileTreeListsFilesOfAnExtension) {
    CTxtArray a;
    // The extension is given without a dot and matched without case. The last argument 1 enters
    // subfolders; a null extension takes files of any kind.
    EXPECT_EQ(a.LoadFromFilesFromTree("C:/Q", "TXT", 0, 0, 1), 5);
    EXPECT_EQ(LinesOf(a), (Lines{"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/Sub/d.txt",
                                 "C:/Q/Sub/Deep/f.txt", "C:/Q/x.txt.d/g.txt"}));
    CTxtArray flat;
    EXPECT_EQ(flat.LoadFromFilesFromTree("C:/Q", nullptr, 0, 0, 0), 3);
    EXPECT_EQ(LinesOf(flat), (Lines{"C:/Q/A.TXT", "C:/Q/b.txt", "C:/Q/c.csv"}));
}

TEST_F(TxtArrayDir, ListingsLogWhenAsked) {
    kvt_test::ClearLoggedLines();
    CTxtArray a;
    a.LoadFromDir("C:/Q/Sub", 0, 0, "!txt", 0, 1);
    Lines logged = kvt_test::LoggedTexts("LoadFromDir");
    // Five lines for one match: the call, the entry found, the accepted file, and the start and
    // end of the sort. The second is compared in two pieces because the handle value after
    // hFindFn= is not fixed.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "Dir=C:/Q/Sub, Desc=0, File=0, Path=!txt, nLev=0");
    EXPECT_EQ(logged[1].rfind("Dir=C:/Q/Sub, Desc=0, File=0, Path=C:/Q/Sub/*, nLev=0, hFindFn=", 0),
              0u);
    EXPECT_NE(logged[1].find(", File=d.txt"), std::string::npos);
    EXPECT_EQ(logged[2], "Dir=C:/Q/Sub, nLev=0, Found File=C:/Q/Sub/d.txt");
    EXPECT_EQ(logged[3], "Dir=C:/Q/Sub, Desc=0, File=0, Path=!txt, nLev=0, Sort 1 Files");
    EXPECT_EQ(logged[4],
              "Dir=C:/Q/Sub, Desc=0, File=0, Path=!txt, nLev=0, Sort "
              "1 Files - Completed");

    // The time-sorted forms log only the two sort lines.
    kvt_test::ClearLoggedLines();
    CTxtArray t;
    t.LoadFromDirSortTime("C:/Q/Sub", 0, 0, "!txt", 0, 2);
    EXPECT_EQ(kvt_test::LoggedTexts("LoadFromDir").size(), 2u);

    kvt_test::ClearLoggedLines();
    CTxtArray tree;
    // The argument order differs from LoadFromDir: the log switch comes before the last argument,
    // which is the one for subfolders.
    tree.LoadFromFilesFromTree("C:/Q/Sub", "csv", 0, 1, 0);
    Lines treeLog = kvt_test::LoggedTexts("LoadFromTree");
    ASSERT_EQ(treeLog.size(), 3u);
    EXPECT_EQ(treeLog[0], "Dir=C:/Q/Sub, Ext=csv, nLev=0");
    EXPECT_EQ(treeLog[2], "Dir=C:/Q/Sub, nLev=0, Found File=C:/Q/Sub/e.csv");
}

}  // namespace
