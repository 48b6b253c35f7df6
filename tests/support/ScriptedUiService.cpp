/*
 * Records each request first, then takes the oldest queued answer. With an empty queue it returns
 * a default at once and counts the request in m_unanswered, so a test never hangs on a window.
 */
#include "support/ScriptedUiService.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

int ScriptedUiService::messageBox(QObject*, const QString& text, const QString& caption, int type) {
    m_boxes.append({text, caption, type});
    if (!m_boxAnswers.isEmpty())
        return m_boxAnswers.takeFirst();
    // A box with only OK leaves nothing to choose, so it does not count as unanswered.
    if ((type & mb::ButtonMask) != mb::Ok)
        ++m_unanswered;
    return safeAnswer(type);
}

int ScriptedUiService::popupMenu(QMenu* menu, QPoint globalPos) {
    m_menuPoints.append(globalPos);
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    m_menus.append(entries);
    if (m_menuAnswers.isEmpty()) {
        ++m_unanswered;
        return 0;
    }
    return m_menuAnswers.takeFirst();
}

int ScriptedUiService::execModal(QDialog* dialog) {
    m_modals << QString::fromLatin1(dialog->metaObject()->className());
    if (m_modalActs.isEmpty()) {
        ++m_unanswered;
        return 0;
    }
    dialog->show();
    // The act takes the place of the dialog's own event loop; the result is what it left behind,
    // for instance through accept().
    m_modalActs.takeFirst()(dialog);
    dialog->hide();
    return dialog->result();
}
