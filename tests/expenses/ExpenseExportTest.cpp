/*
 * Exports trips to text files and compares the bytes, then checks which file names are accepted.
 * ExportTrip takes the trip's name, the index of the target currency in the currency table and the
 * host path. The converted amount is the amount times the target's rate divided by the expense's
 * own rate. The tests change rates in the shared table between exports and write to the same path
 * again, so each comparison belongs to the export just before it.
 */
#include "expenses/ExpenseExport.h"
#include "ExpenseFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ExpenseExportTest : public ExpenseFixture {};

TEST_F(ExpenseExportTest, FileByteForByte) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 2));
    // EUR has rate 2 and the target USD rate 1, so 12.500 becomes 12.5 * 1 / 2 = 6.25. The Dinner
    // below belongs to trip 2 and must not appear.
    addExpense(1, "Food", "Lunch", 12500, "EUR", "2003/05/07", 0, true);
    addExpense(2, "Food", "Dinner", 1000, "USD");
    addExpense(1, "Traffic", "Taxi", 3000, "XXX", "2003/05/08"); // not in the table: entry 0
    // A leading "=" would make a spreadsheet read the cell as a formula, so it is written with an
    // apostrophe in front. The tab inside the item becomes a space, or it would start a new
    // column.
    addExpense(1, "=cmd", "Bus\tline", 1000, "USD", "2003/05/09");
    const QString path = *ExportHostPath(QStringLiteral("tokyo"));
    ASSERT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, path), ExportOutcome::Written);
    EXPECT_EQ(QFileInfo(path).dir(), QDir(host(QStringLiteral("\\My Documents"))));
    // The trip, a blank line and the headings take rows 1 to 3, so the three expenses are rows 4
    // to 6. The converted amount is the seventh column, hence G4:G6. The sum line ends without a
    // line break.
    const QString expected =
        QStringLiteral("Trip:\tTokyo\r\n"
                       "\r\n"
                       "Date\tExpense Category\tItem\tReceipt\tCurrency\tTotal\tUSD : US "
                       "Dollar\tExchange Rate\t\r\n"
                       "2003/05/07\tFood\tLunch\tY\tEUR\t12.500\t6.25\t1.00 : 2.00\r\n"
                       "2003/05/08\tTraffic\tTaxi\t \tXXX\t3.000\t3.00\t1.00 : 1.00\r\n"
                       "2003/05/09\t'=cmd\tBus line\t \tUSD\t1.000\t1.00\t1.00 : 1.00\r\n"
                       "\t\t\t\t\t\t=SUM(G4:G6)");
    EXPECT_EQ(readFile(path), utf16le(expected));
}

TEST_F(ExpenseExportTest, EmptyTripZeroRateAndMissingTrip) {
    ASSERT_TRUE(addTrip(QStringLiteral("Empty"), 1));
    const QString path = *ExportHostPath(QStringLiteral("empty"));
    // Target 1 is JPY, which the heading names. A trip without expenses gets no sum line, as there
    // are no rows to add.
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 1, path), ExportOutcome::Written);
    EXPECT_EQ(readFile(path),
              utf16le(QStringLiteral("Trip:\tEmpty\r\n\r\nDate\tExpense Category\tItem\tReceipt\t"
                                     "Currency\tTotal\tJPY : Japanese Yen\tExchange Rate\t\r\n")));

    // EUR, the expense's currency, loses its rate. The last column reads target rate : own rate.
    currencyTable().entries[2].rate = 0;
    addExpense(1, "Food", "Lunch", 1000, "EUR");
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 0, path), ExportOutcome::Written);
    // Without a rate there is no converted amount: "?", which the sum passes over.
    EXPECT_TRUE(readFile(path).contains(utf16le("\tEUR\t1.000\t?\t1.00 : 0.00\r\n").mid(2)));
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 2, path), ExportOutcome::Written);
    // mid(2) drops the byte order mark that utf16le() puts in front; it stands just at the start
    // of the file and would never match inside it.
    EXPECT_TRUE(readFile(path).contains(utf16le("\tEUR\t1.000\t?\t0.00 : 0.00\r\n").mid(2)));
    // From EUR to EUR the rates cancel out: 1.000 * 2 / 2 = 1.00.
    currencyTable().entries[2].rate = 2;
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 2, path), ExportOutcome::Written);
    EXPECT_TRUE(readFile(path).contains(utf16le("\tEUR\t1.000\t1.00\t2.00 : 2.00\r\n").mid(2)));
    currencyTable().entries[0].rate = 0; // the target without a rate
    ASSERT_EQ(ExportTrip(QStringLiteral("Empty"), 0, path), ExportOutcome::Written);
    EXPECT_TRUE(readFile(path).contains(utf16le("\tEUR\t1.000\t?\t0.00 : 2.00\r\n").mid(2)));

    // No such trip: nothing is written, the file there stays as it was.
    EXPECT_EQ(ExportTrip(QStringLiteral("Nowhere"), 0, path), ExportOutcome::TripNotFound);
    // The EUR row of the export before is still there.
    EXPECT_TRUE(readFile(path).contains(utf16le("EUR").mid(2)));
}

TEST_F(ExpenseExportTest, UnwritablePlaceFails) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    QFile plain(root() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A folder that is a file cannot take the new file, whatever the rights.
    EXPECT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, plain.fileName() + QStringLiteral("/x.txt")),
              ExportOutcome::WriteFailed);
}

TEST_F(ExpenseExportTest, ALinkAtTheNameIsReplacedNeverFollowed) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    const QString theirs = root() + QStringLiteral("/theirs.txt");
    QFile file(theirs);
    // write() returns the number of bytes written, and "their own" has nine.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("their own") == 9);
    file.close();
    const QString path = *ExportHostPath(QStringLiteral("x"));
    ASSERT_TRUE(QFile::link(theirs, path));
    // A link made after the callers looked: the write still does not go through it.
    QString why;
    // The export is refused and gives its reason through the last argument. Both the linked file
    // and the link itself stay as they were.
    EXPECT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, path, &why), ExportOutcome::WriteFailed);
    EXPECT_TRUE(why.contains(QStringLiteral("symbolic link"))) << why.toStdString();
    EXPECT_EQ(readFile(theirs), QByteArray("their own"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST(ExportNames, RefusedAndAccepted) {
    for (const char* bad :
         {"", "   ", "../x", "a/b", "a\\b", "C:x", "..", ".hidden", " lead", "tab\there"})
        EXPECT_FALSE(ExportNameProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
    // With ".txt" a name takes at most 255 bytes: "é" two, "東" three.
    EXPECT_TRUE(ExportNameProblem(QString(251, QLatin1Char('a'))).isEmpty());
    // ".txt" takes four bytes: 251 + 4 = 255 still fits, 252 + 4 = 256 does not.
    EXPECT_FALSE(ExportNameProblem(QString(252, QLatin1Char('a'))).isEmpty());
    EXPECT_TRUE(ExportNameProblem(QString(125, QChar(0xE9))).isEmpty());
    // 125 * 2 + 4 = 254 fits, 126 * 2 + 4 = 256 does not. The 200 below would pass if characters
    // were counted, but they take 404 bytes.
    EXPECT_FALSE(ExportNameProblem(QString(126, QChar(0xE9))).isEmpty());
    EXPECT_FALSE(ExportNameProblem(QString(200, QChar(0xE9))).isEmpty());
    // 84 * 3 + 4 = 256, one byte over.
    EXPECT_FALSE(ExportNameProblem(QString(84, QChar(0x6771))).isEmpty());
    for (const char* good : {"roamwise", "Tokyo 2003", "a.b", "trip-1"})
        EXPECT_TRUE(ExportNameProblem(QString::fromLatin1(good)).isEmpty()) << good;
    EXPECT_TRUE(ExportNameProblem(QStringLiteral("東京")).isEmpty());
    EXPECT_EQ(ExportDevicePath(QStringLiteral("x")), QStringLiteral("\\My Documents\\x.txt"));
}

} // namespace
