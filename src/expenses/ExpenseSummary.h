#pragma once

#include <QList>
#include <QString>

// What a trip cost per expense category and in all, in the home currency.
struct ExpenseSummary {
    struct Group {
        QString category;
        double sum = 0;
    };
    QString homeCode;
    QList<Group> groups; // in order of first appearance; category texts compare exactly
    double total = 0;
};

// The currency of the home city (setting MyHomeCCity).
QString HomeCurrencyCode();
// Every expense of the trip converted into homeCode at the rates of CurrencyTable.
ExpenseSummary SummariseTrip(qint32 tripId, const QString& homeCode);
// The message text: a line per category, the hyphen line and the total line.
QString SummaryText(const ExpenseSummary& summary);
