/*
 * Reads the bundled currency and checklist texts through the program's own reader and splitter and
 * checks the rows field by field. importRecords returns the data rows and hands the first line
 * back separately, and the tests walk those rows. Where a test indexes into a row, an ASSERT on
 * the row's size stops it first; most other row checks let the loop go on.
 */
#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/TextFileReader.h"
#include "base/TextSplitter.h"

#include "support/ScriptedUiService.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The shipped import files, read the way the first start reads them.
QList<QStringList> importRecords(const QString& resource, QString* heading) {
    CTextFileReader reader(2048);
    // ASSERT_TRUE needs a function that returns void, so a failed open is recorded here and the
    // caller goes on with whatever was read.
    EXPECT_TRUE(reader.Open(resource)) << resource.toStdString();
    QList<QStringList> records;
    QString line;
    if (reader.ReadLine(line) != 0)
        *heading = line;
    while (reader.ReadLine(line) != 0) {
        QStringList fields;
        CTextSplitter().SplitText(line, QStringLiteral(","), fields, false);
        records << fields;
    }
    return records;
}

TEST(ImportFiles, CurrencyFileHoldsDistinctCodesWithRates) {
    ScriptedUiService ui;
    QString heading;
    const auto records = importRecords(QStringLiteral(":/files/currency.txt"), &heading);
    EXPECT_TRUE(heading.contains(QRegularExpression(QStringLiteral("\\d{1,2} \\w+ 20\\d\\d"))))
        << heading.toStdString();
    ASSERT_GE(records.size(), 100);
    EXPECT_LE(records.size(), kCurrencyCapacity);
    QSet<QString> codes;
    for (const QStringList& fields : records) {
        ASSERT_EQ(fields.size(), 3) << fields.join('|').toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(fields[0]).hasMatch());
        EXPECT_FALSE(codes.contains(fields[0])) << fields[0].toStdString();
        codes << fields[0];
        // Text without digits parses to 0, so a wordy rate fails here just as one below 1 does.
        EXPECT_GE(CNumberText().ParseNumber(fields[2]), 1.0) << fields[0].toStdString();
    }
    for (const char* code : {"USD", "EUR", "JPY", "GBP", "CNY", "TWD", "AUD", "CHF", "THB"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    EXPECT_TRUE(ui.boxes().isEmpty());
}

// With today's rules every city's currency is one the shipped file gives a rate for, so no
// rate reads "?" on a first start; the exceptions are listed with their reasons.
TEST(ImportFiles, EveryCitysCurrencyOfTodayHasAShippedRate) {
    ScriptedUiService ui;
    QString heading;
    QSet<QString> codes;
    for (const QStringList& fields :
         importRecords(QStringLiteral(":/files/currency.txt"), &heading))
        codes << fields.value(0);
    // Only the keys are looked up; a code listed here passes whether or not the file has a rate
    // for it.
    const QHash<QString, const char*> unrated = {
        {QStringLiteral("KPW"), "North Korea's won has no exchange market to take a rate from"},
    };
    // This setting outlives the test, so it is saved and put back at the end. The checks in
    // between do not return early; a failing ASSERT there would leave the changed value to later
    // tests.
    const int zoneRules = settings().zoneRules;
    settings().zoneRules = 1;
    for (int city = 0; city < kCityCount; ++city) {
        const QString code = CityCurrencyCode(city);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(code).hasMatch())
            << city;
        EXPECT_TRUE(codes.contains(code) || unrated.contains(code))
            << CityTable[city].name.toString().toStdString() << " " << code.toStdString();
    }
    for (int country = 0; country < kCountryCount; ++country)
        EXPECT_EQ(CountryTable[country].currentCurrency.size(), 3) << country;
    settings().zoneRules = zoneRules;
}

TEST(ImportFiles, ChecklistFileIsAShownTreeOfFoldersChecklistsAndNotes) {
    ScriptedUiService ui;
    QString heading;
    const auto records = importRecords(QStringLiteral(":/files/checklist.txt"), &heading);
    ASSERT_FALSE(records.isEmpty());
    // Id 0 is the root at depth 0 and has no row. Each depth is the parent's plus one, so parents
    // must come before their children: ids 1 under 0, 2 under 1 and 3 under 2 get depths 1, 2 and
    // 3, and a child of 3 would break the limit.
    QHash<int, int> depth{{0, 0}};
    int notes = 0;
    for (const QStringList& fields : records) {
        ASSERT_EQ(fields.size(), 4) << fields.join('|').toStdString();
        const int node = fields[0].toInt(), parent = fields[1].toInt(), image = fields[2].toInt();
        ASSERT_GT(node, 0);
        EXPECT_FALSE(depth.contains(node)) << node;
        ASSERT_TRUE(depth.contains(parent)) << "parent of " << node;
        depth[node] = depth[parent] + 1;
        EXPECT_LE(depth[node], 3) << node;
        // Folders at the top; below them unticked checklists and items, or notes.
        EXPECT_EQ(image, depth[node] == 1 ? 1 : image == 5 ? 5 : 2) << node;
        notes += image == 5;
    }
    EXPECT_GT(notes, 0);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

} // namespace
