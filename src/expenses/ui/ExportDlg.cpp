/*
 * Lets the user choose a name, format and currency for one trip's expenses and has ExportTrip
 * write them. onInitDialog fills the fields from the settings and the currency table; OnExport,
 * reached from the button and from onOK, reads them back through the item data of the combos. It
 * checks name, folder and target in that order before anything is written, and each refusal leaves
 * the dialog open with its entries. The dialog ends with Ok after a written file and with Cancel
 * when the trip no longer exists.
 */
#include "expenses/ui/ExportDlg.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "expenses/ExpenseExport.h"
#include "expenses/ExpenseStore.h"
#include "platform/ShellService.h"
#include "platform/UiService.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

CExportDlg::CExportDlg(const QString& tripName, QWidget* parent)
    : Dialog(tmpl::Export, parent), m_tripName(tripName),
      m_name(qobject_cast<QLineEdit*>(item(ctl::ExportName))),
      m_type(qobject_cast<QComboBox*>(item(ctl::ExportType))),
      m_location(qobject_cast<QComboBox*>(item(ctl::ExportLocation))),
      m_currency(qobject_cast<QComboBox*>(item(ctl::ExportCurrency))) {
    connect(qobject_cast<QPushButton*>(item(ctl::ExportOk)), &QPushButton::clicked, this,
            &CExportDlg::OnExport);
}

void CExportDlg::onInitDialog() {
    ShellService::doneButton(this, false);
    ShellService::sipPreference(this, true);
    m_name->setText(QStringLiteral("roamwise"));
    m_type->clear();
    m_type->addItem(QStringLiteral("Text file (.txt)"), int(ExportFormat::Text));
    m_type->addItem(QStringLiteral("Spreadsheet (.xlsx)"), int(ExportFormat::Workbook));
    // The index relies on the order of the two addItem calls: row 1 is the spreadsheet. A stored
    // value other than 1 falls back to text.
    m_type->setCurrentIndex(settings().exportFormat == 1 ? 1 : 0);
    m_currency->clear();
    for (int i = 0; i < currencyTable().count; ++i)
        m_currency->addItem(ExportCurrencyText(i), i);
    // A negative index for the last used currency becomes 0, the first entry; an empty table
    // leaves nothing selected.
    m_currency->setCurrentIndex(
        currencyTable().count ? std::max(0, CurrencyIndexOfCode(settings().lastCurrency)) : -1);
    m_location->clear();
    // The real folder, where a file manager or a spreadsheet program finds the file; in the
    // one-line box a folder in the user's home is written from "~", the tip gives it whole.
    const QString folder = ExportFolder();
    // The closing separator keeps a sibling folder from matching: "/home/user2" does not start
    // with "/home/user/". For "/home/user/Documents" the 11 characters of the home part are cut
    // and "~/Documents" is shown.
    const QString home = QDir::toNativeSeparators(QDir::homePath()) + QDir::separator();
    m_location->addItem(folder.startsWith(home) && home.size() > 1
                            ? QStringLiteral("~") + QDir::separator() + folder.mid(home.size())
                            : folder);
    // The box is for display; OnExport takes the path from ExportHostPath and never reads this
    // text back.
    m_location->setToolTip(folder);
    m_location->setCurrentIndex(0);
    update();
}

// The title above the fields; their labels are the template's.
void CExportDlg::paintEvent(QPaintEvent* event) {
    Dialog::paintEvent(event);
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    QFont title = font();
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0, 0, 255));
    // drawText places the baseline, so the ascent is added to put the top of the letters 5 pixels
    // down.
    painter.drawText(10, 5 + painter.fontMetrics().ascent(), QStringLiteral("Save As"));
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 0, 25);
    painter.drawLine(0, 25, width(), 25);
}

void CExportDlg::OnExport() {
    const QString name = m_name->text();
    const auto format = ExportFormat(m_type->currentData().toInt());
    const QString problem = ExportNameProblem(name, format);
    if (!problem.isEmpty()) {
        messageBox(this, problem, mb::Ok | mb::IconExclamation);
        return;
    }
    const std::optional<QString> path = ExportHostPath(name, format);
    if (!path) {
        messageBox(this, QStringLiteral("Unable to write data file\n\nThe folder %1 cannot be "
                                        "reached.")
                             .arg(ExportFolder()));
        return;
    }
    const QString fileName = name + ExportSuffix(format);
    // Asked before the replace question, so that the user does not agree to replace a file that
    // cannot be replaced.
    if (const QString unusable = ExportTargetProblem(*path); !unusable.isEmpty()) {
        messageBox(this,
                   QStringLiteral("Unable to write data file\n\n%1 in %2 cannot be replaced: %3.")
                       .arg(fileName, ExportFolder(), unusable),
                   mb::Ok | mb::IconExclamation);
        return;
    }
    // Any answer but Yes returns to the open dialog, where another name can be typed.
    if (QFileInfo::exists(*path) &&
        messageBox(
            this,
            QStringLiteral("%1 exists already in %2. Replace it?").arg(fileName, ExportFolder()),
            mb::YesNo | mb::IconQuestion) != id::Yes)
        return;
    QString why;
    // The currency goes over as its index in currencyTable, which onInitDialog stored as item
    // data.
    switch (ExportTrip(m_tripName, m_currency->currentData().toInt(), *path, &why, format)) {
    case ExportOutcome::WriteFailed:
        messageBox(this, QStringLiteral("Unable to write data file\n\n%1: %2.").arg(fileName, why));
        return;
    case ExportOutcome::TripNotFound:
        messageBox(this, QStringLiteral("Trip not found!"));
        // No other name or format would bring the trip back, so this failure closes the dialog,
        // while a failed write leaves it open for another try.
        endDialog(id::Cancel);
        return;
    case ExportOutcome::Written:
        // The format is remembered after a successful export alone; a cancelled or failed one
        // leaves the earlier preference.
        settings().exportFormat = format == ExportFormat::Workbook ? 1 : 0;
        break;
    }
    messageBox(this, loadString(strid::ExportCompleted).arg(QDir::toNativeSeparators(*path)),
               mb::Ok | mb::IconInformation);
    endDialog(id::Ok);
}
