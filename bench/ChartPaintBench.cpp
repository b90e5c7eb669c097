// One paint of a chart window of 4 tracks x 10 000 points with symbols, axes, grids
// and the cursor read-out: through the recording surface (the chart's own cost) and
// through the wxDC of a bitmap under the X server (what each mouse move costs, since
// the chart repaints on every move). Run under xvfb-run for the second.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "Core/Graph/KVTChartCore.h"
#include "Core/Graph/KVTGraph.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Platform/RecordingSurface.h"
#include "Platform/Wx/WxApp.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "tests/Support/TempDrive.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr SPixelRect kClient{0, 0, kWidth, kHeight};
constexpr SPixelPoint kCursor{640, 400};

// The chart of every run; it lives to the end of the program.
CKVTChartCore &Chart() {
    static const kvt_test::TempDrive drive;
    static CKVTChartCore *s_pChart = [] {
        kvt::SetProgramFilePath(drive.Path("chartpaintbench"));
        kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kYes; });
        CKVTGraph::Instance()->InitIniCharts(GraphColorWhite, 1);
        CKVTGraph::Instance()->InitObjects(1);
        auto *pChart = new CKVTChartCore;
        const int n = static_cast<int>(10000);
        for (int t = 0; t < 4; ++t) {
            auto pTrack = std::make_unique<CKVTChartTrack>();
            for (int i = 0; i < n; ++i)
                pTrack->AddValue(static_cast<float>(i), 50 + 40 * std::sin(i / (50.0f + 20 * t)) + t);
            pTrack->m_bSymbols = t % 2;
            pTrack->m_crColor = 0x2040C0 * (t + 1);
            pTrack->m_iPenWidth = 1;
            pChart->AddTrack(std::move(pTrack));
        }
        pChart->SetXAxis(0, static_cast<float>(n - 1));
        pChart->SetXWindow(0, static_cast<float>(n - 1));
        pChart->SetXMarks(10, 0);
        pChart->SetYAxis(0, 100);
        pChart->SetYMarks(10, 10);
        pChart->SetYFormat("%.0f");
        pChart->SetHeader("Four tracks");
        pChart->SetCrosshair(1);
        return pChart;
    }();
    return *s_pChart;
}

void BM_ChartPaintRecordingSurface(benchmark::State &state) {
    CKVTChartCore &chart = Chart();
    size_t nCalls = 0;
    for (auto _ : state) {
        kvt::CRecordingSurface dc(kWidth, kHeight);
        chart.Paint(dc, kClient, kCursor);
        nCalls = dc.Calls().empty() ? 0 : dc.Calls().back().copied.size();
        benchmark::DoNotOptimize(nCalls);
    }
    state.counters["calls"] = static_cast<double>(nCalls);
}

void BM_ChartPaintWxBitmap(benchmark::State &state) {
    CKVTChartCore &chart = Chart();
    std::unique_ptr<kvt::CWxDrawSurface> dc = kvt::CWxDrawSurface::CreateBitmapSurface(kWidth, kHeight);
    if (!dc) {
        state.SkipWithError("no bitmap surface");
        return;
    }
    for (auto _ : state) chart.Paint(*dc, kClient, kCursor);
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_ChartPaintRecordingSurface", BM_ChartPaintRecordingSurface)
        ->Unit(benchmark::kMillisecond);
    wxApp::SetInstance(new kvt::CWxApp);
    int wxArgc = 1;
    const bool bWx = wxEntryStart(wxArgc, argv) && wxTheApp->CallOnInit();
    if (bWx) {
        benchmark::RegisterBenchmark("BM_ChartPaintWxBitmap", BM_ChartPaintWxBitmap)->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "no display: the wxDC benchmark needs xvfb-run\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bWx) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return 0;
}
