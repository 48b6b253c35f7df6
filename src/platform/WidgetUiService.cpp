/*
 * Shows real Qt message boxes, popup menus and dialogs, translating between the program's numeric
 * types and answers and Qt's. Text containing tabs is rebuilt as an HTML table before display,
 * with the original kept for copying. Message boxes and dialogs first check for a termination
 * request, so that an ending program does not enter another nested loop.
 */
#include "platform/WidgetUiService.h"

#include "platform/CommandAction.h"
#include "platform/TerminationSignals.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// Tab-separated lines (a summary) would land on the label's wide tab stops: they are shown
// as a table instead, the last field of each line right-aligned in a column of its own and
// a line without a tab (a rule, a total) across the table.
QString linesAsTable(const QString& text) {
    QList<QStringList> rows;
    // Ends as the largest field count, which the one-field rows span, so every line is split
    // before any row is written.
    qsizetype columns = 1;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        // Runs of tabs count as one separator, and a blank line gives no fields at all.
        rows.append(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
        columns = std::max(columns, rows.last().size());
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const QStringList& fields : std::as_const(rows)) {
        html += QStringLiteral("<tr>");
        if (fields.size() < 2) {
            const QString only = fields.value(0);
            // Only a line made wholly of dashes becomes a rule; without the empty test a blank
            // line would too, having 0 dashes and size 0.
            const bool rule = !only.isEmpty() && only.count(QLatin1Char('-')) == only.size();
            html += QStringLiteral("<td colspan=\"%1\" style=\"white-space: nowrap\">%2</td>")
                        .arg(columns)
                        .arg(rule ? QStringLiteral("<hr>") : only.toHtmlEscaped());
        } else {
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const bool last = i == fields.size() - 1;
                // For the last field, %1 closes the style attribute and opens align, whose closing
                // quote is the one after %1. The field's text goes in last, so a %1 inside it is
                // not replaced.
                html += QStringLiteral("<td style=\"white-space: nowrap%1\">%2</td>")
                            .arg(last ? QStringLiteral("; padding-left: 16px\" align=\"right")
                                      : QString())
                            .arg(fields[i].toHtmlEscaped());
            }
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Copy gives the text as the program wrote it, not the table it is shown as.
class MessageBox : public QMessageBox {
public:
    MessageBox(QWidget* parent, const QString& text) : QMessageBox(parent), m_text(text) {
        if (text.contains(QLatin1Char('\t'))) {
            setTextFormat(Qt::RichText);
            setText(linesAsTable(text));
        } else {
            setText(text);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event == QKeySequence::Copy && textFormat() == Qt::RichText) {
            QGuiApplication::clipboard()->setText(m_text);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QString m_text;
};

} // namespace

int WidgetUiService::messageBox(QObject* parent, const QString& text, const QString& caption,
                                int type) {
    // The program is ending on a signal: nobody will answer a box now.
    if (terminationRequested())
        return tellOnStandardError(text, caption, type);
    // A parent that is not a widget casts to null, leaving the box without a parent.
    MessageBox box(qobject_cast<QWidget*>(parent), text);
    box.setWindowTitle(caption);
    // The icon sits in bits 4 to 7 and the buttons in bits 0 to 3: 0x24 is IconQuestion (0x20)
    // with YesNo (0x4).
    switch (type & 0xF0) {
    case mb::IconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case mb::IconExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case mb::IconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (type & mb::ButtonMask) {
    case mb::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case mb::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    const int answer = box.exec();
    // A request that came while the box was up overrides its answer: a Yes/No box returns id::No
    // even if Yes was clicked.
    if (terminationRequested())
        return safeAnswer(type);
    switch (answer) {
    case QMessageBox::Yes:
        return id::Yes;
    case QMessageBox::No:
        return id::No;
    case QMessageBox::Cancel:
        return id::Cancel;
    default:
        return id::Ok;
    }
}

int WidgetUiService::popupMenu(QMenu* menu, QPoint globalPos) {
    return commandId(menu->exec(globalPos));
}

int WidgetUiService::execModal(QDialog* dialog) {
    return terminationRequested() ? QDialog::Rejected : dialog->exec();
}
