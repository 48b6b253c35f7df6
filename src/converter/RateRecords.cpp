/*
 * Turns a rate server's answer into records and writes their rates into the currency table.
 * IsXmlAnswer() tells which of two parsers fits: ParseRateRecords() for "code:rate" pieces between
 * "#", or ParseEcbRates() for XML quoted per euro. Both pass each rate text through ParseRate(),
 * and both return the same record list, which ApplyRateRecords() matches to the table by code.
 */
#include "converter/RateRecords.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/TextSplitter.h"
#include "resources/Strings.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

// The pattern checks the form before the number is parsed: "12", "12." and ".5" pass, while ".",
// "-1" and "1e3" do not. UsableRate() then judges the value.
std::optional<double> ParseRate(QStringView text) {
    static const QRegularExpression plain(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString rateText = text.toString();
    if (!plain.match(rateText).hasMatch())
        return std::nullopt;
    const double rate = CNumberText().ParseNumber(rateText);
    if (!UsableRate(rate))
        return std::nullopt;
    return rate;
}

QList<RateRecord> ParseRateRecords(const QString& body, bool cut) {
    QStringList pieces;
    CTextSplitter splitter;
    splitter.SplitText(body, QStringLiteral("#"), pieces, false);
    // A cut can fall inside a number: in "EUR:0.9#GBP:0.7" the last rate may have been 0.78. A
    // body ending in "#" was cut between records, so its last piece is whole.
    if (cut && !body.endsWith(QLatin1Char('#')) && !pieces.isEmpty())
        pieces.removeLast();
    QList<RateRecord> records;
    for (const QString& piece : std::as_const(pieces)) {
        QStringList fields;
        splitter.SplitText(piece, QStringLiteral(":"), fields, true);
        // The splitter drops an empty last field, so "EUR:" is one field and is skipped:
        // the currency keeps its rate instead of an unusable 0.
        if (fields.size() != 2)
            continue;
        if (const std::optional<double> rate = ParseRate(fields[1]))
            records.append({fields[0], *rate});
    }
    return records;
}

bool IsXmlAnswer(const QByteArray& body) {
    // Only the first 64 bytes are looked at, with white space allowed before and after the byte
    // order mark.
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
        // Cube elements also serve as containers without a currency; those are passed over and
        // their children still read.
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!attributes.hasAttribute(QLatin1String("currency")))
            continue;
        if (const std::optional<double> rate = ParseRate(attributes.value(QLatin1String("rate"))))
            perEuro.append({attributes.value(QLatin1String("currency")).toString(), *rate});
    }
    // An error shows only once reading stops, so rates gathered before it are thrown away rather
    // than returned as a partial list.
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
    QList<RateRecord> perDollar;
    // Rebasing can leave the range of a double at either end; such a rate is left out.
    const auto append = [&perDollar](const QString& code, double rate) {
        if (UsableRate(rate))
            perDollar.append({code, rate});
    };
    // Units per euro divided by dollars per euro give units per dollar. With USD 1.25 and GBP
    // 0.85, EUR becomes 0.8, GBP 0.68 and USD 1.
    append(QStringLiteral("EUR"), 1.0 / dollarsPerEuro);
    for (const RateRecord& record : std::as_const(perEuro))
        append(record.code, record.rate / dollarsPerEuro);
    return perDollar;
}

int ApplyRateRecords(const QList<RateRecord>& records) {
    // A code names the first entry that has it, as a walk from the top would find it.
    QHash<QStringView, int> firstEntry;
    firstEntry.reserve(currencyTable().count);
    // Walking backwards lets a lower index overwrite a higher one with the same code. The keys are
    // views of the table's own codes, so the loop below may change rates but not codes.
    for (int i = currencyTable().count - 1; i >= 0; --i)
        firstEntry.insert(currencyTable().entries[i].code, i);
    int applied = 0;
    for (const RateRecord& record : records) {
        const auto found = firstEntry.constFind(record.code);
        if (found == firstEntry.constEnd())
            continue;
        currencyTable().entries[*found].rate = record.rate;
        ++applied;
    }
    return applied;
}

QString RateText(double rate) {
    return CNumberText().FormatDouble(rate, -1);
}
