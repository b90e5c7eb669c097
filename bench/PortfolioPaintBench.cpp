// One paint of a portfolio of 1 000 positions (and of 20, a usual portfolio):
// through the recording surface (the painter's own cost) and through the wxDC of a
// bitmap under the X server (what a repaint on each 500 ms timer tick costs). Run
// under xvfb-run for the second.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

#include <memory>

#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Platform/RecordingSurface.h"
#include "Platform/Wx/WxApp.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Quandrel/Portfolio.h"
#include "tests/Quandrel/SamplePortfolio.h"
#include "tests/Support/TempDrive.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// The portfolio of every run, loaded with count positions. It lives to the end of
// the program.
CKVTPortfolio &Portfolio(int count) {
    static const kvt_test::TempDrive drive;
    static CKVTPortfolio *s_portfolio = [] {
        kvt::SetProgramFilePath(drive.Path("portfoliopaintbench"));
        kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
        return new CKVTPortfolio();
    }();
    if (s_portfolio->GetPositionCount() != count) kvt_test::LoadManyPositions(*s_portfolio, count);
    return *s_portfolio;
}

// Paints once to place the rows, then hovers the middle row, so that the marker
// and the cursor line are drawn too.
void Hover(CKVTPortfolio &portfolio, kvt::CDrawSurface &dc) {
    portfolio.OnPaint(dc, SPixelRect{0, 0, kWidth, kHeight});
    const SPixelRect bar = portfolio.GetPosition(portfolio.GetPositionCount() / 2)->m_rcBar;
    portfolio.OnMouseMove(SPixelPoint{(bar.left + bar.right) / 2 + 20, bar.top});
}

void BM_PaintRecordingSurface(benchmark::State &state) {
    CKVTPortfolio &portfolio = Portfolio(static_cast<int>(state.range(0)));
    kvt::CRecordingSurface dc(kWidth, kHeight);
    Hover(portfolio, dc);
    for (auto _ : state) {
        dc.ClearCalls();
        portfolio.OnPaint(dc, SPixelRect{0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(dc.Calls().size());
    }
    state.counters["calls"] = static_cast<double>(dc.Calls().size());
}

void BM_PaintWxBitmap(benchmark::State &state) {
    CKVTPortfolio &portfolio = Portfolio(static_cast<int>(state.range(0)));
    std::unique_ptr<kvt::CWxDrawSurface> dc = kvt::CWxDrawSurface::CreateBitmapSurface(kWidth, kHeight);
    if (!dc) {
        state.SkipWithError("no bitmap surface");
        return;
    }
    Hover(portfolio, *dc);
    for (auto _ : state) {
        portfolio.OnPaint(*dc, SPixelRect{0, 0, kWidth, kHeight});
    }
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_PaintRecordingSurface", BM_PaintRecordingSurface)
        ->Arg(1000)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    wxApp::SetInstance(new kvt::CWxApp);
    int wxArgc = 1;
    const bool bWx = wxEntryStart(wxArgc, argv) && wxTheApp->CallOnInit();
    if (bWx) {
        benchmark::RegisterBenchmark("BM_PaintWxBitmap", BM_PaintWxBitmap)
            ->Arg(1000)
            ->Arg(20)
            ->Unit(benchmark::kMillisecond);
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
