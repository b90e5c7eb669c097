// Screenshot test of the portfolio window: the sample portfolio in a real window
// under the X server (xvfb-run), grabbed from the screen after the window painted
// itself, saved as a PNG beside the test program, and checked pixel by pixel: the
// picture is not empty and every current-price bar stands where its geometry says.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Platform/OcclusionSurface.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioWindow.h"
#include "tests/Quandrel/SamplePortfolio.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("PortfolioWindowShotTest");


}  // namespace

TEST(PortfolioWindowShot, SamplePortfolioAsATraderSeesIt) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    // Toolkit messages go to stderr, never to a modal box that would stop the test.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
    CKVTPortfolio portfolio;
    ASSERT_EQ(kvt_test::LoadSamplePortfolio(portfolio), 6);

    wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "Live Portfolio", wxPoint(0, 0), wxSize(1000, 640));
    frame->Show();
    const wxSize client = frame->GetClientSize();
    CKVTPortfolioWindow *window = new CKVTPortfolioWindow(portfolio);
    ASSERT_EQ(window->Create(SPixelRect{0, 0, client.GetWidth(), client.GetHeight()}, frame, 1001, 0), 1);
    portfolio.SetOuterRect(SPixelRect{0, 0, client.GetWidth(), client.GetHeight()});
    portfolio.SetMargins(5, 10);
    portfolio.MoveToRect(SPixelRect{0, 0, client.GetWidth(), client.GetHeight()});
    frame->Raise();
    kvt_test::PumpEvents(500);

    // Hover TSLA's bar left of the entry: marker, cursor line and cursor price.
    CKVTPosition *tsla = portfolio.GetPosition(4);
    ASSERT_STREQ(static_cast<const char *>(tsla->m_sSymbol), "TSLA");
    const SPixelRect tbar = tsla->m_rcBar;
    ASSERT_GT(tbar.right, tbar.left) << "the window has painted";
    portfolio.OnMouseMove(SPixelPoint{(tbar.left + tbar.right) / 2 - 40, tbar.top + 10});
    window->Refresh();
    kvt_test::PumpEvents(300);
    window->Refresh();  // the second paint shows the cursor price in the totals line
    // The pointer away from the window, so that no tooltip covers the rows.
    window->WarpPointer(1250 - window->ClientToScreen(wxPoint(0, 0)).x, 1000);
    kvt_test::PumpEvents(400);

    // Grab the window from the screen.
    const wxSize size = window->GetClientSize();
    const wxImage image = kvt_test::GrabClientArea(*window);
    const std::string png = std::string(KVT_TEST_OUTPUT) + "/PortfolioWindow.png";
    std::filesystem::create_directories(KVT_TEST_OUTPUT);
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG)) << png;

    // Not empty: the background, the white rows and the bar colours all show.
    std::set<COLORREF> colours;
    for (int y = 0; y < image.GetHeight(); y += 3)
        for (int x = 0; x < image.GetWidth(); x += 3) colours.insert(kvt_test::PixelOf(image, x, y));
    for (COLORREF c : {0xFFFF00u, 0xFFFFFFu, 0xFF0000u, 0x008000u, 0x0000FFu, 0x000000u})
        EXPECT_EQ(colours.count(c), 1u) << std::hex << c;
    EXPECT_EQ(kvt_test::PixelOf(image, size.GetWidth() / 2, 25), 0xFFFF00u) << "ColorBackground";

    // Each bar as the geometry says: in profit olive right of the entry, at a loss
    // red left of it, flat blue on both sides, without a price the white range.
    struct SExpect {
        const char *pszSymbol;
        int iSide;  // +1 right of the entry, -1 left
        COLORREF color;
    } expected[] = {
        {"AAPL", 1, 0x008000}, {"ESZ5", 1, 0xFF0000}, {"ESZ5", -1, 0xFF0000}, {"MSFT", 1, 0xFFFFFF},
        {"NVDA", 1, 0x008000}, {"TSLA", -1, 0x0000FF}, {"XOM", 1, 0x008000},
    };
    for (const SExpect &e : expected) {
        CKVTPosition *pos = nullptr;
        for (int i = 0; i < portfolio.GetPositionCount(); ++i)
            if (std::string(static_cast<const char *>(portfolio.GetPosition(i)->m_sSymbol)) == e.pszSymbol)
                pos = portfolio.GetPosition(i);
        ASSERT_NE(pos, nullptr);
        const SPixelRect &bar = pos->m_rcBar;
        const int centre = (bar.left + bar.right) / 2;
        const int y = (bar.top + bar.bottom) / 2 + 3;  // off the cursor line's end
        EXPECT_EQ(kvt_test::PixelOf(image, centre + 3 * e.iSide, y), e.color) << e.pszSymbol << " " << e.iSide;
        // A profit or loss bar ends at the entry: the other side shows the range.
        if (e.color == 0x008000 || e.color == 0x0000FF) {
            EXPECT_EQ(kvt_test::PixelOf(image, centre - 3 * e.iSide, y), 0xFFFFFFu) << e.pszSymbol;
        }
    }
    // The hovered row's cursor line.
    EXPECT_EQ(portfolio.IsCursorLineShown(), 1);

    window->Destroy();
    frame->Destroy();
    kvt_test::PumpEvents(100);
    EXPECT_EQ(portfolio.GetView(), nullptr);
    kvt::SetMessageSink(nullptr);
}

// The window paints through the surface that leaves out what later rows cover: the
// picture is the same to the pixel as when everything is drawn, for a usual list and
// for a long one squeezed into the window, whose rows overlap.
TEST(PortfolioWindowShot, LeftOutDrawingsLeaveThePictureAsItWas) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
    CKVTPortfolio portfolio;
    const SPixelRect client{0, 0, 961, 507};
    for (int count : {20, 400}) {
        SCOPED_TRACE(count);
        ASSERT_EQ(kvt_test::LoadManyPositions(portfolio, count), count);
        std::unique_ptr<kvt::CWxDrawSurface> all = kvt::CWxDrawSurface::CreateBitmapSurface(961, 507);
        std::unique_ptr<kvt::CWxDrawSurface> visible = kvt::CWxDrawSurface::CreateBitmapSurface(961, 507);
        std::unique_ptr<kvt::CWxDrawSurface> first = kvt::CWxDrawSurface::CreateBitmapSurface(961, 507);
        ASSERT_TRUE(all && visible && first);
        portfolio.OnPaint(*first, client);  // places the rows; then hover one
        const SPixelRect bar = portfolio.GetPosition(count / 10)->m_rcBar;
        portfolio.OnMouseMove(SPixelPoint{bar.left + 300, bar.top});
        portfolio.OnPaint(*first, client);  // shows the cursor line, which the next totals line names
        portfolio.OnPaint(*all, client);
        int nHidden = 0;
        {
            kvt::COcclusionSurface occlusion(*visible);
            portfolio.OnPaint(occlusion, client);
            occlusion.Flush();
            nHidden = occlusion.GetHiddenCount();
        }
        const wxImage expected = all->GetImage();
        const wxImage image = visible->GetImage();
        EXPECT_EQ(kvt_test::DifferingPixels(image, expected), 0);
        if (count > 100) {
            EXPECT_GT(nHidden, 1000);
        }
    }
    kvt::SetMessageSink(nullptr);
}
