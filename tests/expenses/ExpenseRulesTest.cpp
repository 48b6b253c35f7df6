/*
 * Checks the rules for expense amounts, dates, columns, sorting and summaries, first on plain
 * values and then on stored records. The plain tests mostly run tables of cases through one
 * function, so a new edge case is a new table line. The tests built on ExpenseFixture add trips
 * and expenses first, then read them back as rows, single entries or a summary text. Amounts are
 * whole thousandths throughout, so 12500 stands for 12.500. The favourite currencies and the
 * currency table are shared state that two of the tests change in place.
 */
#include "ExpenseFixture.h"
#include "expenses/ExpenseRows.h"
#include "expenses/ExpenseSummary.h"

#include <limits>

namespace {

TEST(AmountRules, ThousandthsOfTypedAmounts) {
    // Each text is either read exactly or refused with nullopt; nothing is rounded or cut. So
    // "1.9999" fails instead of becoming 1.999 or 2.000, and 2147483.647 is the last amount that
    // passes because its thousandths are the largest qint32.
    const struct {
        const char* typed;
        std::optional<qint32> stored;
    } cases[] = {
        {"12.5", 12500},
        {" 12.5 ", 12500},
        {"4.35", 4350}, // not 4349, as 4.35 x 1000 truncated would give
        {"12.", 12000},
        {".5", 500},
        {"0.001", 1},
        {"2147483.647", 2147483647},
        {"", std::nullopt}, // digits and one ".", at most three decimals
        {" ", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"..5", std::nullopt},
        {"1..", std::nullopt},
        {"1.9999", std::nullopt},
        {"0.0019", std::nullopt},
        {"１２", std::nullopt},        // digits of other scripts are not amounts
        {"2147483.648", std::nullopt}, // past what a stored amount holds
        {"9999999", std::nullopt},
        {"12,500", std::nullopt},
        {"-5", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountThousandths(QString::fromUtf8(c.typed)), c.stored) << c.typed;
    // The way back always writes three decimals, so typed "12.5" returns as "12.500".
    EXPECT_EQ(AmountText(12500), QStringLiteral("12.500"));
}

// The amounts' texts are worked out on the integers; where "%.3f" and "%.2f" wrote them before,
// the texts are the same but for the negative zero.
TEST(AmountRules, DecimalTextsOfEdgeAmounts) {
    // The units are split at the given number of decimals and padded with zeros: 7 at 2 decimals
    // needs two added zeros to give "0.07". The smallest qint64 is here because its positive
    // counterpart does not fit a qint64, so simply negating it before taking the digits would
    // overflow.
    const struct {
        qint64 units;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 0, "0"},
        {0, 2, "0.00"},
        {0, 3, "0.000"},
        {7, 0, "7"},
        {7, 2, "0.07"},
        {7, 3, "0.007"},
        {-7, 0, "-7"},
        {-7, 2, "-0.07"},
        {-7, 3, "-0.007"},
        {1050, 3, "1.050"},
        {-1050, 3, "-1.050"},
        {100, 2, "1.00"},
        {kLargestAmount, 3, "2147483.647"},
        {-2147483648LL, 3, "-2147483.648"},
        {std::numeric_limits<qint64>::max(), 2, "92233720368547758.07"},
        {std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"},
        {std::numeric_limits<qint64>::min(), 3, "-9223372036854775.808"},
        {123456789, 9, "0.123456789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.units, c.decimals), QLatin1String(c.text))
            << c.units << " at " << c.decimals;
}

TEST(AmountRules, StoredAmountsReadAsThreeDecimalsOfTheDoubleDid) {
    // The hand-picked values cover both ends of the stored range, the change of sign and the step
    // from three digits to four, where the whole part stops being 0.
    QList<qint64> amounts = {std::numeric_limits<qint32>::min(),
                             std::numeric_limits<qint32>::min() + 1,
                             -1000,
                             -999,
                             -1,
                             0,
                             1,
                             5,
                             999,
                             1000,
                             4350,
                             kLargestAmount - 1,
                             kLargestAmount};
    // Samples the whole qint32 range at about 65,500 points. The step is odd, so the last digits
    // vary from one sample to the next. The counter is a qint64 because the last addition goes
    // past the largest qint32.
    for (qint64 t = std::numeric_limits<qint32>::min(); t <= kLargestAmount; t += 65521)
        amounts << t;
    for (const qint64 t : amounts) {
        // Nothing is lost in this cast, since each value in the list lies within qint32.
        const auto thousandths = qint32(t);
        // ASSERT rather than EXPECT ends the test at the first difference, so a wrong rule does
        // not print thousands of failures.
        ASSERT_EQ(AmountText(thousandths), QString::asprintf("%.3f", thousandths * 0.001)) << t;
    }
}

TEST(AmountRules, ConvertedAmountsRoundAsTwoDecimalsOfTheDoubleDid) {
    // 0.125 and 0.375 are exact ties in binary, while 1.005 and 2.675 are stored slightly below
    // theirs, so multiplying by 100 and rounding could give a different cent. 9.2e16 and 9.3e16
    // lie on either side of the point where the cents no longer fit a qint64, and 1.7e308 times
    // 100 overflows a double.
    QList<double> values = {0.0,    0.004,  0.005,  0.015,  0.125,    0.375,
                            1.005,  2.675,  -2.675, -0.125, 0.994999, 1e15 + 0.125,
                            9.2e16, 9.3e16, 1e20,   -1e20,  1.7e308,  4.9e-324};
    // Amounts as the conversions make them: thousandths times a quotient of rates.
    const double ratios[] = {1.0, 0.5, 2.0, 100.0, 0.01, 1.0 / 3.0, 7.77, 0.0123456};
    // Gives 4013 amounts from -2000 to just under 2000, each with 8 ratios, about 32,000 values. A
    // ratio such as 1.0 / 3.0 has no exact double, so the products carry the small errors of real
    // conversions.
    for (qint64 t = -2000000; t <= 2000000; t += 997)
        for (const double ratio : ratios)
            values << t * 0.001 * ratio;
    for (const double value : values) {
        // The expected text comes from the double's own formatting, so MoneyText has to agree with
        // it on each value except the negative zero, which is replaced below.
        QString expected = QString::asprintf("%.2f", value);
        if (expected == QLatin1String("-0.00"))
            expected = QStringLiteral("0.00"); // no sign on nothing
        ASSERT_EQ(MoneyText(value), expected) << value;
    }
    // A tenth of a cent rounds to nothing, and the minus sign must go with it.
    EXPECT_EQ(MoneyText(-0.001), QStringLiteral("0.00"));
    EXPECT_EQ(MoneyText(-0.005), QStringLiteral("-0.01")); // as a double, a little past it
}

TEST(DateRules, StoredTextsHaveFourDigitYears) {
    // Year, month and day are padded with zeros, which makes the texts sort in the same order as
    // the days. Without the padding "999/01/02" would come after "2003/05/07".
    EXPECT_EQ(StoredDateText(QDate(2003, 5, 7)), QStringLiteral("2003/05/07"));
    EXPECT_EQ(StoredDateText(QDate(999, 1, 2)), QStringLiteral("0999/01/02"));
    EXPECT_EQ(DateOfStoredText(QStringLiteral("0999/01/02")), QDate(999, 1, 2));
    EXPECT_EQ(DateOfStoredText(QStringLiteral("2003/12/31")), QDate(2003, 12, 31));
    // A month 13 has the right shape but is no date; both it and plain words give an invalid
    // QDate, so callers have to test isValid().
    EXPECT_FALSE(DateOfStoredText(QStringLiteral("2003/13/01")).isValid());
    EXPECT_FALSE(DateOfStoredText(QStringLiteral("yesterday")).isValid());
}

TEST(FavouriteCurrencies, SeventhPushesOldestOutAndReuseKeepsOrder) {
    // The settings outlive a single test, so the slots are emptied first; a code left in one of
    // them would change the order expected below.
    for (QString& slot : settings().favCurrencies)
        slot.clear();
    for (const char* code : {"A", "B", "C", "D", "E", "F"})
        RememberFavouriteCurrency(QString::fromLatin1(code));
    // C is already in the list, so nothing moves: the order stays newest first by when a code was
    // first remembered, not by when it was last used.
    RememberFavouriteCurrency(QStringLiteral("C"));
    EXPECT_EQ(QStringList(std::begin(settings().favCurrencies), std::end(settings().favCurrencies)),
              QStringList({"F", "E", "D", "C", "B", "A"}));
    // G goes to the front, the others move back one place and A falls off the end, as there are
    // six slots.
    RememberFavouriteCurrency(QStringLiteral("G"));
    EXPECT_EQ(QStringList(std::begin(settings().favCurrencies), std::end(settings().favCurrencies)),
              QStringList({"G", "F", "E", "D", "C", "B"}));
}

TEST(ExpenseColumnsTest, HeadersAndWidths) {
    // Each character of the first text is a column code and its position sets the order: 5 is the
    // date, 1 the item, 2 the amount and 3 the currency. Widths are matched by position, not by
    // code, and the three left over here are ignored.
    const QList<ExpenseColumn> defaults =
        ExpenseColumns(QStringLiteral("5123"), QStringLiteral("40,70,70,70,70,70,70"));
    ASSERT_EQ(defaults.size(), 4);
    EXPECT_EQ(defaults[0].header, QStringLiteral("Date"));
    EXPECT_EQ(defaults[0].width, 40);
    EXPECT_EQ(defaults[3].header, QStringLiteral("Currency"));
    EXPECT_EQ(defaults[3].width, 70);

    // Neither 5 nor 250 is kept as a width; both columns fall back to 70. The trailing comma is
    // the form ColumnWidthsText writes, so reading has to cope with it.
    const QList<ExpenseColumn> odd =
        ExpenseColumns(QStringLiteral("06x"), QStringLiteral("5,250,"));
    ASSERT_EQ(odd.size(), 2); // "x" is no column
    EXPECT_EQ(odd[0].width, 70);
    EXPECT_EQ(odd[1].width, 70);
    EXPECT_EQ(odd[1].header, QStringLiteral("Payment Method"));
    // Fewer widths than columns: every column gets 70.
    EXPECT_EQ(ExpenseColumns(QStringLiteral("51"), QStringLiteral("40"))[0].width, 70);
    EXPECT_TRUE(ExpenseColumns(QString(), QString()).isEmpty());
    EXPECT_EQ(ColumnWidthsText({40, 70, 55}), QStringLiteral("40,70,55,"));
}

TEST(ExpenseCellTextTest, EveryColumnCode) {
    // The values are chosen so that the text of each column differs, which shows up any mix-up of
    // codes. The position in the expected list is the column code.
    ExpenseRow e;
    e.category = QStringLiteral("Food");
    e.item = QStringLiteral("Lunch");
    e.amount = 12500;
    e.currency = QStringLiteral("JPY");
    e.receipt = 1;
    e.date = QStringLiteral("2003/12/31");
    e.payment = 4;
    const QStringList expected = {"Food", "Lunch", "12.500", "JPY", "Y", "12/31", "AMEX"};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(ExpenseCellText(e, code), expected[code]) << code;
    e.receipt = 0;
    // Payment numbers on both sides of the known ones give an empty cell, so the lookup must check
    // the lower bound as well as the upper.
    e.payment = 7;
    EXPECT_EQ(ExpenseCellText(e, 4), QStringLiteral("n"));
    EXPECT_EQ(ExpenseCellText(e, 6), QString());
    e.payment = -1;
    EXPECT_EQ(ExpenseCellText(e, 6), QString());
}

// Sets just the fields that the sort cases compare, plus the number that identifies the row
// afterwards.
ExpenseRow row(qint32 id, qint32 amount, const char* date, const char* item) {
    ExpenseRow r;
    r.expenseId = id;
    r.amount = amount;
    r.date = QString::fromLatin1(date);
    r.item = QString::fromLatin1(item);
    return r;
}

// Reduces rows to their numbers, so a whole order can be compared in one check.
QList<qint32> ids(const QList<ExpenseRow>& rows) {
    QList<qint32> result;
    for (const ExpenseRow& r : rows)
        result << r.expenseId;
    return result;
}

TEST(SortExpenseRowsTest, AmountByValueDateByDayTextByCharacterValue) {
    // Rows 2 and 3 have equal amounts to show whether the sort is stable. The dates of rows 1 and
    // 2 would change places if only month and day were compared, since 12/31 comes after 05/07.
    const QList<ExpenseRow> rows = {
        row(1, 100000, "2003/05/07", "taxi"), row(2, 20000, "2002/12/31", "Bus"),
        row(3, 20000, "2003/01/02", "Taxi"), row(4, 5, "0999/01/02", "bus")};
    // Descending by amount expects 1, 2, 3, 4: the equal rows 2 and 3 keep their order there too,
    // so reversing the ascending result would be wrong.
    const struct {
        int code;
        bool ascending;
        QList<qint32> order;
    } cases[] = {
        {2, true, {4, 2, 3, 1}}, // 100.000 after 20.000; equal amounts keep their order
        {2, false, {1, 2, 3, 4}}, {5, true, {4, 2, 3, 1}}, // by the whole day, not by month and day
        {1, true, {2, 3, 4, 1}},                           // upper case before lower case
        {1, false, {1, 4, 3, 2}},
    };
    for (const auto& c : cases) {
        // Sorting works in place, so each case starts from a fresh copy; otherwise the order of
        // equal rows would depend on the case before.
        QList<ExpenseRow> sorted = rows;
        SortExpenseRows(sorted, c.code, c.ascending);
        EXPECT_EQ(ids(sorted), c.order) << c.code << c.ascending;
    }
}

class ExpenseStoreTest : public ExpenseFixture {};

TEST_F(ExpenseStoreTest, TripRowsHoldOnlyThatTripInColumnOrder) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 2));
    // The numbers that addExpense returns are kept, so the check does not depend on where
    // numbering starts.
    const qint32 a = addExpense(1, "Food", "Lunch", 12500, "JPY", "2003/12/31");
    addExpense(2, "Food", "Dinner", 1000, "EUR");
    const qint32 c = addExpense(1, "Traffic", "Taxi", 3000, "USD");
    const QList<ExpenseRow> rows = LoadTripRows(1);
    ASSERT_EQ(ids(rows), QList<qint32>({a, c}));
    QStringList cells;
    // Fills the cells the way a list would: the layout decides the order, and each column's code
    // picks the text from the row.
    for (const ExpenseColumn& column : ExpenseColumns("5123", "40,70,70,70"))
        cells << ExpenseCellText(rows[0], column.code);
    EXPECT_EQ(cells, QStringList({"12/31", "Lunch", "12.500", "JPY"}));
    EXPECT_TRUE(LoadTripRows(3).isEmpty());
}

TEST_F(ExpenseStoreTest, TripsByNameOrNumber) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    // This trip is named "1" but has number 2, so a search by name that also tried numbers would
    // find the wrong trip. For the same reason "3" finds nothing below, although a trip has that
    // number.
    ASSERT_TRUE(addTrip(QStringLiteral("1"), 2));
    ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 3));
    EXPECT_EQ(FindTrip("1")->id, 2);
    EXPECT_EQ(FindTripById(3)->name, QStringLiteral("Paris"));
    EXPECT_EQ(FindTripById(1)->name, QStringLiteral("Tokyo"));
    EXPECT_FALSE(FindTrip("tokyo").has_value());
    EXPECT_FALSE(FindTrip("3").has_value());
    EXPECT_FALSE(FindTripById(4).has_value());
}

TEST_F(ExpenseStoreTest, EditingAGoneExpenseKeepsItAsANewOne) {
    const qint32 a = addExpense(1, "Food", "Lunch", 1000, "USD");
    ExpenseEntry e;
    e.tripId = 1;
    e.amount = 2000;
    e.category = QStringLiteral("Food");
    e.item = QStringLiteral("Lunch");
    // The second argument is the number of the expense to replace. As it exists, the record is
    // overwritten and keeps its number.
    ASSERT_TRUE(WriteExpense(e, a));
    EXPECT_EQ(e.expenseId, a);
    // No expense has number 77, so the entry is added under the next free number, and that number
    // is written back into e. The count of two below shows that the first edit added nothing.
    ASSERT_TRUE(WriteExpense(e, 77));
    EXPECT_EQ(e.expenseId, a + 1);
    EXPECT_EQ(storedExpenses().size(), 2);
}

TEST_F(ExpenseStoreTest, AnExpenseIsReadAndDeletedByItsNumber) {
    const qint32 a = addExpense(1, "Food", "Lunch", 1500, "EUR", "2003/05/08", 2, true);
    const std::optional<ExpenseEntry> read = ReadExpense(a);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->expenseId, a);
    EXPECT_EQ(read->tripId, 1);
    EXPECT_EQ(read->item, "Lunch");
    EXPECT_EQ(read->category, "Food");
    EXPECT_EQ(read->amount, 1500);
    EXPECT_EQ(read->currency, "EUR");
    EXPECT_EQ(read->date, "2003/05/08");
    EXPECT_EQ(read->payment, 2);
    EXPECT_EQ(read->receipt, 1);
    EXPECT_FALSE(ReadExpense(a + 1).has_value());

    // The result tells whether a record was there to delete, so the second call returns false.
    EXPECT_TRUE(DeleteExpenseRecord(a));
    EXPECT_FALSE(ReadExpense(a).has_value());
    EXPECT_FALSE(DeleteExpenseRecord(a)); // gone already
    EXPECT_TRUE(storedExpenses().isEmpty());
}

class SummaryTest : public ExpenseFixture {};

TEST_F(SummaryTest, GroupsInOrderOfAppearanceConvertedIntoHome) {
    addExpense(1, "Traffic", "Taxi", 1000000, "JPY"); // 1000 yen
    addExpense(1, "Food", "Lunch", 8200, "USD");      // 8.20 dollars = 820 yen
    addExpense(1, "Traffic", "Bus", 5000, "USD");     // 500 yen
    addExpense(2, "Food", "Dinner", 99000, "USD");    // another trip
    // At 100 yen to the dollar, Traffic is 1000 + 500 = 1500 and Food is 820, together 2320.
    // Groups appear in the order of their first expense, and the second Traffic expense joins the
    // first group.
    const QString text = SummaryText(SummariseTrip(1, QStringLiteral("JPY")));
    EXPECT_EQ(text, QStringLiteral("Traffic\tJPY 1500.00\r\nFood\t\tJPY 820.00\r\n---------\r\n"
                                   "Total = JPY 2320.00"));
}

// A refund stored as a negative amount too small to show in cents sums to nothing, not to
// "-0.00".
TEST_F(SummaryTest, ANegativeAmountThatRoundsToNothingHasNoSign) {
    // -1 is a thousandth of a dollar: -0.001 shows as 0.00 in dollars, but as -0.10 once converted
    // to yen. The sign is dropped by the rounded text, not by the sum.
    addExpense(1, "Taxi", "Refund", -1, "USD");
    addExpense(1, "Food", "Refund", -2500, "USD");
    EXPECT_EQ(SummaryText(SummariseTrip(1, QStringLiteral("USD"))),
              QStringLiteral("Taxi\t\tUSD 0.00\r\nFood\t\tUSD -2.50\r\n---------\r\n"
                             "Total = USD -2.50"));
    EXPECT_EQ(SummaryText(SummariseTrip(1, QStringLiteral("JPY"))),
              QStringLiteral("Taxi\t\tJPY -0.10\r\nFood\t\tJPY -250.00\r\n---------\r\n"
                             "Total = JPY -250.10"));
}

TEST_F(SummaryTest, TabsCaseRatesAndUnknownCurrencies) {
    // Category names are grouped by exact case, so Hotel and hotel stay apart. The short names
    // Taxi and Misc get two tabs and Hotel gets one, which keeps the amounts lined up.
    addExpense(1, "Hotel", "Room", 1000, "USD");
    addExpense(1, "hotel", "Room", 1000, "USD");
    addExpense(1, "Taxi", "Cab", 3000, "JPY");
    // Not in the table: the first entry's rate (USD), whatever came before it.
    addExpense(1, "Misc", "Gift", 2000, "???");
    EXPECT_EQ(SummaryText(SummariseTrip(1, QStringLiteral("USD"))),
              QStringLiteral("Hotel\tUSD 1.00\r\nhotel\tUSD 1.00\r\nTaxi\t\tUSD 0.03\r\n"
                             "Misc\t\tUSD 2.00\r\n---------\r\nTotal = USD 4.03"));
    // A trip without expenses still gets the rule and a zero total.
    EXPECT_EQ(SummaryText(SummariseTrip(9, QStringLiteral("USD"))),
              QStringLiteral("---------\r\nTotal = USD 0.00"));
}

TEST_F(SummaryTest, ACurrencyWithoutARateSumsToAQuestionMark) {
    addExpense(1, "Hotel", "Room", 1000, "USD");
    addExpense(1, "hotel", "Room", 1000, "EUR");
    addExpense(1, "Taxi", "Cab", 3000, "JPY");
    // A rate of 0 means that no conversion is possible. One such expense turns its group and the
    // total into "?" instead of being left out of the sum. With EUR as home even the euro expense
    // shows "?", so equal currencies do not skip the rate.
    currencyTable().entries[2].rate = 0; // EUR
    // Only the group and the total that take the euro expense have no value.
    EXPECT_EQ(SummaryText(SummariseTrip(1, QStringLiteral("USD"))),
              QStringLiteral("Hotel\tUSD 1.00\r\nhotel\tUSD ?\r\nTaxi\t\tUSD 0.03\r\n"
                             "---------\r\nTotal = USD ?"));
    // A home currency without a rate: nothing converts into it.
    EXPECT_EQ(SummaryText(SummariseTrip(1, QStringLiteral("EUR"))),
              QStringLiteral("Hotel\tEUR ?\r\nhotel\tEUR ?\r\nTaxi\t\tEUR ?\r\n"
                             "---------\r\nTotal = EUR ?"));
}

} // namespace
