/*
 * Turns the stored column settings into lines that can be ticked and reordered, and back into
 * settings. Each column is one digit from 0 to 6: field holds the ticked ones, fieldlist holds all
 * of them in order, and fieldwidth holds widths matched to field by position. ColumnLines reads
 * the first two, a test then changes the lines as a user would, and StoreColumns writes all three,
 * using the old field and widths to carry each width along.
 */
#include "expenses/ColumnChoice.h"

#include <gtest/gtest.h>

namespace {

// "Name+" for a ticked line, "Name" for one that is not.
QStringList describe(const QList<ColumnLine>& lines) {
    QStringList out;
    for (const ColumnLine& line : lines)
        out << line.name + (line.shown ? QStringLiteral("+") : QString());
    return out;
}

TEST(ColumnChoiceTest, DefaultsListEveryColumnInPriorityOrder) {
    // The first text ticks the columns and the second orders them, so 0, 4 and 6 are listed
    // without a tick.
    const QList<ColumnLine> lines = ColumnLines(QStringLiteral("5123"), QStringLiteral("5123046"));
    EXPECT_EQ(describe(lines), (QStringList{"Date+", "Item+", "Amount+", "Currency+", "Category",
                                            "Receipt", "Payment Method"}));
    EXPECT_EQ(lines[0].code, 5);
    EXPECT_EQ(lines[6].code, 6);
}

TEST(ColumnChoiceTest, StoredListsThatNameTooFewOrUnknownColumnsStillOfferEveryColumn) {
    struct Case {
        const char* fieldlist;
        const char* order; // codes of the lines
    } const cases[] = {
        {"5123046", "5123046"}, {"512", "5120346"}, {"5x1929", "5120346"},
        {"55511", "5102346"},   {"", "0123456"},    {"6543210", "6543210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldlist);
        QString order;
        for (const ColumnLine& line : ColumnLines(QStringLiteral("5"), QLatin1String(c.fieldlist)))
            order += QString::number(line.code);
        EXPECT_EQ(order, QLatin1String(c.order));
    }
}

TEST(ColumnChoiceTest, StoringWritesBothListsAndAnEmptyFieldWhenNothingIsTicked) {
    QList<ColumnLine> lines = ColumnLines(QStringLiteral("5123"), QStringLiteral("5123046"));
    // The codes now run 5, 2, 1, 3, 0, 4, 6, and both stored lists must follow that order.
    std::swap(lines[1], lines[2]); // Amount above Item
    ColumnSettings stored =
        StoreColumns(lines, QStringLiteral("5123"), QStringLiteral("40,70,70,70,"));
    EXPECT_EQ(stored.field, QStringLiteral("5213"));
    EXPECT_EQ(stored.fieldlist, QStringLiteral("5213046"));
    for (ColumnLine& line : lines)
        line.shown = false;
    stored = StoreColumns(lines, QStringLiteral("5123"), QStringLiteral("40,70,70,70,"));
    EXPECT_EQ(stored.field, QString());
    // The order survives even when nothing is ticked.
    EXPECT_EQ(stored.fieldlist, QStringLiteral("5213046"));
    EXPECT_EQ(stored.fieldwidth, QString());
}

// Widths are stored by position; a new column order must not hand Date's width to another.
TEST(ColumnChoiceTest, WidthsFollowTheirColumns) {
    struct Case {
        const char* oldField;
        const char* oldWidths;
        const char* newField;
        const char* newWidths;
    } const cases[] = {
        {"5123", "40,70,70,70,70,70,70", "5123", "40,70,70,70,70,70,70"}, // unchanged: kept
        {"5123", "40,70,70,70,", "1523", "70,40,70,70,"},
        {"5123", "40,90,100,120,", "52", "40,100,"},
        {"5123", "40,90,100,120,", "05123", "70,40,90,100,120,"},
        {"5123", "40,90,", "1523", "70,70,70,70,"},          // too few widths: every one was 70
        {"5123", "5,250,abc,120,", "3215", "120,70,70,70,"}, // out of range shows as 70
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newField);
        QList<ColumnLine> lines;
        for (const QChar code : QLatin1String(c.newField))
            lines.append({code.unicode() - '0', QString(), true});
        const ColumnSettings stored =
            StoreColumns(lines, QLatin1String(c.oldField), QLatin1String(c.oldWidths));
        EXPECT_EQ(stored.fieldwidth, QLatin1String(c.newWidths));
    }
}

TEST(ColumnChoiceTest, ShownWidthsFollowTheListsRule) {
    // Widths beyond the number of columns are ignored.
    EXPECT_EQ(ShownColumnWidths(QStringLiteral("5123"), QStringLiteral("40,70,70,70,70,70,70")),
              (QList<int>{40, 70, 70, 70}));
    // 5 and 250 are out of range and each becomes 70, while 10 is accepted as it is.
    EXPECT_EQ(ShownColumnWidths(QStringLiteral("512"), QStringLiteral("5,250,10,")),
              (QList<int>{70, 70, 10}));
    // Two widths for three columns discard the whole list, even the 40 that would be in range.
    EXPECT_EQ(ShownColumnWidths(QStringLiteral("512"), QStringLiteral("40,200")),
              (QList<int>{70, 70, 70}));
}

} // namespace
