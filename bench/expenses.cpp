// Opening the expense settings sheet on a store with 1 000 trips, 200 categories and 2 000
// items, headless: the pages read their lists from the store and the sheet is painted once.
#include "BenchmarkMain.h"
#include "expenses/ExpenseSetup.h"
#include "expenses/ui/ExpenseSheet.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "platform/PropertySheet.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Shows each sheet, visits the pages asked for, paints, and cancels.
class VisitingUi final : public UiService {
public:
    // Counts the page already open, so 1 switches no tab and 3 selects tabs 1 and 2 in turn.
    int pagesToVisit = 1;

    int messageBox(QObject*, const QString&, const QString&, int) override { return id::Ok; }
    int popupMenu(QMenu*, QPoint) override { return 0; }
    int execModal(QDialog* dialog) override {
        dialog->show();
        // A dialog that is not a PropertySheet gets no tab visits but is still shown, painted and
        // rejected.
        if (auto* sheet = qobject_cast<PropertySheet*>(dialog)) {
            for (int i = 1; i < pagesToVisit; ++i)
                sheet->tabs()->setCurrentIndex(i);
        }
        // Events are processed once, after the last tab change, so paints still queued for the
        // visited pages are merged here instead of running per page.
        QCoreApplication::processEvents();
        dialog->reject();
        return dialog->result();
    }
};

// Four-digit padding makes text order equal number order: 7 becomes "Trip 0007" and stands before
// "Trip 0010". Each of the 200 categories gets 10 items, 2 000 in all.
void fillStore() {
    for (int i = 0; i < 1000; ++i)
        AddTrip(QStringLiteral("Trip %1").arg(i, 4, 10, QLatin1Char('0')));
    for (int c = 0; c < 200; ++c) {
        qint32 category = 0;
        // The new category's id comes back through the pointer, and the items below are filed
        // under it.
        AddCategory(QStringLiteral("Category %1").arg(c), &category);
        for (int i = 0; i < 10; ++i)
            AddItem(category, QStringLiteral("Item %1-%2").arg(c).arg(i));
    }
}

void openSheet(benchmark::State& state, int pages) {
    QTemporaryDir root;
    DataRoot::set(root.path());
    ObjectStore::reopen();
    fillStore();
    VisitingUi ui;
    ui.pagesToVisit = pages;
    UiService::install(&ui);
    for (auto _ : state)
        RunExpenseSheet(nullptr, true);
    // Uninstalled before ui leaves scope, so no pointer to a dead local stays behind.
    UiService::install(nullptr);
    state.counters["trips"] = double(ReadTrips().size());
    ObjectStore::reopen();
}

void BM_OpenExpenseSheet(benchmark::State& state) {
    openSheet(state, 1);
}
BENCHMARK(BM_OpenExpenseSheet)->Unit(benchmark::kMillisecond);

void BM_OpenExpenseSheetAndVisitEveryPage(benchmark::State& state) {
    openSheet(state, 3);
}
BENCHMARK(BM_OpenExpenseSheetAndVisitEveryPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
