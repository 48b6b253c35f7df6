// An exported trip opened by a real spreadsheet: LibreOffice's headless converter reads the
// file as a spreadsheet would and writes back what it sees, the formula computed.

#include "ExpenseFixture.h"
#include "expenses/ExpenseExport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

class SpreadsheetTest : public ExpenseFixture {
protected:
    void SetUp() override {
        ExpenseFixture::SetUp();
        ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
        addExpense(1, "Food", "Lunch", 12500, "EUR", "2003/05/07", 0, true);
        addExpense(1, "Traffic", "Taxi", 300000, "JPY", "2003/05/08");
    }
    // The lines LibreOffice sees in the exported file, as comma-separated text; extra
    // arguments choose how it reads the file.
    QStringList convertedLines(const QString& path, const QStringList& reading = {}) {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            return {};
        QProcess convert;
        convert.start(soffice,
                      QStringList{QStringLiteral("-env:UserInstallation=file://") + root() +
                                      "/office-profile",
                                  "--headless"} +
                          reading +
                          QStringList{"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                                      "--outdir", root() + "/out", path});
        EXPECT_TRUE(convert.waitForFinished(120000));
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        QFile csv(root() + "/out/" + QFileInfo(path).completeBaseName() + ".csv");
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << convert.readAllStandardOutput().toStdString();
        return QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(SpreadsheetTest, SeesTheRowsAndTheSum) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui, scripts/setup.sh) is not installed";
    const QString path = *ExportHostPath(QStringLiteral("sheet"));
    ASSERT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, path), ExportOutcome::Written);
    const QStringList lines =
        convertedLines(path, {"--infilter=Text - txt - csv (StarCalc):9,34,65535"});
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

// The workbook opens by itself, with no filter to choose: dates as dates, amounts in their
// currencies' decimals, the sum computed.
TEST_F(SpreadsheetTest, OpensTheWorkbookByItself) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui, scripts/setup.sh) is not installed";
    const QString path = *ExportHostPath(QStringLiteral("book"), ExportFormat::Workbook);
    ASSERT_EQ(ExportTrip(QStringLiteral("Tokyo"), 0, path, nullptr, ExportFormat::Workbook),
              ExportOutcome::Written);
    const QStringList lines = convertedLines(path);
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0].split(',').mid(0, 2), QStringList({"Trip:", "Tokyo"}));
    EXPECT_EQ(lines[2].split(',')[6], QStringLiteral("USD : US Dollar"));
    EXPECT_EQ(lines[3].split(',').mid(0, 7),
              QStringList({"2003/05/07", "Food", "Lunch", "Y", "EUR", "12.50", "6.25"}));
    EXPECT_EQ(lines[4].split(',').mid(0, 7),
              QStringList({"2003/05/08", "Traffic", "Taxi", " ", "JPY", "300", "3.00"}));
    EXPECT_EQ(lines[5].split(',')[6], QStringLiteral("9.25"));
}

} // namespace
