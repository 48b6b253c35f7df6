// Which libraries a start loads: a terminal command only Qt Core and SQLite, the window no
// network library until a download, and neither the spreadsheet library until a workbook
// export.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LoggedRun {
    int exitCode = -1;
    QSet<QString> loaded; // file names of every object the process loaded, dlopen's too
};

// The dynamic loader's own account of what it loaded (LD_DEBUG=files), which names the
// objects opened later with dlopen as well as those the program needs.
LoggedRun runLogged(const QString& home, const QStringList& arguments) {
    QTemporaryDir logs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), logs.filePath(QStringLiteral("ld")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("ROAMWISE_HOME"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ROAMWISE_BINARY),
                  QStringList{QStringLiteral("--home"), home} + arguments);
    LoggedRun run;
    EXPECT_TRUE(process.waitForFinished(20000));
    run.exitCode = process.exitCode();
    static const QRegularExpression loadedFile(
        QStringLiteral(R"(file=(\S+) +\[\d+\]; +(needed|dynamically loaded) by)"));
    for (const QFileInfo& log : QDir(logs.path()).entryInfoList(QDir::Files)) {
        QFile file(log.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = loadedFile.globalMatch(text); match.hasNext();)
            run.loaded << QFileInfo(match.next().captured(1)).fileName();
    }
    return run;
}

bool loads(const LoggedRun& run, const char* prefix) {
    return std::any_of(run.loaded.begin(), run.loaded.end(), [prefix](const QString& name) {
        return name.startsWith(QLatin1String(prefix));
    });
}

const char* const kWindowLibraries[] = {"libQt6Gui", "libQt6Widgets", "libQt6Svg", "libQt6Network",
                                        "libQt6DBus"};
// Loaded with the workbook module, for a workbook export only.
const char* const kWorkbookLibrary = "libxlsxwriter";

TEST(LoadedLibrariesTest, TerminalCommandsLoadOnlyQtCoreAndSqlite) {
    QTemporaryDir home;
    const QString root = home.path();
    const QStringList commands[] = {
        {"clocks", "Tokyo"},
        {"city", "Tokyo"},
        {"convert", "m", "cm", "1", "2", "3"},
        {"checklist"},
        {"add-trip", "Kyoto"},
        {"add-expense", "Kyoto", "12.5", "USD", "Food", "Lunch"},
        {"trips"},
        {"expenses", "Kyoto"},
        {"summary", "Kyoto"},
        {"export", "Kyoto", "out"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const LoggedRun run = runLogged(root, command);
        EXPECT_EQ(run.exitCode, 0);
        // The account is read right: what the command does need is in it.
        EXPECT_TRUE(loads(run, "libQt6Core")) << run.loaded.values().join(u' ').toStdString();
        EXPECT_TRUE(loads(run, "libsqlite3"));
        for (const char* library : kWindowLibraries)
            EXPECT_FALSE(loads(run, library)) << library;
        EXPECT_FALSE(loads(run, kWorkbookLibrary));
    }
}

TEST(LoadedLibrariesTest, OnlyAWorkbookExportLoadsTheSpreadsheetLibrary) {
    QTemporaryDir home;
    ASSERT_EQ(runLogged(home.path(), {"add-trip", "Kyoto"}).exitCode, 0);
    const LoggedRun run = runLogged(home.path(), {"export", "Kyoto", "book", "--format", "xlsx"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(loads(run, kWorkbookLibrary)) << run.loaded.values().join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("My Documents/book.xlsx"))));
}

TEST(LoadedLibrariesTest, TheWindowLoadsNoNetworkLibraryAtStart) {
    QTemporaryDir home;
    const LoggedRun run =
        runLogged(home.path(), {QStringLiteral("--screenshot"),
                                QDir(home.path()).filePath(QStringLiteral("shot.png"))});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(loads(run, "libQt6Widgets")) << run.loaded.values().join(u' ').toStdString();
    EXPECT_FALSE(loads(run, "libQt6Network"));
    EXPECT_FALSE(loads(run, kWorkbookLibrary));
}

} // namespace
