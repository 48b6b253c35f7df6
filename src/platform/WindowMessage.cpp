/*
 * Sends numbered messages through Qt's event queue, which owns and deletes each posted event.
 */
#include "platform/WindowMessage.h"

#include <QCoreApplication>

void postMessage(QObject* target, int message, qintptr wParam, qintptr lParam) {
    QCoreApplication::postEvent(target, new WindowMessage(message, wParam, lParam));
}

const WindowMessage* asMessage(const QEvent* event, int message) {
    if (static_cast<int>(event->type()) != message)
        return nullptr;
    // Another event class may carry the same number; the cast then gives nullptr.
    return dynamic_cast<const WindowMessage*>(event);
}
