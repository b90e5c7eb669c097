// A three-frame GIF playing in a window under the X server (xvfb-run): grabbed
// from the screen into a PNG while it plays, the picture shows one of its frames;
// the window is then destroyed in mid-play, and nothing reaches it afterwards (the
// sanitizer build watches).
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <filesystem>
#include <set>
#include <string>

#include "Core/Graph/PictureCtrl.h"
#include "tests/Graph/GifBuilder.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

using kvt_test::CGifBuilder;

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PictureScreenTest");

TEST(PictureScreen, AnimatedGifPlaysInAWindow) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    // Red, green and blue bands, each frame adding one, 200 ms apart.
    CGifBuilder gif(120, 90);
    gif.Application();
    gif.Control(20, 0).Image(0, 0, 120, 30, 1);
    gif.Control(20, 0).Image(0, 30, 120, 30, 2);
    gif.Control(20, 0).Image(0, 60, 120, 30, 3);
    const std::vector<std::uint8_t> &bytes = gif.Trailer().Bytes();

    wxFrame *pFrame = new wxFrame(nullptr, wxID_ANY, "Picture", wxPoint(0, 0), wxSize(200, 160));
    auto *pPanel = new wxPanel(pFrame);  // a frame's only child would fill it
    auto *pPicture = new CPictureCtrl;
    ASSERT_TRUE(pPicture->Create(pPanel, 1200, SPixelPoint{20, 20}));
    ASSERT_EQ(pPicture->LoadFromMemory(bytes.data(), bytes.size()), 1);
    ASSERT_TRUE(pPicture->IsAnimated());
    pFrame->Show();
    pFrame->Raise();
    kvt_test::PumpEvents(200);
    EXPECT_EQ(pPicture->Draw(), 0);
    kvt_test::PumpEvents(520);  // three frames shown, the sequence not yet restarted

    const wxImage image = kvt_test::GrabClientArea(*pPicture);
    const std::string png = std::string(KVT_TEST_OUTPUT) + "/PictureCtrl.png";
    std::filesystem::create_directories(KVT_TEST_OUTPUT);
    EXPECT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG)) << png;
    ASSERT_EQ(image.GetWidth(), 120);
    ASSERT_EQ(image.GetHeight(), 90);
    EXPECT_EQ(kvt_test::PixelOf(image, 60, 15), kvt_test::kGifRed);
    EXPECT_EQ(kvt_test::PixelOf(image, 60, 45), kvt_test::kGifGreen);
    std::set<COLORREF> bottom{kvt_test::kGifBlue, pPicture->GetBackgroundColor()};
    EXPECT_EQ(bottom.count(kvt_test::PixelOf(image, 60, 75)), 1u);

    // Destroyed while it plays: the play ends, no step reaches the window.
    pFrame->Destroy();
    kvt_test::PumpEvents(500);
}

}  // namespace
