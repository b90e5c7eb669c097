// Tests of the quote files: path and symbol folding, the writer's text and its
// refusals, the acceptance rule of the reader, logging of refused files once, and
// numbers in the C locale under a German locale.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;

namespace {

// Every file below the root of the drive, as paths relative to it.
std::vector<std::string> FilesBelow(const std::string &root) {
    // Folders are left out, so those made along the way do not count as files. The iterator
    // promises no order, so callers compare the number of files or a list with a single entry.
    std::vector<std::string> out;
    for (const auto &e : fs::recursive_directory_iterator(root)) {
        if (!e.is_directory()) out.push_back(fs::relative(e.path(), root).string());
    }
    return out;
}

// GoogleTest builds a new fixture object for each test, and with it a new m_drive. The logged
// lines and the armed write failures are reached through free functions and outlive the fixture,
// so SetUp and TearDown reset them by hand.
class QuoteFileTest : public ::testing::Test {
  protected:
    void SetUp() override { kvt_test::ClearLoggedLines(); }
    // Runs also when an ASSERT has ended the test early. Failures still armed at that point would
    // otherwise hit the writes of the next test.
    void TearDown() override { kvt::SetWriteFailures(0, 0); }

    // Gives the place the quote functions use when their folder argument is null. The name is not
    // folded to upper case here, so a test can also address a file such as cl.txt.
    std::string QuotePath(const std::string &name) const {
        return m_drive.Path("Database/QUMA/Quotes/" + name);
    }
    // Plants the bytes without WriteQuoteFile, which makes contents possible that the writer would
    // not produce. A failing ASSERT in here ends this helper, not the test that called it.
    void PutQuote(const std::string &name, const std::string &bytes) const {
        ASSERT_TRUE(kvt_test::WriteFileBytes(QuotePath(name), bytes));
    }

    kvt_test::TempDrive m_drive;
};

// The acceptance rule on file contents, including files that a crash or a writer
// without atomic replacement leaves half written.
TEST_F(QuoteFileTest, ReaderAcceptsAPriceAboveZeroFollowedByASourceLetter) {
    // sBytes is a std::string because some cases hold zero bytes. The price is read from the start
    // and the letter from the end, so "10T\r\n11I\r\n" gives 10 with source Internet. The price is
    // judged first: blanks alone have neither part and give kQuoteNoPrice. Line breaks and blanks
    // at the end are skipped but a tab is not, so "101.5T\t" has no letter. "0x10T" reads as 0,
    // which is not above zero. In the 9-byte case the last byte is a zero, not the T.
    struct {
        std::string sBytes;
        int iResult;
        double dPrice;
        int iSource;
    } const cases[] = {
        {"101.5T\r\n", kQuoteAccepted, 101.5, kQuoteTradeStation},
        {"4512.25I\r\n", kQuoteAccepted, 4512.25, kQuoteInternet},
        {"7M", kQuoteAccepted, 7, kQuoteMultiCharts},
        {"7B\n", kQuoteAccepted, 7, kQuoteBroker},
        {"  12.30 I  ", kQuoteAccepted, 12.3, kQuoteInternet},
        {"10T\r\n11I\r\n", kQuoteAccepted, 10, kQuoteInternet},
        {"1.5e2T\r\n", kQuoteAccepted, 150, kQuoteTradeStation},
        {"101.5T\r", kQuoteAccepted, 101.5, kQuoteTradeStation},
        {"101.5", kQuoteNoLetter, 0, 0},
        {"101.5t\r\n", kQuoteNoLetter, 0, 0},
        {"101.5X\r\n", kQuoteNoLetter, 0, 0},
        {"101.5T\t", kQuoteNoLetter, 0, 0},
        {"0T\r\n", kQuoteNoPrice, 0, 0},
        {"-5B\r\n", kQuoteNoPrice, 0, 0},
        {"T\r\n", kQuoteNoPrice, 0, 0},
        {"infT", kQuoteNoPrice, 0, 0},
        {"nanT", kQuoteNoPrice, 0, 0},
        {"0x10T", kQuoteNoPrice, 0, 0},
        {"1e999T", kQuoteNoPrice, 0, 0},
        {"   \r\n", kQuoteNoPrice, 0, 0},
        {"", kQuoteEmpty, 0, 0},
        // Partly written: the first bytes only, or a block of zero bytes.
        {"1", kQuoteNoLetter, 0, 0},
        {"101.", kQuoteNoLetter, 0, 0},
        {std::string(8, '\0'), kQuoteNoPrice, 0, 0},
        {std::string("101.5T\0\0\0", 9), kQuoteNoLetter, 0, 0},
    };
    for (const auto &c : cases) {
        // PrintToString escapes line breaks and zero bytes, so cases that differ just in those
        // stay distinguishable in a failure.
        SCOPED_TRACE(testing::PrintToString(c.sBytes));
        PutQuote("AAA.txt", c.sBytes);
        // An accepted file cannot give a price of -1 or a source of -1, so a refusal that wrote to
        // the quote would show up below.
        SQuote quote{-1.0, -1};
        CTxt msg("untouched");
        EXPECT_EQ(ReadQuote(nullptr, "AAA", &quote, msg), c.iResult);
        if (c.iResult == kQuoteAccepted) {
            EXPECT_DOUBLE_EQ(quote.dPrice, c.dPrice);
            EXPECT_EQ(quote.iSource, c.iSource);
            EXPECT_STREQ(TxtStr(msg), "untouched");
        } else {
            EXPECT_DOUBLE_EQ(quote.dPrice, -1.0);  // the caller keeps its price
            EXPECT_EQ(quote.iSource, -1);
            EXPECT_NE(std::string(TxtStr(msg)).find("Database/QUMA/Quotes/AAA.txt ignored"),
                      std::string::npos)
                << TxtStr(msg);
        }
    }
}

// Missing and unreadable are separate results: a missing file leaves msg alone, an unreadable one
// explains itself there. In both cases the quote keeps the 42.0 set at the start.
TEST_F(QuoteFileTest, MissingAndUnreadableFilesAreNotAccepted) {
    SQuote quote{42.0, 2};
    CTxt msg("untouched");
    EXPECT_EQ(ReadQuote(nullptr, "NONE", &quote, msg), kQuoteMissing);
    EXPECT_STREQ(TxtStr(msg), "untouched");
    EXPECT_DOUBLE_EQ(quote.dPrice, 42.0);

    // A folder under the file's name exists but cannot be read as a file. Unlike removed
    // permissions, this also works when the tests run as root.
    fs::create_directories(QuotePath("DIR.txt"));
    EXPECT_EQ(ReadQuote(nullptr, "DIR", &quote, msg), kQuoteUnreadable);
    EXPECT_NE(std::string(TxtStr(msg)).find("cannot read it"), std::string::npos) << TxtStr(msg);
    EXPECT_DOUBLE_EQ(quote.dPrice, 42.0);

    // The text form of the reader: -1 for a file that cannot be read, else the
    // leading number (0 for none) with the whole text.
    CTxt text("old");
    // The -1 separates "no file" from a file without a number, which gives 0.0 as "abc" does
    // below. The old text is cleared, so a caller cannot mistake it for the file's contents.
    EXPECT_DOUBLE_EQ(ReadQuoteFile(nullptr, "NONE", text), -1.0);
    EXPECT_STREQ(TxtStr(text), "");
    PutQuote("ABC.txt", "abc");
    EXPECT_DOUBLE_EQ(ReadQuoteFile(nullptr, "ABC", text), 0.0);
    EXPECT_STREQ(TxtStr(text), "abc");
    PutQuote("ABC.txt", "12.5T\r\n");
    // The lower-case symbol reaches ABC.txt. The text comes back whole, line break included, and
    // GetQuoteSource then finds the T in it.
    EXPECT_DOUBLE_EQ(ReadQuoteFile(nullptr, "abc", text), 12.5);
    EXPECT_EQ(GetQuoteSource(text), kQuoteTradeStation);
}

// Trailing line breaks and blanks are skipped in any mix: "1 B \r\n \r\n" goes back to the B and
// gives 4. With two lines the last one decides, so "1T\r\n2M" gives 3. Lower-case letters, empty
// text and null give 0.
TEST_F(QuoteFileTest, SourceLetterIsTheLastCharacterAfterLineBreaksAndBlanks) {
    const struct {
        const char *sText;
        int iSource;
    } cases[] = {
        {"1I", 1}, {"1T", 2}, {"1M", 3}, {"1B", 4},    {"1 B \r\n \r\n", 4}, {"1T\r\n2M", 3},
        {"1i", 0}, {"1", 0},  {"", 0},   {" \r\n", 0}, {nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sText != nullptr ? c.sText : "(null)");
        EXPECT_EQ(GetQuoteSource(c.sText), c.iSource);
    }
    // The string form sees bytes after a zero byte, the plain text stops there.
    CTxt withZero;
    // Takes four counted bytes, two of them zero. The last counted byte is no letter, so the
    // string form finds no source.
    withZero.ReadFromRam("5T\0\0", 4);
    EXPECT_EQ(GetQuoteSource(withZero), kQuoteNoSource);
    // The cast picks the overload for plain text, which ends at the first zero byte and so has the
    // T as its last character.
    EXPECT_EQ(GetQuoteSource(static_cast<const char *>(withZero)), kQuoteTradeStation);
}

// The result is the length of the text, line break included. A negative number of decimals gives
// six, as a negative precision does in printf. The sign of the price is not checked here: -2.5 is
// formatted, while ReadQuote takes prices above zero. The 1e20 case needs 21 digits before the
// point, so room for the text must not be sized for everyday prices.
TEST_F(QuoteFileTest, WriterTextHasTheGivenDecimalsTheLetterAndCrLf) {
    const struct {
        double dPrice;
        int iDecimals;
        char cSource;
        const char *sText;
    } cases[] = {
        {118.3, 4, 'T', "118.3000T\r\n"},
        {1.08765, 5, 'T', "1.08765T\r\n"},
        {12.3, 2, 'I', "12.30I\r\n"},
        {4512.255, 0, 'I', "4512I\r\n"},
        {1.5, -1, 'B', "1.500000B\r\n"},
        {-2.5, 1, 'M', "-2.5M\r\n"},
        {1e20, 2, 'I', "100000000000000000000.00I\r\n"},
    };
    for (const auto &c : cases) {
        CTxt out;
        EXPECT_EQ(FormatQuoteText(c.dPrice, c.iDecimals, c.cSource, out),
                  static_cast<int>(std::strlen(c.sText)));
        EXPECT_STREQ(TxtStr(out), c.sText);
    }
    // Starts with old text to show that the refusals leave out empty, not holding a line that
    // could be taken for a new quote.
    CTxt out("old");
    EXPECT_EQ(FormatQuoteText(std::nan(""), 2, 'I', out), kQuoteBadPrice);
    EXPECT_EQ(FormatQuoteText(std::numeric_limits<double>::infinity(), 2, 'I', out),
              kQuoteBadPrice);
    EXPECT_EQ(FormatQuoteText(1.0, 2, 'i', out), kQuoteBadSource);
    EXPECT_EQ(FormatQuoteText(1.0, 2, '\0', out), kQuoteBadSource);
    EXPECT_STREQ(TxtStr(out), "");
}

TEST_F(QuoteFileTest, WriterAndReaderNameOneFileWhateverTheSymbolsCase) {
    CTxt msg;
    // The result is the number of bytes written: "4512.25" has 7 characters, then come the letter
    // and CR LF, which makes 10.
    EXPECT_EQ(WriteQuoteFile(nullptr, "esz5", 4512.25, 2, 'T', msg), 10);
    EXPECT_EQ(kvt_test::ReadFileBytes(QuotePath("ESZ5.txt")), "4512.25T\r\n");
    SQuote quote;
    EXPECT_EQ(ReadQuote(nullptr, "ESZ5", &quote, msg), kQuoteAccepted);
    EXPECT_DOUBLE_EQ(quote.dPrice, 4512.25);
    EXPECT_EQ(ReadQuote(nullptr, "EsZ5", &quote, msg), kQuoteAccepted);

    // A file named in lower case by another writer is found and replaced in place.
    PutQuote("cl.txt", "70.1T\r\n");
    // The search for an existing file ignores case. Writing to CL.txt instead would leave two
    // files for one symbol on a case-sensitive file system, and a reader could pick the older
    // price.
    EXPECT_EQ(WriteQuoteFile(nullptr, "CL", 71.25, 2, 'I', msg), 8);
    EXPECT_EQ(kvt_test::ReadFileBytes(QuotePath("cl.txt")), "71.25I\r\n");
    EXPECT_EQ(ReadQuote(nullptr, "CL", &quote, msg), kQuoteAccepted);
    EXPECT_DOUBLE_EQ(quote.dPrice, 71.25);

    // The replacement leaves no temporary file behind.
    const std::vector<std::string> files = FilesBelow(m_drive.Root());
    // The two files are ESZ5.txt and cl.txt. A third would be a leftover temporary file or a
    // second file for CL.
    EXPECT_EQ(files.size(), 2u) << testing::PrintToString(files);

    // Another folder, made on the first write.
    EXPECT_EQ(WriteQuoteFile("C:/Other/Q", "AB", 1.5, 1, 'I', msg), 6);
    EXPECT_EQ(kvt_test::ReadFileBytes(m_drive.Path("Other/Q/AB.txt")), "1.5I\r\n");
}

// The symbol is checked in writing, deleting, reading and building the path alike, as each of them
// turns it into a file name. An empty symbol is refused too, since it would name no file of its
// own.
TEST_F(QuoteFileTest, SymbolsThatTryToLeaveTheFolderWriteNothing) {
    const char *const symbols[] = {"../Multi", "..",         "/etc/passwd", "C:/x",
                                   "A\\B",     "..\\..\\..", "ES\r\nT",     ""};
    // A neighbour in the folder: the file list at the end shows that the refused calls neither
    // removed it nor put anything beside it.
    PutQuote("KEEP.txt", "1.00T\r\n");
    for (const char *sym : symbols) {
        SCOPED_TRACE(sym);
        CTxt msg;
        EXPECT_EQ(WriteQuoteFile(nullptr, sym, 1.0, 2, 'T', msg), kQuoteBadSymbol);
        // Looks just for "Symbol", as the wording differs between a bad character, a bad sequence
        // and a missing symbol.
        EXPECT_TRUE(std::string(TxtStr(msg)).find("Symbol") != std::string::npos) << TxtStr(msg);
        EXPECT_EQ(DeleteQuoteFile(nullptr, sym, msg), kQuoteBadSymbol);
        SQuote quote;
        EXPECT_EQ(ReadQuote(nullptr, sym, &quote, msg), kQuoteBadSymbol);
        CTxt path("old");
        // The path is emptied on a refusal, so a caller that ignores the result is not left with
        // an earlier path.
        EXPECT_EQ(GetQuoteFilePath(nullptr, sym, path, msg), kQuoteBadSymbol);
        EXPECT_STREQ(TxtStr(path), "");
    }
    CTxt msg;
    WriteQuoteFile(nullptr, "../Multi", 1.0, 2, 'T', msg);
    EXPECT_STREQ(TxtStr(msg), "Invalid character '/' in Symbol: ../Multi");
    const std::vector<std::string> files = FilesBelow(m_drive.Root());
    EXPECT_EQ(files, std::vector<std::string>{"Database/QUMA/Quotes/KEEP.txt"});
}

TEST_F(QuoteFileTest, RefusedPricesAndFailedWritesKeepTheOldFile) {
    CTxt msg;
    // The file the refusals below must leave alone. ASSERT is used because the later checks mean
    // nothing without it.
    ASSERT_EQ(WriteQuoteFile(nullptr, "AAA", 10.0, 2, 'I', msg), 8);
    EXPECT_EQ(WriteQuoteFile(nullptr, "AAA", std::nan(""), 2, 'I', msg), kQuoteBadPrice);
    EXPECT_STREQ(TxtStr(msg), "Invalid price for AAA: not a finite number");
    EXPECT_EQ(WriteQuoteFile(nullptr, "AAA", -std::numeric_limits<double>::infinity(), 2, 'I', msg),
              kQuoteBadPrice);
    EXPECT_EQ(WriteQuoteFile(nullptr, "AAA", 11.0, 2, 'x', msg), kQuoteBadSource);
    // The letter is reported by its code, 0x78 for 'x', so a control character would be readable
    // as well.
    EXPECT_STREQ(TxtStr(msg), "Invalid quote source letter 0x78 for AAA");

    // Lets no write through first and then fails one. The price of 12.0 is valid, so the result
    // can come from nothing but the failed write.
    kvt::SetWriteFailures(0, 1);
    EXPECT_EQ(WriteQuoteFile(nullptr, "AAA", 12.0, 2, 'I', msg), kQuoteWriteFailed);
    // The check stops at the bracket because the reason after it is not fixed here.
    EXPECT_NE(std::string(TxtStr(msg)).find("Cannot write C:/Database/QUMA/Quotes/AAA.txt ("),
              std::string::npos)
        << TxtStr(msg);
    EXPECT_EQ(kvt_test::ReadFileBytes(QuotePath("AAA.txt")), "10.00I\r\n");
    // One file means that the failed write has also cleaned up its temporary file.
    EXPECT_EQ(FilesBelow(m_drive.Root()).size(), 1u);
}

TEST_F(QuoteFileTest, DeleteRemovesReadOnlyFilesAndIgnoresMissingOnes) {
    PutQuote("RO.txt", "5T\r\n");
    fs::permissions(QuotePath("RO.txt"), fs::perms::owner_read);
    CTxt msg;
    EXPECT_EQ(DeleteQuoteFile(nullptr, "ro", msg), 0);
    EXPECT_FALSE(fs::exists(QuotePath("RO.txt")));
    // A file that is already gone counts as deleted, so callers need not ask first whether it
    // exists.
    EXPECT_EQ(DeleteQuoteFile(nullptr, "RO", msg), 0);

    fs::create_directories(QuotePath("DIR.txt"));
    // A folder under the file's name is refused and stays, which also gives a delete failure that
    // does not depend on permissions.
    EXPECT_EQ(DeleteQuoteFile(nullptr, "DIR", msg), kQuoteDeleteFailed);
    EXPECT_NE(std::string(TxtStr(msg)).find("Cannot delete C:/Database/QUMA/Quotes/DIR.txt"),
              std::string::npos)
        << TxtStr(msg);
    EXPECT_TRUE(fs::is_directory(QuotePath("DIR.txt")));
}

// A refused file is logged when it is first refused for a reason, not on every
// read; after it was accepted (or missing) a new refusal is logged again.
TEST_F(QuoteFileTest, RefusedFileIsLoggedOncePerEpisode) {
    SQuote quote;
    // Fetches the lines anew on each call, so the counts below are running totals since SetUp
    // cleared them.
    const auto lines = [] { return kvt_test::LoggedTexts("Quotes"); };
    // The memory is per file path for the whole process: an accepted read first
    // starts this file afresh when the test is repeated.
    PutQuote("GBL.txt", "3T\r\n");
    EXPECT_EQ(ReadQuoteLogged(nullptr, "GBL", &quote), kQuoteAccepted);
    PutQuote("GBL.txt", "garbage");
    // Five refusals for the same reason add one line.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadQuoteLogged(nullptr, "GBL", &quote), kQuoteNoPrice);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0],
              "Quote file C:/Database/QUMA/Quotes/GBL.txt ignored: no price above 0 in 'garbage'");

    PutQuote("GBL.txt", "");
    // Another reason is a new line even without an accepted read in between. "gbl" and "GBL" share
    // one memory, as both lead to the same file path, so the second read adds nothing.
    EXPECT_EQ(ReadQuoteLogged(nullptr, "gbl", &quote), kQuoteEmpty);
    EXPECT_EQ(ReadQuoteLogged(nullptr, "GBL", &quote), kQuoteEmpty);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1], "Quote file C:/Database/QUMA/Quotes/GBL.txt ignored: it is empty");

    PutQuote("GBL.txt", "3T\r\n");
    // The accepted read ends the episode: the empty file after it is logged again, although the
    // same reason was logged before.
    EXPECT_EQ(ReadQuoteLogged(nullptr, "GBL", &quote), kQuoteAccepted);
    PutQuote("GBL.txt", "");
    EXPECT_EQ(ReadQuoteLogged(nullptr, "GBL", &quote), kQuoteEmpty);
    EXPECT_EQ(lines().size(), 3u);

    // Missing files are never logged; a refused symbol is logged once (a new one
    // on every run, since it can never be accepted).
    static int s_iRun = 0;
    // The static counter goes on when the test is repeated in one process, giving A/B1, A/B2 and
    // so on, so each run meets a symbol that has not been logged yet.
    const std::string bad = "A/B" + std::to_string(++s_iRun);
    EXPECT_EQ(ReadQuoteLogged(nullptr, "NONE", &quote), kQuoteMissing);
    EXPECT_EQ(ReadQuoteLogged(nullptr, bad.c_str(), &quote), kQuoteBadSymbol);
    EXPECT_EQ(ReadQuoteLogged(nullptr, bad.c_str(), &quote), kQuoteBadSymbol);
    // ASSERT, not EXPECT, since the next line reads index 3 and must not run past the end. The
    // count is 4 because the missing file added no line.
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[3],
              "Quote file of '" + bad + "' ignored: Invalid character '/' in Symbol: " + bad);
}

TEST_F(QuoteFileTest, ManyThreadsReadingOneGarbledFileLogItOnce) {
    PutQuote("THR.txt", "12.5T");
    SQuote first;
    // Clears the memory for this path, so that the refusals below start a new episode also in a
    // repeated run.
    EXPECT_EQ(ReadQuoteLogged(nullptr, "THR", &first), kQuoteAccepted);
    PutQuote("THR.txt", "12.5");
    std::vector<std::thread> threads;
    // Eight threads with 50 reads each give 400 refusals that compete for one log line. Looking up
    // the reason and remembering it must therefore be one step; done separately, two threads could
    // both find it new.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            SQuote quote;
            for (int i = 0; i < 50; ++i) ReadQuoteLogged(nullptr, "THR", &quote);
        });
    }
    // The lines are counted after the last thread has ended, so a late line cannot be missed.
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(kvt_test::LoggedTexts("Quotes").size(), 1u);
}

// A reader that polls while the writer rewrites the file sees the old line or
// the new one, never an empty or half-written file.
TEST_F(QuoteFileTest, ReaderNeverSeesAPartlyRewrittenFile) {
    CTxt msg;
    // The file must exist before the reading starts, or the first reads would find it missing and
    // count as refused. The ASSERT also has to come before the thread: leaving the test with a
    // joinable thread ends the process.
    ASSERT_GT(WriteQuoteFile(nullptr, "RACE", 1.0, 4, 'T', msg), 0);
    std::atomic<bool> bDone{false};
    std::thread writer([&bDone] {
        CTxt m;
        for (int i = 0; i < 2000; ++i) WriteQuoteFile(nullptr, "RACE", 100.0 + i, 4, 'T', m);
        bDone = true;
    });
    int refused = 0;
    int reads = 0;
    // Polls as long as the writer runs, and makes at least 100 reads even if the writer is done
    // before the loop begins.
    while (!bDone || reads < 100) {
        SQuote quote;
        CTxt m;
        if (ReadQuote(nullptr, "RACE", &quote, m) != kQuoteAccepted) ++refused;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(refused, 0) << "of " << reads << " reads";
}

// The result is the length of the name. Source 4, which the letter B gives, has no name of its own
// here and gets "(Unknown)" like 0 and -7.
TEST_F(QuoteFileTest, DataSourceNames) {
    const struct {
        int iSource;
        const char *sName;
    } cases[] = {{1, "Internet"},  {2, "Tradestation"}, {3, "MultiCharts"},
                 {4, "(Unknown)"}, {0, "(Unknown)"},    {-7, "(Unknown)"}};
    for (const auto &c : cases) {
        CTxt out;
        EXPECT_EQ(GetDataSourceName(c.iSource, out), static_cast<int>(std::strlen(c.sName)));
        EXPECT_STREQ(TxtStr(out), c.sName);
    }
}

// An exponent counts just when digits follow it: "1e+T" gives 1 and uses one character. "0x1A"
// stops after the 0, so hexadecimal is not read, and "inf" is no number. In "  -20x" the two
// blanks, the sign and two digits make 5. With no number at all nothing is used.
TEST(QuoteFileNumber, LeadingDecimalNumber) {
    const struct {
        const char *sText;
        double dValue;
        int iUsed;  // characters the number takes, leading white space included
    } cases[] = {
        {"48.5", 48.5, 4}, {"  -20x", -20, 5}, {"+5", 5, 2},  {".5T", 0.5, 2},
        {"5.", 5, 2},      {"1e3", 1000, 3},   {"1e", 1, 1},  {"1e+T", 1, 1},
        {"abc", 0, 0},     {"-", 0, 0},        {".", 0, 0},   {"", 0, 0},
        {"inf", 0, 0},     {"0x1A", 0, 1},     {"1,5", 1, 1}, {"\t\n7", 7, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sText);
        const char *end = nullptr;
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.sText, &end), c.dValue);
        EXPECT_EQ(end - c.sText, c.iUsed == 0 ? 0 : c.iUsed);
    }
    // The end pointer may be left out, and null text reads as 0.
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(nullptr), 0.0);
}

TEST_F(QuoteFileTest, NumbersStayInTheCLocaleUnderAGermanLocale) {
    kvt_test::CScopedGermanLocale german;
    // Without the locale the test would pass without proving anything, so it is skipped and not
    // counted as passed.
    if (!german.IsActive()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CTxt msg;
    EXPECT_EQ(WriteQuoteFile(nullptr, "DAX", 15234.5, 2, 'T', msg), 11);
    EXPECT_EQ(kvt_test::ReadFileBytes(QuotePath("DAX.txt")), "15234.50T\r\n");
    SQuote quote;
    EXPECT_EQ(ReadQuote(nullptr, "DAX", &quote, msg), kQuoteAccepted);
    EXPECT_DOUBLE_EQ(quote.dPrice, 15234.5);
    // A German decimal comma is no decimal point: the number ends before it.
    PutQuote("DAX.txt", "15234,5T\r\n");
    // Still accepted: the price stops at 15234 and the T is found from the end, so the ",5"
    // between them is passed over without a refusal.
    EXPECT_EQ(ReadQuote(nullptr, "DAX", &quote, msg), kQuoteAccepted);
    EXPECT_DOUBLE_EQ(quote.dPrice, 15234.0);
}

}  // namespace
