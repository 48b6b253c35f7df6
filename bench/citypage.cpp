// The world city page: a map tap through the search passes to the menu's entries, the
// choice of a city with its texts (alone, and with the page's redraw), and the blink tick,
// which repaints only the dot: its counters give the area asked for against the page's;
// and the map's picture as its first showing reads it.
#include "BenchmarkMain.h"
#include "app/MainFrame.h"
#include "base/AtlasCounts.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "platform/UiService.h"
#include "resources/Artwork.h"
#include "resources/BitmapIds.h"
#include "world/CityFacts.h"
#include "world/MapSearch.h"
#include "world/ui/WorldCityView.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Dismisses every menu at once, after counting its entries.
class DismissingUi final : public UiService {
public:
    int messageBox(QObject*, const QString&, const QString&, int) override { return id::Ok; }
    int popupMenu(QMenu* menu, QPoint) override {
        entries += menu->actions().size();
        return 0;
    }
    int execModal(QDialog*) override { return 0; }
    qint64 entries = 0;
};

struct Page {
    Page() {
        DataRoot::set(root.path());
        ObjectStore::reopen();
        UiService::install(&ui);
        view.resize(CMainFrame::kWidth, 248);
        view.OnInitialUpdate();
        view.show();
        QCoreApplication::processEvents();
    }
    ~Page() { UiService::install(nullptr); }
    void tap(QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
    }
    QTemporaryDir root;
    DismissingUi ui;
    CWorldCityView view;
};

// Europe (over twenty within 7 pixels, then 3), Scandinavia (widened to 12), the open sea.
const QPoint kTaps[] = {{120, 20}, {134, 9}, {60, 110}, {20, 100}};

void BM_MapSearch(benchmark::State& state) {
    const QPoint at = kTaps[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchMapNear(at.x(), at.y()));
}
BENCHMARK(BM_MapSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MapTapToMenu(benchmark::State& state) {
    Page page;
    const QPoint at = kTaps[state.range(0)];
    for (auto _ : state)
        page.tap(at);
    state.counters["menu entries"] =
        benchmark::Counter(double(page.ui.entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapTapToMenu)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_CityTexts(benchmark::State& state) {
    int city = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildCityFacts(city));
        city = (city + 97) % kCityCount;
    }
}
BENCHMARK(BM_CityTexts)->Unit(benchmark::kMicrosecond);

void BM_SelectCityAndRedraw(benchmark::State& state) {
    Page page;
    int city = 0;
    for (auto _ : state) {
        page.view.SelectWorldCity(city);
        QCoreApplication::processEvents(); // the widget's repaint of the page
        city = (city + 97) % kCityCount;
    }
}
BENCHMARK(BM_SelectCityAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_BlinkTick(benchmark::State& state) {
    Page page;
    double asked = 0;
    for (auto _ : state) {
        page.view.OnTimer(timer::CityBlink);
        const QRect dirty = page.view.pendingRepaint();
        asked += dirty.width() * dirty.height();
        QCoreApplication::processEvents();
    }
    state.counters["repainted px"] = benchmark::Counter(asked, benchmark::Counter::kAvgIterations);
    state.counters["page px"] = double(page.view.width() * page.view.height());
}
BENCHMARK(BM_BlinkTick)->Unit(benchmark::kMicrosecond);

// The map's picture, read once per pixel ratio when the page is first shown: as built for a
// whole ratio (1, 4), scaled from the next larger one for another (1.5, given in tenths).
void BM_MapPicture(benchmark::State& state) {
    const qreal ratio = double(state.range(0)) / 10;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            builtArtwork(QStringLiteral("bitmaps/%1").arg(bmp::WorldMap), ratio));
}
BENCHMARK(BM_MapPicture)->Arg(10)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
