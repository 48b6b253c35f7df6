// The store reports and the program's start-up tells: no file of the store layer shows a
// message or reaches a widget, not even through a header of ours that does.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSources = QStringLiteral(ROAMWISE_SOURCE_DIR "/src");

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The store layer: the object store's files in platform/ and the record layer in storage/.
QStringList storeLayerFiles() {
    QStringList files;
    const QDir platform(kSources + QStringLiteral("/platform"));
    for (const QString& name : platform.entryList(
             {QStringLiteral("ObjectStore*"), QStringLiteral("Store*")}, QDir::Files))
        files << platform.filePath(name);
    const QDir storage(kSources + QStringLiteral("/storage"));
    for (const QString& name :
         storage.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files))
        files << storage.filePath(name);
    return files;
}

// How file reaches a widget or the UI service, through the headers it includes ("a.h ->
// b.h -> QWidget"); empty when it does not.
QString uiPath(const QString& file, QSet<QString>& seen) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)"),
                                            QRegularExpression::MultilineOption);
    static const QString widgets =
        QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/");
    static const QStringList ui = {QStringLiteral("platform/UiService.h"),
                                   QStringLiteral("platform/WidgetUiService.h")};
    for (const auto& m : include.globalMatch(readAll(file))) {
        const QString name = m.captured(2);
        if (ui.contains(name) || name.startsWith(QLatin1String("QtWidgets/")) ||
            QFileInfo::exists(widgets + name))
            return name;
        const QString ours = kSources + QLatin1Char('/') + name;
        if (m.captured(1) == QLatin1String("\"") && QFileInfo::exists(ours) &&
            !seen.contains(ours)) {
            seen.insert(ours);
            const QString further = uiPath(ours, seen);
            if (!further.isEmpty())
                return name + QStringLiteral(" -> ") + further;
        }
    }
    return QString();
}

TEST(StoreLayerTest, ShowsNoMessageAndIncludesNoWidget) {
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::HeadersPath) +
                                  QStringLiteral("/QtWidgets/QWidget")));
    const QStringList files = storeLayerFiles();
    ASSERT_GT(files.size(), 10);
    const QRegularExpression tells(QStringLiteral("\\bmessageBox\\s*\\("));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(readAll(file).contains(tells));
        QSet<QString> seen;
        EXPECT_EQ(uiPath(file, seen).toStdString(), "");
    }
}

} // namespace
