// The whole program in demo mode under a display: "Quandrel -d" plays a short demo
// script, its message box is answered through the message sink, and two
// screenshots of the X server three seconds apart (beside the test program, taken
// with imagemagick's import) show the bars moving;
// the close box and Yes end the process with exit code 3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/LivePortfolioFrame.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioWindow.h"
#include "Quandrel/RunQuandrel.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

// A parent test process and a forked child work together through files on disk. The parent writes
// the demo script and settings, then EXPECT_EXIT forks and runs the program in the child. There a
// one-second timer takes two screenshots, records prices and state as key=value lines and closes
// the main window. After the child has ended, the parent parses the result file and compares the
// two pictures. Both sides build the file names with the same path helpers, since variables
// changed in the child never reach the parent.
constexpr char kProgram[] = "DemoScreenTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram, [] {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    // The last argument overwrites a value already set, so the user's own data and configuration
    // folders are not used.
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
});

constexpr char kScript[] =
    "ADD:Sym=AAA,Dir=L,Entry=100,Size=$10000,Target=%5,Stop=%5,Desc=Long stock,Demo=4/100&8/-100\r\n"
    "ADD:Sym=BBB,Dir=S,Entry=50,Size=$10000,Target=%4,Stop=%2,Desc=Short stock,Demo=5/100\r\n"
    "ADD:Sym=ESZ5,Dir=L,Entry=5000,Size=2,Target=%1,Stop=%1,Desc=Futures,Demo=5/-100\r\n"
    "MSG:A short demo\r\n"
    "DEMO\r\n"
    "INIT\r\n";

std::string ResultPath() {
    return kvt_test::ProgramDrive(kProgram).Path("result.txt");
}

std::string ShotPath(int n) {
    return std::string(KVT_SHOT_DIR) + "/DemoScreenTest-" + std::to_string(n) + ".png";
}

// The screen as the X server shows it, as PNG at path (the toolkit's own screen
// reads may lag behind the server). Result: true when the picture was written.
bool CaptureScreen(const std::string &path) {
    return std::system(("import -window root '" + path + "' 2>/dev/null").c_str()) == 0;
}

// The current prices of the portfolio, "SYM=price;" in list order by symbol.
std::string Prices(CKVTPortfolio &portfolio) {
    // The map sorts by symbol, so two readings stay comparable even if the list is reordered
    // between them. The lock is held until the function returns.
    std::map<std::string, double> bySymbol;
    auto lock = portfolio.LockPositions();
    for (int i = 0; i < portfolio.GetPositionCount(); ++i) {
        const CKVTPosition *pos = portfolio.GetPosition(i);
        bySymbol[static_cast<const char *>(pos->m_sSymbol)] = pos->m_dCurrent;
    }
    std::ostringstream out;
    // The stream's default of six significant digits applies: 5000.001 and 5000.002 both print as
    // 5000, so only larger moves make two readings differ.
    for (const auto &p : bySymbol) out << p.first << "=" << p.second << ";";
    return out.str();
}

void RunProgram() {
    std::ofstream result(ResultPath());
    kvt::SetMessageSink([&result](const kvt::MsgRequest &r) {
        result << "box=" << r.sText << "|\n";
        // Flushed for each box, because the answer returned next may end the process without
        // destroying the stream. The bar marks where a text of several lines ends.
        result.flush();
        return r.eButtons == kvt::EMsgButtons::kYesNo ? kvt::EMsgAnswer::kYes : kvt::EMsgAnswer::kOk;
    });
    static char arg0[] = "Quandrel";
    static char arg1[] = "-d";
    char *argv[] = {arg0, arg1, nullptr};
    wxTimer *timer = nullptr;
    int ticks = 0;
    RunQuandrel(2, argv, [&](CLivePortfolioFrame &frame) {
        wxInitAllImageHandlers();
        timer = new wxTimer;
        timer->Bind(wxEVT_TIMER, [&frame, &result, &ticks](wxTimerEvent &) {
            ++ticks;
            CKVTPortfolio *portfolio = frame.GetDialog().GetPortfolio();
            // Ticks 3 and 6 give n = 1 and 2, about three and six seconds after the start.
            if (ticks == 3 || ticks == 6) {
                const int n = ticks / 3;
                result << "shot" << n << "=" << (CaptureScreen(ShotPath(n)) ? 1 : 0) << "\n";
                result << "prices" << n << "=" << Prices(*portfolio) << "\n";
                result << "state" << n << "=" << portfolio->GetDemoState() << "\n";
            }
            if (ticks == 6) {
                result << "title=" << frame.GetTitle().utf8_str() << "\n";
                result << "rows=" << portfolio->GetPositionCount() << "\n";
                // Closing leads to the exit question and the end of the process, so everything
                // must be on disk first.
                result.flush();
                frame.Close();
            }
        });
        timer->Start(1000);
    });
    delete timer;
    // Reached only if RunQuandrel returns; code 0 then fails the parent's check for 3.
    std::exit(0);
}

// Counts pixels with a difference in at least one of their three colour bytes, each pixel once.
// Pictures of different size give -1, which also fails the caller's lower limit.
int DifferentPixels(const wxImage &a, const wxImage &b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1;
    int n = 0;
    const unsigned char *p = a.GetData();
    const unsigned char *q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; i += 3) {
        if (p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2]) ++n;
    }
    return n;
}

TEST(DemoScreenTest, DemoModePlaysTheScriptAndTheBarsMove) {
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run)";
    if (std::system("command -v import >/dev/null 2>&1") != 0) GTEST_SKIP() << "no imagemagick import";
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Demo.txt"), kScript));
    WriteIniBool("Portfolio", "Welcome", 0);
    // A picture left by an earlier run could otherwise pass for a new one.
    std::remove(ShotPath(1).c_str());
    std::remove(ShotPath(2).c_str());

    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunProgram(), testing::ExitedWithCode(3), "");

    std::map<std::string, std::string> seen;
    std::istringstream lines(kvt_test::ReadFileBytes(ResultPath()));
    std::string all;
    for (std::string line; std::getline(lines, line);) {
        all += line + "\n";
        const auto eq = line.find('=');
        // Splits at the first equals sign only: "prices1=AAA=100;" gives key prices1 and value
        // "AAA=100;". Repeated keys are joined, and lines without the sign stay only in the full
        // text, which is why the boxes are checked there.
        if (eq != std::string::npos) seen[line.substr(0, eq)] += line.substr(eq + 1);
    }
    EXPECT_NE(all.find("box=A short demo\n\nClick OK to start the demo!|\n"), std::string::npos) << all;
    EXPECT_NE(all.find("box=Are you sure you want to exit?|\n"), std::string::npos) << all;
    EXPECT_EQ(seen["title"], "Demo Mode - Tessaly (1.2a)");
    EXPECT_EQ(seen["rows"], "3");
    EXPECT_EQ(seen["state2"], "4");
    EXPECT_NE(seen["prices1"], seen["prices2"]);  // the prices moved between the shots
    EXPECT_NE(seen["prices1"].find("AAA="), std::string::npos);
    // Each successful capture wrote 1, so the joined text is "11"; a missing line adds nothing and
    // fails.
    EXPECT_EQ(seen["shot1"] + seen["shot2"], "11");

    // The handlers loaded in the child exist only there, so the parent needs its own to read PNG.
    wxInitAllImageHandlers();
    wxImage first(ShotPath(1), wxBITMAP_TYPE_PNG);
    wxImage second(ShotPath(2), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(first.IsOk());
    ASSERT_TRUE(second.IsOk());
    EXPECT_GT(DifferentPixels(first, second), 200);  // the bars moved on the screen
}

}  // namespace
