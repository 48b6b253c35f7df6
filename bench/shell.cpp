// Page switches of the main frame, headless: the first visit builds a view, a revisit only
// hides one view, shows another and rebuilds the command bar.
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "platform/DataRoot.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_RevisitSwitch(benchmark::State& state) {
    QTemporaryDir root;
    DataRoot::set(root.path());
    CRoamApp app;
    app.InitInstance();
    CMainFrame* frame = app.frame();
    for (int page = 1; page < 5; ++page)
        frame->ShowPage(page);
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 5;
        frame->ShowPage(page);
        QCoreApplication::processEvents(); // the paint of the new page
    }
}
BENCHMARK(BM_RevisitSwitch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
