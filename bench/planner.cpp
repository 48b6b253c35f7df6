// The planner page, headless: loading a tree of 5 000 checklist nodes and 1 000 plans (the
// records read into the tree model alone, and the whole page with its tree control), and
// ticking one item of a checklist that holds 1 000 items in that store.

#include "BenchmarkMain.h"
#include "planner/PlannerTree.h"
#include "planner/ui/CheckTreeView.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ChecklistDb.h"
#include "storage/ScheduleDb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The first three give 40 + 40 * 20 + 40 * 20 * 4 = 4 040 nodes; the big folder, its checklist and
// its items add 1 + 1 + 1 000.
constexpr int kFolders = 40;
constexpr int kListsPerFolder = 20;
constexpr int kItemsPerList = 4;
constexpr int kBigList = 1000;
constexpr int kPlans = 1000;

// 40 folders of 20 checklists with 4 items each, one more folder whose checklist holds
// 1 000 items: 5 042 nodes. 1 000 plans over 671 days.
class PlannerRoot {
public:
    PlannerRoot() {
        DataRoot::set(m_dir.path());
        ObjectStore::reopen();
        ObjectStore::openDefault();
        CChecklistDb node;
        node.OpenOrCreate();
        qint32 id = 0;
        // Ids count up from 1 in writing order, and the returned id serves as the parent of the
        // next level, so a parent has to be written before its children. Parent 0 marks a
        // top-level folder. The one record object is reused, which works because every call sets
        // all four fields.
        const auto write = [&](qint32 parent, int image, const QString& title) {
            node.nodeId = ++id;
            node.parentId = parent;
            node.image = image;
            node.title = title;
            node.WriteNew();
            return id;
        };
        for (int f = 0; f < kFolders; ++f) {
            const qint32 folder = write(0, 1, QStringLiteral("Folder %1").arg(f));
            for (int l = 0; l < kListsPerFolder; ++l) {
                const qint32 list = write(folder, 2, QStringLiteral("Checklist %1").arg(l));
                for (int i = 0; i < kItemsPerList; ++i)
                    write(list, 2, QStringLiteral("Item %1 of the list").arg(i));
            }
        }
        const qint32 folder = write(0, 1, QStringLiteral("Big folder"));
        bigList = write(folder, 2, QStringLiteral("Big checklist"));
        for (int i = 0; i < kBigList; ++i)
            write(bigList, 2, QStringLiteral("Big item %1").arg(i));
        node.Close();
        CScheduleDb plan;
        plan.OpenOrCreate();
        for (int p = 1; p <= kPlans; ++p) {
            plan.planId = p;
            // Days stay within 1 to 20, so the date exists in every month. Plan 400 falls on
            // 2004-02-01: 400 / 360 = 1 year on, 400 / 30 % 12 + 1 = 2, 400 % 20 + 1 = 1. The 20
            // days repeat inside each run of 30 plans, so some dates hold two plans: 33 runs of 20
            // dates and a last one of 11 make the 671.
            plan.date = StoredPlanDate(2003 + p / 360, p / 30 % 12 + 1, p % 20 + 1);
            plan.time = QStringLiteral("12:00");
            plan.kind = p % 6;
            plan.subject = QStringLiteral("Plan %1").arg(p);
            plan.WriteNew();
        }
    }
    // Runs before m_dir is destroyed, so the store is reopened while the folder still exists.
    ~PlannerRoot() { ObjectStore::reopen(); }

    qint32 bigList = 0;

private:
    QTemporaryDir m_dir;
};

void BM_LoadTreeModel(benchmark::State& state) {
    PlannerRoot root;
    qsizetype rows = 0;
    for (auto _ : state) {
        // The list lives for one iteration, so freeing the tree is timed along with loading it.
        const QList<PlannerNode> tree = LoadPlannerTree();
        rows = tree.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["roots"] = double(rows);
}
BENCHMARK(BM_LoadTreeModel)->Unit(benchmark::kMillisecond);

// The page at the handheld's size, on screen.
void showPage(CCheckTreeView& page) {
    page.resize(240, 248);
    page.show();
}

void BM_LoadTreePage(benchmark::State& state) {
    PlannerRoot root;
    // Declared after root and therefore destroyed first, while the store it reads is still there.
    CCheckTreeView page;
    showPage(page);
    for (auto _ : state) {
        page.LoadTree();
        // Inside the timed loop, so layout and paint that LoadTree leaves queued count towards the
        // result.
        QCoreApplication::processEvents();
    }
    state.counters["roots"] = page.tree()->topLevelItemCount();
}
BENCHMARK(BM_LoadTreePage)->Unit(benchmark::kMillisecond);

void BM_TickItemOfBigChecklist(benchmark::State& state) {
    PlannerRoot root;
    CCheckTreeView page;
    showPage(page);
    page.LoadTree();
    // The recursive flag is needed because the checklist sits below its folder, not at the top
    // level. With no match, value(0) yields a null pointer, which the next check catches.
    QTreeWidgetItem* big =
        page.tree()
            ->findItems(QStringLiteral("Big checklist"), Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    if (!big || big->childCount() != kBigList) {
        state.SkipWithError("the big checklist did not load");
        return;
    }
    // Child 500, the middle of the list, is made current because the key event names no item
    // itself.
    page.tree()->setCurrentItem(big->child(kBigList / 2));
    for (auto _ : state) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // sendEvent returns only after the key has been handled, so the loop needs no event
        // processing; repaints left in the queue are not timed.
        QCoreApplication::sendEvent(page.tree(), &space);
    }
    state.counters["checklist"] = CCheckTreeView::imageOf(big);
}
BENCHMARK(BM_TickItemOfBigChecklist)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
