// An exported trip opened by a real spreadsheet: LibreOffice's headless converter reads the
// file as a spreadsheet would and writes back what it sees, the formula computed.

#include "ExpenseFixture.h"
#include "expenses/ExpenseExport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class SpreadsheetTest : public ExpenseFixture {};

TEST_F(SpreadsheetTest, SeesTheRowsAndTheSum) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui, scripts/setup.sh) is not installed";
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    addExpense(1, "Food", "Lunch", 12500, "EUR", "2003/05/07", 0, true);
    addExpense(1, "Traffic", "Taxi", 300000, "JPY", "2003/05/08");
    const QString path = *ExportHostPath(QStringLiteral("sheet"));
    ASSERT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, path), ExportOutcome::Written);

    QProcess convert;
    convert.start(
        soffice, {QStringLiteral("-env:UserInstallation=file://") + root() + "/office-profile",
                  "--headless", "--infilter=Text - txt - csv (StarCalc):9,34,65535", "--convert-to",
                  "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", root() + "/out", path});
    ASSERT_TRUE(convert.waitForFinished(120000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QFile csv(root() + "/out/sheet.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << convert.readAllStandardOutput().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0].split(',').mid(0, 2), QStringList({"Trip:", "Tokyo"}));
    EXPECT_EQ(lines[2].split(',')[6], QStringLiteral("USD : US Dollar"));
    EXPECT_EQ(lines[3].split(',').mid(0, 7),
              QStringList({"2003/05/07", "Food", "Lunch", "Y", "EUR", "12.5", "6.25"}));
    EXPECT_EQ(lines[4].split(',').mid(1, 6),
              QStringList({"Traffic", "Taxi", " ", "JPY", "300", "3"}));
    // The formula under the converted amounts, computed: 6.25 + 3.
    EXPECT_EQ(lines[5].split(',')[6], QStringLiteral("9.25"));
}

} // namespace
