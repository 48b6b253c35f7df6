// The converter page, headless: a key through the calculator, the conversion and the
// repaint of the two value fields; and the first switch to the page, which builds it.
#include "BenchmarkMain.h"
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "base/Settings.h"
#include "converter/ui/ColorStatic.h"
#include "converter/ui/ConverterView.h"
#include "pagekit/CommandBar.h"
#include "platform/DataRoot.h"
#include "platform/WindowMessage.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 123 + 45 = CE, over and over: every key changes the display.
constexpr int kKeys[] = {16, 17, 18, 24, 11, 12, 23, 15};

void keyToFields(benchmark::State& state, int category, int grouping) {
    QTemporaryDir root;
    DataRoot::set(root.path());
    CRoamApp app;
    app.InitInstance(); // loads the full currency table
    settings().lastUINT = category;
    settings().currencycomma = grouping;
    app.frame()->ShowPage(2);
    auto* view = static_cast<CConverterView*>(shellWidgets().pageViews[2]);
    QCoreApplication::processEvents();
    size_t next = 0;
    for (auto _ : state) {
        WindowMessage key(wm::BmpButtonClick, kKeys[next], 0);
        QCoreApplication::sendEvent(view, &key); // what the posted key does when it arrives
        view->resultField()->repaint();
        view->displayField()->repaint();
        next = (next + 1) % std::size(kKeys);
    }
}

void BM_KeyToFieldsLength(benchmark::State& state) {
    keyToFields(state, 1, 0);
}
BENCHMARK(BM_KeyToFieldsLength)->Unit(benchmark::kMicrosecond);

void BM_KeyToFieldsCurrencyGrouped(benchmark::State& state) {
    keyToFields(state, 0, 1);
}
BENCHMARK(BM_KeyToFieldsCurrencyGrouped)->Unit(benchmark::kMicrosecond);

void BM_FirstSwitchToConverter(benchmark::State& state) {
    QTemporaryDir root;
    DataRoot::set(root.path());
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<CRoamApp>();
        app->InitInstance();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        app->frame()->ShowPage(2);
        QCoreApplication::processEvents(); // the first paint of the page
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSwitchToConverter)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
