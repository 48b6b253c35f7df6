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
      m_location(qobject_cast<QComboBox*>(item(ctl::ExportLocation))),
      m_currency(qobject_cast<QComboBox*>(item(ctl::ExportCurrency))) {
    connect(qobject_cast<QPushButton*>(item(ctl::ExportOk)), &QPushButton::clicked, this,
            &CExportDlg::OnExport);
}

void CExportDlg::onInitDialog() {
    ShellService::doneButton(this, false);
    ShellService::sipPreference(this, true);
    m_name->setText(QStringLiteral("roamwise"));
    m_currency->clear();
    for (int i = 0; i < currencyTable().count; ++i)
        m_currency->addItem(ExportCurrencyText(i), i);
    m_currency->setCurrentIndex(
        currencyTable().count ? std::max(0, CurrencyIndexOfCode(settings().lastCurrency)) : -1);
    m_location->clear();
    m_location->addItem(QStringLiteral("\\My Documents"));
    m_location->setCurrentIndex(0);
    update();
}

// The labels stand beside the controls they name, at the template's left margin.
void CExportDlg::paintEvent(QPaintEvent* event) {
    Dialog::paintEvent(event);
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    QFont title = font();
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(10, 5 + painter.fontMetrics().ascent(), QStringLiteral("Save As"));
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 0, 25);
    painter.drawLine(0, 25, width(), 25);
    painter.setFont(font());
    const auto beside = [&](QWidget* control, int x, const QString& text) {
        const QRect r = control->geometry();
        painter.drawText(QRect(x, r.y(), r.x() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text);
    };
    beside(m_name, 10, QStringLiteral("File Name:"));
    const QRect nameRect = m_name->geometry();
    const QRect typeRow(10, nameRect.bottom() + 1, 200, m_location->y() - nameRect.bottom() - 1);
    painter.drawText(typeRow, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Type:"));
    painter.drawText(typeRow.adjusted(m_name->x() - 10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral(".txt"));
    beside(m_location, 10, QStringLiteral("Location:"));
    beside(m_currency, 10, QStringLiteral("Currency:"));
}

void CExportDlg::OnExport() {
    const QString name = m_name->text();
    const QString problem = ExportNameProblem(name);
    if (!problem.isEmpty()) {
        messageBox(this, problem, mb::Ok | mb::IconExclamation);
        return;
    }
    const std::optional<QString> path = ExportHostPath(name);
    if (!path) {
        messageBox(this, QStringLiteral("Unable to write data file\n\nThe folder \\My Documents "
                                        "cannot be reached."));
        return;
    }
    const QString fileName = name + QStringLiteral(".txt");
    if (const QString unusable = ExportTargetProblem(*path); !unusable.isEmpty()) {
        messageBox(this,
                   QStringLiteral("Unable to write data file\n\n%1 in \\My Documents cannot be "
                                  "replaced: %2.")
                       .arg(fileName, unusable),
                   mb::Ok | mb::IconExclamation);
        return;
    }
    if (QFileInfo::exists(*path) &&
        messageBox(this,
                   QStringLiteral("%1 exists already in \\My Documents. Replace it?").arg(fileName),
                   mb::YesNo | mb::IconQuestion) != id::Yes)
        return;
    QString why;
    switch (ExportTrip(m_tripName, m_currency->currentData().toInt(), *path, &why)) {
    case ExportOutcome::WriteFailed:
        messageBox(this, QStringLiteral("Unable to write data file\n\n%1: %2.").arg(fileName, why));
        return;
    case ExportOutcome::TripNotFound:
        messageBox(this, QStringLiteral("Trip not found!"));
        endDialog(id::Cancel);
        return;
    case ExportOutcome::Written:
        break;
    }
    const QString done = loadString(strid::ExportCompleted).replace(QLatin1String("%s"), fileName);
    messageBox(this,
               done + QStringLiteral("\n\nThe file is %1").arg(QDir::toNativeSeparators(*path)),
               mb::Ok | mb::IconInformation);
    endDialog(id::Ok);
}
