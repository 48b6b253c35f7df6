// The expense page's work on large trips: filling the list with 10 000 expenses of one
// trip, sorting them by Amount, the summary over 100 000 expenses in 20 trips, the export of
// 10 000 expenses, and the amount texts of 10 000 rows.

#include "BenchmarkMain.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "expenses/ExpenseExport.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExpenseSummary.h"
#include "expenses/ui/ExpenseListView.h"
#include "pagekit/CommandBar.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ExpenseDb.h"
#include "storage/TripDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

// A data root of its own holding count expenses spread over trips trips.
class ExpenseRoot {
public:
    ExpenseRoot(int count, int trips) {
        DataRoot::set(m_dir.path());
        ObjectStore::reopen();
        ObjectStore::openDefault();
        currencyTable().count = 3;
        currencyTable().entries[0] = {QStringLiteral("USD"), QStringLiteral("US Dollar"), 1.0};
        currencyTable().entries[1] = {QStringLiteral("JPY"), QStringLiteral("Japanese Yen"), 100.0};
        currencyTable().entries[2] = {QStringLiteral("EUR"), QStringLiteral("Euro"), 2.0};
        CTripDb trip;
        trip.OpenOrCreate();
        for (int t = 1; t <= trips; ++t) {
            trip.name = QStringLiteral("Trip %1").arg(t);
            trip.tripId = t;
            trip.WriteNew();
        }
        trip.Close();
        CExpenseDb e;
        e.OpenOrCreate();
        for (int id = 1; id <= count; ++id) {
            e.expenseId = id;
            e.tripId = id % trips + 1;
            e.item = QStringLiteral("Taxi to the airport");
            e.date = QStringLiteral("2003/05/%1").arg(id % 28 + 1, 2, 10, QLatin1Char('0'));
            e.payment = id % 7;
            e.amount = (id * 7919) % 1000000;
            e.currency = currencyTable().entries[id % 3].code;
            e.note = QStringLiteral("receipt in the blue folder");
            e.category = QStringLiteral("Category %1").arg(id % 12);
            e.receipt = id % 2;
            e.WriteNew();
        }
    }
    ~ExpenseRoot() { ObjectStore::reopen(); }

private:
    QTemporaryDir m_dir;
};

// The page as the frame holds it: its command bar with the trip list.
struct ListPage {
    ListPage() {
        shellWidgets().commandBar = &bar;
        BuildPageCommandBar(4);
        settings().lastTrip = 1;
        view.resize(240, 248);
        view.OnInitialUpdate();
        view.show();
    }
    CCommandBar bar;
    CExpenseListView view;
};

void BM_FillList10k(benchmark::State& state) {
    ExpenseRoot root(10000, 1);
    ListPage page;
    for (auto _ : state) {
        shellState().dataChanged = 1;
        page.view.OnActivateView();
        QCoreApplication::processEvents(); // the paint of the filled list
    }
    state.counters["rows"] = double(page.view.model()->rowCount());
}
BENCHMARK(BM_FillList10k)->Unit(benchmark::kMillisecond);

void BM_SortAmount10k(benchmark::State& state) {
    ExpenseRoot root(10000, 1);
    ListPage page;
    QHeaderView* header = page.view.list()->header();
    for (auto _ : state) {
        emit header->sectionClicked(2); // Amount, alternately up and down
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SortAmount10k)->Unit(benchmark::kMillisecond);

void BM_Summary100kIn20Trips(benchmark::State& state) {
    ExpenseRoot root(100000, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(SummaryText(SummariseTrip(7, QStringLiteral("JPY"))));
}
BENCHMARK(BM_Summary100kIn20Trips)->Unit(benchmark::kMillisecond);

void BM_Export10k(benchmark::State& state) {
    ExpenseRoot root(10000, 1);
    const QString path = *ExportHostPath(QStringLiteral("bench"));
    for (auto _ : state)
        ExportTrip(QStringLiteral("Trip 1"), 1, path);
}
BENCHMARK(BM_Export10k)->Unit(benchmark::kMillisecond);

// The texts the list makes for the rows it shows, the terminal and the export for every row.
void BM_AmountTexts10k(benchmark::State& state) {
    for (auto _ : state) {
        for (qint32 id = 1; id <= 10000; ++id)
            benchmark::DoNotOptimize(AmountText((id * 7919) % 1000000));
    }
}
BENCHMARK(BM_AmountTexts10k)->Unit(benchmark::kMicrosecond);

// Loading grows with the trip, not faster: twice the expenses, about twice the time.
void BM_LoadRows(benchmark::State& state) {
    ExpenseRoot root(int(state.range(0)), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadTripRows(1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadRows)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
