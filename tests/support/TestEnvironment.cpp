/*
 * Gives tests a fixed process environment, clean global state and a data folder of their own.
 * pinTestProcess runs once, before the application object exists; the listener then calls
 * resetProgramState before each test. GoogleTest reports a test's start before it builds the
 * fixture, so the root and clock that FreshDataRoot::SetUp sets are not undone by that reset.
 */
#include "support/TestEnvironment.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/UnitTables.h"
#include "base/WorldTime.h"
#include "expenses/SelectedName.h"
#include "home/AlarmClock.h"
#include "home/HomeShared.h"
#include "platform/DataRoot.h"
#include "platform/DeviceClock.h"
#include "platform/Registry.h"
#include "platform/TerminationSignals.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Without XDG_RUNTIME_DIR, Qt warns in every process that asks for it: the test and every
// program it starts get a private folder of their own instead, removed at the end.
void giveARuntimeFolder() {
    // A folder given from outside is used as it is and not removed at the end.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    // Static because the exit handler reads it after this function has returned. mkdtemp replaces
    // the six X in place, so the string then holds the real name.
    static std::string folder = (std::filesystem::temp_directory_path() / "roamwise-test-XXXXXX");
    if (!::mkdtemp(folder.data()))
        return;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // A forked child that ends leaves the folder to the test that made it.
    static const pid_t owner = ::getpid();
    std::atexit([] {
        if (::getpid() != owner)
            return;
        // The overload with an error code does not throw, which matters in an exit handler.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

} // namespace

void pinTestProcess() {
    giveARuntimeFolder();
    setenv("TZ", "Asia/Taipei", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Makes the C library take up the TZ value set above.
    tzset();
}

void resetProgramState() {
    settings().reset();
    shellState().reset();
    expenseSelection().reset();
    homeShared().reset();
    discardAlarmClock();
    currencyTable().reset();
    unitNames().reset();
    worldTime().reset();
    terminationState().reset();
}

namespace {

class FreshStateListener : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStateListener(void (*resetWidgets)()) : m_resetWidgets(resetWidgets) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        resetProgramState();
        // Tests without widgets pass no function, so null is allowed.
        if (m_resetWidgets)
            m_resetWidgets();
    }

    void (*m_resetWidgets)();
};

} // namespace

// The listener list takes ownership of the new object, so nothing here deletes it. Call it once,
// before RUN_ALL_TESTS.
void startEveryTestFresh(void (*resetWidgets)()) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener(resetWidgets));
}

void FreshDataRoot::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The root must be in place before the registry is reopened, or the registry would open on the
    // previous one.
    ASSERT_TRUE(DataRoot::set(m_dir.path()));
    Registry::reopen();
    DeviceClock::pin(QDateTime(QDate(2003, 1, 15), QTime(10, 0)));
}

void FreshDataRoot::TearDown() {
    // The folder still exists here; m_dir removes it only when the fixture object is destroyed.
    Registry::reopen();
    DeviceClock::pin(QDateTime());
}

QString FreshDataRoot::host(const QString& devicePath) const {
    const auto path = DataRoot::hostPath(devicePath);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A path
    // that does not map fails the test and gives an empty string.
    EXPECT_TRUE(path.has_value()) << devicePath.toStdString();
    return path.value_or(QString());
}
