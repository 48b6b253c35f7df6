// Arbitrary bytes as a rate server's answer: read as records and as reference-rate XML and
// applied to a small table, checking that no unusable rate gets in.
#include "base/CurrencyTable.h"
#include "converter/RateRecords.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting is what makes the fuzzer record the input as a failure; a plain return would let the
// run go on.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Zero passes here; NaN, both infinities and negative rates do not.
bool usable(double rate) {
    return std::isfinite(rate) && rate >= 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // The lowest bit of the first byte selects the mode and the remaining bytes are the answer, so
    // one corpus covers both modes.
    const bool cut = data[0] & 1;
    const QByteArray answer(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const char* codes[] = {"USD", "EUR", "JPY", "GBP"};
    // The table outlives a call, so it is reset each time to make a failure depend on the current
    // input alone.
    currencyTable().count = 4;
    for (int i = 0; i < currencyTable().count; ++i)
        currencyTable().entries[i] = {QString::fromLatin1(codes[i]), QString(), 1.0};

    const QList<RateRecord> records = ParseRateRecords(QString::fromLatin1(answer), cut);
    for (const RateRecord& record : records) {
        check(usable(record.rate), "an unusable rate was read");
        check(!record.code.contains(QLatin1Char('#')) && !record.code.contains(QLatin1Char(':')),
              "a code holds a separator");
    }
    check(ApplyRateRecords(records) <= records.size(), "more rates applied than read");

    QString problem;
    const QList<RateRecord> reference = ParseEcbRates(answer, problem);
    // Exactly one of the two must be filled: rates without a problem text, or a problem text
    // without rates.
    check(reference.isEmpty() != problem.isEmpty(), "rates and a problem, or neither");
    if (!reference.isEmpty())
        check(reference.first().code == u"EUR", "the euro is not first");
    // Stricter than for the records above, where a rate of zero is accepted.
    for (const RateRecord& record : reference)
        check(usable(record.rate) && record.rate > 0.0, "an unusable reference rate");
    ApplyRateRecords(reference);

    // Runs after both sets were applied, so it covers what either of them left in the table.
    for (int i = 0; i < currencyTable().count; ++i)
        check(usable(currencyTable().entries[i].rate), "the table holds an unusable rate");
    return 0;
}
