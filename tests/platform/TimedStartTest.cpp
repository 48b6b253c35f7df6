/*
 * Checks that a start at a given time becomes a pair of systemd user units and that the service
 * manager hears of it in the right order. The fixture runs SystemdTimedStart against a fake
 * systemctl that records its calls and can be told to fail or to be slow, so both files and
 * commands can be compared. Calls add up over a test, which is why later checks skip or count the
 * earlier ones. The last test uses the real user manager and is skipped where none runs.
 */
#include "platform/TimedStart.h"

#include "support/FakeSystemctl.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

namespace {

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SystemdTimedStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service file passes display settings on to the started program. Clearing these and
        // fixing the platform leaves the one Environment line expected below, whatever desktop the
        // tests run on.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR"})
            qunsetenv(name);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // Asks and waits for the answer.
    bool schedule(const QDateTime& at) {
        return answered([&](TimedStart::Done done) { service.schedule(at, std::move(done)); });
    }
    bool cancel() {
        return answered([&](TimedStart::Done done) { service.cancel(std::move(done)); });
    }
    // Turns the callback into a plain result. An answer that never comes is read as false, but the
    // check on the wait then fails, so it cannot pass for a refusal either.
    bool answered(const std::function<void(TimedStart::Done)>& ask) {
        std::optional<bool> answer;
        ask([&](bool accepted) { answer = accepted; });
        EXPECT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    // The order of these members matters: service takes its folder and program from manager and
    // its data root from rootPath, and members are built in the order they are declared.
    FakeSystemctl manager;
    const QString rootPath = QStringLiteral("/home/u/My Roamwise");
    SystemdTimedStart service{QStringLiteral("/opt/roamwise/bin/roamwise"), rootPath,
                              manager.unitFolder(), manager.program()};
    const QString unit = SystemdTimedStart::unitName(rootPath);
    // Taipei is eight hours ahead of UTC, so 06:00 on 1 January is 22:00 on 31 December 2003, the
    // time the timer file must hold.
    const QDateTime newYear{QDate(2004, 1, 1), QTime(6, 0), QTimeZone("Asia/Taipei")};
};

TEST_F(SystemdTimedStartTest, SchedulingWritesEnabledUnitFilesThatStartThisProgramAtTheTime) {
    ASSERT_TRUE(schedule(newYear));
    // The reload comes first because the manager must read the new files before it can enable the
    // timer. Restart rather than start makes a timer that already runs take up its new time.
    EXPECT_EQ(manager.calls(),
              (QStringList{"--user daemon-reload", "--user enable " + unit + ".timer",
                           "--user restart " + unit + ".timer"}));
    EXPECT_EQ(service.timerPath(), manager.unitFolder() + "/" + unit + ".timer");
    EXPECT_EQ(readText(service.timerPath()), "[Unit]\n"
                                             "Description=Roamwise alarm\n"
                                             "\n"
                                             "[Timer]\n"
                                             "OnCalendar=2003-12-31 22:00:00 UTC\n"
                                             "AccuracySec=1s\n"
                                             "Persistent=false\n"
                                             "\n"
                                             "[Install]\n"
                                             "WantedBy=timers.target\n");
    // The file holds each backslash doubled, since systemd undoes such escapes inside quotes; the
    // program gets \windows\ir.gif as its last argument. The data root has a space and stays one
    // argument through its quotes.
    EXPECT_EQ(readText(service.servicePath()),
              "[Unit]\n"
              "Description=Roamwise at its alarm\n"
              "\n"
              "[Service]\n"
              "Type=exec\n"
              "ExecStart=\"/opt/roamwise/bin/roamwise\" \"--home\" \"/home/u/My Roamwise\" "
              "\"\\\\windows\\\\ir.gif\"\n"
              "Environment=\"QT_QPA_PLATFORM=offscreen\"\n");
}

TEST_F(SystemdTimedStartTest, ReplacingKeepsOnePairAndCancellingRemovesIt) {
    ASSERT_TRUE(schedule(newYear));
    ASSERT_TRUE(schedule(newYear.addDays(1)));
    EXPECT_EQ(QDir(manager.unitFolder()).entryList(QDir::Files),
              (QStringList{unit + ".service", unit + ".timer"}));
    EXPECT_TRUE(readText(service.timerPath()).contains("OnCalendar=2004-01-01 22:00:00 UTC"));
    ASSERT_TRUE(cancel());
    // Two schedules made three calls each, so the cancel's own start at index 6, and its two bring
    // the total to 8.
    EXPECT_EQ(manager.calls().mid(6),
              (QStringList{"--user disable --now " + unit + ".timer", "--user daemon-reload"}));
    EXPECT_TRUE(QDir(manager.unitFolder()).entryList(QDir::Files).isEmpty());
    // With nothing registered there is nothing to ask.
    EXPECT_TRUE(cancel());
    EXPECT_EQ(manager.calls().size(), 8);
}

TEST_F(SystemdTimedStartTest, UnitNamesBelongToOneDataRoot) {
    EXPECT_EQ(unit, SystemdTimedStart::unitName(QStringLiteral("/home/u/My Roamwise/")));
    EXPECT_NE(unit, SystemdTimedStart::unitName(QStringLiteral("/home/u/Other")));
    // Only characters systemd allows in unit names.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9-]+$")).match(unit).hasMatch());
}

TEST_F(SystemdTimedStartTest, WordsAreQuotedSoThatTheyStayOneArgumentTakenLiterally) {
    // Systemd gives $ and % a meaning of their own in a command line, so each is written twice to
    // stand for itself, and a quote inside a word gets a backslash.
    SystemdTimedStart odd(QStringLiteral("/opt/a \"b\"/roam$wise"), QStringLiteral("/data/100%"),
                          manager.unitFolder(), manager.program());
    const std::optional<QString> text = odd.serviceText();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(
        "ExecStart=\"/opt/a \\\"b\\\"/roam$$wise\" \"--home\" \"/data/100%%\" \"\\\\windows"))
        << text->toStdString();
    // A line break would end the setting and start another one of the path's choosing.
    SystemdTimedStart broken(QStringLiteral("/opt/roamwise"),
                             QStringLiteral("/data\nExecStartPre=/bin/rm"), manager.unitFolder(),
                             manager.program());
    EXPECT_FALSE(broken.serviceText().has_value());
    std::optional<bool> answer;
    broken.schedule(newYear, [&](bool accepted) { answer = accepted; });
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(manager.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(broken.timerPath()));
}

TEST_F(SystemdTimedStartTest, RefusalsAreReported) {
    manager.answer({1}); // no user manager: the reload fails, nothing more is asked
    EXPECT_FALSE(schedule(newYear));
    EXPECT_EQ(manager.calls().size(), 1);
    manager.answer({0, 0, 1}); // the timer cannot be started
    EXPECT_FALSE(schedule(newYear));
    // The timer cannot be stopped: the files go all the same, so that the manager does not
    // bring the start back when it next starts.
    ASSERT_TRUE(QDir().mkpath(manager.unitFolder() + "/timers.target.wants"));
    // Enabling a timer wanted by timers.target normally leaves this link, made by hand here, and
    // the cancel has to remove it itself when disabling fails.
    ASSERT_TRUE(QFile::link(service.timerPath(),
                            manager.unitFolder() + "/timers.target.wants/" + unit + ".timer"));
    manager.answer({1});
    EXPECT_FALSE(cancel());
    EXPECT_EQ(manager.calls().last(), "--user daemon-reload");
    EXPECT_TRUE(QDir(manager.unitFolder()).entryList(QDir::Files).isEmpty());
    // Once the timer file is gone a leftover link points nowhere, and QDir lists such broken links
    // only with the System filter.
    EXPECT_TRUE(QDir(manager.unitFolder() + "/timers.target.wants")
                    .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_FALSE(schedule(QDateTime()));

    SystemdTimedStart missing(QStringLiteral("/opt/roamwise"), rootPath, manager.unitFolder(),
                              QStringLiteral("/nonexistent/systemctl"));
    std::optional<bool> answer;
    missing.schedule(newYear, [&](bool accepted) { answer = accepted; });
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    // A unit folder that cannot be made: a file stands in its way.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("systemd"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SystemdTimedStart blocked(QStringLiteral("/opt/roamwise"), rootPath,
                              dir.filePath("systemd/user"), manager.program());
    answer.reset();
    const qsizetype callsBefore = manager.calls().size();
    blocked.schedule(newYear, [&](bool accepted) { answer = accepted; });
    ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(manager.calls().size(), callsBefore);
}

TEST_F(SystemdTimedStartTest, TheClockKeepsTickingWhileTheServiceManagerTakesItsTime) {
    manager.delayNextReload(5);
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    // At 100 ms a tick, the 5 s reload leaves room for about 50; asking for more than 10 allows
    // for a slow machine, while a blocking call would give none before the answer.
    clock.start(100);
    std::optional<bool> answer;
    int ticksAtAnswer = 0;
    service.schedule(newYear, [&](bool accepted) {
        answer = accepted;
        ticksAtAnswer = ticks;
    });
    EXPECT_FALSE(answer.has_value()); // asked, not waited for
    // A second request waits for the first and is carried out after it.
    std::optional<bool> second;
    service.schedule(newYear.addDays(1), [&](bool accepted) { second = accepted; });
    // Waiting for the second answer alone is enough, since requests are carried out in turn. The
    // six calls are two full rounds of three, and the file holds the later date.
    ASSERT_TRUE(processEventsUntil([&] { return second.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(*second);
    EXPECT_GT(ticksAtAnswer, 10); // the clock went on during the 5 s reload
    EXPECT_EQ(manager.calls().size(), 6);
    EXPECT_TRUE(readText(service.timerPath()).contains("OnCalendar=2004-01-01 22:00:00 UTC"));
}

TEST_F(SystemdTimedStartTest, TheEndOfTheProgramWaitsForWhatWasAsked) {
    manager.delayNextReload(1);
    std::optional<bool> answer;
    service.schedule(newYear, [&](bool accepted) { answer = accepted; });
    // The test runs no event loop of its own here, so finish itself has to see all three calls
    // through and deliver the answer before it returns.
    service.finish(20000);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_EQ(manager.calls().size(), 3);
}

bool userManagerRuns() {
    QProcess probe;
    probe.start(QStringLiteral("systemctl"),
                {QStringLiteral("--user"), QStringLiteral("is-system-running")});
    if (!probe.waitForFinished(5000))
        return false;
    // The printed state is read instead of the exit code, because systemctl also exits with an
    // error for degraded, where some unit failed but the manager still takes requests.
    const QString state = QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
    return state == QLatin1String("running") || state == QLatin1String("degraded");
}

QString listTimers(const QString& unit) {
    QProcess list;
    list.start(QStringLiteral("systemctl"),
               {QStringLiteral("--user"), QStringLiteral("list-timers"), QStringLiteral("--all"),
                QStringLiteral("--no-legend"), unit + QStringLiteral(".timer")});
    list.waitForFinished(5000);
    return QString::fromLocal8Bit(list.readAllStandardOutput());
}

TEST(SystemdTimedStartLiveTest, RegistersReplacesAndRemovesARealTimer) {
    if (!userManagerRuns())
        GTEST_SKIP() << "no systemd user manager here";
    // Unit names are derived from the data root, so a fresh temporary folder gives this test a
    // timer of its own. Set two days ahead, it does not go off during the test.
    QTemporaryDir root;
    SystemdTimedStart service(QStringLiteral("/bin/true"), root.path());
    const QString unit = SystemdTimedStart::unitName(root.path());
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(2);
    auto ask = [&](const std::function<void(TimedStart::Done)>& call) {
        std::optional<bool> answer;
        call([&](bool accepted) { answer = accepted; });
        processEventsUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    };
    ASSERT_TRUE(ask([&](TimedStart::Done done) { service.schedule(first, done); }));
    ASSERT_TRUE(ask([&](TimedStart::Done done) { service.schedule(first.addDays(1), done); }));
    const QString timers = listTimers(unit);
    EXPECT_EQ(timers.count(unit), 1) << timers.toStdString();
    EXPECT_TRUE(ask([&](TimedStart::Done done) { service.cancel(done); }));
    EXPECT_EQ(listTimers(unit).count(unit), 0);
    EXPECT_FALSE(QFile::exists(service.timerPath()));
}

} // namespace
