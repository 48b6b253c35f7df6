#include "platform/DataRoot.h"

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
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

bool isSafeComponent(const QString& part) {
    if (part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (QChar c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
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

bool DataRoot::set(const QString& path) {
    QDir dir(path);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    rootPath = dir.canonicalPath();
    for (const char* folder : deviceFolders) {
        const QString existing = matchEntry(dir, QString::fromLatin1(folder));
        if (!dir.mkpath(existing))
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
        host = dir.filePath(matchEntry(dir, part));
        dir.setPath(host);
    }
    return host;
}
