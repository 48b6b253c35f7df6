#include "platform/TimedStart.h"

#include "support/TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

struct Call {
    QString program;
    QStringList arguments;
};

class SystemdTimedStartTest : public ::testing::Test {
protected:
    SystemdTimedStart service{[this](const QString& program, const QStringList& arguments) {
                                  calls.append({program, arguments});
                                  return answers.isEmpty() ? 0 : answers.takeFirst();
                              },
                              QStringLiteral("/opt/roamwise/bin/roamwise"),
                              QStringLiteral("/home/u/My Roamwise")};
    QList<Call> calls;
    QList<int> answers;
    const QString prefix = SystemdTimedStart::unitPrefix(QStringLiteral("/home/u/My Roamwise"));
};

TEST_F(SystemdTimedStartTest, SchedulingReplacesTheRootsTimersAndStartsThisProgramAtTheTime) {
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QDateTime at(QDate(2004, 1, 1), QTime(6, 0), QTimeZone("Asia/Taipei"));
    ASSERT_TRUE(service.schedule(at));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].program, QStringLiteral("systemctl"));
    EXPECT_EQ(calls[0].arguments, (QStringList{"--user", "stop", prefix + "-*.timer"}));
    EXPECT_EQ(calls[1].program, QStringLiteral("systemd-run"));
    EXPECT_EQ(
        calls[1].arguments,
        (QStringList{"--user", "--quiet", "--collect", "--unit=" + prefix + "-200312312200",
                     "--on-calendar=2003-12-31 22:00:00 UTC", "--timer-property=AccuracySec=1s",
                     "--setenv=QT_QPA_PLATFORM=offscreen", "--", "/opt/roamwise/bin/roamwise",
                     "--home", "/home/u/My Roamwise", "\\windows\\ir.gif"}));
}

TEST_F(SystemdTimedStartTest, UnitNamesBelongToOneDataRoot) {
    EXPECT_EQ(prefix, SystemdTimedStart::unitPrefix(QStringLiteral("/home/u/My Roamwise/")));
    EXPECT_NE(prefix, SystemdTimedStart::unitPrefix(QStringLiteral("/home/u/Other")));
    // Only characters systemd allows in unit names.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9-]+$")).match(prefix).hasMatch());
}

TEST_F(SystemdTimedStartTest, FailuresAreReported) {
    answers = {1, 1}; // no user manager: both calls fail
    EXPECT_FALSE(service.schedule(QDateTime(QDate(2004, 1, 1), QTime(6, 0))));
    answers = {0, -1}; // systemd-run missing or hung
    EXPECT_FALSE(service.schedule(QDateTime(QDate(2004, 1, 1), QTime(6, 0))));
    answers = {1};
    EXPECT_FALSE(service.cancel());
    EXPECT_FALSE(service.schedule(QDateTime()));
}

TEST_F(SystemdTimedStartTest, CancelStopsOnlyTheRootsTimers) {
    EXPECT_TRUE(service.cancel());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].arguments, (QStringList{"--user", "stop", prefix + "-*.timer"}));
}

TEST(SystemdTimedStartProcessTest, AProgramThatCannotRunIsAFailure) {
    EXPECT_EQ(SystemdTimedStart::runProcess(QStringLiteral("/nonexistent/systemd-run"), {}), -1);
    EXPECT_EQ(SystemdTimedStart::runProcess(QStringLiteral("false"), {}), 1);
    EXPECT_EQ(SystemdTimedStart::runProcess(QStringLiteral("true"), {}), 0);
}

bool userManagerRuns() {
    QProcess probe;
    probe.start(QStringLiteral("systemctl"),
                {QStringLiteral("--user"), QStringLiteral("is-system-running")});
    if (!probe.waitForFinished(5000))
        return false;
    const QString state = QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
    return state == QLatin1String("running") || state == QLatin1String("degraded");
}

QString listTimers(const QString& prefix) {
    QProcess list;
    list.start(QStringLiteral("systemctl"),
               {QStringLiteral("--user"), QStringLiteral("list-timers"), QStringLiteral("--all"),
                QStringLiteral("--no-legend"), prefix + QStringLiteral("-*")});
    list.waitForFinished(5000);
    return QString::fromLocal8Bit(list.readAllStandardOutput());
}

TEST(SystemdTimedStartLiveTest, RegistersReplacesAndRemovesARealTimer) {
    if (!userManagerRuns())
        GTEST_SKIP() << "no systemd user manager here";
    QTemporaryDir root;
    SystemdTimedStart service(SystemdTimedStart::runProcess, QStringLiteral("/bin/true"),
                              root.path());
    const QString prefix = SystemdTimedStart::unitPrefix(root.path());
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(2);
    ASSERT_TRUE(service.schedule(first));
    ASSERT_TRUE(service.schedule(first.addDays(1)));
    const QString timers = listTimers(prefix);
    EXPECT_EQ(timers.count(prefix), 1) << timers.toStdString();
    EXPECT_TRUE(service.cancel());
    EXPECT_EQ(listTimers(prefix).count(prefix), 0);
}

} // namespace
