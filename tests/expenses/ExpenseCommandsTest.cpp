/*
 * Runs the expense subcommands and checks their exit code, both output streams and what they leave
 * in the store, the settings and the exported files. Most tests go through run, which calls
 * runExpenseCommand inside the test process with strings as its streams; expectRefused builds on
 * it to check that a refusal leaves the stored expenses as they were. The last two tests start the
 * real program on the fixture's data root instead, so what they share with it passes through files
 * on disk. Within a test the steps build on each other: trips and expenses are numbered in the
 * order they are added, and later expectations use those numbers.
 */
#include "expenses/ExpenseCommands.h"
#include "ExpenseFixture.h"
#include "base/AtlasCounts.h"
#include "base/CityTable.h"
#include "base/TravelUtil.h"
#include "expenses/ExpenseSummary.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

class ExpenseCommandsTest : public ExpenseFixture {
protected:
    struct Result {
        int code;
        QString out;
        QString err;
    };
    Result run(const QStringList& arguments) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // An empty optional means that the first argument names no expense command. It becomes -1
        // here, a value that differs from the exit codes 0, 1 and 2 expected elsewhere.
        const std::optional<int> code = runExpenseCommand(arguments, outStream, errStream);
        return {code.value_or(-1), out, err};
    }
    // A refusal: one line on standard error, nothing on standard output, and exit 2 for a
    // mistake in the command line, 1 for a store or a file that cannot be used.
    void expectRefused(const QStringList& arguments, const char* says, int code = 2) {
        // The snapshot covers the stored expenses only. Tests that also care about categories or
        // trips created by a refused command check those themselves.
        const QStringList before = storedExpenses();
        const Result r = run(arguments);
        EXPECT_EQ(r.code, code) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Counting line ends pins the message to one line, so a second diagnostic printed after
        // the first would fail here even though the text searched for is present.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(says))) << r.err.toStdString();
        EXPECT_EQ(storedExpenses(), before);
    }
};

TEST_F(ExpenseCommandsTest, TripsAndAddTrip) {
    EXPECT_EQ(run({"add-trip", "Tokyo"}).out, QStringLiteral("1\n"));
    EXPECT_EQ(run({"add-trip", "Paris"}).out, QStringLiteral("2\n"));
    EXPECT_EQ(run({"add-trip", "tokyo"}).code, 0); // names compare exactly
    expectRefused({"add-trip", "Tokyo"}, "Duplicate trip name");
    expectRefused({"add-trip", "  "}, "name");
    expectRefused({"add-trip"}, "usage");
    // The list is ordered by name and not by number, which is why trip 2 comes first.
    EXPECT_EQ(run({"trips"}).out, QStringLiteral("2\tParis\n1\tTokyo\n3\ttokyo\n"));
    EXPECT_EQ(run({"clocks"}).code, -1); // not an expense command
}

TEST_F(ExpenseCommandsTest, AddExpenseFollowsTheDialogsRules) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ASSERT_TRUE(addCategory(QStringLiteral("Traffic"), {QStringLiteral("Taxi")}));
    const Result first = run({"add-expense", "Tokyo", "12.5", "JPY", "traffic", "Ta", "--date",
                              "2003-12-31", "--payment", "visa", "--receipt", "--note", "airport"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The command prints the new expense's number, as add-trip prints the trip's.
    EXPECT_EQ(first.out, QStringLiteral("1\n"));
    // The existing category by its own name; "Ta" begins an item, so none is created.
    EXPECT_EQ(storedExpenses(), QStringList({"1|Traffic|Ta|12500|JPY|2003/12/31|1|1"}));
    EXPECT_EQ(LoadCategories().size(), 1);
    EXPECT_EQ(ItemNames(LoadCategories()[0].id), QStringList({"Taxi"}));

    // The trip is given by number this time, and an amount of zero is accepted. Without --date the
    // record gets 2003/01/15, and the unknown category Food is created together with its item
    // Lunch.
    ASSERT_EQ(run({"add-expense", "1", "0", "USD", "Food", "Lunch"}).code, 0);
    EXPECT_EQ(storedExpenses().last(), QStringLiteral("1|Food|Lunch|0|USD|2003/01/15|0|0"));
    ASSERT_EQ(LoadCategories().size(), 2);
    EXPECT_EQ(ItemNames(LoadCategories()[1].id), QStringList({"Lunch"}));
    // The currency used last moves to the front, so USD pushes the earlier JPY to the second
    // place. The last currency is also written to the registry, not just kept in memory.
    EXPECT_EQ(settings().favCurrencies[0], QStringLiteral("USD"));
    EXPECT_EQ(settings().favCurrencies[1], QStringLiteral("JPY"));
    EXPECT_EQ(Registry::readString(CTravelUtil::section(), "lastCurrency", QString()),
              QStringLiteral("USD"));

    // A year of fewer than four digits is stored with four, so the list's Date stays month/day.
    ASSERT_EQ(
        run({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--date", "0999-01-02"}).code, 0);
    EXPECT_TRUE(storedExpenses().last().contains(QStringLiteral("|0999/01/02|")));
    // With 5 as the only column, a row is the expense's number, a tab and the date, so the end of
    // the output is the date of the expense just added.
    settings().field = QStringLiteral("5");
    EXPECT_TRUE(run({"expenses", "Tokyo"}).out.endsWith(QStringLiteral("\t01/02\n")));

    // In thousandths this is 2147483648, one more than a signed 32-bit integer holds. The largest
    // accepted amount, 2147483.647, is tested below.
    expectRefused({"add-expense", "Tokyo", "2147483.648", "USD", "Food", "Lunch"},
                  "amount error!!");
    expectRefused({"add-expense", "Tokyo", "12,5", "USD", "Food", "Lunch"}, "amount error!!");
    expectRefused({"add-expense", "Rome", "1", "USD", "Food", "Lunch"}, "no trip");
    expectRefused({"add-expense", "Tokyo", "1", "XYZ", "Food", "Lunch"}, "unknown currency");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "", "Lunch"}, "Item Category error!!");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", ""}, "Item error!!");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--date", "2003-02-30"},
                  "malformed date");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--payment", "7"},
                  "unknown payment");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--colour"},
                  "unknown option");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--note"}, "needs a value");
    // Several of the refused commands name a valid category and item and fail on something later,
    // such as the date or an option. The count would grow if a category were created before all
    // arguments were checked.
    EXPECT_EQ(LoadCategories().size(), 2); // refusals create nothing
}

TEST_F(ExpenseCommandsTest, AmountsAndDatesFollowTheDialogsOneRule) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    // These cover no digits at all, more than one point, and a fourth decimal. A point with digits
    // on one side only is not an error in itself: "1." is accepted further down and stored as
    // 1000.
    for (const char* amount : {"", ".", "1.2.3", "..5", "1..", "1.9999", " "}) {
        SCOPED_TRACE(amount);
        expectRefused({"add-expense", "Tokyo", amount, "USD", "Food", "Lunch"},
                      "digits and one \".\" with at most 3 decimals");
    }
    // The second date is the last day before the accepted range. Both ends of the range,
    // 0100-01-01 and 9999-12-31, are stored below.
    for (const char* date : {"0001-01-01", "0099-12-31"}) {
        SCOPED_TRACE(date);
        expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--date", date},
                      "from 0100-01-01 to 9999-12-31");
    }
    EXPECT_TRUE(LoadCategories().isEmpty()); // refusals create nothing
    ASSERT_EQ(
        run({"add-expense", "Tokyo", "2147483.647", "USD", "Food", "Lunch", "--date", "0100-01-01"})
            .code,
        0);
    ASSERT_EQ(
        run({"add-expense", "Tokyo", "1.", "USD", "Food", "Lunch", "--date", "9999-12-31"}).code,
        0);
    EXPECT_EQ(storedExpenses(), QStringList({"1|Food|Lunch|2147483647|USD|0100/01/01|0|0",
                                             "1|Food|Lunch|1000|USD|9999/12/31|0|0"}));
}

TEST_F(ExpenseCommandsTest, NamesAPersonCanTellApart) {
    expectRefused({"add-trip", "--foo"}, "unknown option \"--foo\"");
    // One dash is enough to be read as an option; the message tells the user how to pass such a
    // name all the same.
    expectRefused({"add-trip", "-x"}, "put \"--\" before");
    expectRefused({"add-trip", "\u200B"}, "visible character");
    // A zero-width space, a blank and a word joiner: three characters, yet nothing that shows in a
    // list. Checking for an empty or blank string would let this name through.
    expectRefused({"add-trip", "\u200B \u2060"}, "visible character");
    // U+202E makes the text after it display from right to left, so the name would look different
    // from what is stored.
    expectRefused({"add-trip", "Trip\u202Etxt"}, "writing direction");
    EXPECT_TRUE(ReadTrips().isEmpty());
    // After "--" nothing is read as an option, so a name may begin with dashes. This is trip 1,
    // which shows that the refused names above used up no number.
    EXPECT_EQ(run({"add-trip", "--", "--foo"}).out, QStringLiteral("1\n"));
    EXPECT_EQ(run({"add-trip", "Tokyo"}).out, QStringLiteral("2\n"));
    // This name is made to clash with the number of the trip before it: trip 3 is called "2", and
    // Tokyo is trip 2.
    EXPECT_EQ(run({"add-trip", "2"}).out, QStringLiteral("3\n"));
    EXPECT_EQ(run({"trips"}).out, QStringLiteral("1\t--foo\n3\t2\n2\tTokyo\n"));

    expectRefused({"add-expense", "Tokyo", "1", "USD", "\u202EFood", "Lunch"}, "writing direction");
    expectRefused({"add-expense", "Tokyo", "1", "USD", "Food", "\u200D"}, "visible character");
    EXPECT_TRUE(LoadCategories().isEmpty());

    // "2" is trip 3's name and trip 2's number: neither is guessed; --id takes the number.
    expectRefused({"summary", "2"}, "\"2\" is the name of trip 3 and the number of trip 2");
    expectRefused({"add-expense", "2", "1", "USD", "Food", "Lunch"}, "give --id 3 or --id 2");
    ASSERT_EQ(run({"add-expense", "--id", "2", "5", "USD", "Food", "Lunch"}).code, 0);
    // --id may also come after the positional arguments. Since it names the trip, the first
    // positional argument is then the amount.
    ASSERT_EQ(run({"add-expense", "7", "USD", "Food", "Lunch", "--id", "3"}).code, 0);
    ASSERT_EQ(run({"add-expense", "--", "--foo", "9", "USD", "Food", "Lunch"}).code, 0);
    EXPECT_EQ(storedExpenses(), QStringList({"2|Food|Lunch|5000|USD|2003/01/15|0|0",
                                             "3|Food|Lunch|7000|USD|2003/01/15|0|0",
                                             "1|Food|Lunch|9000|USD|2003/01/15|0|0"}));
    settings().field = QStringLiteral("2");
    // The first field is the expense's own number in the store, not its row in this trip's list.
    // Trip 3 has a single expense, and it is number 2.
    EXPECT_EQ(run({"expenses", "--id", "3"}).out, QStringLiteral("2\t7.000\n"));
    EXPECT_EQ(run({"expenses", "Tokyo"}).out, QStringLiteral("1\t5.000\n"));
    // No trip is named "1", so the argument is not ambiguous and is taken as a number, which
    // selects the trip named "--foo".
    EXPECT_EQ(run({"expenses", "1"}).out, QStringLiteral("3\t9.000\n"));
    EXPECT_EQ(run({"summary", "--id", "2"}).code, 0);
    expectRefused({"expenses", "--id", "9"}, "no trip is numbered 9");
    expectRefused({"expenses", "--id", "Tokyo"}, "--id takes a trip's number");
    // --id already names the trip, so the extra name is one argument too many, even though it
    // belongs to the same trip.
    expectRefused({"expenses", "--id", "2", "Tokyo"}, "usage");
    expectRefused({"export", "--id", "2", "-out"}, "unknown option \"-out\"");
}

TEST_F(ExpenseCommandsTest, AValueReadsAlikeAfterASpaceOrAnEqualsSign) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    const QStringList spacedAdd = {"add-expense", "--id",      "1",      "12.5",       "JPY",
                                   "Food",        "Lunch",     "--date", "2003-12-31", "--payment",
                                   "visa",        "--receipt", "--note", "airport"};
    const QStringList joinedAdd = {
        "add-expense",       "--id=1",         "12.5",      "JPY",           "Food", "Lunch",
        "--date=2003-12-31", "--payment=visa", "--receipt", "--note=airport"};
    // Both forms are added, so two identical records are expected. A difference in how either form
    // is read would show as a difference between them.
    for (const QStringList& arguments : {spacedAdd, joinedAdd})
        ASSERT_EQ(run(arguments).code, 0) << arguments.join(' ').toStdString();
    // A value that begins with "-" is given after "=" only.
    expectRefused({"add-expense", "--id", "1", "1", "USD", "Food", "Lunch", "--note", "-late-"},
                  "--note needs a value");
    ASSERT_EQ(run({"add-expense", "--id=1", "1", "USD", "Food", "Lunch", "--note=-late-"}).code, 0);
    EXPECT_EQ(storedExpenses(), QStringList({"1|Food|Lunch|12500|JPY|2003/12/31|1|1",
                                             "1|Food|Lunch|12500|JPY|2003/12/31|1|1",
                                             "1|Food|Lunch|1000|USD|2003/01/15|0|0"}));
    QStringList notes;
    CExpenseDb db;
    db.OpenOrCreate(0);
    // The stored record strings do not include the note, so the database is walked directly.
    // SeekNext ends the loop with a zero id, and a record that cannot be read puts "unreadable" in
    // the list, so it fails the comparison instead of repeating the note before it.
    for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext())
        notes << (db.ReadCurrent() ? db.note : QStringLiteral("unreadable"));
    db.Close();
    EXPECT_EQ(notes, QStringList({"airport", "airport", "-late-"}));

    const struct {
        QStringList spaced;
        QStringList joined;
    } cases[] = {
        {{"expenses", "--id", "1"}, {"expenses", "--id=1"}},
        {{"summary", "--id", "1"}, {"summary", "--id=1"}},
        {{"export", "--id", "1", "tokyo", "--currency", "EUR", "--replace"},
         {"export", "--id=1", "tokyo", "--currency=EUR", "--replace"}},
    };
    for (const auto& c : cases) {
        const Result spaced = run(c.spaced);
        const Result joined = run(c.joined);
        EXPECT_EQ(spaced.code, 0) << c.spaced.join(' ').toStdString() << spaced.err.toStdString();
        EXPECT_EQ(joined.code, 0) << c.joined.join(' ').toStdString() << joined.err.toStdString();
        // Two empty outputs would compare equal and prove nothing.
        EXPECT_FALSE(spaced.out.isEmpty());
        EXPECT_EQ(spaced.out, joined.out) << c.joined.join(' ').toStdString();
    }
}

TEST_F(ExpenseCommandsTest, OptionMistakesAreRefusedInTheOneWording) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"trips", "--all"},
         "roamwise: unknown option \"--all\" (put \"--\" before an argument that begins with "
         "\"-\"); see --help.\n"},
        {{"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--date"},
         "roamwise: --date needs a value (--date YYYY-MM-DD); see --help.\n"},
        {{"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--note", "--receipt"},
         "roamwise: --note needs a value (--note TEXT); see --help.\n"},
        {{"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--receipt=yes"},
         "roamwise: --receipt takes no value; see --help.\n"},
        {{"add-expense", "Tokyo", "1", "USD", "Food", "Lunch", "--payment=1", "--payment", "2"},
         "roamwise: --payment is given twice; see --help.\n"},
        {{"expenses", "--id=1", "--id=1"}, "roamwise: --id is given twice; see --help.\n"},
        {{"export", "Tokyo", "t", "--replace=no"},
         "roamwise: --replace takes no value; see --help.\n"},
        {{"summary", "--id"}, "roamwise: --id needs a value (--id N); see --help.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        expectRefused(c.arguments, c.line);
        // expectRefused only looks for the text somewhere in the message. The command is run again
        // to compare all of standard error, including the program name and the line end.
        EXPECT_EQ(run(c.arguments).err, QString::fromUtf8(c.line));
    }
    EXPECT_TRUE(LoadCategories().isEmpty()); // refusals create nothing
}

TEST_F(ExpenseCommandsTest, ExpensesSummaryAndExport) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    addExpense(1, "Traffic", "Taxi", 1000000, "JPY", "2003/12/31");
    // The tab inside the item is deliberate: fields are separated by tabs, so the list below must
    // print it as a space or the row would gain a field.
    addExpense(1, "Food", "Lunch\tbox", 8200, "USD");
    // Columns follow the order of these digits: 2 is the amount and 1 the item, so the amount
    // comes first.
    settings().field = QStringLiteral("21");
    EXPECT_EQ(run({"expenses", "Tokyo"}).out,
              QStringLiteral("1\t1000.000\tTaxi\n2\t8.200\tLunch box\n"));
    // The home currency is set through a city, so any city that uses JPY will do; the loop ends
    // with the last one. The assertion after it stops the test if none was found.
    for (int city = 0; city < kCityCount; ++city) {
        if (CityCurrencyCode(city) == u"JPY")
            settings().MyHomeCCity = city;
    }
    ASSERT_EQ(HomeCurrencyCode(), QStringLiteral("JPY"));
    // Totals are in the home currency. The 8.200 USD become JPY 820.00, a rate of 100 to one, and
    // together with 1000.00 they make 1820.00.
    EXPECT_EQ(run({"summary", "1"}).out, QStringLiteral("Traffic\tJPY 1000.00\nFood\t\tJPY 820.00\n"
                                                        "---------\nTotal = JPY 1820.00\n"));

    const Result exported = run({"export", "Tokyo", "tokyo", "--currency", "EUR"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const QString path = host(QStringLiteral("\\My Documents\\tokyo.txt"));
    EXPECT_EQ(exported.out, path + QLatin1Char('\n'));
    // The exported text is UTF-16, so the expected bytes are built the same way. The first two are
    // cut off, where a byte order mark would stand, because the text is looked for in the middle
    // of the file.
    EXPECT_TRUE(readFile(path).contains(utf16le("EUR : Euro").mid(2)));
    expectRefused({"export", "Tokyo", "tokyo"}, "--replace");
    EXPECT_EQ(run({"export", "Tokyo", "tokyo", "--replace"}).code, 0);
    expectRefused({"export", "Tokyo", "../out"}, "must not contain");
    expectRefused({"export", "Tokyo", "x", "--currency", "ABC"}, "unknown currency");
    expectRefused({"summary", "Nowhere"}, "no trip");
}

TEST_F(ExpenseCommandsTest, ExportNeverWritesThroughALinkOrIntoOtherFiles) {
    ASSERT_TRUE(addTrip(QStringLiteral("P"), 1));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString documents = host(QStringLiteral("\\My Documents"));
    const QString theirs = elsewhere.filePath(QStringLiteral("theirs.txt"));
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("their own") == 9);
    file.close();
    ASSERT_TRUE(QFile::link(theirs, documents + QStringLiteral("/x.txt")));
    const QString missing = elsewhere.filePath(QStringLiteral("made.txt"));
    // This link points to a file that does not exist. Writing through it would create that file
    // outside the documents folder, which the check on missing below would notice.
    ASSERT_TRUE(QFile::link(missing, documents + QStringLiteral("/y.txt")));
    const QByteArray node = QFile::encodeName(elsewhere.filePath(QStringLiteral("null")));
    // A device node of its own (root only), so that a fault replaces no device of the system.
    const bool hasNode = ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (hasNode) {
        ASSERT_TRUE(QFile::link(QFile::decodeName(node), documents + QStringLiteral("/n.txt")));
    }
    ASSERT_TRUE(QDir(documents).mkdir(QStringLiteral("d.txt")));

    struct Case {
        const char* name;
        bool replace;
        const char* says;
    };
    // A link is refused with and without --replace, so the user is not told to use an option that
    // would not help. The dangling link y matters because a plain existence test follows links and
    // would report its name as free.
    for (const Case& c : {Case{"x", true, "symbolic link"}, Case{"x", false, "symbolic link"},
                          Case{"y", false, "symbolic link"}, Case{"n", true, "symbolic link"},
                          Case{"d", true, "not a plain file"}}) {
        if (QLatin1String(c.name) == u"n" && !hasNode)
            continue;
        QStringList arguments{"export", "P", c.name};
        if (c.replace)
            arguments << "--replace";
        // The command line itself is correct here and the destination is at fault, hence exit code
        // 1.
        expectRefused(arguments, c.says, 1);
    }
    EXPECT_EQ(readFile(theirs), QByteArray("their own"));
    // The link must still be a link: replacing it with a plain file would leave their file intact
    // too, so comparing contents alone is not enough.
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("/x.txt")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(missing));
    struct stat info {};
    if (hasNode) {
        EXPECT_TRUE(::stat(node.constData(), &info) == 0 && S_ISCHR(info.st_mode));
    }
    // Nothing was left beside them either.
    EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
              hasNode ? QStringList({"d.txt", "n.txt", "x.txt", "y.txt"})
                      : QStringList({"d.txt", "x.txt", "y.txt"}));
}

TEST_F(ExpenseCommandsTest, ExportFailuresNameTheirCause) {
    ASSERT_TRUE(addTrip(QStringLiteral("P"), 1));
    // The limit is the file system's, in bytes: "é" takes two of them.
    expectRefused({"export", "P", QString(200, QChar(0xE9))}, "too long");
    const QString longest(251, QLatin1Char('a')); // 255 bytes with ".txt"
    const Result atTheLimit = run({"export", "P", longest});
    EXPECT_EQ(atTheLimit.code, 0) << atTheLimit.err.toStdString();
    expectRefused({"export", "P", longest + QLatin1Char('a')}, "too long");

    ASSERT_EQ(run({"export", "P", "x"}).code, 0);
    const QString path = host(QStringLiteral("\\My Documents\\x.txt"));
    const QByteArray before = readFile(path);
    // Checks for the system's own wording of the cause, and accepts either of two errors that mean
    // permission was denied.
    const auto refusedByTheSystem = [&](const QStringList& arguments) {
        const Result r = run(arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(EACCES))) ||
                    r.err.contains(QString::fromLocal8Bit(std::strerror(EPERM))))
            << r.err.toStdString();
    };
    {
        const ReadOnlyFile readOnly(path);
        // The test stops if the guard had no effect, since the export would then succeed and the
        // failure would be blamed on the wrong thing.
        ASSERT_TRUE(readOnly.works());
        refusedByTheSystem({"export", "P", "x", "--replace"});
    }
    const QString documents = host(QStringLiteral("\\My Documents"));
    {
        const ReadOnlyFile readOnlyFolder(documents);
        ASSERT_TRUE(readOnlyFolder.works());
        // The name is new, so what fails is creating an entry in the folder, not opening an
        // existing file.
        refusedByTheSystem({"export", "P", "w"});
    }
    ::chmod(QFile::encodeName(documents).constData(), 0700); // the guard leaves it 0644
    {
        // The limit of 16 bytes lets the write start and then fail part way. It applies only
        // within this block, so the steps that follow can write again.
        const FileSizeLimit fullDisk(16);
        const Result r = run({"export", "P", "x", "--replace"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << r.err.toStdString();
    }
    // Covers both failed replacements, the one refused by permissions and the one cut short: the
    // old export must be unchanged byte for byte.
    EXPECT_EQ(readFile(path), before);

    // A store that cannot be opened is said to be the cause, not a missing trip.
    ObjectStore::reopen();
    QFile::remove(ObjectStore::filePath());
    // A directory in the place of the store's file cannot be opened as a file. run is used
    // directly from here on because expectRefused reads the stored expenses, which needs a working
    // store.
    ASSERT_TRUE(QDir().mkdir(ObjectStore::filePath()));
    const Result unreadable = run({"export", "P", "z"});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_FALSE(unreadable.err.contains(QStringLiteral("no trip")))
        << unreadable.err.toStdString();
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("record store")))
        << unreadable.err.toStdString();
}

// The workbook keeps every rule of the text file: the name checks with its own suffix, the
// question before replacing, no link followed, a failed write that leaves the old file.
TEST_F(ExpenseCommandsTest, ExportWritesAWorkbookWhenAsked) {
    ASSERT_TRUE(addTrip(QStringLiteral("P"), 1));
    const QString documents = host(QStringLiteral("\\My Documents"));
    const Result written = run({"export", "P", "book", "--format", "xlsx"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, documents + QStringLiteral("/book.xlsx\n"));
    // A workbook is a ZIP archive, and these are the four bytes that start one. The text file is
    // recognised by its byte order mark instead.
    EXPECT_TRUE(readFile(documents + QStringLiteral("/book.xlsx")).startsWith("PK\x03\x04"));
    // Without --format the export stays a text file.
    EXPECT_EQ(run({"export", "P", "plain"}).out, documents + QStringLiteral("/plain.txt\n"));
    EXPECT_TRUE(readFile(documents + QStringLiteral("/plain.txt")).startsWith("\xFF\xFE"));

    expectRefused({"export", "P", "book", "--format", "csv"}, "--format takes");
    // The earlier export wrote book.xlsx, so it is the name with the chosen suffix that is checked
    // for an existing file.
    expectRefused({"export", "P", "book", "--format=xlsx"}, "--replace");
    EXPECT_EQ(run({"export", "P", "book", "--format=xlsx", "--replace"}).code, 0);
    const QString longest(250, QLatin1Char('a')); // 255 bytes with ".xlsx"
    EXPECT_EQ(run({"export", "P", longest, "--format", "xlsx"}).code, 0);
    // The suffix is one byte longer than ".txt", so the longest name is one byte shorter: 251 and
    // 5 make 256, one over the limit.
    expectRefused({"export", "P", longest + QLatin1Char('a'), "--format", "xlsx"},
                  "with \".xlsx\" it takes 256 bytes");
    const QString theirs = root() + QStringLiteral("/theirs");
    ASSERT_TRUE(QFile::link(theirs, documents + QStringLiteral("/linked.xlsx")));
    expectRefused({"export", "P", "linked", "--format", "xlsx", "--replace"}, "cannot be replaced",
                  1);
    // The target did not exist before, so its absence shows that nothing was written through the
    // link, even with --replace.
    EXPECT_FALSE(QFileInfo::exists(theirs));

    const QByteArray before = readFile(documents + QStringLiteral("/book.xlsx"));
    {
        const FileSizeLimit fullDisk(16);
        const Result r = run({"export", "P", "book", "--format", "xlsx", "--replace"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Unable to write data file")))
            << r.err.toStdString();
    }
    EXPECT_EQ(readFile(documents + QStringLiteral("/book.xlsx")), before);
}

TEST_F(ExpenseCommandsTest, TheProgramRunsThemOnItsDataRoot) {
    // Puts --home and the fixture's root before the arguments of each call, so the calls work on
    // the same data, and later ones see what earlier ones stored.
    const auto program = [&](const QStringList& args) {
        QProcess roamwise;
        roamwise.start(QStringLiteral(ROAMWISE_BINARY), QStringList{"--home", root()} + args);
        EXPECT_TRUE(roamwise.waitForFinished(30000));
        return Result{roamwise.exitCode(), QString::fromUtf8(roamwise.readAllStandardOutput()),
                      QString::fromUtf8(roamwise.readAllStandardError())};
    };
    const Result trips = program({"trips"});
    EXPECT_EQ(trips.code, 0);
    EXPECT_EQ(trips.out, QStringLiteral("1\tTokyo\n")); // the first start's trip
    const Result refused = program({"add-expense", "Tokyo", "1", "USD", "Food", ""});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(refused.err, QStringLiteral("roamwise: Item error!!\n"));

    // Bytes that are not UTF-8 would all read as U+FFFD: two of them would name one trip.
    QProcess shell;
    // The shell's printf produces the byte 0xFF, which a QString argument could not carry
    // unchanged. The binary is passed as $0 and the root as $1, so neither needs quoting in the
    // script, and exec makes the exit code the program's own.
    shell.start(QStringLiteral("/bin/sh"),
                {"-c", "exec \"$0\" --home \"$1\" add-trip \"$(printf 'A\\377')\"",
                 QStringLiteral(ROAMWISE_BINARY), root()});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_TRUE(shell.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()),
              QStringLiteral("roamwise: argument 4 is not valid UTF-8; see --help.\n"));
    EXPECT_EQ(program({"trips"}).out, QStringLiteral("1\tTokyo\n"));
}

TEST_F(ExpenseCommandsTest, TheProgramKeepsTheFavouriteCurrencies) {
    // This has to come before the writes, or the favourites would go to a registry that the
    // program does not read.
    CTravelUtil::UseProgramRegistry(); // the settings file the program reads
    const QStringList stored = {"JPY", "GBP", "EUR"};
    for (int i = 0; i < stored.size(); ++i)
        Registry::writeString(CTravelUtil::section(), QStringLiteral("favCurrency%1").arg(i),
                              stored[i]);
    // The program is another process and sees only what is on disk, so the values must be flushed
    // before it starts. For the same reason the registry is reopened after it ends, so that its
    // changes are read and not the values held here.
    ASSERT_TRUE(Registry::flush());
    QProcess roamwise;
    roamwise.start(QStringLiteral(ROAMWISE_BINARY),
                   {"--home", root(), "add-expense", "Tokyo", "1", "USD", "Food", "Lunch"});
    ASSERT_TRUE(roamwise.waitForFinished(30000));
    ASSERT_EQ(roamwise.exitCode(), 0) << roamwise.readAllStandardError().toStdString();
    Registry::reopen();
    QStringList favourites;
    for (int i = 0; i < Settings::kFavouriteSlots; ++i)
        favourites << Registry::readString(CTravelUtil::section(),
                                           QStringLiteral("favCurrency%1").arg(i), QString());
    // USD takes the first place and the three stored currencies each move down by one in their old
    // order. The two slots left over read back as empty.
    EXPECT_EQ(favourites, QStringList({"USD", "JPY", "GBP", "EUR", "", ""}));
}

} // namespace
