// Page switches of the main frame, headless: the first visit builds a view, a revisit only
// hides one view, shows another and rebuilds the command bar. Also the memory they hold.
#include "BenchmarkMain.h"
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "platform/DataRoot.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// The program started on a fresh data root.
struct Program {
    Program() {
        DataRoot::set(root.path());
        app.InitInstance();
    }
    QTemporaryDir root;
    CRoamApp app;
};

// A switch and what the event loop does after it: the new page's paint, and the objects of
// the old command bar that are deleted later (processEvents alone leaves those).
void switchTo(CMainFrame* frame, int page) {
    frame->ShowPage(page);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_RevisitSwitch(benchmark::State& state) {
    Program program;
    CMainFrame* frame = program.app.frame();
    for (int page = 1; page < 5; ++page)
        frame->ShowPage(page);
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 5;
        switchTo(frame, page);
    }
}
BENCHMARK(BM_RevisitSwitch)->Unit(benchmark::kMicrosecond);

// Resident memory now, in megabytes.
double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// Switches must not grow memory: resident memory after one round of all five pages and
// after 10 000 switches should stay within a megabyte.
void BM_SwitchMemory(benchmark::State& state) {
    Program program;
    CMainFrame* frame = program.app.frame();
    constexpr int kSwitches = 10000;
    double afterFirstRound = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kSwitches; ++i) {
            switchTo(frame, i % 5);
            if (i == 5)
                afterFirstRound = residentMegabytes();
        }
    }
    state.counters["rss_first_round_MB"] = afterFirstRound;
    state.counters["rss_after_all_MB"] = residentMegabytes();
    state.counters["growth_MB"] = residentMegabytes() - afterFirstRound;
}
BENCHMARK(BM_SwitchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same for page 0 and one other page, 2 000 switches: which page's visits hold memory.
void BM_SwitchMemoryWithPage(benchmark::State& state) {
    Program program;
    CMainFrame* frame = program.app.frame();
    double afterFirstVisit = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 2000; ++i) {
            switchTo(frame, i % 2 ? static_cast<int>(state.range(0)) : 0);
            if (i == 2)
                afterFirstVisit = residentMegabytes();
        }
    }
    state.counters["growth_MB"] = residentMegabytes() - afterFirstVisit;
}
BENCHMARK(BM_SwitchMemoryWithPage)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
