#pragma once

#include <QString>

class QAction;
class QObject;

// Menu entries, toolbar buttons and accelerators carry the program's command id.
QAction* makeCommandAction(QObject* parent, int commandId, const QString& text);
// The command id of action, 0 when it carries none.
int commandId(const QAction* action);
