/*
 * Checks two decisions about a pair of alarms: which one to wake up for next and on what day, and
 * which one, if any, should begin ringing at a given second. The first is driven by a table whose
 * rows hold both the input and the expected answer, all run through a single test body. The two
 * treat the check value differently: scheduling accepts 1 only, while ringing accepts any value
 * but 0.
 */
#include "home/AlarmSchedule.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// One row of the table: two alarms, the current day and time, and the expected choice. An alarm is
// written as check, hour, minute. When the expected alarm is 0, the date and time after it are not
// compared.
struct ChoiceCase {
    const char* what;
    AlarmTime first;
    AlarmTime second;
    QDate today;
    int hour, minute;
    int alarm; // 0: nothing scheduled
    QDate date;
    int atHour, atMinute;
};

// Test names and failures show the case's values, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    // Any non-zero check prints as "on", so the row with check 2 reads "on 12:00" although nothing
    // is scheduled for it.
    auto alarm = [](const AlarmTime& a) {
        return QStringLiteral("%1 %2:%3")
            .arg(a.check != 0 ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(a.hour, 2, 10, QLatin1Char('0'))
            .arg(a.minute, 2, 10, QLatin1Char('0'));
    };
    // The first arg call fills %1 to %3 together, leaving %4 and %5 for the time. The first row
    // prints as "alarms on 10:00 and off 00:00 at 2003-01-15 10:00: alarm 1 on 2003-01-16 10:00".
    QString text = QStringLiteral("alarms %1 and %2 at %3 %4:%5: ")
                       .arg(alarm(c.first), alarm(c.second), c.today.toString(Qt::ISODate))
                       .arg(c.hour, 2, 10, QLatin1Char('0'))
                       .arg(c.minute, 2, 10, QLatin1Char('0'));
    if (c.alarm == 0)
        text += QStringLiteral("nothing");
    else
        text += QStringLiteral("alarm %1 on %2 %3:%4")
                    .arg(c.alarm)
                    .arg(c.date.toString(Qt::ISODate))
                    .arg(c.atHour, 2, 10, QLatin1Char('0'))
                    .arg(c.atMinute, 2, 10, QLatin1Char('0'));
    *out << text.toStdString();
}

class ChooseWakeUpTest : public ::testing::TestWithParam<ChoiceCase> {};

// An alarm belongs to today only if it is later than the current minute: at 10:00, 10:01 is today
// and 10:00 is tomorrow. The day counts before the hour, so 23:00 today beats 06:00, which has
// moved to tomorrow.
TEST_P(ChooseWakeUpTest, PicksTheNextAlarmAndItsDay) {
    const ChoiceCase& c = GetParam();
    const std::optional<WakeUpChoice> choice =
        chooseWakeUp(c.first, c.second, c.today, c.hour, c.minute);
    if (c.alarm == 0) {
        EXPECT_FALSE(choice.has_value());
        return;
    }
    // Stops the test here when nothing was chosen, since the lines below dereference the result.
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->alarm, c.alarm);
    EXPECT_EQ(choice->date, c.date);
    EXPECT_EQ(choice->hour, c.atHour);
    EXPECT_EQ(choice->minute, c.atMinute);
}

const QDate kJan15(2003, 1, 15);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseWakeUpTest,
    ::testing::Values(
        //         what                                           alarm 1      alarm 2      today               now     alarm  date                at
        ChoiceCase{"current minute goes to tomorrow",             {1, 10, 0},  {0, 0, 0},   kJan15,             10, 0,  1,     QDate(2003, 1, 16), 10, 0},
        ChoiceCase{"the next minute is still today",              {1, 10, 1},  {0, 0, 0},   kJan15,             10, 0,  1,     kJan15,             10, 1},
        ChoiceCase{"both past: the earlier one tomorrow",         {1, 6, 0},   {1, 7, 0},   kJan15,             10, 0,  1,     QDate(2003, 1, 16), 6, 0},
        ChoiceCase{"both past, alarm 2 earlier",                  {1, 7, 0},   {1, 6, 0},   kJan15,             10, 0,  2,     QDate(2003, 1, 16), 6, 0},
        ChoiceCase{"the sooner of two still due",                 {1, 22, 0},  {1, 11, 30}, kJan15,             10, 0,  2,     kJan15,             11, 30},
        ChoiceCase{"one due today beats an earlier one past",     {1, 6, 0},   {1, 23, 0},  kJan15,             10, 0,  2,     kJan15,             23, 0},
        ChoiceCase{"tie goes to alarm 1",                         {1, 12, 0},  {1, 12, 0},  kJan15,             10, 0,  1,     kJan15,             12, 0},
        ChoiceCase{"only check 1 counts as enabled",              {2, 12, 0},  {0, 13, 0},  kJan15,             10, 0,  0,     QDate(),            0, 0},
        ChoiceCase{"none enabled",                                {0, 12, 0},  {0, 13, 0},  kJan15,             10, 0,  0,     QDate(),            0, 0},
        ChoiceCase{"December 31 rolls into the next year",        {1, 6, 0},   {1, 7, 0},   QDate(2003, 12, 31), 23, 0, 1,     QDate(2004, 1, 1),  6, 0},
        ChoiceCase{"a month's end rolls into the next month",     {1, 6, 0},   {0, 0, 0},   QDate(2003, 4, 30), 8, 0,   1,     QDate(2003, 5, 1),  6, 0},
        ChoiceCase{"February 28 of a leap year goes to the 29th", {1, 6, 0},   {0, 0, 0},   QDate(2004, 2, 28), 8, 0,   1,     QDate(2004, 2, 29), 6, 0},
        ChoiceCase{"February 28 of a common year goes to March",  {1, 6, 0},   {0, 0, 0},   QDate(2003, 2, 28), 8, 0,   1,     QDate(2003, 3, 1),  6, 0},
        ChoiceCase{"23:59 moves a midnight alarm to tomorrow",    {1, 0, 0},   {0, 0, 0},   kJan15,             23, 59, 1,     QDate(2003, 1, 16), 0, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& test) {
        // Test names may hold only letters, digits and underscores, so "none enabled" becomes
        // none_enabled. They must also be unique, so two descriptions may not differ in
        // punctuation alone.
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
// clang-format on

TEST(AlarmToStartTest, RingsOnlyInSecondsThreeToSevenOfTheAlarmMinute) {
    const AlarmTime on{1, 7, 15};
    const AlarmTime off{0, 7, 15};
    // Walks the whole minute to pin both edges: seconds 2 and 8 give 0, seconds 3 and 7 give alarm
    // 1.
    for (int second = 0; second < 60; ++second) {
        const int expected = second >= 3 && second <= 7 ? 1 : 0;
        EXPECT_EQ(alarmToStart(on, off, 7, 15, second), expected) << second;
    }
    // Second 5 lies inside the window, so it is the wrong minute, and then the wrong hour, that
    // prevents ringing.
    EXPECT_EQ(alarmToStart(on, off, 7, 16, 5), 0);
    EXPECT_EQ(alarmToStart(on, off, 8, 15, 5), 0);
}

TEST(AlarmToStartTest, AnyNonZeroCheckRingsAndAlarmOneWinsWhenBothMatch) {
    // The answer is the alarm's number, so 2 here means the second alarm, not its check value.
    EXPECT_EQ(alarmToStart({0, 7, 0}, {2, 7, 0}, 7, 0, 4), 2);
    EXPECT_EQ(alarmToStart({1, 7, 0}, {1, 7, 0}, 7, 0, 4), 1);
    EXPECT_EQ(alarmToStart({0, 7, 0}, {0, 7, 0}, 7, 0, 4), 0);
}

} // namespace
