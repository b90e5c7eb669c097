// Tests of the broker mirror on a temporary drive: the fixture account file's
// load, its reload as the main dialog does it and the synchronisation to its
// second version, each against its expected VQ_IB.quma; what counts as a change of
// the account file; an unreadable file; failed writes; FindPosition; and the main
// dialog's start and height change in broker-mirror mode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"
#include "tests/Quandrel/FakeMainWindowView.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;

namespace {

// Each test puts an account file with an exact modification time on its own drive, lets
// LoadBrokerMirror turn it into positions and an export, then changes the file and calls IBSync as
// a timer tick would. Results are checked in up to three places: the positions in memory, the
// bytes of the export, and the lines on the log channel. The times are set by hand because IBSync
// goes by them and by the size to decide whether to read the file again. The last two tests run
// the same road through CLivePortfolioDlg on a fake window.
constexpr char kProgram[] = "BrokerMirrorTest";
// The call is made for its effect while the globals are initialised, which is before a test body
// runs.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

constexpr char kChannel[] = "KVT_Portfolio";
// The program's name for the export; ExportBytes reads the same file through the path the drive
// gives.
constexpr char kExport[] = "C:/Database/QUMA/VQ_IB.quma";

std::string Fixture(const std::string &rel) {
    return kvt_test::ReadFileBytes(std::string(KVT_BROKER_FIXTURES) + "/" + rel);
}

class BrokerMirrorTest : public ::testing::Test {
  protected:
    // The old ini goes first, so that settings of an earlier test, such as LastFile, do not reach
    // this one; the two hosts have to be written after that or they would be deleted with it.
    void SetUp() override {
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        fs::remove(ini, ec);
        // The price thread of the dialog tests asks a closed port only.
        WriteIniTxt("Portfolio", "SocialQuoteHost", "http://127.0.0.1:1");
        WriteIniTxt("Portfolio", "FinanceQuoteHost", "http://127.0.0.1:1");
        // The sink answers OK at once, so no test waits at a box, and keeps the request for the
        // checks. It captures this, so TearDown has to take it out before the fixture is
        // destroyed.
        kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_boxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
        kvt_test::ClearLoggedLines();
    }
    void TearDown() override {
        // Failures and sink are set through free functions and would outlast the fixture;
        // resetting them here also covers a test that returned early.
        kvt::SetWriteFailures(0, 0);
        kvt::SetMessageSink(nullptr);
    }

    std::string AccountPath() const { return m_drive.Path("Database/QUMA/VQ_IB.txt"); }
    std::string ExportBytes() const { return kvt_test::ReadFileBytes(m_drive.Path("Database/QUMA/VQ_IB.quma")); }

    // Writes the account file and gives it the modification time sec.nsec.
    void WriteAccount(const std::string &bytes, long long sec, long nsec) {
        // An ASSERT in a helper ends the helper only. The failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_TRUE(kvt_test::WriteFileBytes(AccountPath(), bytes));
        SetTime(sec, nsec);
    }
    void SetTime(long long sec, long nsec) {
        // utimensat takes the access time first and the modification time second; both get the
        // same value. With the clock's own time, a test could not tell whether two writes count as
        // the same moment.
        struct timespec times[2] = {{static_cast<time_t>(sec), nsec}, {static_cast<time_t>(sec), nsec}};
        ASSERT_EQ(utimensat(AT_FDCWD, AccountPath().c_str(), times, 0), 0);
    }
    // The fixture's account file (first or second version) and its quote files.
    void InstallFixture(const std::string &version, long long sec) {
        for (const char *symbol : {"AAPL", "NVDA", "TSLA"}) {
            const std::string rel = std::string("Quotes/") + symbol + ".txt";
            ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/" + rel), Fixture(rel)));
        }
        // version stands directly before the file name, so a folder needs its slash, as in
        // "Second/". The quote files above do not depend on it: both versions are priced from the
        // same quotes.
        const std::string bytes = Fixture(version + "VQ_IB.txt");
        ASSERT_FALSE(bytes.empty());
        WriteAccount(bytes, sec, 0);
    }
    std::vector<std::string> Logged() const { return kvt_test::LoggedTexts(kChannel); }
    // The account file account with the time of the load, then the load.
    void LoadMirror(CKVTPortfolio &portfolio, const std::string &account, int expected) {
        // Tests that need a later account file use 1798790000, which is 90000 seconds after this
        // load.
        WriteAccount(account, 1798700000, 0);
        CTxt path, msg;
        ASSERT_EQ(portfolio.LoadBrokerMirror(path, msg), expected) << TxtStr(msg);
    }
    // A normal portfolio of four positions as Portfolio/LastFile.
    void WritePortfolio() {
        // Four positions, where the dialog tests start from an account of three: a load of the
        // wrong file shows in the count.
        m_sLast = "C:/Database/QUMA/Last.quma";
        ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Last.quma"),
                                             "L1,1,10,11,9,,,\r\nL2,1,10,11,9,,,\r\n"
                                             "L3,1,10,11,9,,,\r\nL4,1,10,11,9,,,\r\n"));
        WriteIniTxt("Portfolio", "LastFile", m_sLast.c_str());
    }
    static std::string Setting(const char *section, const char *key) {
        std::string value;
        ReadIniStr(section, key, "", value);
        return value;
    }

    kvt_test::TempDrive m_drive;
    std::string m_sLast;
    std::vector<kvt::MsgRequest> m_boxes;
};

// Two loads follow each other on one portfolio: LoadBrokerMirror reads the account and writes the
// export, then LoadPortfolio reads that export back. The second must neither lose what the first
// found out nor change the file.
TEST_F(BrokerMirrorTest, LoadsTheFixtureAndKeepsItsMultipliersThroughTheReload) {
    InstallFixture("", 1798700000);
    const std::string account = kvt_test::ReadFileBytes(AccountPath());
    CKVTPortfolio portfolio;
    CTxt path, msg;
    EXPECT_EQ(portfolio.LoadBrokerMirror(path, msg), 6);
    EXPECT_STREQ(TxtStr(path), kExport);
    EXPECT_STREQ(TxtStr(msg), "Saved 6 lines to C:/Database/QUMA/VQ_IB.quma");
    EXPECT_EQ(portfolio.GetPositionCount(), 6);
    EXPECT_EQ(ExportBytes(), Fixture("VQ_IB.quma"));
    EXPECT_EQ(kvt_test::ReadFileBytes(AccountPath()), account);  // only read
    EXPECT_EQ(portfolio.GetBrokerFlag(), 1);
    // The mirror changes the source of this portfolio object only; the next check shows that the
    // ini still holds its own value.
    EXPECT_EQ(portfolio.GetDataSource(), 4);
    EXPECT_EQ(ReadIniInt("Portfolio", "DataSource", 0), 1);  // the setting stays
    CKVTDateTime expected;
    expected.SetDTUnix(1798700000);
    EXPECT_EQ(portfolio.GetBrokerFileTime().Compare(&expected), 0);
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "LoadBrokerMirror: Skipped line 10 of C:/Database/QUMA/VQ_IB.txt: "
                            "Invalid character '/' in Symbol: BRK/B",
                            "LoadBrokerMirror: Skipped line 11 of C:/Database/QUMA/VQ_IB.txt: "
                            "price or multiplier is not a finite number",
                        }));
    ASSERT_NE(portfolio.FindPosition("NVDA", 1), nullptr);
    EXPECT_EQ(portfolio.FindPosition("NVDA", 1)->m_iShares, 40);  // the first line wins
    // Occurrences count from 1. Null for the second shows that the later NVDA line was dropped and
    // not added behind the first.
    EXPECT_EQ(portfolio.FindPosition("NVDA", 2), nullptr);
    EXPECT_DOUBLE_EQ(portfolio.FindPosition("AAPL", 1)->m_dCurrent, 190.0);  // its quote file
    EXPECT_DOUBLE_EQ(portfolio.FindPosition("ESZ6", 1)->m_dMultiplier, 50.0);

    // The main dialog loads the written file, sorted by profit as the account file
    // is: the futures contract keeps its 50, and every position its price.
    EXPECT_EQ(portfolio.LoadPortfolio(kExport, msg), 6) << TxtStr(msg);
    EXPECT_EQ(ExportBytes(), Fixture("VQ_IB.quma"));
    CKVTPosition *es = portfolio.FindPosition("esz6", 1);
    ASSERT_NE(es, nullptr);
    EXPECT_DOUBLE_EQ(es->m_dMultiplier, 50.0);
    EXPECT_DOUBLE_EQ(es->m_dCurrent, 5850.25);
    // 10 points times the multiplier 50 times 2 contracts is 1000; with the multiplier fallen back
    // to 1 it would be 20.
    EXPECT_DOUBLE_EQ(es->GetProfit(5860.25), 10.0 * 50 * 2);
    EXPECT_DOUBLE_EQ(portfolio.FindPosition("AAPL", 1)->m_dCurrent, 190.0);

    // Outside broker-mirror mode the same file gives the multiplier file's (none)
    // and no price.
    CKVTPortfolio normal;
    // This object never ran LoadBrokerMirror. The same bytes give it 1.0 and 0.0, so the 50 and
    // the price above cannot come from the export alone.
    EXPECT_EQ(normal.LoadPortfolio(kExport, msg), 6);
    EXPECT_DOUBLE_EQ(normal.FindPosition("ESZ6", 1)->m_dMultiplier, 1.0);
    EXPECT_DOUBLE_EQ(normal.FindPosition("ESZ6", 1)->m_dCurrent, 0.0);
}

TEST_F(BrokerMirrorTest, SyncsToTheSecondVersion) {
    InstallFixture("", 1798700000);
    CKVTPortfolio portfolio;
    CTxt path, msg;
    ASSERT_EQ(portfolio.LoadBrokerMirror(path, msg), 6);
    ASSERT_EQ(portfolio.LoadPortfolio(kExport, msg), 6);
    portfolio.UpdateFromQuoteFiles();  // a tick of the timer road, as in the dialog
    EXPECT_EQ(portfolio.IBSync(), 6);  // unchanged file: nothing happens
    EXPECT_EQ(ExportBytes(), Fixture("VQ_IB.quma"));

    InstallFixture("Second/", 1798790000);
    // The load logged two skipped lines of its own; without this they would stand in the list
    // compared below, which must match as a whole.
    kvt_test::ClearLoggedLines();
    // The count stays 6 because GLD comes and EURUSD goes, so the count alone would not show that
    // anything happened.
    EXPECT_EQ(portfolio.IBSync(), 6);
    EXPECT_EQ(ExportBytes(), Fixture("Second/VQ_IB.quma"));
    // The deletion comes last, after the additions and skipped lines. The figures fit a target of
    // 3 % and a stop of 2 %, each taken from whichever of entry and price lies farther out. AAPL
    // has entry 189.25 and price 190: as a long, target 190 × 1.03 = 195.70 and stop 189.25 × 0.98
    // = 185.47; turned short, target 189.25 × 0.97 = 183.57 and stop 190 × 1.02 = 193.80.
    EXPECT_EQ(Logged(), (std::vector<std::string>{
        "IBSync: Updating Pos: NVDA: 60 Long Entry=128.00, Target=136.99, Stop=125.44 "
        "(From: NVDA: 40 Long Entry=131.50, Target=136.99, Stop=128.87)",
        "IBSync: Updating Pos: AAPL: 100 Short Entry=189.25, Target=183.57, Stop=193.80 "
        "(From: AAPL: 100 Long Entry=189.25, Target=195.70, Stop=185.47)",
        "IBSync: Updating Pos: TSLA: 30 Short Entry=238.50, Target=231.34, Stop=244.90 "
        "(From: TSLA: 30 Short Entry=242.80, Target=232.90, Stop=247.66)",
        "IBSync: Adding Pos: GLD: 25 Long Entry=245.30, Target=252.66, Stop=240.39",
        "IBSync: Skipped line 10 of C:/Database/QUMA/VQ_IB.txt: Invalid character '/' in Symbol: BRK/B",
        "IBSync: Skipped line 11 of C:/Database/QUMA/VQ_IB.txt: price or multiplier is not a finite number",
        "IBSync: Deleting Pos: EURUSD: 100K Long Entry=1.08525, Target=1.11781, Stop=1.06354",
    }));
    // Description, multiplier and current price of an updated position stay.
    EXPECT_DOUBLE_EQ(portfolio.FindPosition("AAPL", 1)->m_dCurrent, 190.0);
    EXPECT_DOUBLE_EQ(portfolio.FindPosition("ESZ6", 1)->m_dMultiplier, 50.0);
    kvt_test::ClearLoggedLines();
    // Not even the two skipped lines are logged again: with time and size unchanged the file is
    // not read a second time.
    EXPECT_EQ(portfolio.IBSync(), 6);
    EXPECT_TRUE(Logged().empty());
}

// What counts as a change of the account file, with the time of the load and of
// the tick after it.
TEST_F(BrokerMirrorTest, ChangesOfTheAccountFile) {
    // Equal length matters: between kA and kB only the time can give the change away. The first
    // case relies on this and expects the old AAA to stay, although the content is now BBB.
    const char *kA = "AAA,100,10,1\r\n";
    const char *kB = "BBB,100,10,1\r\n";  // as long as kA
    const char *kAB = "AAA,100,10,1\r\nBBB,50,20,1\r\n";
    struct {
        const char *pszName;
        const char *pszFirst;  // null: missing at the load
        long lFirstNs;
        const char *pszSecond;  // null: removed before the tick
        long lSecondNs;
        int iCount;
        const char *pszExport;  // after the tick
    } cases[] = {
        {"unchanged time and size, other content", kA, 500, kB, 500, 1, "AAA,100,"},
        {"same second, other nanoseconds", kA, 100000000, kB, 200000000, 1, "BBB,100,"},
        {"same time to the nanosecond, new size", kA, 500, kAB, 500, 2, "BBB,50,"},
        {"file removed", kAB, 0, nullptr, 0, 0, ""},
        {"file back (missing at the load)", nullptr, 0, kAB, 0, 2, "BBB,50,"},
        {"still missing", nullptr, 0, nullptr, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszName);
        std::error_code ec;
        // Clears what the case before left behind, or "missing at the load" would find a file.
        fs::remove(AccountPath(), ec);
        if (c.pszFirst != nullptr) WriteAccount(c.pszFirst, 1798700000, c.lFirstNs);
        // A new portfolio for each case, so that no remembered time or size carries over.
        CKVTPortfolio portfolio;
        CTxt path, msg;
        // A missing account file is no error for the load: it gives 0 positions, not a negative
        // result.
        EXPECT_GE(portfolio.LoadBrokerMirror(path, msg), 0) << TxtStr(msg);
        if (c.pszSecond != nullptr) {
            WriteAccount(c.pszSecond, 1798700000, c.lSecondNs);
        } else {
            fs::remove(AccountPath(), ec);
        }
        EXPECT_EQ(portfolio.IBSync(), c.iCount);
        const std::string exported = ExportBytes();
        if (*c.pszExport == '\0') {
            // An account without positions still has an export, a file of no bytes; it is not
            // deleted.
            EXPECT_TRUE(kvt::IsRegularFile(kExport));
            EXPECT_EQ(exported, "");
        } else {
            EXPECT_NE(exported.find(c.pszExport), std::string::npos) << exported;
        }
        // The remembered time is empty exactly when the tick found no account file.
        EXPECT_EQ(portfolio.GetBrokerFileTime().IsEmpty(), c.pszSecond == nullptr ? 1 : 0);
    }
}

// A missing file empties the mirror, but one that is there and cannot be read must not: positions
// and export stay as they were until it can be read again.
TEST_F(BrokerMirrorTest, AnUnreadableAccountFileIsNoEmptyAccount) {
    CKVTPortfolio portfolio;
    LoadMirror(portfolio, "AAA,100,10,1\r\nBBB,50,20,1\r\n", 2);
    const std::string before = ExportBytes();
    fs::remove(AccountPath());
    // A directory of that name exists, yet reading it as a file fails, whatever rights the test
    // runs with.
    fs::create_directory(AccountPath());  // there, but no file to read
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(portfolio.IBSync(), 2);
    // The second tick meets the same error and adds no line; a lasting fault would otherwise fill
    // the log at the rate of the timer.
    EXPECT_EQ(portfolio.IBSync(), 2);
    EXPECT_EQ(Logged(),
              std::vector<std::string>{"IBSync: Cannot open C:/Database/QUMA/VQ_IB.txt (Is a directory)"});
    EXPECT_EQ(ExportBytes(), before);
    fs::remove(AccountPath());
    WriteAccount("BBB,50,20,1\r\n", 1798700000, 0);  // readable again
    EXPECT_EQ(portfolio.IBSync(), 1);
    // rfind with position 0 looks at the start only: the export must begin with BBB, so AAA is
    // gone.
    EXPECT_EQ(ExportBytes().rfind("BBB,50,", 0), 0u);

    // Unreadable at the start: an empty mirror with the reader's message, read on the next tick.
    fs::remove(AccountPath());
    fs::create_directory(AccountPath());
    CKVTPortfolio later;
    CTxt path, msg;
    // The load returns 0 here as for an empty account; only the message tells the two apart.
    EXPECT_EQ(later.LoadBrokerMirror(path, msg), 0);
    EXPECT_STREQ(TxtStr(msg), "Cannot open C:/Database/QUMA/VQ_IB.txt (Is a directory)");
    fs::remove(AccountPath());
    WriteAccount("AAA,100,10,1\r\n", 1798700000, 0);
    EXPECT_EQ(later.IBSync(), 1);
}

TEST_F(BrokerMirrorTest, AFailedExportLeavesTheOldFileAndIsLoggedWithoutABox) {
    CKVTPortfolio portfolio;
    LoadMirror(portfolio, "AAA,100,10,1\r\n", 1);
    const std::string before = ExportBytes();
    WriteAccount("AAA,100,10,1\r\nBBB,50,20,1\r\n", 1798790000, 0);
    kvt_test::ClearLoggedLines();
    kvt::SetWriteFailures(0, 1000);
    // Memory follows the account even though the export fails: BBB is added and the count is 2,
    // while the file on disk still has the old bytes.
    EXPECT_EQ(portfolio.IBSync(), 2);
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(ExportBytes(), before);
    const std::vector<std::string> logged = Logged();
    ASSERT_FALSE(logged.empty());
    // Only the last line is compared, since the export is written after the positions are changed
    // and those changes may log lines before it.
    EXPECT_EQ(logged.back(), "IBSync: Cannot open C:/Database/QUMA/VQ_IB.quma (No space left on device)");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(BrokerMirrorTest, APositionAddedByHandGoesAtTheNextChangedSync) {
    CKVTPortfolio portfolio;
    LoadMirror(portfolio, "AAA,100,10,1\r\n", 1);
    CTxt msg;
    ASSERT_EQ(portfolio.LoadPortfolio(kExport, msg), 1);
    // The portfolio is given this object and the test never deletes it. After the sync that drops
    // ZZZ the test looks the symbol up and does not touch hand again.
    CKVTPosition *hand = new CKVTPosition();
    hand->m_sSymbol = "ZZZ";
    hand->m_iShares = 5;
    hand->m_dEntry = 20;
    portfolio.AddPosition(hand);
    EXPECT_EQ(portfolio.IBSync(), 2);  // the file has not changed
    // Only the time changes, not the bytes. That is enough for a full comparison, in which a
    // position the account file does not name is deleted.
    SetTime(1798790000, 0);
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(portfolio.IBSync(), 1);
    EXPECT_EQ(portfolio.FindPosition("ZZZ", 1), nullptr);
    EXPECT_EQ(Logged(), std::vector<std::string>{
                            "IBSync: Deleting Pos: ZZZ: 5 Long Entry=20.00, Target=0.00, Stop=0.00"});
}

TEST_F(BrokerMirrorTest, PricesAndMultipliersThatAreNoFiniteNumberSkipTheLine) {
    CKVTPortfolio portfolio;
    // Five of the seven lines are skipped: the price fails in AAA, CCC (1e999 overflows) and DDD,
    // the multiplier in BBB and in EEE, which is separated by tabs.
    LoadMirror(portfolio,
               "AAA,1,inf,1\r\nBBB,1,10,NaN\r\nCCC,1,1e999,1\r\nDDD,1,-nan,1\r\n"
               "EEE\t1\t10\tInfinity\t\t\t\r\nFFF,1,1e-999,1\r\nGGG,1,10.5,1\r\n",
               2);
    EXPECT_NE(portfolio.FindPosition("FFF", 1), nullptr);  // too small is 0, a number
    EXPECT_NE(portfolio.FindPosition("GGG", 1), nullptr);
    const std::vector<std::string> logged = Logged();
    // Has to be an ASSERT: the loop below indexes five entries.
    ASSERT_EQ(logged.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(logged[i], "LoadBrokerMirror: Skipped line " + std::to_string(i + 1) +
                                 " of C:/Database/QUMA/VQ_IB.txt: price or multiplier is not a finite number");
    }
}

TEST_F(BrokerMirrorTest, FindPositionCountsSymbolsWithoutRegardToCase) {
    CKVTPortfolio portfolio;
    LoadMirror(portfolio, "AAPL,1,10,1\r\n", 1);
    CKVTPosition *second = new CKVTPosition();
    second->m_sSymbol = "AAPL";
    portfolio.AddPosition(second);
    // Filled after AddPosition, as the rows hold pointers into the portfolio. A match needs the
    // whole symbol (neither AAP nor AAPLX finds AAPL), and a number below 1 or past the last match
    // gives null.
    struct {
        const char *pszSymbol;
        int n;
        CKVTPosition *pExpected;
    } cases[] = {
        {"aapl", 1, portfolio.GetPosition(0)},
        {"AAPL", 2, second},
        {"AAPL", 3, nullptr},
        {"AAPL", 0, nullptr},
        {"AAP", 1, nullptr},
        {"AAPLX", 1, nullptr},
        {nullptr, 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pszSymbol != nullptr ? c.pszSymbol : "(null)") + " " +
                     std::to_string(c.n));
        EXPECT_EQ(portfolio.FindPosition(c.pszSymbol, c.n), c.pExpected);
    }
}

// The main dialog in broker-mirror mode: the first layout loads the mirror's file,
// and a tick that changes the count changes the window by row heights.
TEST_F(BrokerMirrorTest, TheMainDialogFollowsTheCountByRowHeights) {
    // Gives LastFile a value, so that the check at the end can show that mirror mode left it
    // alone.
    WritePortfolio();
    // The change is the difference in count times the row height of 24: 3 to 5 gives 2 × 24 = 48.
    // From 3 to 0 it is 0 and not -72, because no position is left to take the height from.
    struct {
        const char *pszName;
        const char *pszSecond;
        int iCount;
        int iHeightChange;
    } cases[] = {
        {"3 to 2: two gone, one new", "AAA,1,10,1\r\nDDD,1,10,1\r\n", 2, -24},
        {"3 to 5", "AAA,1,10,1\r\nBBB,1,10,1\r\nCCC,1,10,1\r\nDDD,1,10,1\r\nEEE,1,10,1\r\n", 5, 48},
        {"3 to 0: no first position", "", 0, 0},
        {"3 to 3", "AAA,1,10,1\r\nBBB,1,10,1\r\nDDD,1,10,1\r\n", 3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteAccount("AAA,1,10,1\r\nBBB,1,10,1\r\nCCC,1,10,1\r\n", 1798700000, 0);
        // Declared before dlg, so it is destroyed after it, also when an ASSERT leaves the loop
        // early.
        kvt_test::CFakeMainWindowView view;
        CLivePortfolioDlg dlg;
        // The mode and the view have to be set before OnInitDialog, which loads the portfolio and
        // sets the caption.
        dlg.SetBrokerMirrorMode(1);
        dlg.AttachView(&view);
        dlg.OnInitDialog();
        CKVTPortfolio *portfolio = dlg.GetPortfolio();
        ASSERT_NE(portfolio, nullptr);
        EXPECT_EQ(view.captions.back(), "Tessaly (1.2a) - IB Mode");
        EXPECT_STREQ(TxtStr(portfolio->GetFilePath()), kExport);
        EXPECT_STREQ(TxtStr(dlg.GetCommandLineFile()), kExport);
        EXPECT_EQ(portfolio->GetPositionCount(), 3);
        EXPECT_EQ(portfolio->GetDataSource(), 4);
        // The fake window paints nothing, so the rows get their rectangles by hand: 40 to 64, 64
        // to 88 and 88 to 112. Without them there would be no row height to resize by.
        for (int i = 0; i < 3; ++i) portfolio->GetPosition(i)->m_rcRow = {5, 40 + 24 * i, 700, 64 + 24 * i};
        const SPixelRect before = view.rcWindow;
        WriteAccount(c.pszSecond, 1798790000, 0);
        // The tick is called directly, so the test does not wait for a timer.
        dlg.OnTimer(CLivePortfolioDlg::kTimerId);
        EXPECT_EQ(portfolio->GetPositionCount(), c.iCount);
        EXPECT_EQ(view.rcWindow.Height() - before.Height(), c.iHeightChange);
        EXPECT_EQ(view.rcWindow.Width(), before.Width());
        // With top and width fixed, the window grows and shrinks at its lower edge.
        EXPECT_EQ(view.rcWindow.top, before.top);
        dlg.AttachView(nullptr);
    }
    EXPECT_EQ(Setting("Portfolio", "LastFile"), m_sLast);  // the normal last portfolio stays
    EXPECT_TRUE(m_boxes.empty());
}

// At the start a failed export is shown in a box, unlike one during a sync, which is only logged.
// The dialog then keeps the account's positions and does not fall back to the last portfolio.
TEST_F(BrokerMirrorTest, AMirrorThatCannotBeWrittenAtTheStartStaysInMemory) {
    WritePortfolio();
    WriteAccount("AAA,1,10,1\r\nBBB,1,10,1\r\nCCC,1,10,1\r\n", 1798700000, 0);
    fs::create_directories(m_drive.Path("Database/QUMA/VQ_IB.quma"));  // no file can go there
    kvt_test::CFakeMainWindowView view;
    CLivePortfolioDlg dlg;
    dlg.SetBrokerMirrorMode(1);
    dlg.AttachView(&view);
    dlg.OnInitDialog();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].eIcon, kvt::EMsgIcon::kError);
    // Compared up to the bracket only; the system's reason follows it.
    EXPECT_EQ(m_boxes[0].sText.rfind("Cannot open C:/Database/QUMA/VQ_IB.quma (", 0), 0u) << m_boxes[0].sText;
    // Three are the account's positions; Last.quma would give four.
    EXPECT_EQ(dlg.GetPortfolio()->GetPositionCount(), 3);
    EXPECT_STREQ(TxtStr(dlg.GetPortfolio()->GetFilePath()),
                 "");  // the last portfolio is not loaded
    EXPECT_EQ(Setting("Portfolio", "LastFile"), m_sLast);
    dlg.AttachView(nullptr);
}

}  // namespace
