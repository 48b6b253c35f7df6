#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One rate of a rate server's answer: a currency code and its units per unit of the
// table's reference.
struct RateRecord {
    QString code;
    double rate = 0.0;
};

// A rate as it may be typed or sent: digits with at most one point, greater than 0 and
// within the range of a double; nullopt for anything else (signs, exponents, separators,
// "nan", hexadecimal).
std::optional<double> ParseRate(QStringView text);

// The records of an answer body: pieces between "#", each split at ":" into exactly a code
// and a rate. A record whose rate ParseRate refuses is left out, so no stored rate becomes
// unusable. With cut (the body was cut at the size cap) the last piece is
// incomplete and is left out too.
QList<RateRecord> ParseRateRecords(const QString& body, bool cut);

// True when the answer is XML rather than records.
bool IsXmlAnswer(const QByteArray& body);
// The euro-based daily reference rates of the European Central Bank (its Cube elements
// with currency and rate), rebased to the US dollar: USD becomes 1 and EUR is added.
// Empty with a reason in problem when the XML is malformed or gives no US-dollar rate.
QList<RateRecord> ParseEcbRates(const QByteArray& xml, QString& problem);

// Sets the rate of the first table entry of each record's code; returns how many were set.
int ApplyRateRecords(const QList<RateRecord>& records);
// The table text of a rate: "%f" with its trailing zeros trimmed.
QString RateText(double rate);
