// Screenshot test of the chart window: a chart with two tracks (one with symbols
// and drop lines, one mapped onto a reference chart's range), markers and free
// lines in all three layers, labels, titles and a header, in a real window under
// the X server (xvfb-run); the mouse over a point shows the tooltip. The window is
// grabbed from the screen, saved as a PNG in <build>/screenshots and checked at
// the pixels where the mapping puts the tracks.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "Core/Graph/KVTChart.h"
#include "Core/Graph/KVTGraph.h"
#include "Platform/MessageBox.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("KVTChartShotTest");

// An owner that leaves the tooltips to the chart.
class CQuietOwner : public CKVTChartOwner {
  public:
    void OnBeforeMarkers(int) override {}
    void OnBeforeLines(int) override {}
    void GetTooltipText(CKVTChartTrack *, int, float, int, CTxt &) override {}
    int OnChartEvent(CKVTChartCore *, int, float, std::uint32_t, const SPixelPoint *, int) override { return 0; }
    int OnCustomDraw(CKVTChartTrack *, int, COLORREF *, float, float, float, float, int *,
                     kvt::CDrawSurface *) override {
        return 0;
    }
};

// True when colour shows within 2 pixels of (x, y).
bool ColourNear(const wxImage &image, int x, int y, COLORREF colour) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (kvt_test::PixelOf(image, x + dx, y + dy) == colour) return true;
    return false;
}

constexpr COLORREF kCloseColor = 0xC06000;  // blue-ish (0x00BBGGRR)
constexpr COLORREF kVolumeColor = 0x0080FF;  // orange

}  // namespace

TEST(KVTChartShot, TwoTracksWithMarkersLinesLabelsAndTitles) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kYes; });
    CKVTGraph *pGraph = CKVTGraph::Instance();
    pGraph->InitIniCharts(GraphColorWhite, 1);  // the white chart set of the settings file
    pGraph->InitObjects(1);

    wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxPoint(0, 0), wxSize(900, 560));
    frame->Show();
    const wxSize client = frame->GetClientSize();
    CKVTChart *chart = new CKVTChart;
    ASSERT_STREQ(chart->GetClassInfo()->GetClassName(), L"CKVTChart");
    ASSERT_EQ(chart->Create(SPixelRect{0, 0, client.GetWidth(), client.GetHeight()}, frame, 1001), 1);

    // Twenty trading days of a close between 4500 and 4700, and their volume mapped
    // onto the lower half of a volume chart.
    CKVTChartCore volumeChart;
    volumeChart.SetYAxis(4500, 4700);
    volumeChart.SetScalePercent(40);
    auto close = std::make_unique<CKVTChartTrack>();
    auto volume = std::make_unique<CKVTChartTrack>();
    std::string labels;
    for (int i = 0; i <= 20; ++i) {
        close->AddValue(static_cast<float>(i), 4600 + 60 * std::sin(i / 3.0f) + i * 2);
        volume->AddValue(static_cast<float>(i), 1000 + 400 * ((i * 7) % 5));
        labels += "D" + std::to_string(i + 1) + "\n";
    }
    close->m_bSymbols = 1;
    close->m_iFlags = CKVTChartTrack::kDropLine;
    close->m_crColor = kCloseColor;
    close->m_iPenWidth = 2;
    volume->m_iFlags = CKVTChartTrack::kRefChart;
    volume->m_fMin = 1000;
    volume->m_fMax = 2600;
    volume->m_pRefChart = &volumeChart;
    volume->m_crColor = kVolumeColor;
    volume->m_iPenWidth = 1;
    chart->AddTrack(std::move(close));
    chart->AddTrack(std::move(volume));
    chart->SetXAxis(0, 20);
    chart->SetXWindow(0, 20);
    chart->SetXMarks(10, 0);
    chart->SetXLabels(labels.c_str(), 1);
    chart->SetYAxis(4500, 4700);
    chart->SetYMarks(8, 25);
    chart->SetYFormat("%.0f");
    chart->SetXTitle("Trading day");
    chart->SetYTitle("ES close");
    chart->SetHeader("E-mini S&P 500, daily close and volume");
    chart->SetCornerText("USD");
    chart->SetFootText("Volume scaled to 40 %");
    chart->SetCrosshair(1);
    for (int layer = 0; layer < 3; ++layer) {
        auto marker = std::make_unique<CKVT_Marker>();
        marker->SetGeometry(200 + 200 * layer, 80, 0, 1, 14, 16);
        marker->m_crFill = layer == 0 ? 0x00A000 : layer == 1 ? 0x0000C0 : 0x800080;
        marker->m_crPen = 0;
        marker->m_iPenWidth = 1;
        marker->m_iLayer = layer;
        chart->AddMarker(std::move(marker));
        CKVTChartLine line;
        line.crColor = layer == 0 ? 0x00A000 : layer == 1 ? 0x0000C0 : 0x800080;
        line.x1 = 120 + 200 * layer;
        line.y1 = 420;
        line.x2 = 260 + 200 * layer;
        line.y2 = 300;
        line.iWidth = 2;
        line.iStyle = layer == 1 ? kvt::kPenDash : kvt::kPenSolid;
        line.iLayer = layer;
        chart->AddLine(line);
    }
    CQuietOwner owner;
    chart->SetOwner(&owner);
    frame->Raise();
    kvt_test::PumpEvents(500);

    // The mouse over the close of day 12: crosshair, read-out and tooltip.
    SPixelPoint pt12 = chart->GetTrack(0)->m_arrPixels[12].pt;
    ASSERT_GT(pt12.x, 0) << "the window has painted";
    chart->WarpPointer(pt12.x - 3, pt12.y + 40);
    kvt_test::PumpEvents(600);
    chart->Refresh(false);
    kvt_test::PumpEvents(300);

    const wxImage image = kvt_test::GrabClientArea(*chart);
    const std::string png = std::string(KVT_TEST_OUTPUT) + "/ChartWindow.png";
    std::filesystem::create_directories(KVT_TEST_OUTPUT);
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG)) << png;

    const SPixelRect plot = chart->GetPlotRect();
    EXPECT_EQ(plot.left, 80);
    EXPECT_EQ(plot.right, client.GetWidth() - 70);
    EXPECT_EQ(kvt_test::PixelOf(image, 20, 20), 0xFFFFFFu) << "ChartBackground";
    // Each track's colour where the mapping put its points (away from the cursor).
    for (int i : {3, 6, 17}) {
        const SPixelPoint pc = chart->GetTrack(0)->m_arrPixels[i].pt;
        EXPECT_TRUE(ColourNear(image, pc.x, pc.y, kCloseColor)) << "close " << i;
        const SPixelPoint pv = chart->GetTrack(1)->m_arrPixels[i].pt;
        EXPECT_TRUE(ColourNear(image, pv.x, pv.y, kVolumeColor)) << "volume " << i;
        EXPECT_LT(pv.y, plot.bottom);
        EXPECT_GT(pv.y, (plot.top + plot.bottom) / 2) << "the lower part of the range";
    }
    // The Y title turned upright left of the Y labels: ink in a narrow, tall band.
    int nInk = 0, yTop = 10000, yBottom = -1;
    for (int y = plot.top; y < plot.bottom; ++y) {
        for (int x = plot.left - 60; x < plot.left - 40; ++x) {
            if (kvt_test::PixelOf(image, x, y) != 0xFFFFFFu) {
                ++nInk;
                yTop = std::min(yTop, y);
                yBottom = std::max(yBottom, y);
            }
        }
    }
    EXPECT_GT(nInk, 50);
    EXPECT_GT(yBottom - yTop, 40) << "the title runs upwards";

    // The X title stays inside the window.
    int nTitleInk = 0;
    for (int y = image.GetHeight() - 20; y < image.GetHeight(); ++y)
        for (int x = image.GetWidth() / 2 - 40; x < image.GetWidth() / 2 + 40; ++x)
            if (kvt_test::PixelOf(image, x, y) != 0xFFFFFFu) ++nTitleInk;
    EXPECT_GT(nTitleInk, 30);

    chart->SetOwner(nullptr);
    chart->Destroy();
    frame->Destroy();
    kvt_test::PumpEvents(100);
    kvt::SetMessageSink(nullptr);
    CKVTGraph::Instance()->Release(1);
}
