/*
 * Looks for a module file beside the program, then in the module folder relative to it, and
 * resolves a function in the one found.
 */
#include "platform/ProgramModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace modules {

QString find(const char* fileName, QString& where) {
    // From the system rather than the application object, which a start that loads the
    // window has not made yet.
    const QDir programDir(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path());
    const QString name = QLatin1String(fileName);
    const QStringList candidates = {
        programDir.filePath(name),
        QDir::cleanPath(programDir.filePath(QLatin1String(ROAMWISE_MODULE_DIR "/") + name))};
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    where = candidates.join(u", ");
    return QString();
}

void* entry(const char* fileName, const char* name, QString& why) {
    QString where;
    const QString path = find(fileName, where);
    if (path.isEmpty()) {
        why = QStringLiteral("its module is missing (%1)").arg(where);
        return nullptr;
    }
    // Destroying a QLibrary does not unload the library, so the returned pointer outlives this
    // object.
    QLibrary module(path);
    void* const function = reinterpret_cast<void*>(module.resolve(name));
    // resolve loads the library first, so null means either a failed load or a missing symbol;
    // errorString tells which.
    if (!function)
        why = module.errorString().simplified();
    return function;
}

} // namespace modules
