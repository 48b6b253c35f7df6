#include "converter/RateRecords.h"

#include "converter/CurrencyTable.h"
#include "converter/NumberText.h"
#include "converter/TextSplitter.h"
#include "resources/Strings.h"

#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace {

bool usableRate(double rate) {
    return std::isfinite(rate) && rate >= 0.0;
}

} // namespace

QList<RateRecord> ParseRateRecords(const QString& body, bool cut) {
    QStringList pieces;
    CTextSplitter splitter;
    splitter.SplitText(body, QStringLiteral("#"), pieces, false);
    if (cut && !body.endsWith(QLatin1Char('#')) && !pieces.isEmpty())
        pieces.removeLast();
    QList<RateRecord> records;
    const CNumberText number;
    for (const QString& piece : std::as_const(pieces)) {
        QStringList fields;
        splitter.SplitText(piece, QStringLiteral(":"), fields, true);
        // The splitter drops an empty last field, so "EUR:" is one field and is skipped:
        // the currency keeps its rate instead of an unusable 0.
        if (fields.size() != 2)
            continue;
        const double rate = number.ParseNumber(fields[1]);
        if (usableRate(rate))
            records.append({fields[0], rate});
    }
    return records;
}

bool IsXmlAnswer(const QByteArray& body) {
    QByteArray start = body.left(64).trimmed();
    if (start.startsWith("\xEF\xBB\xBF")) // a UTF-8 byte order mark
        start = start.mid(3).trimmed();
    return start.startsWith('<');
}

QList<RateRecord> ParseEcbRates(const QByteArray& xml, QString& problem) {
    QXmlStreamReader reader(xml);
    QList<RateRecord> perEuro;
    bool envelope = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"Envelope")
            envelope = true;
        if (reader.name() != u"Cube")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!attributes.hasAttribute(QLatin1String("currency")))
            continue;
        bool ok = false;
        const double rate = attributes.value(QLatin1String("rate")).toDouble(&ok);
        if (ok && usableRate(rate) && rate > 0.0)
            perEuro.append({attributes.value(QLatin1String("currency")).toString(), rate});
    }
    if (reader.hasError()) {
        problem =
            loadString(strid::RatesXmlMalformed).arg(reader.lineNumber()).arg(reader.errorString());
        return {};
    }
    if (!envelope) {
        problem = loadString(strid::RatesXmlWithoutRates);
        return {};
    }
    double dollarsPerEuro = 0.0;
    for (const RateRecord& record : std::as_const(perEuro)) {
        if (record.code == u"USD")
            dollarsPerEuro = record.rate;
    }
    if (dollarsPerEuro <= 0.0) {
        problem = loadString(strid::RatesXmlWithoutDollar);
        return {};
    }
    QList<RateRecord> perDollar{{QStringLiteral("EUR"), 1.0 / dollarsPerEuro}};
    for (const RateRecord& record : std::as_const(perEuro))
        perDollar.append({record.code, record.rate / dollarsPerEuro});
    return perDollar;
}

int ApplyRateRecords(const QList<RateRecord>& records) {
    // A code names the first entry that has it, as a walk from the top would find it.
    QHash<QStringView, int> firstEntry;
    firstEntry.reserve(currencyCount);
    for (int i = currencyCount - 1; i >= 0; --i)
        firstEntry.insert(CurrencyTable[i].code, i);
    int applied = 0;
    for (const RateRecord& record : records) {
        const auto found = firstEntry.constFind(record.code);
        if (found == firstEntry.constEnd())
            continue;
        CurrencyTable[*found].rate = record.rate;
        ++applied;
    }
    return applied;
}

QString RateText(double rate) {
    return CNumberText().FormatDouble(rate, -1);
}
