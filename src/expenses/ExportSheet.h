#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What an export of a trip holds, before it is written in either format: the trip's name, the
// header line and a line per expense.
struct ExportLine {
    QString date; // as stored: "2003/05/07"
    QString category;
    QString item;
    bool receipt = false;
    QString currency;
    qint32 amount = 0;               // thousandths of currency
    std::optional<double> converted; // in the target currency; none without usable rates
    QString rates;                   // "target : source", the two table rates
};

struct ExportSheet {
    QString trip;
    QStringList headers;
    QString targetCode; // the target currency's code, empty without one
    QList<ExportLine> lines;
};

// The trip named tripName converted into table entry targetIndex; nullopt when there is no
// such trip.
std::optional<ExportSheet> ReadExportSheet(const QString& tripName, int targetIndex);
// The formula under the converted column of a sheet of so many lines: "=SUM(G4:G5)".
QString ExportSumFormula(qsizetype lines);
