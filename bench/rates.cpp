// The rate download's work once the answer is in: a 32 000-character answer of records
// split, parsed and applied to a full table of 166 currencies, and the same with the
// currency database rewritten as the download does.
#include "BenchmarkMain.h"
#include "base/CurrencyTable.h"
#include "converter/CurrencyStore.h"
#include "converter/RateRecords.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "seeding/Seeding.h"
#include "storage/CurrencyDb.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kAnswerLength = 32000;

QString code(int i) {
    return QString(QChar(u'A' + i / 26 % 26)) + QChar(u'A' + i % 26) + QChar(u'X');
}

struct RateRoot {
    RateRoot() {
        DataRoot::set(dir.path());
        ObjectStore::reopen();
        CCurrencyDb db;
        db.OpenOrCreate();
        for (int i = 0; i < kCurrencyCapacity; ++i) {
            db.code = code(i);
            db.name = QStringLiteral("Currency %1").arg(i);
            db.rate = 100 + i;
            db.position = i + 1;
            db.Store();
        }
        db.Close();
        LoadCurrencyTable();
        // Every currency again and again, until the answer is as long as the cap allows.
        for (int i = 0; answer.size() < kAnswerLength; ++i)
            answer +=
                QStringLiteral("%1:%2.%3#").arg(code(i % kCurrencyCapacity)).arg(i).arg(i % 977);
        answer.truncate(kAnswerLength);
    }
    ~RateRoot() { ObjectStore::reopen(); }

    QTemporaryDir dir;
    QString answer;
};

void BM_ParseAndApply(benchmark::State& state) {
    RateRoot root;
    for (auto _ : state) {
        const QList<RateRecord> records = ParseRateRecords(root.answer, true);
        benchmark::DoNotOptimize(ApplyRateRecords(records));
    }
    state.SetBytesProcessed(state.iterations() * kAnswerLength);
}
BENCHMARK(BM_ParseAndApply)->Unit(benchmark::kMicrosecond);

void BM_ParseApplyAndStore(benchmark::State& state) {
    RateRoot root;
    for (auto _ : state) {
        ApplyRateRecords(ParseRateRecords(root.answer, true));
        UpdateCurrencyDatabase();
    }
}
BENCHMARK(BM_ParseApplyAndStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
