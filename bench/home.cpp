// The home clock page's drawing: the full redraw (names, five clocks, dates, markers,
// alarms) and the per-second refresh, which only blits the colon unless the minute changed.
#include "BenchmarkMain.h"
#include "app/MainFrame.h"
#include "home/ui/RoamView.h"
#include "platform/DataRoot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Page {
    Page() {
        DataRoot::set(root.path());
        view.resize(CMainFrame::kWidth, 248);
        view.OnInitialUpdate();
        view.show();
        QCoreApplication::processEvents();
    }
    QTemporaryDir root;
    CRoamView view;
};

void BM_FullDraw(benchmark::State& state) {
    Page page;
    for (auto _ : state) {
        page.view.FullDraw();
        QCoreApplication::processEvents(); // the widget's repaint of what was drawn
    }
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMicrosecond);

void BM_SecondTick(benchmark::State& state) {
    Page page;
    for (auto _ : state) {
        page.view.RefreshClocks();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SecondTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
