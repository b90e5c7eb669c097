// Tests of the portfolio files: loading and importing with their results and
// messages, the native rewrite, mirror, LastFile and sort; backups (also within one
// second); writes on a failing disk; new portfolio; list operations; the
// closed-trade journal; the snapshot; the sort order; a reader thread during loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"
#include "Quandrel/Portfolio.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;
using kvt_test::TempDrive;

namespace {

// The settings file of these tests lies in a temporary program folder.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PortfolioFilesTest");

// A key that is absent reads as an empty string, so a comparison with an expected value simply
// fails in that case.
std::string Setting(const char *key) {
    CTxt value;
    ReadIniTxt("Portfolio", key, "", value);
    return TxtStr(value);
}

// Matches a whole log line. Lines with a changing part, such as a time stamp, are searched by
// their beginning instead, with rfind(text, 0) == 0.
bool Contains(const std::vector<std::string> &texts, const std::string &text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// 2024-03-05 09:30:00 local time.
kvt::Clock::time_point FixedNow() {
    return kvt_test::LocalTimePoint(2024, 3, 5, 9, 30, 0);
}

// Both lines are already in the form the program writes, with six decimals and upper case symbols,
// so a load and save gives the same bytes back. The line break is left out and added by each test.
// The fields begin with symbol, shares, entry, target and stop; XYZ is a short position, so its
// target lies below the entry and its stop above.
constexpr char kLineABC[] = "ABC,100,50.000000,55.000000,48.000000,3/5/2024 09:30:00,big bold,";
constexpr char kLineXYZ[] = "XYZ,-10,20.000000,18.000000,22.000000,,,";

// Gives each test a fresh drive and portfolio and records the message boxes, so a test can tell an
// error that was returned in a text from one that was shown to the user.
class PortfolioFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test starts without a settings file, as in a process of its own.
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        fs::remove(ini, ec);
        kvt_test::ClearLoggedLines();
        // The sink keeps a pointer to the fixture, so TearDown must remove it before the fixture
        // is gone. The lock allows for a message that comes from another thread.
        kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            std::lock_guard<std::mutex> lock(m_mtxBoxes);
            m_arrBoxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
        m_portfolio = std::make_unique<CKVTPortfolio>();
    }
    void TearDown() override {
        m_portfolio.reset();
        // Faults and the fixed clock are global to the process. A failure count such as 1000 is
        // rarely used up, so what is left would hit the writes of the next test.
        kvt::ClearFaults();
        kvt::ClearFixedClock();
        kvt::SetMessageSink(nullptr);
    }

    std::string Read(const std::string &rel) const {
        return kvt_test::ReadFileBytes(m_drive.Path(rel));
    }
    void Put(const std::string &rel, const std::string &bytes) const {
        ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path(rel), bytes));
    }
    // Names and contents of the files in the backup folder.
    std::map<std::string, std::string> Backups() const {
        // With the error code, a backup folder that does not exist yields an empty map instead of
        // an exception, so tests can use this to state that no backup was made. Being a map, the
        // result does not depend on the order in which the folder is read.
        std::map<std::string, std::string> out;
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(m_drive.Path("Database/QUMA/Backup"), ec))
            out[e.path().filename().string()] = kvt_test::ReadFileBytes(e.path().string());
        return out;
    }
    // Loads "C:/Work/p.quma" holding lines.
    void LoadP(const std::string &lines, int expected) {
        // The expected number is checked inside the helper, whose ASSERT returns only to the
        // caller. Loading also rewrites the file in native form, so a test that needs the
        // untouched input has to keep its own copy.
        Put("Work/p.quma", lines);
        CTxt msg;
        ASSERT_EQ(m_portfolio->LoadPortfolio("C:/Work/p.quma", msg), expected) << TxtStr(msg);
    }
    std::vector<kvt::MsgRequest> Boxes() {
        // Returns a copy made under the lock, so the caller can examine it without holding up the
        // sink.
        std::lock_guard<std::mutex> lock(m_mtxBoxes);
        return m_arrBoxes;
    }

    TempDrive m_drive;
    std::unique_ptr<CKVTPortfolio> m_portfolio;
    std::mutex m_mtxBoxes;
    std::vector<kvt::MsgRequest> m_arrBoxes;
};

}  // namespace

TEST_F(PortfolioFilesTest, LoadRewritesNativeFormMirrorAndLastFile) {
    // Of the six input lines three become positions. The comment and the blank line are dropped
    // silently, and only AB/C is counted in the message. The last one shows two more rules: a
    // missing final line break does no harm, and a lower case symbol is stored as LAST.
    const std::string original = "XYZ,-10,20,18,22,,,\r\n;comment\r\nAB/C,1,2,3,4,,,\r\n\r\n" +
                                 std::string(kLineABC) +
                                 "\r\nlast,1,10,11,9,,,";  // no line break after the last line
    Put("Work/p.quma", original);
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/p.quma", msg), 3);
    EXPECT_STREQ(
        TxtStr(msg),
        "Loaded 3 positions from: C:/Work/p.quma (skipped 1 lines with an invalid symbol)");
    EXPECT_TRUE(
        Contains(kvt_test::LoggedTexts("Portfolio"),
                 "Skipped line 3 of C:/Work/p.quma: Invalid character '/' in Symbol: AB/C"));

    // Sorted by the default sort type 64004: equal profits, so by symbol.
    const std::string native = std::string(kLineABC) +
                               "\r\nLAST,1,10.000000,11.000000,9.000000,,,\r\n" + kLineXYZ + "\r\n";
    EXPECT_EQ(Read("Work/p.quma"), native);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), native);
    EXPECT_EQ(Setting("LastFile"), "C:/Work/p.quma");
    EXPECT_EQ(Setting("SortType"), "64004");
    EXPECT_EQ(CKVTPortfolio::GetSortType(), kSortProfitAsc);
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");
    ASSERT_EQ(m_portfolio->GetPositionCount(), 3);
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "ABC");
    // An index equal to the count and a negative one both give nullptr, so the bounds are checked
    // at both ends.
    EXPECT_EQ(m_portfolio->GetPosition(3), nullptr);
    EXPECT_EQ(m_portfolio->GetPosition(-1), nullptr);

    // The file held comments and an unread line: its old form went to the backup.
    std::map<std::string, std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups.begin()->first.rfind("p-", 0), 0u);
    EXPECT_EQ(backups.begin()->second, original);

    // A file already in native form is loaded again without another backup.
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/p.quma", msg), 3);
    EXPECT_EQ(Backups().size(), 1u);
    EXPECT_EQ(m_portfolio->IsBusy(), 0);
}

TEST_F(PortfolioFilesTest, LoadTakesEachPositionsMultiplierFromTheMultiplierFile) {
    // The multiplier belongs to the futures root, the symbol without its month letter and year
    // digits: ESZ5 and ESH6 both use ES, and CLF26 uses CL, whose key is found although it is
    // written in lower case. ABC has no entry and gets 1. The file must be there before the load.
    Put("Database/QUMA/Multi.ini", "[Multiplier]\r\nES=50.0000\r\ncl=1000\r\n");
    LoadP(
        "ESZ5,1,4500,4600,4400,,,\r\nESH6,-2,4510,4400,4600,,,\r\nCLF26,1,70,75,65,,,\r\n"
        "ABC,100,50,55,48,,,\r\n",
        4);
    const std::map<std::string, double> expected = {
        {"ESZ5", 50.0}, {"ESH6", 50.0}, {"CLF26", 1000.0}, {"ABC", 1.0}};
    for (int i = 0; i < m_portfolio->GetPositionCount(); ++i) {
        const CKVTPosition *pos = m_portfolio->GetPosition(i);
        SCOPED_TRACE(TxtStr(pos->m_sSymbol));
        EXPECT_DOUBLE_EQ(pos->m_dMultiplier, expected.at(TxtStr(pos->m_sSymbol)));
    }
}

TEST_F(PortfolioFilesTest, RefusedMissingAndUnwritableLoadsChangeNothing) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    const std::string before = Read("Work/p.quma");
    // The second path differs from the mirror only in case and in its slashes, yet it is
    // recognised and reported in its normal form. Loading the mirror would make it source and copy
    // at once. A folder counts as a file that cannot be found.
    const struct {
        const char *sPath;
        const char *sMsg;
    } cases[] = {
        {"C:/Database/QUMA/Mirror.quma",
         "Cannot open Mirror file itself (C:/Database/QUMA/Mirror.quma"},
        {"c:\\DATABASE\\quma\\mirror.QUMA",
         "Cannot open Mirror file itself (C:/Database/QUMA/Mirror.quma"},
        {"C:/Work/none.quma", "Cannot find Portfolio file: C:/Work/none.quma"},
        {"C:/Work", "Cannot find Portfolio file: C:/Work"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sPath);
        CTxt msg;
        EXPECT_EQ(m_portfolio->LoadPortfolio(c.sPath, msg), CKVTPortfolio::kLoadRefused);
        EXPECT_STREQ(TxtStr(msg), c.sMsg);
        EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
        EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");
    }

    // An import whose native file cannot be written leaves list, path, settings and
    // files as they were.
    Put("Work/q.txt", std::string(kLineXYZ) + "\r\n");
    // The first number is how many writes still succeed, the second how many fail after that; 0, 0
    // turns the fault off. The message names q.quma, because an import reads q.txt but writes a
    // native file beside it.
    kvt::SetWriteFailures(0, 1000);
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/q.txt", msg), CKVTPortfolio::kLoadRefused);
    EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Work/q.quma (No space left on device)");
    kvt::SetWriteFailures(0, 0);
    EXPECT_FALSE(fs::exists(m_drive.Path("Work/q.quma")));
    ASSERT_EQ(m_portfolio->GetPositionCount(), 1);
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "ABC");
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");
    EXPECT_EQ(Setting("LastFile"), "C:/Work/p.quma");
    EXPECT_EQ(Read("Work/p.quma"), before);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), before);
}

// An over-long symbol is one skipped line with one message, and no box.
TEST_F(PortfolioFilesTest, OverLongSymbolIsOneSkippedLine) {
    LoadP(std::string(kLineABC) + "\r\n" + std::string(9000, 'A') + ",1,10,11,9,,,\r\n", 1);
    const std::vector<std::string> logged = kvt_test::LoggedTexts("Portfolio");
    // Counting, rather than searching for one match, also catches the line being reported twice.
    // The position before it loads as usual, and the refused line is missing from the rewritten
    // file.
    const auto skipped = std::count_if(logged.begin(), logged.end(), [](const std::string &t) {
        return t.rfind("Skipped line 2 of C:/Work/p.quma: Symbol too long (9000 characters", 0) == 0;
    });
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Read("Work/p.quma"), std::string(kLineABC) + "\r\n");
}

// Whatever a description holds, its native line reads back as the same position.
TEST_F(PortfolioFilesTest, DescriptionsWithTabsSurviveSaveAndReload) {
    LoadP("A,,,,,,\t\t\t\t\t\r\nB,1,10,11,9,,x\ty\tz\tw,\r\n", 2);
    // The first load has already written the native form, so the second must reproduce it byte for
    // byte. A description of tabs alone becomes empty, and tabs between words become single
    // blanks: x, y, z and w end up as one text with spaces.
    const std::string native = Read("Work/p.quma");
    CTxt msg;
    ASSERT_EQ(m_portfolio->LoadPortfolio("C:/Work/p.quma", msg), 2) << TxtStr(msg);
    EXPECT_EQ(Read("Work/p.quma"), native);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), native);
    std::map<std::string, std::string> descriptions;
    for (int i = 0; i < m_portfolio->GetPositionCount(); ++i) {
        const CKVTPosition *pos = m_portfolio->GetPosition(i);
        descriptions[TxtStr(pos->m_sSymbol)] = TxtStr(pos->m_sDescription);
    }
    EXPECT_EQ(descriptions, (std::map<std::string, std::string>{{"A", ""}, {"B", "x y z w"}}));
}

// A load that refuses every position line keeps the file, the mirror and the list.
TEST_F(PortfolioFilesTest, LoadRefusingEveryLineRewritesNothing) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    const std::string mirror = Read("Database/QUMA/Mirror.quma");
    // Both position lines are refused, one for its slash and one for the blank in its symbol. The
    // message counts two but quotes only the first reason. Saving here would replace the user's
    // lines with an empty file, hence the checks that file, mirror and list stay the same.
    const std::string refused = ";kept\r\nAB/C,1,10,11,9,,,\r\nX Y,-1,5,4,6,,,\r\n";
    Put("Work/r.quma", refused);
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/r.quma", msg), CKVTPortfolio::kLoadRefused);
    EXPECT_STREQ(TxtStr(msg),
                 "No position loaded from C:/Work/r.quma: 2 lines with an invalid symbol "
                 "(Invalid character '/' in Symbol: AB/C)");
    EXPECT_EQ(Read("Work/r.quma"), refused);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), mirror);
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");
    EXPECT_EQ(Setting("LastFile"), "C:/Work/p.quma");
}

TEST_F(PortfolioFilesTest, ImportSwitchesLayoutsByHeaderAndBecomesQuma) {
    ASSERT_EQ(WriteIniInt("Portfolio", "SortType", kSortSymbolAsc), 0);
    // Each header line changes the layout for the lines after it, and until the first header the
    // native comma form applies, as for NAT. The short ABC line carries no quantity and still gets
    // 200 shares, negative for the S in its second column.
    const std::string list =
        "NAT,5,10,11,9,,,\r\n"
        "Symbol\tL/S\tEntry Date\tEntry Price\tStop\tTarget 1\r\n"
        "ABC\tS\t3/5/2024\t50\t52\t45\r\n"
        "Symbol\tCurrency\tQuantity\tMarket Price\tAvg Price\tValue\r\n"
        "IBM\tUSD\t100\t105.5\t100\t0\t0\r\n"
        "SYMBOL\tPRICE\tCHG & % CHG\t52-WK RANGE\r\n"
        "AAPL\t150\tx\tx\tx\tx\t10\tx\tx\tx\tx\tMar 5 2024\t140\r\n";
    Put("Work/list.txt", list);
    Put("Work/list.quma", "OLD,1,1,1,1,,,\r\n");
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:\\Work\\list.txt", msg), 4);
    EXPECT_STREQ(TxtStr(msg), "Loaded 4 positions from: C:/Work/list.quma");
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/list.quma");
    EXPECT_EQ(Setting("LastFile"), "C:/Work/list.quma");
    EXPECT_EQ(CKVTPortfolio::GetSortType(), kSortSymbolAsc);

    const struct {
        const char *sSymbol;
        int iShares;
        double dEntry;
        double dCurrent;
    } expected[] = {
        {"AAPL", 10, 140, 150}, {"ABC", -200, 50, 50}, {"IBM", 100, 100, 105.5}, {"NAT", 5, 10, 0}};
    ASSERT_EQ(m_portfolio->GetPositionCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].sSymbol);
        const CKVTPosition *pos = m_portfolio->GetPosition(i);
        EXPECT_STREQ(TxtStr(pos->m_sSymbol), expected[i].sSymbol);
        EXPECT_EQ(pos->m_iShares, expected[i].iShares);
        EXPECT_DOUBLE_EQ(pos->m_dEntry, expected[i].dEntry);
        EXPECT_DOUBLE_EQ(pos->m_dCurrent, expected[i].dCurrent);
    }
    const std::string native = Read("Work/list.quma");
    // AAPL brings no target or stop, so they are worked out: 150 * 1.03 = 154.5 from the higher of
    // price and entry, and 140 * 0.98 = 137.2 from the entry. ABC keeps its own 52 and 45, which
    // change places because the native form puts the target before the stop. Only these two lines
    // are compared.
    EXPECT_EQ(native.rfind("AAPL,10,140.000000,154.500000,137.200000,3/5/2024 00:00:00,,\r\n"
                           "ABC,-200,50.000000,45.000000,52.000000,3/5/2024 00:00:00,,\r\n",
                           0),
              0u)
        << native;
    EXPECT_EQ(Read("Work/list.txt"), list);
    // The list.quma that was there went to the backup first.
    std::map<std::string, std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups.begin()->first.rfind("list-", 0), 0u);
    EXPECT_EQ(backups.begin()->second, "OLD,1,1,1,1,,,\r\n");
}

TEST_F(PortfolioFilesTest, NewPortfolioBacksUpAnOldNewQuma) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    Put("Database/QUMA/New.quma", "OLD,1,1,1,1,,,\r\n");

    // The failing attempt comes first to show that nothing is given up early: the loaded position
    // and the old New.quma must both survive it. Only the second call, with the disk working,
    // empties the list and replaces the file.
    kvt::SetWriteFailures(0, 1000);
    CTxt msg;
    EXPECT_EQ(m_portfolio->NewPortfolio(msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Database/QUMA/New.quma (No space left on device)");
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
    EXPECT_EQ(Read("Database/QUMA/New.quma"), "OLD,1,1,1,1,,,\r\n");

    EXPECT_EQ(m_portfolio->NewPortfolio(msg), 0);
    EXPECT_STREQ(TxtStr(msg), "Started new empty Portfolio (C:/Database/QUMA/New.quma)");
    EXPECT_EQ(m_portfolio->GetPositionCount(), 0);
    EXPECT_TRUE(fs::exists(m_drive.Path("Database/QUMA/New.quma")));
    EXPECT_EQ(Read("Database/QUMA/New.quma"), "");
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Database/QUMA/New.quma");
    EXPECT_EQ(Setting("LastFile"), "C:/Database/QUMA/New.quma");
    bool bOldKept = false;
    // Looks for both the name and the content, so it does not matter whether the folder holds
    // other backups too.
    for (const auto &b : Backups())
        if (b.first.rfind("New-", 0) == 0 && b.second == "OLD,1,1,1,1,,,\r\n") bOldKept = true;
    EXPECT_TRUE(bOldKept);
    EXPECT_EQ(m_portfolio->IsBusy(), 0);
}

// Names of the files in folder rel.
std::vector<std::string> FileNames(const TempDrive &drive, const std::string &rel) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(drive.Path(rel), ec))
        names.push_back(e.path().filename().string());
    // The folder is read in no fixed order, so the names are sorted to make two lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PortfolioFilesTest, RewriteWithoutItsBackupDoesNotHappen) {
    const std::string a = std::string(kLineABC) + "\r\n";
    LoadP(a, 1);
    // With the clock fixed the name of each backup is known in advance, so the error texts below
    // can be compared in full.
    kvt::SetFixedClock(FixedNow());
    const std::string commented = ";keep me\r\n" + std::string(kLineXYZ) + "\r\n";
    const std::string old = "OLD,1,1,1,1,,,\r\n";
    Put("Work/c.quma", commented);
    Put("Work/i.txt", std::string(kLineXYZ) + "\r\n");
    Put("Work/i.quma", old);
    Put("Database/QUMA/New.quma", old);
    // The names are noted before anything fails. Comparing them afterwards shows whether a refused
    // rewrite left a temporary file behind.
    const std::vector<std::string> work = FileNames(m_drive, "Work");
    const std::vector<std::string> data = FileNames(m_drive, "Database/QUMA");

    // A file named Backup stands where the backup folder should be.
    Put("Database/QUMA/Backup", "not a folder");
    // The three rows are the three ways an existing file gets replaced: a load that cleans up its
    // own source, an import over an older native file, and a new portfolio over the previous one.
    // In each, the old content would be lost if the rewrite went ahead without a backup.
    const struct {
        const char *sLoad;     // the file loaded; null: NewPortfolio
        const char *sFile;     // the file that would be rewritten, under the drive
        const char *sContent;  // its content, which it keeps
        const char *sMsg;
    } cases[] = {
        {"C:/Work/c.quma", "Work/c.quma", commented.c_str(),
         "Cannot open C:/Database/QUMA/Backup/c-20240305_093000.txt (Not a directory)"},
        {"C:/Work/i.txt", "Work/i.quma", old.c_str(),
         "Cannot open C:/Database/QUMA/Backup/i-20240305_093000.txt (Not a directory)"},
        {nullptr, "Database/QUMA/New.quma", old.c_str(),
         "Cannot open C:/Database/QUMA/Backup/New-20240305_093000.txt (Not a directory)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sFile);
        CTxt msg;
        EXPECT_EQ(c.sLoad != nullptr ? m_portfolio->LoadPortfolio(c.sLoad, msg)
                                     : m_portfolio->NewPortfolio(msg),
                  -1);
        EXPECT_STREQ(TxtStr(msg), c.sMsg);
        EXPECT_EQ(Read(c.sFile), c.sContent);
        ASSERT_EQ(m_portfolio->GetPositionCount(), 1);
        EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "ABC");
        EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");
        EXPECT_EQ(Setting("LastFile"), "C:/Work/p.quma");
        EXPECT_EQ(Read("Work/p.quma"), a);
        EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), a);
        EXPECT_EQ(FileNames(m_drive, "Work"), work);  // no temporary file left
        EXPECT_EQ(m_portfolio->IsBusy(), 0);
    }
    // The blocking file is the single name that may have been added to the data folder.
    std::vector<std::string> dataNow = data;
    dataNow.push_back("Backup");
    std::sort(dataNow.begin(), dataNow.end());
    EXPECT_EQ(FileNames(m_drive, "Database/QUMA"), dataNow);
    const std::vector<std::string> log = kvt_test::LoggedTexts("Portfolio");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string &t) {
        return t.rfind("Backup of C:/Work/c.quma to C:/Database/QUMA/Backup/c-", 0) == 0;
    }));

    // With the folder back, a disk that fails on the backup's first write (after
    // the new content's write went through) stops the load as well.
    ASSERT_TRUE(fs::remove(m_drive.Path("Database/QUMA/Backup")));
    // One write succeeds, that of the new content, and the next one, the backup, fails. The
    // pending count of 0 afterwards proves that the fault really struck. The target must still
    // hold its old content, so it may only be replaced once the backup is complete.
    kvt::SetWriteFailures(1, 1);
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/c.quma", msg), -1);
    EXPECT_EQ(kvt::PendingWriteFailures(), 0);
    EXPECT_STREQ(TxtStr(msg),
                 "Cannot open C:/Database/QUMA/Backup/c-20240305_093000.txt (No space left on "
                 "device)");
    EXPECT_EQ(Read("Work/c.quma"), commented);
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(FileNames(m_drive, "Work"), work);
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Work/p.quma");

    // Then the same load goes through: the backup first, then the rewrite.
    EXPECT_EQ(m_portfolio->LoadPortfolio("C:/Work/c.quma", msg), 1) << TxtStr(msg);
    const std::map<std::string, std::string> expected = {{"c-20240305_093000.txt", commented}};
    EXPECT_EQ(Backups(), expected);
    EXPECT_EQ(Read("Work/c.quma"), std::string(kLineXYZ) + "\r\n");
}

TEST_F(PortfolioFilesTest, SavesInOneSecondKeepEveryBackup) {
    const std::string a = std::string(kLineABC) + "\r\n";
    LoadP(a, 1);
    EXPECT_TRUE(Backups().empty());
    kvt::SetFixedClock(FixedNow());
    CKVTDateTime now;
    now.SetNow();
    CTxt stamp;
    now.GetTxt(stamp, 10);
    const std::string name = std::string("p-") + TxtStr(stamp);
    ASSERT_EQ(name, "p-20240305_093000");

    CTxt msg;
    EXPECT_EQ(m_portfolio->SavePortfolio(msg), 1);
    EXPECT_STREQ(TxtStr(msg), "Saved 1 line to C:/Work/p.quma");
    // The portfolio takes over the new position; the test does not delete it. Adding also saves,
    // so this step makes a backup of its own.
    CKVTPosition *pos = new CKVTPosition();
    pos->m_sSymbol = "XYZ";
    pos->m_iShares = -10;
    pos->m_dEntry = 20;
    pos->m_dTarget = 18;
    pos->m_dStop = 22;
    EXPECT_EQ(m_portfolio->AddPosition(pos), 0);
    const std::string b = a + kLineXYZ + "\r\n";
    EXPECT_EQ(m_portfolio->SavePortfolio(msg), 2);

    // Three saves fall in the same second, and each backs up what the file held before it.
    // SavePortfolio stores the one-line form, AddPosition stores it again while writing the second
    // line, and the last save stores the two-line form. The suffixes -1 and -2 keep them from
    // overwriting one another.
    const std::map<std::string, std::string> expected = {
        {name + ".txt", a}, {name + "-1.txt", a}, {name + "-2.txt", b}};
    EXPECT_EQ(Backups(), expected);
    EXPECT_EQ(Read("Work/p.quma"), b);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), b);
    const std::vector<std::string> log = kvt_test::LoggedTexts("Portfolio");
    EXPECT_TRUE(Contains(log, "UpdatePortfolio(2): Saved 2 lines to C:/Work/p.quma"));
    EXPECT_TRUE(Contains(log, "Mirror(2): Saved 2 lines to C:/Database/QUMA/Mirror.quma"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PortfolioFilesTest, FailingDiskKeepsTheOldFilesAndReports) {
    const std::string a = std::string(kLineABC) + "\r\n";
    LoadP(a, 1);
    kvt_test::ClearLoggedLines();
    kvt::SetWriteFailures(0, 1000);

    CTxt msg;
    EXPECT_EQ(m_portfolio->SavePortfolio(msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Work/p.quma (No space left on device)");
    const std::vector<std::string> log = kvt_test::LoggedTexts("Portfolio");
    EXPECT_TRUE(
        Contains(log, "UpdatePortfolio(-1): Cannot open C:/Work/p.quma (No space left on device)"));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string &s) {
        return s.rfind("Backup of C:/Work/p.quma to C:/Database/QUMA/Backup/p-", 0) == 0;
    }));

    // A position added on the failing disk stays in the list; the failure is shown.
    CKVTPosition *pos = new CKVTPosition();
    pos->m_sSymbol = "XYZ";
    pos->m_iShares = 5;
    // The result is 0 even though the save fails, because the position was added to the list.
    // SavePortfolio reports its error through msg, whereas AddPosition has no such argument and
    // shows a box, so one box is expected after both calls.
    EXPECT_EQ(m_portfolio->AddPosition(pos), 0);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 2);
    const std::vector<kvt::MsgRequest> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sText, "Cannot open C:/Work/p.quma (No space left on device)");
    EXPECT_EQ(boxes[0].eIcon, kvt::EMsgIcon::kError);
    EXPECT_EQ(m_portfolio->IsBusy(), 0);

    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(Read("Work/p.quma"), a);
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), a);
    EXPECT_TRUE(Backups().empty());
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(m_drive.Path("Work")))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"p.quma"});  // no temporary file left
}

TEST_F(PortfolioFilesTest, RemoveDeletesByIdentityAndSaves) {
    LoadP(std::string(kLineABC) + "\r\n" + kLineXYZ + "\r\n", 2);
    // Positions are found by address, not by content, so an object outside the list is refused
    // with 0 just like a null pointer, and nothing is saved.
    CKVTPosition stranger;
    EXPECT_EQ(m_portfolio->RemovePosition(&stranger), 0);
    EXPECT_EQ(m_portfolio->RemovePosition(nullptr), 0);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 2);

    EXPECT_EQ(m_portfolio->RemovePosition(m_portfolio->GetPosition(0)), 1);
    EXPECT_TRUE(
        Contains(kvt_test::LoggedTexts("Portfolio"),
                 "UpdatePortfolio: Deleting: ABC: 100 Long Entry=50.00, Target=55.00, Stop=48.00"));
    EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
    EXPECT_EQ(Read("Work/p.quma"), std::string(kLineXYZ) + "\r\n");
    EXPECT_EQ(Read("Database/QUMA/Mirror.quma"), std::string(kLineXYZ) + "\r\n");
    EXPECT_EQ(m_portfolio->IsBusy(), 0);
}

TEST_F(PortfolioFilesTest, CloseWritesTheJournalThenShrinksOrRemoves) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    CKVTPosition *pos = m_portfolio->GetPosition(0);
    CKVTDateTime exit;
    // The date is given as year, month, day and the time as hours, minutes, seconds, so this is
    // March 6, 2024, 15:00:00, as it appears in the journal lines.
    exit.SetDT(20240306, 150000);

    CTxt msg;
    // A count of 0 and a foreign position are both refused before the journal is touched, which
    // the missing history file shows.
    EXPECT_EQ(m_portfolio->ClosePosition(pos, 52.5, exit, 0, msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Error: GetCloseCSV (-1)");
    CKVTPosition stranger;
    EXPECT_EQ(m_portfolio->ClosePosition(&stranger, 52.5, exit, 10, msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Position not in the portfolio");
    EXPECT_FALSE(fs::exists(m_drive.Path("Database/QUMA/p_History.csv")));

    // Closing 40 of 100 shares leaves 60 in the same object, so pos stays valid. The journal shows
    // (52.5 - 50) * 40 = 100 less the 3.00 in the next column, that is 97.00.
    EXPECT_EQ(m_portfolio->ClosePosition(pos, 52.5, exit, 40, msg), 1);
    EXPECT_EQ(pos->m_iShares, 60);
    const std::string first =
        "ABC,03/05/2024,09:30:00,03/06/2024,15:00:00,40,50.00000000,52.50000000,97.00,3.00,\r\n";
    EXPECT_EQ(Read("Database/QUMA/p_History.csv"), first);
    EXPECT_EQ(Read("Work/p.quma"),
              "ABC,60,50.000000,55.000000,48.000000,3/5/2024 09:30:00,big bold,\r\n");
    EXPECT_TRUE(Contains(kvt_test::LoggedTexts("Portfolio"),
                         "ClosePartPos: " + first + " (File: C:/Database/QUMA/p_History.csv)"));

    // More shares are asked for than are left, so the count is cut to 60: (51 - 50) * 60 - 3 =
    // 57.00. The position then leaves the list and pos must not be used again. The portfolio file
    // remains, but empty.
    EXPECT_EQ(m_portfolio->ClosePosition(pos, 51, exit, 200, msg), 0);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 0);
    EXPECT_EQ(
        Read("Database/QUMA/p_History.csv"),
        first +
            "ABC,03/05/2024,09:30:00,03/06/2024,15:00:00,60,50.00000000,51.00000000,57.00,3.00,"
            "\r\n");
    EXPECT_EQ(Read("Work/p.quma"), "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PortfolioFilesTest, CloseWhoseJournalCannotBeWrittenChangesNothing) {
    const std::string a = std::string(kLineABC) + "\r\n";
    LoadP(a, 1);
    CKVTPosition *pos = m_portfolio->GetPosition(0);
    CKVTDateTime exit;
    exit.SetDT(20240306, 150000);

    // Runs once as a partial close and once as a full one. The journal comes before any change to
    // the position, so when it cannot be written there is nothing to undo and no backup is made.
    for (int count : {40, 100}) {
        SCOPED_TRACE(count);
        kvt::SetWriteFailures(0, 1000);
        CTxt msg;
        ASSERT_EQ(m_portfolio->ClosePosition(pos, 52.5, exit, count, msg), -1);
        kvt::SetWriteFailures(0, 0);
        EXPECT_STREQ(TxtStr(msg),
                     "Cannot open 'C:/Database/QUMA/p_History.csv' (No space left on device)");
        EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
        EXPECT_EQ(pos->m_iShares, 100);
        EXPECT_EQ(Read("Work/p.quma"), a);
        EXPECT_TRUE(Backups().empty());
        EXPECT_EQ(m_portfolio->IsBusy(), 0);
    }
    EXPECT_EQ(Read("Database/QUMA/p_History.csv"), "");
}

TEST_F(PortfolioFilesTest, SavesAreCommittedToTheDiskBeforeTheyAreReported) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    // Recording starts after the load, so the events belong to the one save below.
    kvt::RecordDiskEvents(true);
    CTxt msg;
    ASSERT_EQ(m_portfolio->SavePortfolio(msg), 1);
    const std::vector<kvt::DiskEvent> events = kvt::TakeDiskEvents();
    // Portfolio file, mirror and backup: each temporary file synced, renamed over
    // its target, then the target's folder synced.
    for (const char *target :
         {"Work/p.quma", "Database/QUMA/Mirror.quma", "Database/QUMA/Backup/p-20"}) {
        // The backup's name carries the real time here, so the target is matched only by its
        // beginning.
        SCOPED_TRACE(target);
        const std::string native = m_drive.Path(target);
        auto rename = std::find_if(events.begin(), events.end(), [&](const kvt::DiskEvent &e) {
            return e.eKind == kvt::EDiskEvent::kRename && e.sTo.rfind(native, 0) == 0;
        });
        // These three checks keep rename - 1 and rename + 1 inside the list. The order they guard
        // matters after a power cut: without the file sync the new name could point to incomplete
        // content, and without the folder sync the rename itself could be lost.
        ASSERT_NE(rename, events.end());
        ASSERT_NE(rename, events.begin());
        ASSERT_NE(rename + 1, events.end());
        EXPECT_EQ((rename - 1)->eKind, kvt::EDiskEvent::kSyncFile);
        EXPECT_EQ((rename - 1)->sPath, rename->sPath);
        EXPECT_EQ((rename + 1)->eKind, kvt::EDiskEvent::kSyncFolder);
        EXPECT_EQ((rename + 1)->sPath, fs::path(rename->sTo).parent_path().string());
    }

    // A quote file is rebuilt by the next write: nothing of it is synced.
    CTxt quoteMsg;
    ASSERT_EQ(WriteQuoteFile(nullptr, "ABC", 51.25, 2, 'I', quoteMsg), 8);
    for (const kvt::DiskEvent &e : kvt::TakeDiskEvents()) {
        EXPECT_NE(e.eKind, kvt::EDiskEvent::kSyncFile) << e.sPath;
        EXPECT_NE(e.eKind, kvt::EDiskEvent::kSyncFolder) << e.sPath;
    }

    // A sync that fails is a failed save: the old file stays and the error is reported.
    const std::string before = Read("Work/p.quma");
    // The share count is changed so that a save that went through by mistake would alter the file
    // and be noticed.
    m_portfolio->GetPosition(0)->m_iShares = 7;
    kvt::SetFaults(kvt::EFault::kSync, 0, 1000);
    EXPECT_EQ(m_portfolio->SavePortfolio(msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Work/p.quma (Input/output error)");
    kvt::ClearFaults();
    EXPECT_EQ(Read("Work/p.quma"), before);
}

TEST_F(PortfolioFilesTest, CloseWhoseSaveFailsIsUndoneAndReported) {
    const std::string a = std::string(kLineABC) + "\r\n";
    LoadP(a + kLineXYZ + "\r\n", 2);
    const std::string saved = Read("Work/p.quma");
    Put("Database/QUMA/p_History.csv", "old line,\r\n");
    CKVTDateTime exit;
    exit.SetDT(20240306, 150000);
    for (int count : {40, 100}) {
        SCOPED_TRACE(count);
        CKVTPosition *pos = m_portfolio->GetPosition(0);
        ASSERT_STREQ(TxtStr(pos->m_sSymbol), "ABC");
        // The journal line is written; every rename of the save after it fails.
        kvt::SetFaults(kvt::EFault::kRename, 0, 1000);
        CTxt msg;
        EXPECT_EQ(m_portfolio->ClosePosition(pos, 52.5, exit, count, msg), -1);
        kvt::ClearFaults();
        EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Work/p.quma (Input/output error)");
        EXPECT_EQ(m_portfolio->GetPositionCount(), 2);
        EXPECT_EQ(m_portfolio->GetPosition(0), pos);
        EXPECT_EQ(pos->m_iShares, 100);
        EXPECT_EQ(Read("Work/p.quma"), saved);
        EXPECT_EQ(Read("Database/QUMA/p_History.csv"), "old line,\r\n");
    }
    // One box for each of the two failed closes, in addition to the text returned in msg.
    EXPECT_EQ(Boxes().size(), 2u);
    // A portfolio that was never journalled gets no journal file from a failed close.
    fs::remove(m_drive.Path("Database/QUMA/p_History.csv"));
    // Without an earlier journal, undoing the close means removing the file it created, not
    // leaving an empty one.
    kvt::SetFaults(kvt::EFault::kRename, 0, 1000);
    CTxt msg;
    EXPECT_EQ(m_portfolio->ClosePosition(m_portfolio->GetPosition(0), 52.5, exit, 40, msg), -1);
    kvt::ClearFaults();
    EXPECT_FALSE(fs::exists(m_drive.Path("Database/QUMA/p_History.csv")));
}

TEST_F(PortfolioFilesTest, JournalLineThatOnlyPartlyFitsIsTakenBack) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    const std::string old(100, 'j');
    Put("Database/QUMA/p_History.csv", old);
    CKVTDateTime exit;
    exit.SetDT(20240306, 150000);
    // A disk with room for 40 more bytes of the journal's 87-byte line.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The limit applies to the size of the file, so with 100 bytes already there only 40 more fit
    // and the write breaks off inside the new line.
    small.rlim_cur = old.size() + 40;
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with the error "File too large" that the message below contains.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CTxt msg;
    const int result = m_portfolio->ClosePosition(m_portfolio->GetPosition(0), 52.5, exit, 40, msg);
    // Limit and signal handler hold for the whole process, so they are restored before the checks.
    // Only the soft limit was lowered, which is why it can be raised again without special rights.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(TxtStr(msg), "Cannot open 'C:/Database/QUMA/p_History.csv' (File too large)");
    EXPECT_EQ(Read("Database/QUMA/p_History.csv"), old);
    EXPECT_EQ(m_portfolio->GetPosition(0)->m_iShares, 100);
}

TEST_F(PortfolioFilesTest, SnapshotWithThePositionsDecimals) {
    LoadP(std::string(kLineABC) + "\r\nEURUSD,1000,1.08,1.09,1.07,,,\r\n", 2);
    // The clock is fixed only after the load. EURUSD has no entry date in its line, yet its row
    // shows 09:30:00 on March 5, so the export fills a missing date with the current time. For ABC
    // the same time comes from the line itself.
    kvt::SetFixedClock(FixedNow());
    m_portfolio->GetPosition(0)->m_dCurrent = 52.5;
    m_portfolio->GetPosition(1)->m_dCurrent = 1.085;

    CTxt msg;
    EXPECT_EQ(m_portfolio->ExportSnapshot(msg), 2);
    EXPECT_STREQ(TxtStr(msg), "C:/Database/QUMA/p_Snapshot.csv");
    // The profits are (52.5 - 50) * 100 = 250.00 and (1.085 - 1.08) * 1000 = 5.00. Prices are
    // written with two decimals for the stock and five for the currency pair.
    EXPECT_EQ(Read("Database/QUMA/p_Snapshot.csv"),
              "ABC,03/05/2024,09:30:00,03/05/2024,09:30:00,100,50.00,52.50,250.00,0.00,\r\n"
              "EURUSD,03/05/2024,09:30:00,03/05/2024,09:30:00,1000,1.08000,1.08500,5.00,0.00,\r\n");

    kvt::SetWriteFailures(0, 1000);
    EXPECT_EQ(m_portfolio->ExportSnapshot(msg), -1);
    EXPECT_STREQ(TxtStr(msg),
                 "Cannot open C:/Database/QUMA/p_Snapshot.csv (No space left on device)");
}

TEST_F(PortfolioFilesTest, NullPathRestartsInDemoMode) {
    LoadP(std::string(kLineABC) + "\r\n", 1);
    int exitCode = 0;
    // The handler has to be set before the load. It catches the exit code in a variable, so the
    // test can go on and see that the list was left as it was.
    m_portfolio->SetQuitHandler([&exitCode](int code) { exitCode = code; });
    CTxt msg;
    EXPECT_EQ(m_portfolio->LoadPortfolio(nullptr, msg), CKVTPortfolio::kLoadDemo);
    EXPECT_STREQ(TxtStr(msg), "Starting demo module ()");
    EXPECT_EQ(exitCode, CKVTPortfolio::kDemoRestartExitCode);
    EXPECT_EQ(m_portfolio->GetPositionCount(), 1);
}

TEST(PortfolioSort, ComparisonOrders) {
    // Futures (last character a digit) so that one share has a money profit.
    auto make = [](const char *symbol, int shares, double entry, double current) {
        CKVTPosition p;
        p.m_sSymbol = symbol;
        p.DetectInstrumentType();
        p.m_iShares = shares;
        p.m_dEntry = entry;
        p.m_dCurrent = current;
        return p;
    };
    const CKVTPosition a = make("AA1", 2, 100, 110);   // P 20, Q 10
    const CKVTPosition a4 = make("AA1", 4, 100, 110);  // P 40, Q 10
    const CKVTPosition b = make("bb1", 1, 100, 110);   // P 10, Q 10
    const CKVTPosition c = make("CC1", 1, 100, 90);    // P -10, Q -10
    const CKVTPosition z = make("ZZ1", 1, 100, 110);   // P 10, Q 10
    // The row with ZZ1 and bb1 depends on ignoring case: by character code Z comes before b, which
    // would turn the sign around. Two rows are easily misread: equal percentages still sort
    // symbols upwards when the type is descending, and for the same symbol the larger profit comes
    // first even when ascending.
    const struct {
        const char *sName;
        const CKVTPosition &x;
        const CKVTPosition &y;
        int iType;
        int iSign;
    } cases[] = {
        {"64004 profit ascending", c, a, kSortProfitAsc, -1},
        {"64007 profit descending", c, a, kSortProfitDesc, 1},
        {"64005 percent ascending", c, a, kSortPercentAsc, -1},
        {"64008 percent descending", c, a, kSortPercentDesc, 1},
        {"other types: percent descending", c, a, 12345, 1},
        {"64005 equal percent: symbol ascending", a, b, kSortPercentAsc, -1},
        {"64008 equal percent: symbol ascending", a, b, kSortPercentDesc, -1},
        {"64005 same symbol and percent: larger profit first", a4, a, kSortPercentAsc, -1},
        {"64004 equal profit: symbol ascending", z, b, kSortProfitAsc, 1},
        {"64006 symbol ascending without case", a, b, kSortSymbolAsc, -1},
        {"64009 symbol descending", a, b, kSortSymbolDesc, 1},
        {"64006 equal symbols tie", a, a4, kSortSymbolAsc, 0},
        {"64004 all equal ties", a, a, kSortProfitAsc, 0},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.sName);
        const int r = CKVTPortfolio::ComparePositions(t.x, t.y, t.iType);
        // Reduces the result to -1, 0 or 1, because only its sign has a meaning.
        EXPECT_EQ((r > 0) - (r < 0), t.iSign);
    }
}

TEST_F(PortfolioFilesTest, SortPositionsNeedsTwoPositions) {
    LoadP("BBB,1,10,11,9,,,\r\n", 1);
    // The sort type is shared by the whole process, so an earlier test may have left another one.
    // The load has set it from the settings, which are empty here and give the default. With a
    // single position SortPositions returns 0 and does not even store the new type.
    ASSERT_EQ(CKVTPortfolio::GetSortType(), kSortProfitAsc);
    EXPECT_EQ(m_portfolio->SortPositions(kSortSymbolDesc), 0);
    EXPECT_EQ(CKVTPortfolio::GetSortType(), kSortProfitAsc);

    LoadP("BBB,1,10,11,9,,,\r\nAAA,1,10,11,9,,,\r\nCCC,1,10,11,9,,,\r\n", 3);
    EXPECT_EQ(m_portfolio->SortPositions(kSortSymbolDesc), 3);
    EXPECT_EQ(CKVTPortfolio::GetSortType(), kSortSymbolDesc);
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(0)->m_sSymbol), "CCC");
    EXPECT_STREQ(TxtStr(m_portfolio->GetPosition(2)->m_sSymbol), "AAA");
    EXPECT_EQ(m_portfolio->IsBusy(), 0);
}

TEST_F(PortfolioFilesTest, ReaderThreadWalksTheListWhileLoadsReplaceIt) {
    Put("Work/one.quma", std::string(kLineABC) + "\r\n" + kLineXYZ + "\r\n");
    Put("Work/two.quma", "AAA,1,10,11,9,,,\r\nBBB,2,10,11,9,,,\r\nCCC,3,10,11,9,,,\r\n");
    std::atomic<bool> bStop{false};
    std::atomic<long> nWalks{0};
    std::thread reader([&] {
        while (!bStop) {
            // The lock is held for the whole walk, not for each call. A load replaces the
            // positions, so a pointer from GetPosition, or the count, may be out of date as soon
            // as the lock is released.
            auto lock = m_portfolio->LockPositions();
            double sum = 0;
            for (int i = 0; i < m_portfolio->GetPositionCount(); ++i) {
                CKVTPosition *pos = m_portfolio->GetPosition(i);
                sum += pos->m_dEntry + pos->m_sSymbol.GetLength();
            }
            if (sum >= 0) ++nWalks;
        }
    });
    CTxt msg;
    // The two files hold two and three positions, so the list keeps changing length. A reader that
    // went on with an old count would then ask for an index that is gone.
    for (int i = 0; i < 40; ++i) {
        const int n =
            m_portfolio->LoadPortfolio(i % 2 == 0 ? "C:/Work/one.quma" : "C:/Work/two.quma", msg);
        EXPECT_EQ(n, i % 2 == 0 ? 2 : 3) << TxtStr(msg);
    }
    // The reader runs until this flag is set, so it must come before the join, which would
    // otherwise wait forever.
    bStop = true;
    reader.join();
    EXPECT_GT(nWalks.load(), 0);
    EXPECT_EQ(m_portfolio->IsBusy(), 0);
}
