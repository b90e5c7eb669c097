// The picture control under the toolkit (xvfb-run): the wait per frame, the
// disposal methods and the end of the sequence on the surface's pixels (the
// animation stepped directly), still pictures in the toolkit's formats, files that
// load nothing, and playing started, repeated and stopped.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/mstream.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/Graph/PictureCtrl.h"
#include "tests/Graph/GifBuilder.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

using kvt_test::CGifBuilder;
using kvt_test::kGifBlue;
using kvt_test::kGifGreen;
using kvt_test::kGifRed;
using kvt_test::PixelOf;

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PictureCtrlTest");

// A picture control in a frame of its own, destroyed with the fixture.
class PictureCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here leaves out the test body, but TearDown still runs, which is why it checks
        // the frame for null.
        if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Picture", wxPoint(0, 0), wxSize(300, 200));
        // The frame becomes the parent in Create and deletes the control with itself, so the
        // fixture never deletes it.
        m_pPicture = new CPictureCtrl;
        ASSERT_TRUE(m_pPicture->Create(m_pFrame, 1200, SPixelPoint{5, 5}));
    }
    void TearDown() override {
        // The toolkit puts off the deletion of a frame until events are handled, so they are
        // pumped before the next test begins.
        if (m_pFrame != nullptr) m_pFrame->Destroy();
        kvt_test::PumpEvents(20);
    }
    // Tests pass temporary vectors that are gone after the call, so later steps cannot depend on
    // these bytes.
    int LoadBytes(const std::vector<std::uint8_t> &bytes) { return m_pPicture->LoadFromMemory(bytes.data(), bytes.size()); }
    COLORREF At(int x, int y) { return PixelOf(m_pPicture->GetSurfaceImage(), x, y); }

    wxFrame *m_pFrame = nullptr;
    // Belongs to the frame. A test that destroys the control itself must not use it afterwards.
    CPictureCtrl *m_pPicture = nullptr;
};

// Four frames on a 20 x 10 screen: red 16 x 10 (disposal 0), green 3 x 3 at (2, 2)
// (disposal 2), blue 3 x 3 at (6, 2) (disposal 3), then 8 x 4 at (12, 0) whose
// left half is transparent and right half blue.
std::vector<std::uint8_t> DisposalGif() {
    std::vector<std::uint8_t> half(8 * 4);
    // Pixels run row by row, so i % 8 is the column: columns 0 to 3 get index 0, which the last
    // Control call names as transparent, and columns 4 to 7 get index 3, blue.
    for (int i = 0; i < 32; ++i) half[i] = (i % 8) < 4 ? 0 : 3;
    CGifBuilder gif(20, 10);
    gif.Control(10, 0).Image(0, 0, 16, 10, 1);
    gif.Control(4, 2).Image(2, 2, 3, 3, 2);
    gif.Control(0, 3).Image(6, 2, 3, 3, 3);
    gif.Control(50, 0, 0).Image(12, 0, 8, 4, 0, half);
    return gif.Trailer().Bytes();
}

// GIF delays count hundredths of a second and the wait is in milliseconds, so 50 gives 500. Below
// 5 the wait is 100 instead: 5 still gives 50, but 4 gives 100.
TEST(PictureCtrl, WaitPerFrame) {
    const struct {
        int iDelay, iWait;
    } cases[] = {{10, 100}, {4, 100}, {0, 100}, {50, 500}, {5, 50}, {-1, 100}};
    for (const auto &c : cases) EXPECT_EQ(CPictureCtrl::GetFrameWait(c.iDelay), c.iWait) << c.iDelay;
}

TEST_F(PictureCtrlTest, DisposalsAndTheEndOfTheSequenceOnTheSurface) {
    ASSERT_EQ(LoadBytes(DisposalGif()), 1);
    EXPECT_TRUE(m_pPicture->IsAnimated());
    ASSERT_EQ(m_pPicture->GetFrames().size(), 4u);
    EXPECT_EQ(m_pPicture->GetSize(), wxSize(20, 10)) << "the window takes the picture's size";
    const COLORREF back = m_pPicture->GetBackgroundColor();
    EXPECT_EQ(At(18, 5), back) << "the surface starts in the background colour";

    // A step draws one frame and returns how long it stays. The delays 10, 4, 0 and 50 give 100,
    // 100, 100 and 500.
    EXPECT_EQ(m_pPicture->Step(), 100);
    EXPECT_EQ(At(1, 1), kGifRed);
    EXPECT_EQ(At(18, 1), back);
    EXPECT_EQ(m_pPicture->Step(), 100);
    EXPECT_EQ(At(3, 3), kGifGreen);
    // A frame's disposal is carried out at the start of the following step. The green square was
    // still there after its own step and goes now, before the blue one is drawn.
    EXPECT_EQ(m_pPicture->Step(), 100);
    EXPECT_EQ(At(3, 3), back) << "disposal 2: the rectangle to the background";
    EXPECT_EQ(At(1, 1), kGifRed);
    EXPECT_EQ(At(7, 3), kGifBlue);
    EXPECT_EQ(m_pPicture->Step(), 500);
    EXPECT_EQ(At(7, 3), kGifRed) << "disposal 3: what was under it comes back";
    // The last frame starts at x 12, so 13 is its column 1, in the transparent half. The red there
    // is from the first frame, which reaches to x 15.
    EXPECT_EQ(At(13, 1), kGifRed) << "transparent pixels leave the surface";
    EXPECT_EQ(At(17, 1), kGifBlue);
    EXPECT_EQ(m_pPicture->Step(), 100);
    // The last frame has disposal 0, which alone would leave its blue pixel in place. Starting
    // over clears it, and the first frame is too narrow to cover x 17.
    EXPECT_EQ(At(17, 1), back) << "after the last frame the whole surface is cleared";
    EXPECT_EQ(At(1, 1), kGifRed);
    // The counter names the frame that comes next: frame 0 has just been drawn again.
    EXPECT_EQ(m_pPicture->GetCurrentFrame(), 1);
}

TEST_F(PictureCtrlTest, StillPicturesInTheToolkitFormats) {
    const struct {
        wxBitmapType type;
        const char *pszName;
        bool bExact;
    } formats[] = {{wxBITMAP_TYPE_PNG, "PNG", true}, {wxBITMAP_TYPE_BMP, "BMP", true}, {wxBITMAP_TYPE_JPEG, "JPEG", false}};
    for (const auto &f : formats) {
        SCOPED_TRACE(f.pszName);
        wxImage image(7, 5);
        image.SetRGB(wxRect(0, 0, 7, 5), 0, 0, 200);
        wxMemoryOutputStream out;
        ASSERT_TRUE(image.SaveFile(out, f.type));
        std::vector<std::uint8_t> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        ASSERT_EQ(LoadBytes(bytes), 1);
        EXPECT_FALSE(m_pPicture->IsAnimated());
        EXPECT_EQ(m_pPicture->GetPictureWidth(), 7);
        EXPECT_EQ(m_pPicture->GetPictureHeight(), 5);
        // Draw gives 1 for a still picture, which is finished at once. For an animation it gives
        // 0, and also when nothing is loaded, so 0 alone does not mean failure.
        EXPECT_EQ(m_pPicture->Draw(), 1);
        EXPECT_FALSE(m_pPicture->IsPlaying());
        const wxImage surface = m_pPicture->GetSurfaceImage();
        if (f.bExact) {
            // Blue is the high byte of a COLORREF, so 200 becomes 0xC80000.
            EXPECT_EQ(PixelOf(surface, 3, 2), 0xC80000u);
        } else {
            // JPEG is lossy, so the colour is compared with a tolerance.
            EXPECT_NEAR(surface.GetBlue(3, 2), 200, 12);
        }
    }
    // From a file.
    const std::string path = std::filesystem::temp_directory_path() / "kvt-picture-test.png";
    wxImage(4, 3).SaveFile(path, wxBITMAP_TYPE_PNG);
    EXPECT_EQ(m_pPicture->Load(path), 1);
    EXPECT_EQ(m_pPicture->GetPictureWidth(), 4);
    std::remove(path.c_str());
}

TEST_F(PictureCtrlTest, FilesThatLoadNothing) {
    const std::string dir = std::filesystem::temp_directory_path();
    EXPECT_EQ(m_pPicture->Load(dir + "/kvt-no-such-picture.gif"), 0);
    const std::string empty = dir + "/kvt-empty-picture.gif";
    std::ofstream(empty).close();
    EXPECT_EQ(m_pPicture->Load(empty), 0);
    std::remove(empty.c_str());
    CGifBuilder noFrame(10, 10);
    EXPECT_EQ(LoadBytes(noFrame.Trailer().Bytes()), 0) << "GIF without a frame";
    CGifBuilder cut(10, 10);
    std::vector<std::uint8_t> bytes = cut.Control(10, 0).Image(0, 0, 5, 5, 1).Bytes();
    // There is no trailer yet, so the three bytes come off the end of the frame itself.
    bytes.resize(bytes.size() - 3);
    EXPECT_EQ(LoadBytes(bytes), 0) << "a frame cut inside its data";
    // Shorter than the six characters of a GIF signature.
    EXPECT_EQ(LoadBytes({'G', 'I', 'F', '8'}), 0);
    EXPECT_EQ(LoadBytes({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}), 0);
    EXPECT_EQ(m_pPicture->Draw(), 0) << "nothing prepared";
}

TEST_F(PictureCtrlTest, OneFrameIsAStillPictureOfTheScreenSize) {
    CGifBuilder gif(30, 20);
    ASSERT_EQ(LoadBytes(gif.Image(10, 5, 4, 4, 3).Trailer().Bytes()), 1);
    // The picture takes the size of the GIF's logical screen, 30 x 20, and not that of its 4 x 4
    // frame, which covers x 10 to 13 and y 5 to 8.
    EXPECT_FALSE(m_pPicture->IsAnimated());
    EXPECT_EQ(m_pPicture->GetPictureWidth(), 30);
    EXPECT_EQ(m_pPicture->GetPictureHeight(), 20);
    EXPECT_EQ(m_pPicture->Draw(), 1);
    EXPECT_FALSE(m_pPicture->IsPlaying());
    EXPECT_EQ(At(11, 6), kGifBlue) << "at the frame's place";
    EXPECT_EQ(At(2, 2), m_pPicture->GetBackgroundColor());

    // A plain-text frame is left out: with one image left it is still.
    CGifBuilder text(30, 20);
    ASSERT_EQ(LoadBytes(text.Control(10, 0).PlainText("Hi").Control(10, 0).Image(0, 0, 3, 3, 1).Trailer().Bytes()), 1);
    EXPECT_FALSE(m_pPicture->IsAnimated());
    EXPECT_EQ(m_pPicture->Draw(), 1);
    EXPECT_EQ(At(1, 1), kGifRed);
}

TEST_F(PictureCtrlTest, PlayingStartsOnceAndStopsAtOnce) {
    ASSERT_EQ(LoadBytes(DisposalGif()), 1);
    EXPECT_EQ(m_pPicture->Draw(), 0);
    EXPECT_TRUE(m_pPicture->IsPlaying());
    EXPECT_EQ(m_pPicture->Draw(), 0) << "no second player";
    // Long enough for steps 100 ms apart, yet well short of the 800 ms of a full round, after
    // which the counter could be back at 0.
    kvt_test::PumpEvents(250);
    EXPECT_NE(m_pPicture->GetCurrentFrame(), 0) << "the steps reached the control";
    const auto start = std::chrono::steady_clock::now();
    m_pPicture->Stop();
    // The limit is below the shortest wait of this picture, 100 ms, so Stop cannot simply sit out
    // the current wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_FALSE(m_pPicture->IsPlaying());
    const int iFrame = m_pPicture->GetCurrentFrame();
    // Handling events for longer than two waits would bring out a step that was still queued or a
    // player still running.
    kvt_test::PumpEvents(250);
    EXPECT_EQ(m_pPicture->GetCurrentFrame(), iFrame) << "no step after the stop";
    // Playing again goes on from there; unloading stops and empties.
    EXPECT_EQ(m_pPicture->Draw(), 0);
    kvt_test::PumpEvents(150);
    // Called while playing, without Stop before it, so Unload has to end the play itself.
    m_pPicture->Unload();
    EXPECT_FALSE(m_pPicture->IsPlaying());
    EXPECT_FALSE(m_pPicture->IsAnimated());
    EXPECT_EQ(m_pPicture->GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_FALSE(m_pPicture->GetSurfaceImage().IsOk());
}

TEST_F(PictureCtrlTest, DestroyingThePlayingWindowEndsItsPlay) {
    ASSERT_EQ(LoadBytes(DisposalGif()), 1);
    EXPECT_EQ(m_pPicture->Draw(), 0);
    kvt_test::PumpEvents(120);
    // The control goes before its frame and in the middle of playing. Pumping for 300 ms then
    // gives a leftover step time to reach the destroyed window.
    m_pPicture->Destroy();  // steps still queued for it are dropped with it
    kvt_test::PumpEvents(300);
    m_pPicture = nullptr;
    m_pFrame->Destroy();
    // Cleared so that TearDown does not destroy the frame a second time.
    m_pFrame = nullptr;
    kvt_test::PumpEvents(100);
}

}  // namespace
