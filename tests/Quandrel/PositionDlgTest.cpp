// Tests of the position dialogs' logic on a fake field set: the checks of OK in
// their order, the kill-focus checks and the filling of target and stop, the
// price fetch for "?" against a local quote page, modify mode of a currency pair,
// the close dialog, and the picker's value behind its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Quandrel/ClosePositionDlg.h"
#include "Quandrel/DateTimeFieldText.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/Position.h"
#include "Quandrel/PositionDlg.h"
#include "Quandrel/QuotePage.h"
#include "tests/Quandrel/FakeDialogFields.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

// Runs the dialogs' code against a set of fake fields: a test starts a dialog on a position,
// overwrites field texts as a user would type them, and calls the handler for OK or for a field
// losing focus. Results are read from the field texts, the recorded message boxes, the dialog
// result and the position itself. Starting a dialog fills the fields, so typed texts have to be
// set after it. The settings file is shared with the portfolio, which takes its target and stop
// percentages from it when built.
constexpr char kProgram[] = "PositionDlgTest";
// Runs while the program's globals are initialised, before the first test. The same name is used
// for the temp drive and the settings file in SetUp, so the three have to agree.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

using kvt_test::CFakeDialogFields;
using D = CPositionDlg;

std::string Str(const CTxt &text) {
    return static_cast<const char *>(text);
}

// Reads the stored setting and not the portfolio's value, to prove that a change was written.
std::string Setting(const char *section, const char *key) {
    std::string value;
    ReadIniStr(section, key, "", value);
    return value;
}

// Date and time are plain decimal digits, yyyymmdd and hhmmss: 20270104 and 93015 mean 09:30:15.
// The time is written without its leading zero, since a literal starting with 0 would be octal.
CKVTDateTime DateTime(int date, int time) {
    CKVTDateTime dt;
    dt.SetDT(date, time);
    return dt;
}

// One field set serves a whole test. Texts and dates therefore carry over from one dialog to the
// next unless starting the dialog or the test overwrites them.
class PositionDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
        // Done before the portfolio is built, which would otherwise take over percentages stored
        // by an earlier test. The result is ignored because the file may not exist.
        std::remove(drive.Path(std::string("Prog/") + kProgram + ".ini").c_str());
        // The former sink is kept for TearDown. The new one holds this fixture's address, so it
        // must not stay installed longer than the fixture lives.
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_boxes.push_back(r);
            return kvt::EMsgAnswer::kOk;
        });
        m_portfolio = std::make_unique<CKVTPortfolio>();  // 3 % target, 2 % stop
        // A fixed date with seconds other than zero, so that a test can see whether the seconds
        // get through to the position.
        m_fields.dates[D::kIdDate] = DateTime(20270104, 93015);
    }
    void TearDown() override { kvt::SetMessageSink(m_oldSink); }

    // The texts of the boxes shown so far, each checked to be an error box owned
    // by the dialog.
    std::vector<std::string> Boxes() const {
        // Uses EXPECT because ASSERT is not possible in a function that returns a value. The list
        // is not emptied here; a test with several steps clears m_boxes itself.
        std::vector<std::string> texts;
        for (const kvt::MsgRequest &r : m_boxes) {
            EXPECT_EQ(r.eIcon, kvt::EMsgIcon::kError);
            EXPECT_EQ(r.hOwner, &m_fields);
            texts.push_back(r.sText);
        }
        return texts;
    }

    // A dialog on pos in mode, started on the fake fields.
    std::unique_ptr<CPositionDlg> Start(CKVTPosition &pos, int mode, bool bPortfolio = true) {
        // Position, mode, portfolio and fields must all be set before OnInitDialog, which fills
        // the fields from them. The dialog keeps pointers only, so the position has to outlive it;
        // the tests declare it first for that reason.
        auto dlg = std::make_unique<CPositionDlg>();
        dlg->SetPosition(&pos);
        dlg->SetMode(mode);
        dlg->SetPortfolio(bPortfolio ? m_portfolio.get() : nullptr);
        dlg->SetFields(&m_fields);
        EXPECT_EQ(dlg->OnInitDialog(), 1);
        return dlg;
    }

    kvt::MsgSink m_oldSink;
    std::vector<kvt::MsgRequest> m_boxes;
    std::unique_ptr<CKVTPortfolio> m_portfolio;
    // Also the owner the dialogs give to their message boxes, which Boxes() checks by its address.
    CFakeDialogFields m_fields;
};

// The order is symbol, shares, entry, target, stop. Target and stop are compared with the entry
// strictly, so a price equal to it is refused: a long position needs stop < entry < target, a
// short one target < entry < stop.
TEST_F(PositionDlgTest, OkChecksEveryFieldInOrderAndStopsAtTheFirstFailure) {
    struct {
        const char *pszSymbol, *pszShares, *pszEntry, *pszTarget, *pszStop;
        const char *pszMessage;
    } cases[] = {
        {"", "100", "50", "55", "48", "Missing Symbol"},
        {"ab c", "100", "50", "55", "48", "Invalid character ' ' in Symbol: AB C"},
        {"abc", "0", "50", "55", "48", "Number of shares missing in: 0"},
        {"abc", " x ", "50", "55", "48", "Number of shares missing in: x"},
        {"abc", "100", "x", "55", "48", "Entry Price missing in: x"},
        {"abc", "100", "-3", "55", "48", "Entry Price missing in: -3"},
        {"abc", "100", "50", "  ", "48", "Target Price missing in: "},
        {"abc", "100", "50", "50", "48", "Target Price(50.00) below Long Entry Price(50.00)"},
        {"abc", "100", "50", "49.5", "48", "Target Price(49.50) below Long Entry Price(50.00)"},
        {"abc", "-100", "50", "55", "52", "Target Price(55.00) above Short Entry Price(50.00)"},
        {"abc", "-100", "50", "50", "52", "Target Price(50.00) above Short Entry Price(50.00)"},
        {"abc", "100", "50", "55", "0", "Stop Price missing in: 0"},
        {"abc", "100", "50", "55", "51", "Stop Price(51.00) above Long Entry Price(50.00)"},
        {"abc", "100", "50", "55", "50", "Stop Price(50.00) above Long Entry Price(50.00)"},
        {"abc", "-100", "50", "45", "50", "Stop Price(50.00) below Short Entry Price(50.00)"},
        {"abc", "-100", "50", "45", "49", "Stop Price(49.00) below Short Entry Price(50.00)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszMessage);
        m_boxes.clear();
        // A result of 0 stands for a dialog that is still open, and the field set is shared by the
        // cases, so it is reset for each.
        m_fields.iResult = 0;
        CKVTPosition pos;
        // Start values that differ from the typed ones. If OK copied some fields before a later
        // check failed, the comparisons at the end of the loop would show it.
        pos.m_sSymbol = "OLD";
        pos.m_iShares = 7;
        pos.m_dEntry = 10;
        pos.m_dCurrent = 11;
        std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
        // The typed texts replace what the start of the dialog has put into the fields.
        m_fields.texts[D::kIdSymbol] = c.pszSymbol;
        m_fields.texts[D::kIdShares] = c.pszShares;
        m_fields.texts[D::kIdEntry] = c.pszEntry;
        m_fields.texts[D::kIdTarget] = c.pszTarget;
        m_fields.texts[D::kIdStop] = c.pszStop;
        m_fields.texts[D::kIdDescription] = "desc";
        dlg->OnOK();
        // Exactly one box is expected. With the entry "-3", for instance, the stop of 48 would be
        // above the entry too, but the checks end at the entry.
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.pszMessage});
        EXPECT_EQ(m_fields.iResult, 0);  // the dialog stays open
        EXPECT_EQ(Str(pos.m_sSymbol), "OLD");
        EXPECT_EQ(pos.m_iShares, 7);
        EXPECT_EQ(pos.m_dEntry, 10);
        EXPECT_EQ(pos.m_dCurrent, 11);
        // The description has no check of its own, yet it too is copied only after the others have
        // passed.
        EXPECT_EQ(pos.m_sDescription.IsEmpty(), 1);
    }
}

// A short position with target 45 < entry 50.25 < stop 52.5, typed with blanks around some values.
// The blanks are cut off before the checks and before the copy.
TEST_F(PositionDlgTest, OkCopiesTheValuesIntoThePosition) {
    CKVTPosition pos;
    pos.m_dCurrent = 11;
    pos.m_sDescription = "kept?";
    std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
    m_fields.texts[D::kIdSymbol] = "  abc.d ";
    m_fields.texts[D::kIdShares] = " -25 ";
    m_fields.texts[D::kIdEntry] = "50.25";
    m_fields.texts[D::kIdTarget] = "45";
    m_fields.texts[D::kIdStop] = "52.5";
    m_fields.texts[D::kIdDescription] = "  big, bold  ";
    dlg->OnOK();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_fields.iResult, kDialogOk);
    // The cleaned, upper-case symbol is also written back to the field.
    EXPECT_EQ(m_fields.texts[D::kIdSymbol], "ABC.D");
    EXPECT_EQ(Str(pos.m_sSymbol), "ABC.D");
    EXPECT_EQ(pos.m_iShares, -25);
    EXPECT_DOUBLE_EQ(pos.m_dEntry, 50.25);
    EXPECT_DOUBLE_EQ(pos.m_dTarget, 45);
    EXPECT_DOUBLE_EQ(pos.m_dStop, 52.5);
    EXPECT_EQ(pos.m_dCurrent, 0);  // until the next accepted quote
    // The comma becomes an underscore, because the portfolio file separates its values by commas.
    // Blanks at the ends go, the inner one stays.
    EXPECT_EQ(Str(pos.m_sDescription), "big_ bold");
    EXPECT_EQ(pos.m_dtEntry.GetDT(), 20270104093015LL);  // the picker's date with its seconds

    // An empty description keeps the one the position has.
    m_fields.iResult = 0;
    m_fields.texts[D::kIdDescription] = "   ";
    // The same dialog is confirmed a second time; the other fields still hold their valid texts,
    // so only the description makes a difference.
    dlg->OnOK();
    EXPECT_EQ(m_fields.iResult, kDialogOk);
    EXPECT_EQ(Str(pos.m_sDescription), "big_ bold");
}

// The dialog is stricter than the portfolio: it refuses exactly 1, which the portfolio's own
// setter would take.
TEST_F(PositionDlgTest, RangeFieldsTakeOnlyPercentagesAboveOne) {
    struct {
        int iId;
        const char *pszText;
        const char *pszWritten;  // null: refused with the message
        const char *pszMessage;
    } cases[] = {
        {D::kIdTargetRange, "1", nullptr,
         "Target Range Percent missing or too small (1.00%) in: 1"},
        {D::kIdTargetRange, " x ", nullptr,
         "Target Range Percent missing or too small (1.00%) in: x"},
        {D::kIdTargetRange, " 2.5 ", "2.50", nullptr},
        {D::kIdStopRange, "0.5", nullptr,
         "Stop Range Percent missing or too small (1.00%) in: 0.5"},
        {D::kIdStopRange, "1.25", "1.25", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszText);
        m_boxes.clear();
        CKVTPosition pos;
        std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
        EXPECT_EQ(m_fields.texts[D::kIdTargetRange], "3.00");
        EXPECT_EQ(m_fields.texts[D::kIdStopRange], "2.00");
        m_fields.texts[c.iId] = c.pszText;
        // Called with the field's id, as when the focus leaves that field; the id selects the
        // check to run.
        dlg->OnKillFocus(c.iId);
        const bool bTarget = c.iId == D::kIdTargetRange;
        const double stored =
            bTarget ? m_portfolio->GetPercentTarget() : m_portfolio->GetPercentStop();
        const std::string key = bTarget ? "PercentTarget" : "PercentStop";
        if (c.pszWritten != nullptr) {
            EXPECT_TRUE(m_boxes.empty());
            EXPECT_EQ(m_fields.texts[c.iId], c.pszWritten);
            EXPECT_DOUBLE_EQ(stored, std::stod(c.pszWritten));
            // The field shows two decimals and the settings hold four, so "2.50" in the field is
            // "2.5000" there.
            EXPECT_EQ(Setting("Portfolio", key.c_str()), std::string(c.pszWritten) + "00");
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.pszMessage});
            // A refused text stays as typed, blanks included, so the user can correct it. The
            // message shows it trimmed: " x " is reported as x.
            EXPECT_EQ(m_fields.texts[c.iId], c.pszText);
            EXPECT_DOUBLE_EQ(stored, bTarget ? 3.0 : 2.0);
        }
        // An accepted case has changed the stored percentages. They are set back first and the
        // portfolio is built anew after that, as it reads them in its constructor; the next case
        // then finds 3 and 2 percent again.
        WriteIniTxt("Portfolio", "PercentTarget", "3.0000");
        WriteIniTxt("Portfolio", "PercentStop", "2.0000");
        m_portfolio = std::make_unique<CKVTPortfolio>();
    }
}

// With 3 and 2 percent an entry of 100 gives 103 and 98 for a long position, and 97 and 102 for a
// short one. The sign of the shares decides, which is why the shares are checked here too.
TEST_F(PositionDlgTest, EntryLeftFillsTheEmptyTargetAndStop) {
    struct {
        const char *pszShares, *pszEntry, *pszTarget, *pszStop;
        const char *pszTargetAfter, *pszStopAfter;
        const char *pszMessage;  // null: none
    } cases[] = {
        {"10", "100", "", "", "103.00", "98.00", nullptr},
        {"-10", " 100 ", "", " ", "97.00", "102.00", nullptr},
        {"10", "100", "110", "", "110", "98.00", nullptr},  // a typed target stays
        {"10", "100", "", "90.5", "103.00", "90.5", nullptr},
        {"10", "abc", "", "", "", "", "Entry Price missing in: abc"},
        {"10", "0", "", "", "", "", "Entry Price missing in: 0"},
        {" ", "100", "", "", "", "", "Number of shares missing in: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pszShares) + " " + c.pszEntry);
        m_boxes.clear();
        CKVTPosition pos;
        std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
        m_fields.texts[D::kIdShares] = c.pszShares;
        m_fields.texts[D::kIdEntry] = c.pszEntry;
        // Target and stop are judged separately: a field that is empty or holds only blanks is
        // filled, and one with a price is left alone, as the 110 and the 90.5 show.
        m_fields.texts[D::kIdTarget] = c.pszTarget;
        m_fields.texts[D::kIdStop] = c.pszStop;
        dlg->OnKillFocusEntry();
        EXPECT_EQ(Boxes(), c.pszMessage != nullptr ? std::vector<std::string>{c.pszMessage}
                                                   : std::vector<std::string>{});
        if (c.pszMessage == nullptr) {
            EXPECT_EQ(m_fields.texts[D::kIdTarget], c.pszTargetAfter);
            EXPECT_EQ(m_fields.texts[D::kIdStop], c.pszStopAfter);
        } else {
            // When entry or shares are refused, neither field is touched.
            EXPECT_EQ(m_fields.texts[D::kIdTarget], c.pszTarget);
            EXPECT_EQ(m_fields.texts[D::kIdStop], c.pszStop);
        }
    }

    // The range fields' texts are handed to the portfolio first.
    CKVTPosition pos;
    std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
    m_fields.texts[D::kIdShares] = "1";
    m_fields.texts[D::kIdEntry] = "200";
    m_fields.texts[D::kIdTarget] = "";
    m_fields.texts[D::kIdStop] = "";
    m_fields.texts[D::kIdTargetRange] = "10";
    m_fields.texts[D::kIdStopRange] = "0.5";  // below 1: the portfolio keeps its 2 %
    // The 10 percent just typed already count: 200 x 1.10 = 220. The stop uses the 2 percent still
    // in force, 200 x 0.98 = 196.
    dlg->OnKillFocusEntry();
    EXPECT_EQ(m_fields.texts[D::kIdTarget], "220.00");
    EXPECT_EQ(m_fields.texts[D::kIdStop], "196.00");
    // Leaving the entry field also stores the accepted target range, although that field itself
    // never lost the focus.
    EXPECT_EQ(Setting("Portfolio", "PercentTarget"), "10.0000");

    // Without a portfolio nothing is checked or filled.
    m_boxes.clear();
    CKVTPosition other;
    // The last argument leaves the portfolio null. The entry "x" and the range "0" set below would
    // each bring a box if there were one.
    std::unique_ptr<CPositionDlg> bare = Start(other, D::kModeAdd, false);
    m_fields.texts[D::kIdEntry] = "x";
    m_fields.texts[D::kIdTargetRange] = "0";
    bare->OnKillFocusEntry();
    bare->OnKillFocusTargetRange();
    EXPECT_TRUE(m_boxes.empty());
}

// Trimming and upper-casing come before the check, so a refused symbol is also rewritten in the
// field and appears in capitals in the message. '#' is allowed in a symbol, '/' and a blank are
// not.
TEST_F(PositionDlgTest, SymbolLeftIsUpperCasedAndChecked) {
    struct {
        const char *pszTyped, *pszAfter, *pszMessage;
    } cases[] = {
        {"  msft ", "MSFT", nullptr},
        {"es#z5", "ES#Z5", nullptr},
        {"   ", "", "Missing Symbol"},
        {"ms/ft", "MS/FT", "Invalid character '/' in Symbol: MS/FT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszTyped);
        m_boxes.clear();
        CKVTPosition pos;
        std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
        m_fields.texts[D::kIdSymbol] = c.pszTyped;
        dlg->OnKillFocus(D::kIdSymbol);
        EXPECT_EQ(m_fields.texts[D::kIdSymbol], c.pszAfter);
        EXPECT_EQ(Boxes(), c.pszMessage != nullptr ? std::vector<std::string>{c.pszMessage}
                                                   : std::vector<std::string>{});
    }
}

// A "?" as entry price is replaced by the fetched one, and then the usual handling of the entry
// runs. Failures come back as negative numbers, -2 for a page without a price and -1 for a failed
// download, and the entry check refuses them like any other price not above zero.
TEST_F(PositionDlgTest, QuestionMarkFetchesTheEntryPriceFromTheQuotePage) {
    kvt_test::CHttpTestServer server;
    // Builds an answer of the test server; the status is 200 unless given.
    auto page = [](const std::string &body, int status = 200) {
        kvt_test::HttpTestResponse r;
        r.sBody = body;
        r.iStatus = status;
        return r;
    };
    // The paths are in capitals although the cases type small letters: the symbol is cleaned
    // before the request is made.
    server.SetResponse("/symbol/ABC", page("<span class='price'>20</span>\n"));
    server.SetResponse("/symbol/EURUSD", page("<span class='price'>1.23456</span>\n"));
    server.SetResponse("/symbol/NOPE", page("<p>no price</p>\n"));
    server.SetResponse("/symbol/GBPUSD", page("<p>no price</p>\n"));
    // A local port on which nobody listens, so that a connection fails without reaching any
    // outside host.
    const std::string down = "http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort());
    struct {
        const char *pszSymbol, *pszShares;
        const char *pszEntry, *pszTarget, *pszStop;  // the fields afterwards
        const char *pszMessage;
        int iPrecision;
    } cases[] = {
        {"abc", "100", "20.00", "20.60", "19.60", nullptr, 2},
        {" eurusd ", "-10000", "1.23456", "1.19752", "1.25925", nullptr, 5},
        {"nope", "100", "-2.00", "", "", "Entry Price missing in: -2.00", 2},
        {"gbpusd", "100", "-2.00000", "", "", "Entry Price missing in: -2.00000", 5},
        {"gone", "100", "-1.00", "", "", "Entry Price missing in: -1.00", 2},
        {"usdjpy", "100", "-1.00000", "", "", "Entry Price missing in: -1.00000", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszSymbol);
        // The last two find nobody at the quote host: the download fails.
        const bool bDown = std::string(c.pszEntry).rfind("-1.", 0) == 0;
        // The quote host is taken from the settings, so each case can be pointed either at the
        // test server or at the dead port. Which one follows from the expected entry: a text
        // starting with "-1." marks a failed download.
        WriteIniTxt(kQuotePageSection, kSocialQuoteHostKey,
                    bDown ? down.c_str() : server.Url("").c_str());
        m_boxes.clear();
        // The counter lives in the shared field set and would otherwise add up over the cases.
        m_fields.nWaits = 0;
        CKVTPosition pos;
        std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeAdd);
        m_fields.texts[D::kIdSymbol] = c.pszSymbol;
        m_fields.texts[D::kIdShares] = c.pszShares;
        m_fields.texts[D::kIdEntry] = " ? ";
        m_fields.texts[D::kIdTarget] = "";
        m_fields.texts[D::kIdStop] = "";
        // For abc the page gives 20, hence 20 x 1.03 = 20.60 and 20 x 0.98 = 19.60. The short
        // eurusd at 1.23456 gets 1.23456 x 0.97 = 1.19752 and 1.23456 x 1.02 = 1.25925, rounded to
        // five decimals.
        dlg->OnKillFocus(D::kIdEntry);
        // The expected symbol is worked out here from the typed one, without the code under test.
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        std::string upper = c.pszSymbol;
        upper.erase(0, upper.find_first_not_of(' '));
        upper.erase(upper.find_last_not_of(' ') + 1);
        for (char &ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(m_fields.texts[D::kIdSymbol], upper);
        EXPECT_EQ(m_fields.texts[D::kIdEntry], c.pszEntry);
        EXPECT_EQ(m_fields.texts[D::kIdTarget], c.pszTarget);
        EXPECT_EQ(m_fields.texts[D::kIdStop], c.pszStop);
        // The precision follows the symbol and not the fetched text, so a currency pair has five
        // decimals even when no price was found.
        EXPECT_EQ(dlg->GetPrecision(), c.iPrecision);
        EXPECT_EQ(Boxes(), c.pszMessage != nullptr ? std::vector<std::string>{c.pszMessage}
                                                   : std::vector<std::string>{});
        EXPECT_EQ(m_fields.nWaits, 1);
        // Each wait that was begun has also ended, in the failing cases too; otherwise the dialog
        // would stay in its waiting state.
        EXPECT_EQ(m_fields.iWaitDepth, 0);
    }
    // One request for each of the four cases that use the server. The two with the dead port add
    // none, and no case asks twice.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(PositionDlgTest, ModifyOfACurrencyPairShowsFiveDecimals) {
    CKVTPosition pos;
    pos.m_sSymbol = "EURUSD";
    // Sets the precision from the symbol; the dialog then formats its numbers with it.
    pos.DetectInstrumentType();
    ASSERT_EQ(pos.m_iPrecision, 5);
    pos.m_iShares = -20000;
    pos.m_dEntry = 1.1;
    pos.m_dTarget = 1.05;
    pos.m_dStop = 1.12345;
    pos.m_dCurrent = 1.09;
    pos.m_dtEntry = DateTime(20261215, 143000);
    pos.m_sDescription = "euro";
    std::unique_ptr<CPositionDlg> dlg = Start(pos, D::kModeModify);
    EXPECT_EQ(m_fields.texts[D::kIdSymbol], "EURUSD");
    EXPECT_EQ(m_fields.texts[D::kIdShares], "-20000");
    EXPECT_EQ(m_fields.texts[D::kIdEntry], "1.10000");
    EXPECT_EQ(m_fields.texts[D::kIdTarget], "1.05000");
    EXPECT_EQ(m_fields.texts[D::kIdStop], "1.12345");
    // The percentages are shown with the position's precision as well, unlike the two decimals for
    // a stock.
    EXPECT_EQ(m_fields.texts[D::kIdTargetRange], "3.00000");
    EXPECT_EQ(m_fields.texts[D::kIdStopRange], "2.00000");
    EXPECT_EQ(m_fields.texts[D::kIdDescription], "euro");
    // The id of the OK button is the same constant as the result of an accepted dialog; here it
    // finds the button's label.
    EXPECT_EQ(m_fields.texts[kDialogOk], "&Modify");
    EXPECT_EQ(m_fields.sTitle, "Modify Position");
    // The position's own entry date has replaced the one SetUp put into the field.
    EXPECT_EQ(m_fields.dates[D::kIdDate].GetDT(), 20261215143000LL);

    // Just below the entry of 1.1, where a short position must not have its stop. With two
    // decimals both prices in the message would read 1.10, so it needs the five.
    m_fields.texts[D::kIdStop] = "1.0999";
    dlg->OnOK();
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Stop Price(1.09990) below Short Entry Price(1.10000)"});
    m_boxes.clear();
    m_fields.texts[D::kIdStop] = "1.11111";
    dlg->OnOK();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_fields.iResult, kDialogOk);
    EXPECT_DOUBLE_EQ(pos.m_dStop, 1.11111);
    // The current price is reset on a modify as well, not only for a new position.
    EXPECT_EQ(pos.m_dCurrent, 0);
    EXPECT_EQ(pos.m_iPrecision, 5);

    // A position without a valid entry date shows the present time.
    CKVTPosition undated;
    undated.m_sSymbol = "ABC";
    // Takes out the date left by the first dialog, so that the value found afterwards comes from
    // the second one.
    m_fields.dates.clear();
    // The returned dialog is destroyed at the end of this statement, but what it wrote stays in
    // m_fields.
    Start(undated, D::kModeModify);
    CKVTDateTime now;
    now.SetNow();
    // The present time is taken after the dialog has started, so a few seconds may lie between the
    // two.
    EXPECT_LE(now.GetDiffSecBig(&m_fields.dates[D::kIdDate]), 5);
}

// The proposal is the current price and the whole position, with the shares given without sign: a
// short of 20000 shows 20000 and can be closed in part with 5000. The price must be above zero,
// and the shares between 1 and the size of the position.
TEST_F(PositionDlgTest, CloseDialogProposesTheExitAndChecksIt) {
    struct {
        const char *pszSymbol;
        int iShares;
        double dCurrent;
        const char *pszProposed;           // exit price field at the start
        const char *pszPrice, *pszShares;  // typed; null keeps the proposal
        const char *pszMessage;            // null: accepted
        double dExitPrice;
        int iExitShares;
    } cases[] = {
        {"ABC", 100, 52.5, "52.50", nullptr, nullptr, nullptr, 52.5, 100},
        {"EURUSD", -20000, 1.23456, "1.23456", nullptr, "5000", nullptr, 1.23456, 5000},
        {"ABC", 100, 0, "0.00", nullptr, nullptr, "Exit Exit Price missing in: 0.00", 0, 0},
        {"ABC", 100, 0, "0.00", " 51 ", "40", nullptr, 51, 40},
        {"ABC", 100, 52.5, "52.50", nullptr, " 0 ", "Exit Shares missing in: 0", 0, 0},
        {"ABC", 100, 52.5, "52.50", nullptr, "-5", "Exit Shares missing in: -5", 0, 0},
        {"ABC", 100, 52.5, "52.50", nullptr, "101", "Exit Shares more than position in: 101", 0, 0},
        {"ABC", -100, 52.5, "52.50", nullptr, "100", nullptr, 52.5, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pszSymbol) + " " + (c.pszMessage ? c.pszMessage : "ok"));
        m_boxes.clear();
        // A completely new field set for each case, assigned in place, so that the address the
        // boxes are checked against stays the same.
        m_fields = CFakeDialogFields();
        CKVTPosition pos;
        pos.m_sSymbol = c.pszSymbol;
        // Needed before the dialog starts, so that the price of EURUSD is proposed as 1.23456 and
        // not with two decimals.
        pos.DetectInstrumentType();
        pos.m_iShares = c.iShares;
        pos.m_dCurrent = c.dCurrent;
        CClosePositionDlg dlg;
        dlg.SetPosition(&pos);
        dlg.SetPortfolio(m_portfolio.get());
        dlg.SetFields(&m_fields);
        EXPECT_EQ(dlg.OnInitDialog(), 1);
        EXPECT_EQ(m_fields.texts[CClosePositionDlg::kIdExitPrice], c.pszProposed);
        EXPECT_EQ(m_fields.texts[CClosePositionDlg::kIdShares],
                  std::to_string(std::abs(c.iShares)));
        CKVTDateTime now;
        now.SetNow();
        EXPECT_LE(now.GetDiffSecBig(&m_fields.dates[CClosePositionDlg::kIdExitDate]), 5);
        // A null in the table leaves the proposed text in place and so tests that the proposal
        // itself is accepted or, with a price of 0.00, refused.
        if (c.pszPrice != nullptr) m_fields.texts[CClosePositionDlg::kIdExitPrice] = c.pszPrice;
        if (c.pszShares != nullptr) m_fields.texts[CClosePositionDlg::kIdShares] = c.pszShares;
        // Set after the start, which has put the present time there; the dialog must return this
        // date and not its own proposal.
        m_fields.dates[CClosePositionDlg::kIdExitDate] = DateTime(20270105, 160000);
        dlg.OnOK();
        if (c.pszMessage != nullptr) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.pszMessage});
            EXPECT_EQ(m_fields.iResult, 0);
        } else {
            EXPECT_TRUE(m_boxes.empty());
            EXPECT_EQ(m_fields.iResult, kDialogOk);
            // The getters are read only after an accepted OK; the zeros in the refused cases just
            // fill the table.
            EXPECT_DOUBLE_EQ(dlg.GetExitPrice(), c.dExitPrice);
            EXPECT_EQ(dlg.GetExitShares(), c.iExitShares);
            EXPECT_EQ(dlg.GetExitDate().GetDT(), 20270105160000LL);
        }
        EXPECT_EQ(pos.m_iShares, c.iShares);  // the dialog closes nothing itself
    }
}

// The text shows minutes while the value also has seconds. ValueFor only reads a text against the
// held value, and Commit takes the text over as the new value.
TEST(DateTimeFieldTextTest, HoldsAValidValueBehindItsText) {
    CDateTimeFieldText field;
    CKVTDateTime now;
    now.SetNow();
    // A new field starts with the present time. Passing its own shown text returns the held value,
    // so the difference is not enlarged by the seconds the text leaves out.
    const CKVTDateTime start = field.ValueFor(field.GetShownText());
    EXPECT_LE(now.GetDiffSecBig(&start), 5);

    field.SetValue(DateTime(20270104, 93015));
    EXPECT_EQ(field.GetShownText(), "01/04/2027 09:30");
    EXPECT_EQ(field.ValueFor("01/04/2027 09:30").GetDT(), 20270104093015LL);  // seconds kept
    // A text other than the shown one is parsed, with seconds 0. The held value does not change by
    // this, as the next two lines still get the one of 01/04.
    EXPECT_EQ(field.ValueFor("01/05/2027 10:45").GetDT(), 20270105104500LL);
    // A text that is no valid date, here month 13 and day 45, gives the held value instead of an
    // error.
    EXPECT_EQ(field.ValueFor("13/45/2027").GetDT(), 20270104093015LL);
    EXPECT_EQ(field.ValueFor("").GetDT(), 20270104093015LL);

    // The cases build on each other: once "2/3/2027 7:05" has been committed, the empty text after
    // it falls back to that date and no longer to the first one.
    struct {
        const char *pszTyped, *pszShown;
        long long llValue;
    } cases[] = {
        {"01/04/2027 09:30", "01/04/2027 09:30", 20270104093015LL},
        {"garbage", "01/04/2027 09:30", 20270104093015LL},
        {"10:30", "01/04/2027 09:30", 20270104093015LL},  // a time alone is no date-time
        {"2/3/2027 7:05", "02/03/2027 07:05", 20270203070500LL},
        {"", "02/03/2027 07:05", 20270203070500LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pszTyped);
        // Commit returns the text to display. A valid entry comes back in the fixed form with
        // leading zeros, a refused one is replaced by the text of the held value.
        EXPECT_EQ(field.Commit(c.pszTyped), c.pszShown);
        EXPECT_EQ(field.ValueFor(field.GetShownText()).GetDT(), c.llValue);
    }
    field.SetValue(CKVTDateTime());  // invalid: nothing changes
    EXPECT_EQ(field.GetShownText(), "02/03/2027 07:05");
}

}  // namespace
