#include "platform/WidgetUiService.h"

#include "platform/CommandAction.h"
#include "platform/TerminationSignals.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>

int WidgetUiService::messageBox(QObject* parent, const QString& text, const QString& caption,
                                int type) {
    // The program is ending on a signal: nobody will answer a box now.
    if (terminationRequested())
        return tellOnStandardError(text, caption, type);
    QMessageBox box(qobject_cast<QWidget*>(parent));
    box.setWindowTitle(caption);
    box.setText(text);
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
