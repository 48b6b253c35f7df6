/*
 * Drives the export dialog modally and checks what it shows, asks and leaves on disk. A test
 * queues its user's part with ui.answerModal, and runExport then opens the dialog, whose doModal
 * runs that part and returns once the dialog has closed. Message boxes gather in ui.boxes() over a
 * whole test, in the order shown, so the indexes count across several exports. Answers to
 * questions have to be queued before the click that raises them.
 */
#include "ExpenseGuiFixture.h"

#include "expenses/ui/ExpenseSheet.h"
#include "expenses/ui/ExportDlg.h"
#include "platform/PropertySheet.h"

#include <QFileInfo>
#include <QListWidget>
#include <cerrno>
#include <cstring>

namespace {

class ExportDlgTest : public ExpenseGuiFixture {
protected:
    // Runs the export of trip with act as the user; the dialog's result.
    int runExport(const QString& trip, const std::function<void(CExportDlg*)>& act) {
        ui.answerModal([&](QDialog* dialog) { act(static_cast<CExportDlg*>(dialog)); });
        CExportDlg dialog(trip);
        return dialog.doModal();
    }
    static void exportAs(CExportDlg* d, const QString& name) {
        // The name is given without an extension; the dialog adds the one of the chosen format, so
        // "kept" becomes kept.txt and "book" can become book.xlsx.
        type(d->nameEdit(), name);
        click(qobject_cast<QPushButton*>(d->item(1006)));
    }
    QString file(const char* name) const {
        return host(QStringLiteral("\\My Documents\\") + QLatin1String(name));
    }
};

TEST_F(ExportDlgTest, PresetsAndCompletion) {
    settings().lastCurrency = QStringLiteral("JPY");
    addExpense(2, "Food", "Lunch", 12500, "EUR");
    const int result = runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Roamwise"));
        EXPECT_EQ(d->nameEdit()->text(), QStringLiteral("roamwise"));
        EXPECT_EQ(d->currencyCombo()->currentText(), QStringLiteral("JPY : Japanese Yen"));
        // The folder as this computer names it, not as a device path.
        const QString folder = host(QStringLiteral("\\My Documents"));
        EXPECT_EQ(qobject_cast<QComboBox*>(d->item(1035))->currentText(), folder);
        EXPECT_EQ(qobject_cast<QComboBox*>(d->item(1035))->toolTip(), folder);
        click(qobject_cast<QPushButton*>(d->item(1006)));
    });
    EXPECT_EQ(result, id::Ok);
    const QString path = file("roamwise.txt");
    // Amounts are stored in thousandths: 12500 is 12.5 EUR, and at 100.00 : 2.00 that makes 12.5 *
    // 100 / 2 = 625.00 in JPY. mid(2) drops the first two bytes of the encoded text, since a byte
    // order mark stands only at the start of a file and would not match here.
    EXPECT_TRUE(readFile(path).contains(utf16le("\t625.00\t100.00 : 2.00\r\n").mid(2)));
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text,
              QStringLiteral("Export Completed.  %1 opens in a spreadsheet program.").arg(path));
}

// The format is chosen in the dialog and remembered for the next export; the text file
// stays the first choice of a fresh data root.
TEST_F(ExportDlgTest, TheWorkbookIsChosenAndRemembered) {
    addExpense(2, "Food", "Lunch", 12500, "EUR");
    runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        EXPECT_EQ(d->typeCombo()->currentText(), QStringLiteral("Text file (.txt)"));
        d->typeCombo()->setFocus();
        QTest::keyClick(d->typeCombo(), Qt::Key_Down);
        EXPECT_EQ(d->typeCombo()->currentText(), QStringLiteral("Spreadsheet (.xlsx)"));
        exportAs(d, QStringLiteral("book"));
    });
    EXPECT_TRUE(readFile(file("book.xlsx")).startsWith("PK\x03\x04"));
    EXPECT_FALSE(QFileInfo::exists(file("book.txt")));
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(file("book.xlsx")));
    EXPECT_EQ(settings().exportFormat, 1);

    // The same name again meets the file of the first export, so a question comes up. After No the
    // dialog is still open, and Escape has to end it.
    ui.answerBox(id::No);
    runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        EXPECT_EQ(d->typeCombo()->currentText(), QStringLiteral("Spreadsheet (.xlsx)"));
        exportAs(d, QStringLiteral("book"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_EQ(ui.boxes()[1].type, mb::YesNo | mb::IconQuestion);
    EXPECT_TRUE(ui.boxes()[1].text.contains(QStringLiteral("book.xlsx")));
}

TEST_F(ExportDlgTest, RefusedNamesStayInTheDialog) {
    // A step out of the folder, an absolute path, a drive prefix, blanks only and a leading dot:
    // each name gives one box, hence the 5 below.
    for (const char* name : {"../escape", "/tmp/x", "C:x", "   ", ".hidden"}) {
        runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
            exportAs(d, QString::fromLatin1(name));
            EXPECT_TRUE(d->isVisible()) << name;
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }
    ASSERT_EQ(ui.boxes().size(), 5);
    EXPECT_TRUE(ui.boxes()[0].text.endsWith(
        QStringLiteral("always saved in %1.").arg(host(QStringLiteral("\\My Documents")))))
        << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(QDir(host(QStringLiteral("\\My Documents"))).isEmpty());
    // My Documents lies directly in root(), so "../escape" would have ended up here.
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/escape.txt")));
}

TEST_F(ExportDlgTest, AnExistingFileIsReplacedOnlyOnYes) {
    const QString path = file("kept.txt");
    {
        // The braces close the file, and so flush the text, before the export looks at it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("my notes");
    }
    ui.answerBox(id::No);
    runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        exportAs(d, QStringLiteral("kept"));
        EXPECT_TRUE(d->isVisible()); // back in the dialog
        ui.answerBox(id::Yes);
        exportAs(d, QStringLiteral("kept"));
    });
    ASSERT_GE(ui.boxes().size(), 2);
    EXPECT_EQ(ui.boxes()[0].type, mb::YesNo | mb::IconQuestion);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("kept.txt exists already in %1. Replace it?")
                                      .arg(host(QStringLiteral("\\My Documents"))));
    // The byte order mark of UTF-16 little endian, which "my notes" does not begin with, shows
    // that the content is new.
    EXPECT_TRUE(readFile(path).startsWith("\xFF\xFE"));
}

TEST_F(ExportDlgTest, AFailedWriteSaysWhyAndStaysInTheDialog) {
    const QString theirs = root() + QStringLiteral("/theirs.txt");
    {
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("their own");
    }
    // A link inside the export folder to a file outside it: writing through it would overwrite
    // theirs.txt.
    ASSERT_TRUE(QFile::link(theirs, file("linked.txt")));
    runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        exportAs(d, QStringLiteral("linked")); // refused before any question
        EXPECT_TRUE(d->isVisible());
        {
            // Past 16 bytes a write fails with EFBIG, much as on a full disk. The braces keep the
            // limit to this one export.
            const FileSizeLimit fullDisk(16);
            exportAs(d, QStringLiteral("full"));
        }
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Two boxes for two attempts: the link got its refusal and no question about replacing.
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("Unable to write data file")));
    EXPECT_TRUE(ui.boxes()[0].text.contains(QStringLiteral("symbolic link")))
        << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(ui.boxes()[1].text.startsWith(QStringLiteral("Unable to write data file")));
    EXPECT_TRUE(ui.boxes()[1].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << ui.boxes()[1].text.toStdString();
    EXPECT_EQ(readFile(theirs), QByteArray("their own"));
    // The start of the export may fit in 16 bytes, yet no partial file may remain under the chosen
    // name.
    EXPECT_FALSE(QFileInfo::exists(file("full.txt")));
}

TEST_F(ExportDlgTest, TripNotFoundClosesWithoutAFile) {
    // The dialog opens even for an unknown trip; the miss is told on export and ends the dialog
    // with Cancel, where a written file gives Ok.
    const int result = runExport(QStringLiteral("Atlantis"), [&](CExportDlg* d) {
        click(qobject_cast<QPushButton*>(d->item(1006)));
    });
    EXPECT_EQ(result, id::Cancel);
    EXPECT_EQ(ui.boxes().last().text, QStringLiteral("Trip not found!"));
    EXPECT_FALSE(QFileInfo::exists(file("roamwise.txt")));
}

// A folder in the user's home reads from "~" in the box, and whole in its tip and messages.
TEST_F(ExportDlgTest, TheLocationOfAFolderInTheHomeReadsFromTheTilde) {
    // The environment belongs to the whole process, so HOME is put back for the tests that follow.
    // It is changed before runExport, which builds the dialog.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(root()));
    runExport(QStringLiteral("Tokyo"), [&](CExportDlg* d) {
        auto* location = qobject_cast<QComboBox*>(d->item(1035));
        EXPECT_EQ(location->currentText(), QStringLiteral("~/My Documents"));
        EXPECT_EQ(location->toolTip(), host(QStringLiteral("\\My Documents")));
        click(qobject_cast<QPushButton*>(d->item(1006)));
    });
    qputenv("HOME", home);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(file("roamwise.txt")));
}

TEST_F(ExportDlgTest, TheTripsPageExportsTheSelectedTrip) {
    // Two dialogs nest here: the sheet's part runs within RunExpenseSheet, and the export dialog's
    // part within the click on Export. That is why the inner answer is queued before the click.
    ui.answerModal([&](QDialog* sheet) {
        auto* page = static_cast<PropertySheet*>(sheet)->page(0);
        auto* trips = qobject_cast<QListWidget*>(page->item(1017));
        ASSERT_TRUE(trips);
        const QList<QListWidgetItem*> tokyo = trips->findItems("Tokyo", Qt::MatchExactly);
        ASSERT_EQ(tokyo.size(), 1);
        QTest::mouseClick(trips->viewport(), Qt::LeftButton, {},
                          trips->visualItemRect(tokyo[0]).center());
        ui.answerModal(
            [&](QDialog* dialog) { exportAs(static_cast<CExportDlg*>(dialog), "tokyo"); });
        click(qobject_cast<QPushButton*>(page->item(1003)));
        sheet->reject();
    });
    RunExpenseSheet(nullptr, false);
    EXPECT_EQ(ui.modalClasses().value(1), QStringLiteral("CExportDlg"));
    EXPECT_TRUE(readFile(file("tokyo.txt")).contains(utf16le("Trip:\tTokyo").mid(2)));
}

} // namespace
