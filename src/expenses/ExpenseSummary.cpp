#include "expenses/ExpenseSummary.h"

#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "expenses/ExpenseStore.h"
#include "resources/Strings.h"
#include "storage/ExpenseDb.h"

#include <QHash>

namespace {

// A sum that takes an amount without a value has none either.
void add(std::optional<double>& sum, const std::optional<double>& value) {
    sum = sum && value ? std::optional<double>(*sum + *value) : std::nullopt;
}

// Every amount names the currency it is in, the home currency.
QString moneyText(const QString& code, const std::optional<double>& value) {
    return code + QLatin1Char(' ') + (value ? MoneyText(*value) : kNoConversionText);
}

} // namespace

QString HomeCurrencyCode() {
    return CityCurrencyCode(settings().MyHomeCCity);
}

ExpenseSummary SummariseTrip(qint32 tripId, const QString& homeCode) {
    ExpenseSummary summary;
    summary.homeCode = homeCode;
    const int homeIndex = std::max(0, CurrencyIndexOfCode(homeCode));
    QHash<QString, qsizetype> groupOf;
    ForEachTripExpense(tripId, [&](const CExpenseDb& db) {
        // A currency that is no longer in the table converts at the first entry's rate,
        // as the home currency and the export do; the result never depends on which
        // expense happened to come before.
        const int index = std::max(0, CurrencyIndexOfCode(db.currency));
        const std::optional<double> value = ConvertCurrency(index, homeIndex, db.amount * 0.001);
        add(summary.total, value);
        const auto found = groupOf.constFind(db.category);
        if (found != groupOf.constEnd()) {
            add(summary.groups[*found].sum, value);
        } else {
            // No cap on the categories: every one of them is listed.
            groupOf.insert(db.category, summary.groups.size());
            summary.groups.append({db.category, value});
        }
    });
    return summary;
}

QString SummaryText(const ExpenseSummary& summary) {
    QString text;
    for (const ExpenseSummary::Group& group : summary.groups) {
        text += group.category + QLatin1String(group.category.size() >= 5 ? "\t" : "\t\t") +
                moneyText(summary.homeCode, group.sum);
        text += QLatin1String("\r\n");
    }
    text += QLatin1String("---------\r\n");
    text += loadString(strid::Total) + QLatin1String(" = ") +
            moneyText(summary.homeCode, summary.total);
    return text;
}
