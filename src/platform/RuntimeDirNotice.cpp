/*
 * Installs a Qt message handler that drops one warning, matched by its opening text, and forwards
 * other messages to the handler it replaced.
 */
#include "platform/RuntimeDirNotice.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

QtMessageHandler next = nullptr;

void dropMissingRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // Still null if a message arrives before qInstallMessageHandler has returned, so standard
    // error takes it.
    if (next)
        next(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

void quietMissingRuntimeDirNotice() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    next = qInstallMessageHandler(dropMissingRuntimeDirNotice);
}
