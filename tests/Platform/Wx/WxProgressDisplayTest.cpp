// Tests of the progress window under a display (xvfb-run): what it shows, a
// screenshot, at most about 20 repaints a second with every text kept and the
// last one shown, and the window kept hidden between uses. Without a display the
// tests are skipped.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <chrono>
#include <string>
#include <thread>

#include "Platform/ProgressWindow.h"
#include "Platform/Wx/WxProgressDisplay.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

// Runs the event loop for ms milliseconds (timers, paints, mapping).
void RunEvents(int ms) {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The progress frame and its controls, as a trader sees them.
struct SShown {
    wxTopLevelWindow *pFrame = nullptr;
    wxGauge *pGauge = nullptr;
    wxStaticText *pLabel = nullptr;
};

void FindControls(wxWindow *w, SShown *shown) {
    for (wxWindow *child : w->GetChildren()) {
        if (auto *gauge = dynamic_cast<wxGauge *>(child)) shown->pGauge = gauge;
        if (auto *label = dynamic_cast<wxStaticText *>(child)) shown->pLabel = label;
        FindControls(child, shown);
    }
}

SShown FindShown() {
    SShown shown;
    for (wxWindow *w : wxTopLevelWindows) {
        auto *top = dynamic_cast<wxTopLevelWindow *>(w);
        if (top != nullptr && top->GetTitle() == "Dremlo") shown.pFrame = top;
    }
    if (shown.pFrame != nullptr) FindControls(shown.pFrame, &shown);
    return shown;
}

class WxProgressDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display for wx (run under xvfb-run)";
        m_pDisplay = dynamic_cast<kvt::CWxProgressDisplay *>(&kvt::GetProgressDisplay());
        ASSERT_NE(m_pDisplay, nullptr);
    }
    void TearDown() override {
        if (m_pDisplay != nullptr) m_pDisplay->Close();
    }
    kvt::CWxProgressDisplay *m_pDisplay = nullptr;
};

TEST_F(WxProgressDisplayTest, ShowsPercentageAndLineAndLooksRight) {
    ASSERT_TRUE(m_pDisplay->Open());
    const std::string line =
        "2 of 3 - Loading: ESZ5,2,4500.000000,4600.000000,4400.000000,3/5/2024 09:30:00,";
    m_pDisplay->Show("66.7\t" + line);
    RunEvents(300);
    ASSERT_TRUE(m_pDisplay->IsOpen());
    const SShown shown = FindShown();
    ASSERT_NE(shown.pFrame, nullptr);
    ASSERT_NE(shown.pGauge, nullptr);
    ASSERT_NE(shown.pLabel, nullptr);
    EXPECT_EQ(shown.pGauge->GetValue(), 667);
    EXPECT_EQ(shown.pGauge->GetRange(), 1000);
    EXPECT_EQ(std::string(shown.pLabel->GetLabel().utf8_str()), line);
    // Both controls lie inside the frame, the long line's label too, below the bar.
    const wxRect frame = shown.pFrame->GetClientRect();
    const wxRect gauge = shown.pGauge->GetRect();
    const wxRect label = shown.pLabel->GetRect();
    EXPECT_TRUE(frame.Contains(gauge)) << gauge.width << "x" << gauge.height;
    EXPECT_TRUE(frame.Contains(label)) << label.x << "+" << label.width;  // cut with an ellipsis
    EXPECT_GE(label.y, gauge.GetBottom());
    EXPECT_GT(label.height, 0);

    // The screenshot, for a look: WxProgressDisplay.png beside the test program.
    const wxRect screen = shown.pFrame->GetScreenRect().Inflate(20);
    wxBitmap bitmap(screen.width, screen.height);
    {
        wxScreenDC screenDc;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, screen.width, screen.height, &screenDc, screen.x, screen.y);
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile("WxProgressDisplay.png", wxBITMAP_TYPE_PNG));
}

TEST_F(WxProgressDisplayTest, RepaintsAtMostTwentyTimesASecondAndShowsTheLastText) {
    ASSERT_TRUE(m_pDisplay->Open());
    const int before = m_pDisplay->GetRepaintCount();
    const auto start = std::chrono::steady_clock::now();
    std::string last;
    for (int i = 0; i < 20000; ++i) {
        last = std::to_string(i * 100.0 / 20000).substr(0, 4) + "\t" + std::to_string(i + 1) +
               " of 20000";
        m_pDisplay->Show(last);
        EXPECT_EQ(m_pDisplay->GetText(), last);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int allowed = static_cast<int>(elapsed / kvt::CWxProgressDisplay::kRepaintInterval) + 1;
    const int painted = m_pDisplay->GetRepaintCount() - before;
    EXPECT_GE(painted, 1);  // the first text at once
    EXPECT_LE(painted, allowed);

    // The last text is shown once the interval is over.
    RunEvents(200);
    EXPECT_EQ(m_pDisplay->GetRepaintCount() - before, painted + 1);
    const SShown shown = FindShown();
    ASSERT_NE(shown.pLabel, nullptr);
    EXPECT_EQ(std::string(shown.pLabel->GetLabel().utf8_str()), "20000 of 20000");
    RunEvents(100);
    EXPECT_EQ(m_pDisplay->GetRepaintCount() - before, painted + 1);  // nothing new to show
}

TEST_F(WxProgressDisplayTest, ClosedWindowShowsNothingAndOpensEmpty) {
    ASSERT_TRUE(m_pDisplay->Open());
    m_pDisplay->Show("40.0\tfirst");
    m_pDisplay->Close();
    EXPECT_FALSE(m_pDisplay->IsOpen());
    EXPECT_EQ(m_pDisplay->GetText(), "");
    const int count = m_pDisplay->GetRepaintCount();
    m_pDisplay->Show("50.0\twhile closed");
    RunEvents(100);
    EXPECT_EQ(m_pDisplay->GetText(), "");
    EXPECT_EQ(m_pDisplay->GetRepaintCount(), count);

    ASSERT_TRUE(m_pDisplay->Open());
    EXPECT_TRUE(m_pDisplay->IsOpen());
    const SShown shown = FindShown();
    ASSERT_NE(shown.pLabel, nullptr);
    EXPECT_EQ(shown.pLabel->GetLabel(), "");
    EXPECT_EQ(shown.pGauge->GetValue(), 0);
}

}  // namespace
