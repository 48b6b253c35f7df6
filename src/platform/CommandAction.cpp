/*
 * Stores a command id in an action's data and reads it back, giving 0 for a null action.
 */
#include "platform/CommandAction.h"

#include <QAction>

QAction* makeCommandAction(QObject* parent, int commandId, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setData(commandId);
    return action;
}

int commandId(const QAction* action) {
    return action ? action->data().toInt() : 0;
}
