#pragma once

#include "app/StoreMessages.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <type_traits>

// main() of a benchmark program: its benchmarks inside one Application, a QApplication on
// the headless platform for widgets, or a QCoreApplication.
template <class Application> int runBenchmarks(int argc, char** argv) {
    if constexpr (std::is_same_v<Application, QApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    showStoreReports(); // a store that fails says so, as in the program
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
