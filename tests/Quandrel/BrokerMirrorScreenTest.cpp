// The whole program under a display in broker-mirror mode: "Quandrel -i" on the
// fixture account file writes its expected VQ_IB.quma; with the second version in
// place the ticks bring the expected second VQ_IB.quma; a quote file that moves a
// price by 1 % exports new target and stop; an account with two positions fewer
// makes the window two row heights lower (screenshot beside the test program).
// After the exit a normal start deletes VQ_IB.quma and opens the last normal
// portfolio. No outside site is asked: the quote hosts are a closed local port.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <wx/image.h>
#include <wx/timer.h>

#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/LivePortfolioFrame.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/RunQuandrel.h"
#include "tests/Quandrel/SamplePortfolio.h"
#include "tests/Quandrel/ScreenTestSupport.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace fs = std::filesystem;

namespace {

constexpr char kProgram[] = "BrokerMirrorScreenTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram, [] {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
});

// Polls of the test's own timer, and how many a step may wait.
constexpr int kPollMs = 200;
constexpr int kMaxPolls = 100;

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive(kProgram);
}

std::string Fixture(const std::string &rel) {
    return kvt_test::ReadFileBytes(std::string(KVT_BROKER_FIXTURES) + "/" + rel);
}

std::string DataPath(const std::string &rel) {
    return Drive().Path("Database/QUMA/" + rel);
}

std::string ResultPath(const char *run) {
    return Drive().Path(std::string("result-") + run + ".txt");
}

std::string ShotPath() {
    return std::string(KVT_SHOT_DIR) + "/BrokerMirrorScreenTest.png";
}

// Writes the account file with a modification time seconds from now.
void WriteAccount(const std::string &bytes, int seconds) {
    kvt_test::WriteFileBytes(DataPath("VQ_IB.txt"), bytes);
    fs::last_write_time(DataPath("VQ_IB.txt"),
                        fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// The second version without its lines of XOM and GLD.
std::string ThirdAccount() {
    std::istringstream in(Fixture("Second/VQ_IB.txt"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("XOM", 0) == 0 || line.rfind("GLD", 0) == 0) continue;
        out += line + "\n";
    }
    return out;
}

// Message boxes are recorded; the exit question is answered Yes.
void AnswerBoxes(std::ofstream &result) {
    kvt::SetMessageSink([&result](const kvt::MsgRequest &r) {
        result << "box=" << r.sText << "\n";
        result.flush();
        return r.eButtons == kvt::EMsgButtons::kYesNo ? kvt::EMsgAnswer::kYes : kvt::EMsgAnswer::kOk;
    });
}

// Runs the program with args; fnPoll is called every kPollMs from the first paint
// on, with the number of the poll, until it returns false (then the window closes).
void RunWithPolls(int argc, char **argv, std::function<bool(CLivePortfolioFrame &, int)> fnPoll) {
    wxTimer *poll = nullptr;
    int polls = 0;
    RunQuandrel(argc, argv, [&](CLivePortfolioFrame &frame) {
        frame.SetFirstPaintHandler([&] {
            poll = new wxTimer;
            poll->Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
                if (!fnPoll(frame, ++polls)) {
                    poll->Stop();
                    frame.Close();  // the exit question, answered Yes
                }
            });
            poll->Start(kPollMs);
        });
    });
    delete poll;  // only a failed fast exit gets here
    std::exit(0);
}

int WindowHeight(CLivePortfolioFrame &frame) {
    return frame.GetWindowRect().Height();
}

void RunBrokerMirror() {
    std::ofstream result(ResultPath("broker"));
    AnswerBoxes(result);
    static char arg0[] = "Quandrel";
    static char arg1[] = "-i";
    char *argv[] = {arg0, arg1, nullptr};
    int step = 0;
    int since = 0;  // poll at which the step began
    int height = 0;
    RunWithPolls(2, argv, [&](CLivePortfolioFrame &frame, int poll) {
        CKVTPortfolio *portfolio = frame.GetDialog().GetPortfolio();
        const std::string exported = kvt_test::ReadFileBytes(DataPath("VQ_IB.quma"));
        const bool bLate = poll - since > kMaxPolls;
        auto next = [&] {
            ++step;
            since = poll;
            height = WindowHeight(frame);
            result.flush();
        };
        switch (step) {
            case 0:  // the start
                result << "title=" << frame.GetTitle().utf8_str() << "\n";
                result << "first=" << (exported == Fixture("VQ_IB.quma") ? 1 : 0) << "\n";
                next();
                WriteAccount(Fixture("Second/VQ_IB.txt"), 5);
                return true;
            case 1:  // the second version
                if (exported != Fixture("Second/VQ_IB.quma") && !bLate) return true;
                result << "second=" << (exported == Fixture("Second/VQ_IB.quma") ? 1 : 0) << "\n";
                if (exported != Fixture("Second/VQ_IB.quma")) result << "second-file=" << exported << "\n";
                result << "second-height=" << WindowHeight(frame) - height << "\n";
                next();
                kvt_test::WriteFileBytes(DataPath("Quotes/AAPL.txt"), "192.00T\r\n");
                return true;
            case 2: {  // a quote 1.05 % above AAPL's price
                const bool bExported =
                    exported.find("AAPL,-100,189.250000,183.572500,195.840000,") != std::string::npos;
                if (!bExported && !bLate) return true;
                result << "requote=" << (bExported ? 1 : 0) << "\n";
                wxInitAllImageHandlers();
                kvt_test::CaptureWindow(&frame).SaveFile(ShotPath(), wxBITMAP_TYPE_PNG);
                CKVTPosition *first = portfolio->GetPosition(0);
                result << "row=" << (first != nullptr ? first->m_rcRow.Height() : 0) << "\n";
                next();
                WriteAccount(ThirdAccount(), 10);
                return true;
            }
            case 3:  // two positions fewer
                if (portfolio->GetPositionCount() != 4 && !bLate) return true;
                result << "third-rows=" << portfolio->GetPositionCount() << "\n";
                result << "third-height=" << WindowHeight(frame) - height << "\n";
                result.flush();
                return false;
            default:
                return false;
        }
    });
}

void RunNormal() {
    std::ofstream result(ResultPath("normal"));
    AnswerBoxes(result);
    static char arg0[] = "Quandrel";
    char *argv[] = {arg0, nullptr};
    RunWithPolls(1, argv, [&](CLivePortfolioFrame &frame, int) {
        result << "title=" << frame.GetTitle().utf8_str() << "\n";
        result << "rows=" << frame.GetDialog().GetPortfolio()->GetPositionCount() << "\n";
        result << "mirror=" << (fs::exists(DataPath("VQ_IB.quma")) ? 1 : 0) << "\n";
        result.flush();
        return false;
    });
}

TEST(BrokerMirrorScreenTest, MirrorsTheAccountFileThenANormalStartOpensTheLastPortfolio) {
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run)";
    for (const char *symbol : {"AAPL", "NVDA", "TSLA"}) {
        const std::string rel = std::string("Quotes/") + symbol + ".txt";
        ASSERT_TRUE(kvt_test::WriteFileBytes(DataPath(rel), Fixture(rel)));
    }
    ASSERT_FALSE(Fixture("VQ_IB.txt").empty());
    WriteAccount(Fixture("VQ_IB.txt"), 0);
    ASSERT_TRUE(kvt_test::WriteFileBytes(DataPath("Sample.quma"),
                                         kvt_test::ReadFileBytes(kvt_test::SamplePortfolioFile())));
    WriteIniBool("Portfolio", "Welcome", 0);
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Sample.quma");
    WriteIniTxt("Portfolio", "SocialQuoteHost", "http://127.0.0.1:1");
    WriteIniTxt("Portfolio", "FinanceQuoteHost", "http://127.0.0.1:1");
    std::remove(ShotPath().c_str());

    // The children are forks of this process, so they see this drive and settings.
    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunBrokerMirror(), testing::ExitedWithCode(3), "");
    std::map<std::string, std::string> broker = kvt_test::ReadResultFile(ResultPath("broker"));
    EXPECT_EQ(broker["title"], "Tessaly (1.2a) - IB Mode");
    EXPECT_EQ(broker["first"], "1");
    EXPECT_EQ(broker["second"], "1") << broker["second-file"];
    EXPECT_EQ(broker["second-height"], "0");  // as many positions as before
    EXPECT_EQ(broker["requote"], "1");
    EXPECT_EQ(broker["third-rows"], "4");
    const int row = std::atoi(broker["row"].c_str());
    EXPECT_GT(row, 0);
    EXPECT_EQ(broker["third-height"], std::to_string(-2 * row));
    EXPECT_EQ(broker["box"], "Are you sure you want to exit?");
    EXPECT_EQ(kvt_test::ReadFileBytes(DataPath("VQ_IB.txt")), ThirdAccount());  // only read
    std::string lastFile;
    ReadIniStr("Portfolio", "LastFile", "", lastFile);
    EXPECT_EQ(lastFile, "C:/Database/QUMA/Sample.quma");
    EXPECT_EQ(ReadIniInt("Portfolio", "DataSource", 0), 1);
    EXPECT_GT(kvt_test::ReadFileBytes(ShotPath()).size(), 1000u);

    EXPECT_EXIT(RunNormal(), testing::ExitedWithCode(3), "");
    std::map<std::string, std::string> normal = kvt_test::ReadResultFile(ResultPath("normal"));
    EXPECT_EQ(normal["title"], "Sample - Tessaly (1.2a)");
    EXPECT_EQ(normal["rows"], "6");
    EXPECT_EQ(normal["mirror"], "0");
}

}  // namespace
