/*
 * Copies the files built into the program to the device's folders once per data root. The marker
 * file is made last, after a complete copy, so a start that failed halfway is tried again and
 * passes over what is already there.
 */
#include "platform/Installer.h"

#include "platform/DataRoot.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace {

const char* const kMarker = ".installed";

// Shipped files live under :/files/<device folder>/, for example :/files/Windows/.
bool copyFolder(const QString& deviceFolder) {
    const QString source = QStringLiteral(":/files/") + deviceFolder;
    if (!QDir(source).exists())
        return true;
    bool ok = true;
    QDirIterator it(source, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const auto target = DataRoot::hostPath(QLatin1Char('\\') + deviceFolder +
                                               QLatin1Char('\\') + it.fileName());
        if (!target) {
            ok = false;
            continue;
        }
        if (QFile::exists(*target))
            continue; // the user's copy wins
        // This file's copy stands before ok in the chain, so copying goes on after a failure and
        // the earlier failure is still reported. Files from Qt resources are copied read-only,
        // hence the new permissions.
        ok = QFile::copy(it.filePath(), *target) &&
             QFile::setPermissions(*target, QFile::ReadOwner | QFile::WriteOwner) && ok;
    }
    return ok;
}

} // namespace

bool installShippedFiles() {
    const QString marker = QDir(DataRoot::path()).filePath(QLatin1String(kMarker));
    if (QFile::exists(marker))
        return true;
    if (!copyFolder(QStringLiteral("Windows")))
        return false;
    const int fd = createPrivateFile(marker);
    if (fd < 0)
        return errno == EEXIST; // made by a start beside this one
    return ::close(fd) == 0;
}
