#pragma once

#include <QList>
#include <QString>
#include <optional>

// What a trip cost per expense category and in all, in the home currency. A sum that takes
// an expense whose currency has no usable rate (or when home has none) has no value.
struct ExpenseSummary {
    struct Group {
        QString category;
        std::optional<double> sum = 0.0;
    };
    QString homeCode;
    QList<Group> groups; // in order of first appearance; category texts compare exactly
    std::optional<double> total = 0.0;
};

// The currency of the home city (setting MyHomeCCity).
QString HomeCurrencyCode();
// Every expense of the trip converted into homeCode at the rates of CurrencyTable.
ExpenseSummary SummariseTrip(qint32 tripId, const QString& homeCode);
// The message text: a line per category, the hyphen line and the total line, each amount
// after the home currency's code; "?" for a sum without a value.
QString SummaryText(const ExpenseSummary& summary);
