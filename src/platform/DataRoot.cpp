/*
 * Chooses the data folder, creates it and translates device paths into host paths below it.
 * resolve only works out a path; set creates the folder and keeps its canonical form in rootPath,
 * which path and hostPath read. Until set has stored a root, hostPath gives nothing. set and
 * hostPath both look names up through matchEntry, so they agree on an existing folder spelled in
 * another case.
 */
#include "platform/DataRoot.h"

#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString rootPath;

const char* const deviceFolders[] = {"Windows", "My Documents"};

// Finds the entry of dir whose name equals name ignoring case; exact matches win.
QString matchEntry(const QDir& dir, const QString& name) {
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // Hidden is needed to find names that begin with a dot. If several entries differ from name
    // only in case, the first one listed is taken.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

// Refuses what would leave the current folder or name another place: "..", a "/" that the host
// reads as a separator, a ":" as in "C:". Backslashes never arrive here, since hostPath splits at
// them.
bool isSafeComponent(const QString& part) {
    if (part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (QChar c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// Why the folder path cannot be made: the first part of it that exists but is not a folder,
// or the deepest existing folder, which then cannot be written.
QString whyNotMade(const QString& path) {
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList parts;
    // Climbs to the deepest path that exists and collects the missing ones, topmost first. With
    // only /a present, /a/b/c leaves existing at /a and parts as /a/b, /a/b/c, so the last message
    // names /a/b. The root ends the climb.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        parts.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    const QFileInfo info(existing);
    if (!info.isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(existing);
    // Write permission matters only if something is missing below this folder.
    if (!info.isWritable() && !parts.isEmpty())
        return QStringLiteral("no permission to write in %1").arg(existing);
    if (!info.isExecutable())
        return QStringLiteral("no permission to enter %1").arg(existing);
    return QStringLiteral("the system refused to create %1")
        .arg(parts.isEmpty() ? existing : parts.first());
}

bool makeFolder(const QDir& dir, const QString& name, QString* problem) {
    if (makePrivateFolder(dir.filePath(name)))
        return true;
    if (problem)
        *problem = whyNotMade(dir.filePath(name));
    return false;
}

} // namespace

QString DataRoot::resolve(const QString& commandLineHome) {
    if (!commandLineHome.isEmpty())
        return QDir(commandLineHome).absolutePath();
    const QString env = qEnvironmentVariable("ROAMWISE_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/roamwise");
}

bool DataRoot::set(const QString& path, QString* problem) {
    QDir dir(path);
    if (!makeFolder(dir, QStringLiteral("."), problem))
        return false;
    // canonicalPath is empty for a path that does not exist, so it is read only after the root has
    // been made.
    rootPath = dir.canonicalPath();
    for (const char* folder : deviceFolders) {
        // An existing "windows" is used as it is instead of getting a "Windows" beside it.
        if (!makeFolder(dir, matchEntry(dir, QString::fromLatin1(folder)), problem))
            return false;
    }
    return true;
}

QString DataRoot::path() {
    return rootPath;
}

std::optional<QString> DataRoot::hostPath(const QString& devicePath) {
    if (rootPath.isEmpty())
        return std::nullopt;
    const QStringList parts = devicePath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    QDir dir(rootPath);
    QString host = rootPath;
    for (const QString& part : parts) {
        if (!isSafeComponent(part))
            return std::nullopt;
        // Each part is matched inside the folder found for the part before it, so dir must move
        // along. With "My Documents" on disk, "\my documents\x.txt" becomes "My Documents/x.txt"
        // under the root. Below a folder that does not exist nothing matches, and the spelling
        // stays as given.
        host = dir.filePath(matchEntry(dir, part));
        dir.setPath(host);
    }
    return host;
}
