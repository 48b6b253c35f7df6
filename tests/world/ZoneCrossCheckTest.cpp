/*
 * Checks the city table against the system's time zone data for 2003. For each row, the test
 * derives two facts from the zone, its offset without daylight time and whether its clocks moved
 * during the year, and compares them with the row's bias and start rule. Rows named in kExceptions
 * must disagree, all others must agree, and a final count ties the list back to the table.
 */
#include "base/CityTable.h"

#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Rows whose table values differ from what their zone did in 2003, each with its reason.
const std::map<QString, const char*> kExceptions = {
    {QStringLiteral("Fort Defiance, AZ"),
     "the Navajo Nation keeps daylight time; the row follows the rest of Arizona"},
    {QStringLiteral("Belem"),
     "Para kept no daylight time after 1988; the row carries Brazil's rule"},
    {QStringLiteral("Fortaleza"),
     "Ceara dropped daylight time after 2001; the row carries Brazil's rule"},
    {QStringLiteral("Recife"),
     "Pernambuco dropped daylight time after 2001; the row carries Brazil's rule"},
    {QStringLiteral("Windhoek"), "Namibia's winter time has no form in the table's w=m=d rules"},
    {QStringLiteral("Tel Aviv"),
     "Israel's Friday-based rule is carried by the Jerusalem row alone"},
    {QStringLiteral("Amman"),
     "Jordan's Thursday/Friday rule of 2003 has no form in the table's rules"},
    {QStringLiteral("Rabat"), "Morocco has kept UTC+1 since 2018; in 2003 it was on UTC"},
    {QStringLiteral("Tripoli"), "Libya kept UTC+1 in 1997 and 2012-13; in 2003 it was on UTC+2"},
    {QStringLiteral("Porto"), "Portugal kept Central European Time 1992-96; in 2003 it was on UTC"},
    {QStringLiteral("Managua"), "Nicaragua kept UTC-5 in 1993-96; in 2003 it was on UTC-6"},
};

// Samples the offset at noon UTC on each day and compares it with January 1. Any difference
// counts, so a southern zone that starts the year on daylight time is found when its clocks go
// back.
bool observedDaylightIn2003(const QTimeZone& zone) {
    const int first = zone.offsetFromUtc(QDateTime(QDate(2003, 1, 1), QTime(12, 0), Qt::UTC));
    for (QDate d(2003, 1, 2); d.year() == 2003; d = d.addDays(1)) {
        if (zone.offsetFromUtc(QDateTime(d, QTime(12, 0), Qt::UTC)) != first)
            return true;
    }
    return false;
}

// The standard offset as the table means it: the one without the daylight hour. The zone
// data names Irish summer time (and Namibian summer time) "standard" and winter time the
// daylight period, so the smaller of the winter and summer offsets is taken.
int standardOffset(const QTimeZone& zone) {
    const QDateTime midJanuary(QDate(2003, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime midJuly(QDate(2003, 7, 15), QTime(12, 0), Qt::UTC);
    // Sydney gives 36000 standard, 39600 in January and 36000 in July, so 36000 is taken. Looking
    // at both seasons makes the result independent of the hemisphere.
    return std::min({zone.standardTimeOffset(midJanuary), zone.offsetFromUtc(midJanuary),
                     zone.offsetFromUtc(midJuly)});
}

TEST(ZoneCrossCheck, EveryRowAgreesWithItsZoneIn2003) {
    int exceptionsSeen = 0;
    for (int i = 0; i < kCityCount; ++i) {
        const CityRecord& row = CityTable[i];
        const QTimeZone zone(row.zone);
        // Ends the whole test at the first unknown zone name, since offsets from an invalid zone
        // would mean nothing.
        ASSERT_TRUE(zone.isValid()) << i << " " << row.zone;
        // The table counts minutes from local time to UTC, Qt counts seconds east of UTC: a bias
        // of 480 must match -28800. Only the presence of a start rule is compared, not its dates.
        const bool agrees = standardOffset(zone) == -row.biasMinutes * 60 &&
                            observedDaylightIn2003(zone) == !row.dstStart.isEmpty();
        // The lookup is by the row's exact name, so renaming a city in the table means renaming
        // its key here too.
        const auto exception = kExceptions.find(row.name.toString());
        if (exception != kExceptions.end()) {
            ++exceptionsSeen;
            EXPECT_FALSE(agrees) << i << " " << row.name.toString().toStdString()
                                 << " is listed but agrees";
        } else {
            EXPECT_TRUE(agrees) << i << " " << row.name.toString().toStdString() << " " << row.zone
                                << ": standard " << standardOffset(zone) / 60 << " bias "
                                << row.biasMinutes << " daylight " << observedDaylightIn2003(zone);
        }
    }
    // Catches a key that matches no row, which the loop alone would pass over silently.
    EXPECT_EQ(exceptionsSeen, static_cast<int>(kExceptions.size()));
}

} // namespace
