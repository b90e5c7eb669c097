// One paint of a portfolio of 1 000 positions (and of 20, a usual portfolio):
// through the recording surface (the painter's own cost) and through the wxDC of a
// bitmap under the X server (what a repaint on each 500 ms timer tick costs). The
// bitmap cases, both painted as the portfolio window paints, through the surface
// that leaves out what later rows cover: the whole list (a 1280 x 1024 bitmap that
// holds nearly every row, on one surface kept between paints), and the window (its
// default client size of 961 x 507, a new off-screen bitmap per paint, rows outside
// it not drawn). Run under xvfb-run for the bitmap cases.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

#include <memory>

#include "Core/Graph/OffscreenDC.h"
#include "Platform/MessageBox.h"
#include "Platform/OcclusionSurface.h"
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
constexpr int kWindowWidth = 961;
constexpr int kWindowHeight = 507;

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

// Paints once to place the rows, then hovers the row at the given share of the
// list, so that the marker and the cursor line are drawn too.
void Hover(CKVTPortfolio &portfolio, kvt::CDrawSurface &dc, const SPixelRect &client, int iPercent = 50) {
    portfolio.OnPaint(dc, client);
    const SPixelRect bar = portfolio.GetPosition(portfolio.GetPositionCount() * iPercent / 100)->m_rcBar;
    portfolio.OnMouseMove(SPixelPoint{(bar.left + bar.right) / 2 + 20, bar.top});
}

void BM_PaintRecordingSurface(benchmark::State &state) {
    CKVTPortfolio &portfolio = Portfolio(static_cast<int>(state.range(0)));
    kvt::CRecordingSurface dc(kWidth, kHeight);
    Hover(portfolio, dc, SPixelRect{0, 0, kWidth, kHeight});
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
    Hover(portfolio, *dc, SPixelRect{0, 0, kWidth, kHeight});
    int nHidden = 0;
    for (auto _ : state) {
        kvt::COcclusionSurface visible(*dc);
        portfolio.OnPaint(visible, SPixelRect{0, 0, kWidth, kHeight});
        visible.Flush();
        nHidden = visible.GetHiddenCount();
    }
    state.counters["hidden"] = nHidden;
}

// As the portfolio window paints: the window's surface (a bitmap in place of the
// paint's dc), an off-screen bitmap made for each paint and copied to it.
void BM_PaintWindow(benchmark::State &state) {
    CKVTPortfolio &portfolio = Portfolio(static_cast<int>(state.range(0)));
    std::unique_ptr<kvt::CWxDrawSurface> window =
        kvt::CWxDrawSurface::CreateBitmapSurface(kWindowWidth, kWindowHeight);
    if (!window) {
        state.SkipWithError("no bitmap surface");
        return;
    }
    const SPixelRect client{0, 0, kWindowWidth, kWindowHeight};
    Hover(portfolio, *window, client, 20);  // a row inside the window
    int nHidden = 0;
    for (auto _ : state) {
        COffscreenDC offscreen(*window);
        kvt::COcclusionSurface visible(offscreen);
        portfolio.OnPaint(visible, client);
        visible.Flush();
        nHidden = visible.GetHiddenCount();
    }
    state.counters["hidden"] = nHidden;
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
        benchmark::RegisterBenchmark("BM_PaintWindow", BM_PaintWindow)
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
