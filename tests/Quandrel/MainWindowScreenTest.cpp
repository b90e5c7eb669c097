// The whole program under a display: Quandrel starts with a sample portfolio as its
// last file, shows its main window, paints the positions (screenshot beside the
// test program), and on the close box asks the exit question; answered Yes through
// the message sink, the process ends with exit code 3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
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
#include "tests/Quandrel/SamplePortfolio.h"
#include "tests/Quandrel/ScreenTestSupport.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

constexpr char kProgram[] = "MainWindowScreenTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram, [] {
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
});

std::string ResultPath() {
    return kvt_test::ProgramDrive(kProgram).Path("result.txt");
}

std::string ShotPath() {
    return std::string(KVT_SHOT_DIR) + "/MainWindowScreenTest.png";
}

// Runs in the child process: what it saw goes to the result file.
void RunProgram() {
    std::ofstream result(ResultPath());
    // The first exit question (from Escape) is answered No, the next one Yes.
    int questions = 0;
    kvt::SetMessageSink([&result, &questions](const kvt::MsgRequest &r) {
        result << "box=" << r.sText << "\n";
        result.flush();
        if (r.eButtons != kvt::EMsgButtons::kYesNo) return kvt::EMsgAnswer::kOk;
        return ++questions == 1 ? kvt::EMsgAnswer::kNo : kvt::EMsgAnswer::kYes;
    });
    static char arg0[] = "Quandrel";
    char *argv[] = {arg0, nullptr};
    wxTimer *later = nullptr;
    RunQuandrel(1, argv, [&](CLivePortfolioFrame &frame) {
        frame.SetFirstPaintHandler([&frame, &result, &later] {
            // Prices as the quote files would bring them, then one more paint.
            CKVTPortfolio *portfolio = frame.GetDialog().GetPortfolio();
            for (int i = 0; i < portfolio->GetPositionCount(); ++i) {
                CKVTPosition *pos = portfolio->GetPosition(i);
                for (const kvt_test::SSamplePrice &p : kvt_test::kSamplePrices) {
                    if (std::string(static_cast<const char *>(pos->m_sSymbol)) == p.pszSymbol) {
                        pos->m_dCurrent = p.dCurrent;
                    }
                }
            }
            frame.GetDialog().OnTimer(CLivePortfolioDlg::kTimerId);
            later = new wxTimer;
            later->Bind(wxEVT_TIMER, [&frame, &result](wxTimerEvent &) {
                wxInitAllImageHandlers();
                kvt_test::CaptureWindow(&frame).SaveFile(ShotPath(), wxBITMAP_TYPE_PNG);
                const wxImage image = kvt_test::CaptureWindow(frame.GetPortfolioWindow()).ConvertToImage();
                result << "title=" << frame.GetTitle().utf8_str() << "\n";
                result << "shown=" << (frame.IsShown() ? 1 : 0) << "\n";
                result << "corner=" << int(image.GetRed(3, 3)) << "," << int(image.GetGreen(3, 3)) << ","
                       << int(image.GetBlue(3, 3)) << "\n";
                result << "rows=" << frame.GetDialog().GetPortfolio()->GetPositionCount() << "\n";
                // Enter does nothing; Escape asks the exit question (answered No).
                for (int key : {WXK_RETURN, WXK_ESCAPE}) {
                    wxKeyEvent press(wxEVT_CHAR_HOOK);
                    press.m_keyCode = key;
                    press.SetEventObject(&frame);
                    frame.ProcessWindowEvent(press);
                    result << "after-key-" << key << "=" << (frame.IsBeingDeleted() ? 0 : 1) << "\n";
                }
                result.flush();
                frame.Close();  // the close box: the exit question, answered Yes
            });
            later->StartOnce(500);
        });
    });
    // Only a failed fast exit gets here.
    delete later;
    std::exit(0);
}

TEST(MainWindowScreenTest, StartsShowsTheSamplePortfolioAndExitsWithCodeThree) {
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run)";
    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    const std::string sample = kvt_test::ReadFileBytes(kvt_test::SamplePortfolioFile());
    ASSERT_FALSE(sample.empty());
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Sample.quma"), sample));
    WriteIniBool("Portfolio", "Welcome", 0);
    WriteIniInt("Portfolio", "DataSource", 2);  // no downloads
    WriteIniTxt("Portfolio", "LastFile", "C:/Database/QUMA/Sample.quma");
    std::remove(ShotPath().c_str());

    // The child is a fork of this process, so it sees this drive and settings.
    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(RunProgram(), testing::ExitedWithCode(3), "");

    std::map<std::string, std::string> seen = kvt_test::ReadResultFile(ResultPath());
    EXPECT_EQ(seen["title"], "Sample - Tessaly (1.2a)");
    EXPECT_EQ(seen["shown"], "1");
    EXPECT_EQ(seen["rows"], "6");
    EXPECT_EQ(seen["box"], "Are you sure you want to exit?|Are you sure you want to exit?");
    EXPECT_EQ(seen["after-key-" + std::to_string(WXK_RETURN)], "1");
    EXPECT_EQ(seen["after-key-" + std::to_string(WXK_ESCAPE)], "1");
    EXPECT_EQ(seen["corner"], "0,255,255");  // the portfolio's background, ColorBackground Cyan
    EXPECT_GT(kvt_test::ReadFileBytes(ShotPath()).size(), 1000u);
}

}  // namespace
