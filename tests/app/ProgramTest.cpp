// The program as a whole process: how it starts, hands over to a running copy and ends.
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the built program as a child process against a temporary data folder that each test gets
// for itself. A test calls run() when the exit code is enough and start() when it also needs the
// output, a signal or a second process beside the first. The settings file can be read through
// registryText() once the program has ended and saved.
class ProgramTest : public ::testing::Test {
protected:
    // The process is stored in the fixture before it starts, so the returned pointer is only
    // borrowed and TearDown still finds the process when a test stops early. The start is checked
    // with EXPECT because the ASSERT macros can't be used in a function that returns a value.
    QProcess* start(const QStringList& arguments, QProcessEnvironment env = offscreen()) {
        auto* process = new QProcess;
        processes.emplace_back(process);
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(ROAMWISE_BINARY), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }
    // Runs to the end; returns the exit code.
    int run(const QStringList& arguments, QProcessEnvironment env = offscreen()) {
        // An exit code means something only after the process has ended. A run longer than 20
        // seconds fails the test here, and whatever code is returned then is not a result.
        QProcess* process = start(arguments, env);
        EXPECT_TRUE(process->waitForFinished(20000));
        return process->exitCode();
    }
    // Builds on the environment of the test process, so variables such as XDG_RUNTIME_DIR reach
    // the program unless a test removes them. ROAMWISE_HOME is taken out so that a value set on
    // the developer's machine can't have a say in a test.
    static QProcessEnvironment offscreen() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("ROAMWISE_HOME");
        return env;
    }
    // Gives an empty text when the file can't be opened, so a missing settings file shows up as a
    // failed contains() check in the test.
    QString registryText() {
        QFile file(home.filePath("Quillfen/Roamwise.reg"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Waits until a started program owns its data root, then gives its first start (which
    // seeds the store) time to reach its event loop, even on a loaded machine.
    bool waitUntilRunning(QProcess* process) {
        // Polls for up to 5 seconds, 100 times 50 ms. False means that the lock file and a running
        // process were not seen together in that time.
        for (int i = 0; i < 100; ++i) {
            if (QFile::exists(home.filePath(".roamwise.lock")) &&
                process->state() == QProcess::Running) {
                QThread::msleep(1500);
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    // The order matters: members are destroyed in reverse, so the processes go before the folder
    // they work in.
    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;

    // Ends programs that a test left running, whether by design or because an assertion stopped
    // it. Waiting after the kill makes sure that the process is gone before the temporary folder
    // is removed.
    void TearDown() override {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
};

TEST_F(ProgramTest, ScreenshotRendersTheWindowSavesTheSettingsAndExitsZero) {
    const QString png = home.filePath("shot.png");
    // Scale 1 gives the picture its unscaled size of 240 by 320. The page passed here must also
    // come back as lastPage in the settings, which shows that a screenshot run saves on its way
    // out.
    EXPECT_EQ(run({"--home", home.path(), "--scale", "1", "--page", "3", "--screenshot", png}), 0);
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(240, 320));
    EXPECT_TRUE(registryText().contains("\"lastPage\"=dword:00000003"))
        << registryText().toStdString();
}

TEST_F(ProgramTest, TimedStartArgumentIsAcceptedAndUnknownOptionsExitTwo) {
    // The first argument is a plain path and not an option. It must not keep the run from ending
    // with 0.
    EXPECT_EQ(
        run({"\\windows\\ir.gif", "--home", home.path(), "--screenshot", home.filePath("a.png")}),
        0);
    // Uses start() and not run(), because the text on standard error is checked as well as the
    // code: it has to name the option that was refused.
    QProcess* bad = start({"--frobnicate"});
    ASSERT_TRUE(bad->waitForFinished(10000));
    EXPECT_EQ(bad->exitCode(), 2);
    EXPECT_TRUE(bad->readAllStandardError().contains("frobnicate"));
}

TEST_F(ProgramTest, ConvertPrintsOneLineOrExitsTwoWithAMessage) {
    // The keys work out 1.5 * 4 = 6. The line then holds the value in metres, the same in
    // centimetres (600) and the memory, where M+ has put 6, with tabs between them.
    QProcess* process =
        start({"--home", home.path(), "convert", "m", "cm", "1", ".", "5", "*", "4", "=", "M+"});
    ASSERT_TRUE(process->waitForFinished(20000));
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()), "6\t600\t6\n");
    // Currencies come from the table the first start loads.
    process =
        start({"--home", home.path(), "convert", "usd", "EUR", "--category", "Currency", "0"});
    ASSERT_TRUE(process->waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()), "0\t0\t\n");
    process = start({"--home", home.path(), "convert", "m", "cm", "1", "^"});
    ASSERT_TRUE(process->waitForFinished(20000));
    EXPECT_EQ(process->exitCode(), 2);
    const QString error = QString::fromUtf8(process->readAllStandardError());
    EXPECT_TRUE(error.startsWith("roamwise: unknown key \"^\"")) << error.toStdString();
    // A single line break proves that the message stands alone, with no usage text after it.
    EXPECT_EQ(error.count('\n'), 1);
}

TEST_F(ProgramTest, AnUnusableDataFolderIsRefusedWithItsCause) {
    // An ordinary file stands where a folder is wanted. It serves two cases below: as the data
    // folder itself and as the parent of one.
    QFile file(home.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A variable that is set but empty is a different case from one that is not set, which is what
    // offscreen() provides.
    QProcessEnvironment emptyHome = offscreen();
    emptyHome.insert("ROAMWISE_HOME", "");
    // Code 2 stands for a folder setting that is empty, on the command line or in the environment.
    // Code 1 stands for a folder that was named but can't be used. For "plain/sub" the message
    // must name "plain", the part of the path that is in the way.
    const struct {
        QStringList arguments;
        QProcessEnvironment env;
        int exitCode;
        const char* said;
    } cases[] = {
        {{"--home", "", "clocks"}, offscreen(), 2, "--home needs a folder"},
        {{"--home=", "--screenshot", home.filePath("a.png")}, offscreen(), 2, "--home needs"},
        {{"clocks"}, emptyHome, 2, "ROAMWISE_HOME is set but empty"},
        {{"--home", home.filePath("plain"), "clocks"}, offscreen(), 1, "plain is a file"},
        {{"--home", home.filePath("plain/sub"), "clocks"}, offscreen(), 1, "plain is a file"},
    };
    for (const auto& c : cases) {
        QProcess* process = start(c.arguments, c.env);
        ASSERT_TRUE(process->waitForFinished(10000));
        const QByteArray said = process->readAllStandardError();
        EXPECT_EQ(process->exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
    }
}

// The files of a data root hold the user's trips and notes: nothing in a new one is open to
// other users, even where the user's umask would allow it.
TEST_F(ProgramTest, ANewDataRootIsPrivateToItsUser) {
    // Child processes inherit the umask. With 0 nothing is masked out, so the modes found below
    // are the ones the program asks for itself. The old value is put back only after the last
    // start, when the window has already inherited the 0.
    const mode_t umaskBefore = ::umask(0);
    // Neither "made" nor "here" exists yet, so the program has to create more than one level of
    // folders.
    const QString root = home.filePath("made/here");
    EXPECT_EQ(run({"--home", root, "add-expense", "Tokyo", "1", "USD", "Food", "Lunch"}), 0);
    // Exports the trip that the run before created. This produces "My Documents/x.txt", one of the
    // files looked for at the end.
    EXPECT_EQ(run({"--home", root, "export", "Tokyo", "x"}), 0);
    QFile settings(root + "/Quillfen/Roamwise.reg");
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("\"broken\"=dword:zz\n"); // kept in a damaged copy at the next read
    settings.close();
    // This run reads the settings with the broken line in them, and so produces the damaged copy
    // whose mode is checked too.
    EXPECT_EQ(run({"--home", root, "add-expense", "Tokyo", "2", "EUR", "Food", "Lunch"}), 0);
    QProcessEnvironment env = offscreen();
    env.remove("XDG_RUNTIME_DIR"); // the socket's folder is then in the data root too
    QProcess* window = start({"--home", root}, env);
    ::umask(umaskBefore);
    // The running window holds the lock, the socket and the store's journal open.
    const auto listening = [&] {
        // SQLite normally removes the "-wal" file when the last connection closes, so it has to be
        // looked for while the window is still running. QDir::System is needed for the second test
        // because Qt lists sockets only under that filter.
        return QFile::exists(root + "/ObjectStore.db-wal") &&
               !QDir(root + "/.roamwise-run").isEmpty(QDir::System);
    };
    // Waits up to 10 seconds, 200 times 50 ms, and stops as soon as both the journal and the
    // socket are there.
    for (int i = 0; i < 200 && !listening(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(window->state(), QProcess::Running);

    QStringList seen;
    // The walk starts one level above the data root, so the root folder is checked along with its
    // contents. Hidden and System bring in the dot files and the socket.
    QDirIterator it(home.filePath("made"),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        // lstat looks at the entry itself and would not follow a link to a file elsewhere.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        // The mask keeps the setuid, setgid and sticky bits too, so one of these on a file or
        // folder fails the exact comparison below.
        const mode_t mode = info.st_mode & 07777;
        seen << QDir(root).relativeFilePath(path);
        if (S_ISDIR(info.st_mode))
            EXPECT_EQ(mode, 0700u) << path.toStdString();
        else if (S_ISREG(info.st_mode))
            EXPECT_EQ(mode, 0600u) << path.toStdString();
        else
            EXPECT_EQ(mode & 077, 0u) << path.toStdString();
    }
    // The loop above can only judge what it came across. This list makes sure that the important
    // files were really there, so that the test can't pass on an almost empty folder.
    for (const char* made :
         {"My Documents", "Windows", "Quillfen", "Quillfen/Roamwise.reg", "My Documents/x.txt",
          "ObjectStore.db", "ObjectStore.db-wal", ".roamwise.lock"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(made))) << made;
    // The damaged copy and the socket have names with a varying part, so they are searched for by
    // the part that stays the same.
    EXPECT_FALSE(seen.filter("Roamwise.reg.damaged-").isEmpty()) << seen.join(' ').toStdString();
    EXPECT_FALSE(seen.filter(".socket").isEmpty()) << seen.join(' ').toStdString();
}

TEST_F(ProgramTest, AnExistingDataRootKeepsTheModesItsUserGaveIt) {
    const QString root = home.filePath("own");
    ASSERT_TRUE(QDir().mkpath(root + "/My Documents"));
    // Sets the modes explicitly, since those that mkpath leaves depend on the umask. Both differ
    // from the 0700 that the program gives to folders of its own, so a change to them would show.
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root + "/My Documents").constData(), 0750), 0);
    EXPECT_EQ(run({"--home", root, "export", "Tokyo", "x"}), 0);
    // An empty name gives the root itself. The struct starts zeroed, so if lstat fails the mode is
    // 0 and the comparison fails.
    const auto modeOf = [&](const char* name) {
        struct stat info {};
        ::lstat(QFile::encodeName(root + QLatin1Char('/') + QLatin1String(name)).constData(),
                &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(""), 0755u);
    EXPECT_EQ(modeOf("My Documents"), 0750u);
    // "Windows" and the exported file did not exist before the run, so they get the private modes
    // even though the folders around them are more open.
    EXPECT_EQ(modeOf("Windows"), 0700u);
    EXPECT_EQ(modeOf("My Documents/x.txt"), 0600u);
}

// A read-only data folder (a shared one, say) can still be asked; nothing is written, so
// no change is reported lost.
TEST_F(ProgramTest, TerminalCommandsOnAReadOnlyDataFolderReportNoLostChange) {
    ASSERT_EQ(run({"--home", home.path(), "clocks"}), 0); // seeds the store
    QStringList prefix;
    if (::geteuid() == 0) // root writes anywhere: ask as an unprivileged user instead
        prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    QProcess chmod;
    // Takes write permission from everyone and gives everyone read permission. The capital X adds
    // the execute bit to folders but not to ordinary files, so the unprivileged user can enter the
    // temporary folder, which Qt creates for its owner alone.
    chmod.start("chmod", {"-R", "a=rX", home.path()});
    ASSERT_TRUE(chmod.waitForFinished(5000));
    for (const QStringList& command : {QStringList{"clocks", "Tokyo"}, {"city", "Tokyo"}}) {
        // start() can't be used here, because it puts the program itself first, while this command
        // may have to begin with setpriv.
        QProcess process;
        process.setProcessEnvironment(offscreen());
        const QStringList arguments =
            prefix + QStringList{ROAMWISE_BINARY, "--home", home.path()} + command;
        // The first element is the program to launch: setpriv when the tests run as root,
        // otherwise the binary itself.
        process.start(arguments.first(), arguments.mid(1));
        ASSERT_TRUE(process.waitForFinished(10000));
        const QByteArray said = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().contains("Tokyo"));
        EXPECT_FALSE(said.contains("lost")) << said.toStdString();
    }
    // Gives the owner write permission again, without which the temporary folder could not be
    // emptied and removed.
    chmod.start("chmod", {"-R", "u+w", home.path()});
    ASSERT_TRUE(chmod.waitForFinished(5000));
}

// Covers the two kinds of run that nobody watches, a screenshot and a terminal command. Standard
// error must be completely empty, so any other notice would fail the test as well.
TEST_F(ProgramTest, UnwatchedRunsKeepTheMissingRuntimeFolderNoticeToThemselves) {
    QProcessEnvironment env = offscreen();
    env.remove("XDG_RUNTIME_DIR");
    for (const QStringList& arguments :
         {QStringList{"--home", home.path(), "--screenshot", home.filePath("a.png")},
          {"--home", home.path(), "clocks"}}) {
        QProcess* process = start(arguments, env);
        ASSERT_TRUE(process->waitForFinished(20000));
        EXPECT_EQ(process->exitCode(), 0);
        EXPECT_EQ(process->readAllStandardError(), QByteArray())
            << arguments.join(' ').toStdString();
    }
}

// A real X display: the automatic scale follows its height; --scale N overrides it.
TEST_F(ProgramTest, OnADisplayTheWindowIsEnlargedToFitTheScreen) {
    // The expected pictures are whole multiples of 240 by 320 that fit the height. At 1400 the
    // factor is 4, which gives 1280. At 768 it is 2, since 3 would need 960, and at 600 it stays
    // 1, since 2 would need 640. The last case repeats the tallest screen to show that an explicit
    // scale wins.
    const struct {
        const char* screen;
        QStringList extra;
        QSize picture;
    } cases[] = {
        {"1024x1400x24", {}, QSize(960, 1280)},
        {"1024x768x24", {}, QSize(480, 640)},
        {"800x600x24", {}, QSize(240, 320)},
        {"1024x1400x24", {"--scale", "1"}, QSize(240, 320)},
    };
    for (const auto& c : cases) {
        QProcess server;
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, here standard output, once it is ready. That avoids a fixed number that may
        // be taken.
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", c.screen, "-nolisten", "tcp"});
        ASSERT_TRUE(server.waitForStarted(5000)) << "Xvfb is missing";
        QByteArray display;
        // The number may arrive in pieces, so reading goes on until the line break that ends it,
        // for about 10 seconds at most.
        for (int i = 0; i < 100 && !display.contains('\n'); ++i) {
            server.waitForReadyRead(100);
            display += server.readAllStandardOutput();
        }
        ASSERT_FALSE(display.trimmed().isEmpty());
        QProcessEnvironment env = offscreen();
        // The offscreen platform has to go, or the program would never look at the X display. A Qt
        // scale factor from the outside would change the size of the picture.
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_SCALE_FACTOR");
        // A printed number such as 5 becomes the display name ":5".
        env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
        const QString png = home.filePath("display.png");
        EXPECT_EQ(run(QStringList{"--home", home.path(), "--screenshot", png} + c.extra, env), 0)
            << c.screen;
        EXPECT_EQ(QImage(png).size(), c.picture) << c.screen;
        server.terminate();
        server.waitForFinished(5000);
    }
}

TEST_F(ProgramTest, WithoutADisplayItSaysHowToSeeIt) {
    QProcessEnvironment env = offscreen();
    // All three have to be gone, as each of them could lead Qt to a display or to a platform that
    // needs none.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    QProcess* process = start({"--home", home.path()}, env);
    // No signal is sent: the program has to give up by itself.
    ASSERT_TRUE(process->waitForFinished(10000));
    EXPECT_EQ(process->exitCode(), 1);
    const QByteArray said = process->readAllStandardError();
    EXPECT_TRUE(said.contains("no display")) << said.toStdString();
    EXPECT_TRUE(said.contains("--screenshot"));
    EXPECT_TRUE(said.contains("vnc"));
}

// A first start shows the user's own city first; the zone the tests pin keeps the default.
TEST_F(ProgramTest, AFirstStartListsTheCityOfTheSystemZoneFirst) {
    // Each expected text begins with the city's index and a tab, and the tab after the name makes
    // sure that the whole name matches. Index 433, Taipei, is the default city.
    for (const auto& [zone, first] :
         {std::pair("Europe/London", "238\tLondon\t"), std::pair("Asia/Taipei", "433\tTaipei\t")}) {
        // Each zone needs a folder of its own, since a second run in the same folder would no
        // longer be a first start.
        QTemporaryDir fresh;
        QProcessEnvironment env = offscreen();
        env.insert("TZ", zone);
        QProcess* process = start({"--home", fresh.path(), "clocks"}, env);
        ASSERT_TRUE(process->waitForFinished(20000));
        EXPECT_EQ(process->exitCode(), 0);
        const QByteArray out = process->readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(first)) << zone << ": " << out.toStdString();
    }
}

// The hints are commands that work from where the program was started: through run.sh in a
// checkout, by its name when it is on the PATH, by its path otherwise.
TEST_F(ProgramTest, TheHintsWithoutADisplayNameTheCommandAsStarted) {
    QProcessEnvironment env = offscreen();
    // ROAMWISE_LAUNCHER goes too, so that only the case that sets it is taken for a start through
    // the script.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "ROAMWISE_LAUNCHER"})
        env.remove(name);
    const QString program = QStringLiteral(ROAMWISE_BINARY);
    QProcessEnvironment throughRunSh = env;
    throughRunSh.insert("ROAMWISE_LAUNCHER", "./scripts/run.sh");
    QProcessEnvironment onThePath = env;
    // The folder of the tested binary comes first in PATH, so a copy installed elsewhere on the
    // machine is not picked up.
    onThePath.insert("PATH", QFileInfo(program).path() + ':' + env.value("PATH"));
    const struct {
        QProcessEnvironment env;
        QString shell; // how sh starts it
        QString command;
    } cases[] = {
        {throughRunSh, "exec \"$0\" --home \"$1\"", "./scripts/run.sh"},
        {onThePath, "exec roamwise --home \"$1\"", "roamwise"},
        {env, "exec \"$0\" --home \"$1\"", program},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.setProcessEnvironment(c.env);
        // After -c and the script, sh takes the next argument as $0 and the one after as $1, here
        // the binary and the data folder. Because of exec the program replaces the shell, so the
        // exit code and the messages are its own.
        process.start("sh", {"-c", c.shell, program, home.path()});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(said.contains("\n  " + c.command + " --screenshot roamwise.png "))
            << said.toStdString();
        // The suggested screen and scale belong together: 960 by 1280 is 4 times 240 by 320.
        EXPECT_TRUE(said.contains("QT_QPA_PLATFORM=vnc:size=960x1280 " + c.command + " --scale 4 "))
            << said.toStdString();
    }
}

TEST_F(ProgramTest, ADisplayThatDoesNotAnswerIsExplained) {
    QProcessEnvironment env = offscreen();
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    // The test relies on no X server running as display 97.
    env.insert("DISPLAY", ":97");
    QProcess* process = start({"--home", home.path()}, env);
    ASSERT_TRUE(process->waitForFinished(10000));
    // Qt by itself aborts when it can't connect to the display, and QProcess would report that as
    // a crash. A normal exit shows that the program noticed the problem first.
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 1);
    const QByteArray said = process->readAllStandardError();
    EXPECT_TRUE(said.contains("the display cannot be reached")) << said.toStdString();
    EXPECT_TRUE(said.contains("--screenshot"));
}

// The suite's output holds only what fails: a window started by a test finds a private
// runtime folder and has nothing to warn of.
TEST_F(ProgramTest, AWindowATestStartsHasAPrivateRuntimeFolder) {
    // The variable is read from the test process, and offscreen() hands it on to the program, so
    // this is the folder that the window will find.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(runtime.constData(), &info), 0);
    // Qt expects the runtime folder to have mode 0700 and to belong to the current user, and it
    // prints a warning when that is not so.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
    QProcess* program = start({"--home", home.path(), "--page", "1"});
    ASSERT_TRUE(waitUntilRunning(program));
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(10000));
    const QByteArray said = program->readAllStandardError();
    EXPECT_FALSE(said.contains("XDG_RUNTIME_DIR")) << said.toStdString();
}

TEST_F(ProgramTest, TerminationSignalSavesTheSettings) {
    QProcess* program = start({"--home", home.path(), "--page", "1"});
    ASSERT_TRUE(waitUntilRunning(program));
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(10000));
    // A shell reports death by a signal as 128 plus its number, 143 for SIGTERM. Here the program
    // returns that code itself after saving; a process killed outright could not have written page
    // 1 to the settings.
    EXPECT_EQ(program->exitCode(), 128 + SIGTERM);
    EXPECT_TRUE(registryText().contains("\"lastPage\"=dword:00000001"));
}

// Without anyone to click, a start-up message goes to standard error and the run goes on.
TEST_F(ProgramTest, UnattendedRunsSayStartUpMessagesOnStandardErrorAndEnd) {
    // One way to spoil a data folder: a name for the failure trace, a function that prepares the
    // folder and a word that the message must contain. The lambdas capture nothing, which is what
    // lets them convert to plain function pointers.
    struct Fault {
        const char* what;
        void (*make)(const QDir& dir);
        const char* said;
    };
    const Fault faults[] = {
        {"a damaged store",
         [](const QDir& dir) {
             QFile file(dir.filePath("ObjectStore.db"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(5000, 'x'));
         },
         "damaged"},
        {"an import line over the limit",
         [](const QDir& dir) {
             ASSERT_TRUE(dir.mkpath("Import"));
             QFile file(dir.filePath("Import/currency.txt"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // The name in the second row is 3004 characters long. The file is written as raw
             // UTF-16 without a byte order mark, two bytes for each unit.
             const QString text = "Code,Name,Rate\nAAA,Long" + QString(3000, 'x') + ",12\n";
             file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
         },
         "m_pBuffer overflow"},
    };
    for (const Fault& fault : faults) {
        for (const QStringList& run :
             {QStringList{"--screenshot", "shot.png"}, QStringList{"city", "Taipei"}}) {
            SCOPED_TRACE(std::string(fault.what) + " " + run.join(' ').toStdString());
            // Each pairing of a fault with a kind of run gets a fresh folder, so nothing an
            // earlier run repaired or saved can keep the message away.
            QTemporaryDir root;
            fault.make(QDir(root.path()));
            QStringList arguments{"--home", root.path()};
            // The placeholder name turns into a path inside the temporary folder, which keeps the
            // picture out of the working directory.
            for (const QString& argument : run)
                arguments << (argument == "shot.png" ? root.filePath(argument) : argument);
            QProcess* program = start(arguments);
            ASSERT_TRUE(program->waitForFinished(20000)) << "it waits for a click";
            EXPECT_EQ(program->exitCode(), 0);
            const QByteArray said = program->readAllStandardError();
            EXPECT_TRUE(said.contains(fault.said)) << said.toStdString();
        }
    }
}

TEST_F(ProgramTest, ASignalWhileAStartUpMessageIsUpEndsTheProgramAndSaves) {
    QFile store(home.filePath("ObjectStore.db"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write(QByteArray(5000, 'x'));
    store.close();
    // The store is damaged as in the unattended runs, but this start opens a window, so the
    // message waits for an answer while the signal arrives.
    QProcess* program = start({"--home", home.path()});
    ASSERT_TRUE(waitUntilRunning(program));
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(10000)) << "the signal only closed the message";
    EXPECT_EQ(program->exitCode(), 128 + SIGTERM);
    // No page was asked for, so only the presence of the value is checked.
    EXPECT_TRUE(registryText().contains("\"lastPage\"=dword:")) << registryText().toStdString();
}

TEST_F(ProgramTest, AnExitWhoseSaveFailedEndsWithANonZeroCode) {
    // A folder that is not empty sits where the settings file belongs. A file can't be opened for
    // writing there, nor renamed over it, so the save has to fail, even for root.
    ASSERT_TRUE(QDir().mkpath(home.filePath("Quillfen/Roamwise.reg/inside")));
    QProcess* program = start({"--home", home.path(), "--screenshot", home.filePath("a.png")});
    ASSERT_TRUE(program->waitForFinished(20000));
    EXPECT_EQ(program->exitCode(), 1);
    const QByteArray said = program->readAllStandardError();
    EXPECT_TRUE(said.contains("could not be saved")) << said.toStdString();
    EXPECT_TRUE(said.contains("Roamwise.reg")) << said.toStdString();
}

TEST_F(ProgramTest, SecondStartHandsItsArgumentsToTheRunningOne) {
    QProcess* first = start({"--home", home.path()});
    ASSERT_TRUE(waitUntilRunning(first));
    // The second start finds the folder in use, passes its page on and ends at once with 0, well
    // before a window would.
    EXPECT_EQ(run({"--home", home.path(), "--page", "2"}), 0);
    // Gives the first window time to act on the arguments before the signal ends it. The first was
    // started without a page, so the 2 it saves at the end must have come from the second start.
    QThread::msleep(500);
    ::kill(static_cast<pid_t>(first->processId()), SIGINT);
    ASSERT_TRUE(first->waitForFinished(10000));
    EXPECT_TRUE(registryText().contains("\"lastPage\"=dword:00000002"))
        << registryText().toStdString();
}

} // namespace
