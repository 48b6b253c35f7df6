/*
 * Carries out the command-line commands that list, add, summarise and export trips and expenses.
 * runExpenseCommand picks the handler by the first argument and passes it the rest; the handler
 * parses options, checks the argument count and writes results to out and complaints to err. The
 * handlers that work on one trip find it through namedTrip, which reports its own failure and
 * supplies the exit code. Input is checked before the store or a file is written, so a refused
 * command line changes nothing. The exit code is 0 on success, 2 for a refused request and 1 when
 * the work could not be done.
 */
#include "expenses/ExpenseCommands.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "expenses/ExpenseExport.h"
#include "expenses/ExpenseRows.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExpenseSummary.h"
#include "platform/CommandOptions.h"
#include "platform/DeviceZone.h"
#include "platform/FileProbe.h"
#include "platform/ObjectStore.h"
#include "platform/Registry.h"
#include "resources/Strings.h"
#include "storage/ExpenseDb.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kUsageError = 2;
constexpr int kNotDone = 1;

// Hands back the usage code so that a handler can report and leave in one statement, as in "return
// fail(err, ...)".
int fail(QTextStream& err, const QString& message) {
    err << "roamwise: " << message << '\n';
    return kUsageError;
}

// The command line was right, but the store or a file cannot be used.
int notDone(QTextStream& err, const QString& message) {
    // Only the printing of fail is wanted here; its return value is dropped in favour of the other
    // code.
    fail(err, message);
    return kNotDone;
}

// A trip number as the commands take it: decimal digits only.
std::optional<qint32> tripNumber(const QString& text) {
    // Each character is tested because toInt alone would also take a sign or surrounding spaces,
    // so "+5" would pass as trip 5. Empty text is refused from the start.
    bool isNumber = !text.isEmpty();
    for (const QChar c : text)
        isNumber = isNumber && c >= u'0' && c <= u'9';
    // toInt clears isNumber on overflow, so "2147483648" is all digits and still yields no number.
    const qint32 number = isNumber ? text.toInt(&isNumber) : 0;
    return isNumber ? std::optional<qint32>(number) : std::nullopt;
}

// The trip of "--id N", else of the first of args (taken out of them): its exact name, or
// its number when the text is all digits. A text that is the name of one trip and the number
// of another is refused rather than read as either.
std::optional<NamedRecord> namedTrip(const std::optional<QString>& idText, QStringList& args,
                                     QTextStream& err, int& code) {
    // Set in advance because nearly every refusal below is a usage error. The value matters only
    // when no trip is returned; on success it stays 2 and callers must not use it.
    code = kUsageError;
    if (idText) {
        const std::optional<qint32> number = tripNumber(*idText);
        if (!number) {
            fail(err, QStringLiteral("--id takes a trip's number, not \"%1\"").arg(*idText));
            return std::nullopt;
        }
        std::optional<NamedRecord> trip = FindTripById(*number);
        if (!trip)
            fail(err, QStringLiteral("no trip is numbered %1 (see roamwise trips)").arg(*number));
        return trip;
    }
    // Needs a non-empty list, so callers check the argument count first. Removing the trip leaves
    // the same arguments in args whether it was given by text or by --id.
    const QString text = args.takeFirst();
    const std::optional<NamedRecord> byName = FindTrip(text);
    const std::optional<qint32> number = tripNumber(text);
    const std::optional<NamedRecord> byNumber = number ? FindTripById(*number) : std::nullopt;
    // If one trip is named "7" and has id 3 while another has id 7, the text "7" is refused. A
    // trip named "7" whose id is also 7 passes, since both lookups agree.
    if (byName && byNumber && byName->id != byNumber->id) {
        fail(err, QStringLiteral("\"%1\" is the name of trip %2 and the number of trip %3; give "
                                 "--id %2 or --id %3")
                      .arg(text)
                      .arg(byName->id)
                      .arg(byNumber->id));
        return std::nullopt;
    }
    // When both lookups succeeded they found the same trip, so either may be returned.
    if (byName || byNumber)
        return byName ? byName : byNumber;
    // A store that cannot be opened has no trips to look in: saying that no trip has the
    // name would send the user looking for the wrong fault.
    if (!ObjectStore::openDefault()) {
        const QString why = whyCannotCreate(ObjectStore::filePath());
        // Replaces the usage code set at the top, since the request itself may be right. The
        // reason in brackets is left out when whyCannotCreate gives none.
        code = notDone(
            err, QStringLiteral("the trips cannot be read: the record store %1 cannot be opened%2")
                     .arg(ObjectStore::filePath(),
                          why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
    } else {
        fail(err,
             QStringLiteral("no trip is named or numbered \"%1\" (see roamwise trips)").arg(text));
    }
    return std::nullopt;
}

// Texts are stored as one line each in the tab-separated output.
QString oneLine(QString text) {
    for (QChar& c : text) {
        // Each character is replaced on its own, so a carriage return with a line feed becomes two
        // spaces. A tab left in would shift the columns of a row, and a line break would split the
        // row in two.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

int runTrips(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    if (!options.parse(arguments, err))
        return kUsageError;
    if (!options.arguments().isEmpty())
        return fail(err, QStringLiteral("usage: roamwise trips"));
    for (const NamedRecord& trip : ReadTrips())
        out << trip.id << '\t' << oneLine(trip.name) << '\n';
    return 0;
}

int runAddTrip(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    if (!options.parse(arguments, err))
        return kUsageError;
    const QStringList& args = options.arguments();
    if (args.size() != 1)
        return fail(err, QStringLiteral("usage: roamwise add-trip [--] NAME"));
    // The cleaned name is what gets checked and stored, so a name that cleaning leaves empty is
    // refused here with its own message.
    const QString name = CleanName(args[0]);
    if (name.isEmpty())
        return fail(err, QStringLiteral("a trip needs a name"));
    if (const QString problem = NameProblem(name); !problem.isEmpty())
        return fail(err, problem);
    // AddTrip fills this in, and it is printed only for Done.
    qint32 id = 0;
    switch (AddTrip(name, &id)) {
    case SetupResult::Done:
        out << id << '\n';
        return 0;
    // A name already taken is the caller's to change, so it counts as a usage error and not as a
    // failure of the store.
    case SetupResult::Duplicate:
        return fail(err, loadString(strid::DuplicateTrip));
    // Both leave the switch for the shared "could not be saved" message, so no result ends without
    // a code.
    case SetupResult::Unchanged:
    case SetupResult::Failed:
        break;
    }
    return notDone(err, QStringLiteral("the trip could not be saved"));
}

// The one trip of a command that takes nothing else: TRIP or --id N.
std::optional<NamedRecord> onlyTrip(const QStringList& arguments, const char* command,
                                    QTextStream& err, int& code) {
    // Covers the returns made before namedTrip runs; namedTrip then sets the code itself.
    code = kUsageError;
    CommandOptions options;
    options.addValue(QStringLiteral("--id"), QStringLiteral("N"));
    if (!options.parse(arguments, err))
        return std::nullopt;
    const std::optional<QString> id = options.value(QStringLiteral("--id"));
    QStringList args = options.arguments();
    // With --id no argument may be left over, without it exactly one must be. This also guarantees
    // namedTrip the argument it takes out.
    if (args.size() != (id ? 0 : 1)) {
        fail(err, QStringLiteral("usage: roamwise %1 TRIP|--id N").arg(QLatin1String(command)));
        return std::nullopt;
    }
    return namedTrip(id, args, err, code);
}

int runExpenses(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    int code = 0;
    const std::optional<NamedRecord> trip = onlyTrip(arguments, "expenses", err, code);
    if (!trip)
        return code;
    // Columns come from the stored settings, so the output follows the user's choice of columns. A
    // script that reads fixed positions depends on that choice.
    const QList<ExpenseColumn> columns = ExpenseColumns(settings().field, settings().fieldwidth);
    for (const ExpenseRow& row : LoadTripRows(trip->id)) {
        // The id is written outside the chosen columns, so every row can be identified whatever
        // the settings show.
        out << row.expenseId;
        for (const ExpenseColumn& column : columns)
            out << '\t' << oneLine(ExpenseCellText(row, column.code));
        out << '\n';
    }
    return 0;
}

std::optional<QDate> parseDay(const QString& text) {
    // The pattern fixes the width of each part, so "2024-1-5" is refused. It is static so that it
    // is built once.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The shape alone lets "2023-02-30" through; isValid turns down days that do not exist, and
    // the two limits then bound the range, both ends included.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date.isValid() && date >= kFirstExpenseDay && date <= kLastExpenseDay
               ? std::optional<QDate>(date)
               : std::nullopt;
}

// Takes an index into PaymentNames or one of the names in any letter case. Text that reads as a
// number is judged as an index only: one outside the list is refused and never tried as a name.
std::optional<int> parsePayment(const QString& text) {
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    if (isNumber)
        return index >= 0 && index < PaymentNames().size() ? std::optional<int>(index)
                                                           : std::nullopt;
    for (int i = 0; i < PaymentNames().size(); ++i) {
        if (PaymentNames()[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// A currency by code or by name.
int namedCurrency(const QString& text) {
    // A code wins over a name. The result is an index into currencyTable, or -1 when neither
    // matches, so callers must test for a negative value before indexing.
    const int byCode = CurrencyIndexOfCode(text);
    if (byCode >= 0)
        return byCode;
    for (int i = 0; i < currencyTable().count; ++i) {
        if (currencyTable().entries[i].name.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Writes the last currency and all favourite slots as they stand in settings(), so the settings
// have to be updated before the call. The slots are stored as favCurrency0 upwards, and flush
// comes after the last write.
void saveCurrencyChoice() {
    const QString section = CTravelUtil::section();
    Registry::writeString(section, QStringLiteral("lastCurrency"), settings().lastCurrency);
    for (int i = 0; i < Settings::kFavouriteSlots; ++i)
        Registry::writeString(section, QStringLiteral("favCurrency%1").arg(i),
                              settings().favCurrencies[i]);
    Registry::flush();
}

// Works in two stages: the trip, amount, currency, texts, date and payment are read and checked
// first, then the category, item and expense are written inside one transaction. The currency
// choice is saved last, outside that transaction.
int runAddExpense(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    options.addValue(QStringLiteral("--date"), QStringLiteral("YYYY-MM-DD"));
    options.addValue(QStringLiteral("--payment"), QStringLiteral("N"));
    options.addValue(QStringLiteral("--note"), QStringLiteral("TEXT"));
    options.addValue(QStringLiteral("--id"), QStringLiteral("N"));
    options.addFlag(QStringLiteral("--receipt"));
    if (!options.parse(arguments, err))
        return kUsageError;
    const std::optional<QString> dateText = options.value(QStringLiteral("--date"));
    const std::optional<QString> paymentText = options.value(QStringLiteral("--payment"));
    const std::optional<QString> note = options.value(QStringLiteral("--note"));
    const std::optional<QString> id = options.value(QStringLiteral("--id"));
    const bool receipt = options.isSet(QStringLiteral("--receipt"));
    QStringList args = options.arguments();
    // TRIP is absent when --id is given, hence 4 instead of 5. namedTrip takes TRIP out otherwise,
    // so args[0] is the amount in both cases.
    if (args.size() != (id ? 4 : 5))
        return fail(err, QStringLiteral("usage: roamwise add-expense TRIP|--id N AMOUNT CURRENCY "
                                        "CATEGORY ITEM [--date YYYY-MM-DD] [--payment N] "
                                        "[--receipt] [--note TEXT]"));
    int code = 0;
    const std::optional<NamedRecord> trip = namedTrip(id, args, err, code);
    if (!trip)
        return code;
    // Amounts are whole thousandths in a 32-bit integer: "12.5" is 12500, and the limit of
    // 2147483.647 is the largest qint32, 2147483647.
    const std::optional<qint32> amount = AmountThousandths(args[0]);
    if (!amount)
        return fail(err, QStringLiteral("amount error!! (\"%1\": digits and one \".\" with at "
                                        "most 3 decimals, at most 2147483.647)")
                             .arg(args[0]));
    const int currency = namedCurrency(args[1]);
    if (currency < 0)
        return fail(err, QStringLiteral("unknown currency \"%1\"").arg(args[1]));
    // Cleaned before the comparison with stored categories, so that the text is matched in the
    // same form in which a new category would be made.
    const QString categoryText = CleanName(args[2]);
    if (categoryText.isEmpty())
        return fail(err, QStringLiteral("Item Category error!!"));
    const QString itemText = CleanName(args[3]);
    if (itemText.isEmpty())
        return fail(err, QStringLiteral("Item error!!"));
    // Without --date the expense falls on the current day as DeviceZone gives it; a given date
    // replaces this only after it has passed parseDay.
    QDate date = DeviceZone::localNow().date();
    if (dateText) {
        const std::optional<QDate> day = parseDay(*dateText);
        if (!day)
            return fail(err, QStringLiteral("malformed date \"%1\" (expected YYYY-MM-DD, a day "
                                            "that exists, from %2 to %3)")
                                 .arg(*dateText, kFirstExpenseDay.toString(Qt::ISODate),
                                      kLastExpenseDay.toString(Qt::ISODate)));
        date = *day;
    }
    // Index 0 is used when --payment is not given.
    int payment = 0;
    if (paymentText) {
        const std::optional<int> index = parsePayment(*paymentText);
        if (!index)
            return fail(err, QStringLiteral("unknown payment \"%1\" (0 to 6 or one of %2)")
                                 .arg(*paymentText, PaymentNames().join(QStringLiteral(", "))));
        payment = *index;
    }

    // A new category, a new item and the expense go in together or not at all.
    StoreTransaction group;
    // Every return from here to the commit leaves the group uncommitted, so new steps that write
    // to the store belong between these two points.
    if (!group.ok())
        return notDone(err, QStringLiteral("the expense could not be saved"));
    // The category as the dialog's list would offer it: its own name when one matches,
    // else a new category.
    std::optional<qint32> categoryId;
    QString category = categoryText;
    // An exact match ends the search, while the first match that differs only in case is held and
    // the search goes on. With "food" listed before "Food", the text "Food" first picks "food" and
    // then settles on "Food"; the text "FOOD" stays with "food". The expense takes the spelling of
    // the stored category.
    for (const NamedRecord& entry : LoadCategories()) {
        if (entry.name == categoryText) {
            categoryId = entry.id;
            category = entry.name;
            break;
        }
        if (!categoryId && entry.name.compare(categoryText, Qt::CaseInsensitive) == 0) {
            categoryId = entry.id;
            category = entry.name;
        }
    }
    QString problem;
    // The name rules apply only to a category about to be made; one already in the list is used as
    // it is.
    if (!categoryId && !NameProblem(categoryText).isEmpty())
        return fail(err, NameProblem(categoryText));
    // A new category has no items yet: its item is always made.
    const bool itemListed = categoryId && SomeLineBeginsWith(ItemNames(*categoryId), itemText);
    // Checked before the category is made, so that both names have passed before the first write.
    if (!itemListed && !NameProblem(itemText).isEmpty())
        return fail(err, NameProblem(itemText));
    // Has to come before MakeItem, which needs the id of the category the item belongs to.
    if (!categoryId)
        categoryId = MakeCategory(categoryText, problem);
    if (!categoryId)
        return notDone(err, QStringLiteral("the category could not be saved"));
    if (!itemListed && !MakeItem(*categoryId, itemText, problem))
        return notDone(err, QStringLiteral("the item could not be saved"));

    ExpenseEntry e;
    e.tripId = trip->id;
    e.item = itemText;
    e.date = StoredDateText(date);
    e.payment = payment;
    e.amount = *amount;
    // The code is stored and not the index, so the record does not depend on the order of the
    // currency table.
    e.currency = currencyTable().entries[currency].code;
    e.note = note.value_or(QString());
    e.category = category;
    e.receipt = receipt ? 1 : 0;
    // The commit is tried only if the expense was written, and a failed commit counts as a failure
    // too. WriteExpense sets e.expenseId, which is printed below.
    if (!WriteExpense(e, -1) || !group.commit())
        return notDone(err, QStringLiteral("the expense could not be saved"));
    // Reached only after the commit, so an expense that was not saved leaves the favourites and
    // the last currency alone. The last currency also becomes the default target of a later
    // export.
    RememberFavouriteCurrency(e.currency);
    settings().lastCurrency = e.currency;
    saveCurrencyChoice();
    out << e.expenseId << '\n';
    return 0;
}

int runSummary(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    int code = 0;
    const std::optional<NamedRecord> trip = onlyTrip(arguments, "summary", err, code);
    if (!trip)
        return code;
    QString text = SummaryText(SummariseTrip(trip->id, HomeCurrencyCode()));
    // The summary comes with CR LF line ends; they become plain line feeds like the output of the
    // other commands. The replacement changes text in place, so it cannot be const.
    out << text.replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
    return 0;
}

int runExport(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    options.addValue(QStringLiteral("--currency"), QStringLiteral("CODE"));
    options.addValue(QStringLiteral("--id"), QStringLiteral("N"));
    options.addValue(QStringLiteral("--format"), QStringLiteral("txt|xlsx"));
    options.addFlag(QStringLiteral("--replace"));
    if (!options.parse(arguments, err))
        return kUsageError;
    // The text file unless told: a script gets the same file whatever the dialog last chose.
    const QString formatText =
        options.value(QStringLiteral("--format")).value_or(QStringLiteral("txt"));
    // Compared exactly, so "XLSX" is refused. After this test anything other than "xlsx" must be
    // "txt", which the choice of format below relies on.
    if (formatText != u"txt" && formatText != u"xlsx")
        return fail(err, QStringLiteral("--format takes \"txt\" or \"xlsx\""));
    const ExportFormat format = formatText == u"xlsx" ? ExportFormat::Workbook : ExportFormat::Text;
    const std::optional<QString> currencyText = options.value(QStringLiteral("--currency"));
    const std::optional<QString> id = options.value(QStringLiteral("--id"));
    const bool replace = options.isSet(QStringLiteral("--replace"));
    QStringList args = options.arguments();
    if (args.size() != (id ? 1 : 2))
        return fail(err, QStringLiteral("usage: roamwise export TRIP|--id N NAME [--currency CODE] "
                                        "[--format txt|xlsx] [--replace]"));
    int code = 0;
    const std::optional<NamedRecord> trip = namedTrip(id, args, err, code);
    if (!trip)
        return code;
    // The format is passed along because the name is judged for the file that will be made from
    // it. This comes before the path is built from the same name.
    const QString problem = ExportNameProblem(args[0], format);
    if (!problem.isEmpty())
        return fail(err, problem);
    // A last currency that is not in the table gives a negative index, which becomes 0, the first
    // entry. An unknown --currency is refused instead of replaced, since the user asked for it by
    // name.
    int target = std::max(0, CurrencyIndexOfCode(settings().lastCurrency));
    if (currencyText) {
        target = namedCurrency(*currencyText);
        if (target < 0)
            return fail(err, QStringLiteral("unknown currency \"%1\"").arg(*currencyText));
    }
    const std::optional<QString> path = ExportHostPath(args[0], format);
    if (!path)
        return notDone(err, QStringLiteral("the documents folder cannot be reached"));
    // Asked before the test for an existing file, so nobody is told to add --replace for a target
    // that could not be replaced anyway.
    const QString unusable = ExportTargetProblem(*path);
    if (!unusable.isEmpty())
        return notDone(err, QStringLiteral("%1 cannot be replaced: %2").arg(*path, unusable));
    // An existing file is overwritten only on request; without --replace the command stops before
    // ExportTrip is called.
    if (QFileInfo::exists(*path) && !replace)
        return fail(err,
                    QStringLiteral("%1 exists already; add --replace to overwrite it").arg(*path));
    QString why;
    // The trip is handed over by name, not by id, and ExportTrip reports a trip it does not find
    // as an outcome of its own. The text in why is used only for the failure message after the
    // switch.
    switch (ExportTrip(trip->name, target, *path, &why, format)) {
    case ExportOutcome::Written:
        out << *path << '\n';
        return 0;
    case ExportOutcome::TripNotFound:
        return fail(err, QStringLiteral("Trip not found!"));
    case ExportOutcome::WriteFailed:
        break;
    }
    return notDone(err, QStringLiteral("Unable to write data file %1 (%2)").arg(*path, why));
}

} // namespace

// Decides which commands runExpenseCommand accepts. A new command needs an entry here, a branch
// there and a paragraph in the help text.
const QStringList& ExpenseCommandNames() {
    static const QStringList names = {QStringLiteral("trips"),    QStringLiteral("add-trip"),
                                      QStringLiteral("expenses"), QStringLiteral("add-expense"),
                                      QStringLiteral("summary"),  QStringLiteral("export")};
    return names;
}

// The date limits, payment and format choices are written out by hand here, so a change to the
// constants or options has to be repeated in this text.
QString ExpenseCommandsHelp() {
    return QStringLiteral(
        "  trips                                        every trip: tripId, name\n"
        "  add-trip NAME                                a new trip; prints its tripId\n"
        "  expenses TRIP                                a trip's expenses: expenseId, then the\n"
        "                                               expense list's columns\n"
        "  add-expense TRIP AMOUNT CURRENCY CATEGORY ITEM [--date YYYY-MM-DD]\n"
        "              [--payment N] [--receipt] [--note TEXT]   records an expense; prints\n"
        "      its expenseId. A CATEGORY or ITEM that is not there yet is made: \"expenses\n"
        "      TRIP\" shows those a trip uses, Tools > Travel Expense Settings all of them.\n"
        "  summary TRIP                                 a trip's totals in the home currency:\n"
        "                                               category, amount; then the total\n"
        "  export TRIP NAME [--currency CODE] [--format txt|xlsx] [--replace]\n"
        "              a spreadsheet file in \"My Documents\" of the data folder: NAME.txt,\n"
        "              tab-separated text (the default), or NAME.xlsx, a workbook with a\n"
        "              live sum; prints its path\n"
        "  TRIP is a trip's name, or its tripId when all digits; --id N in its place takes\n"
        "  tripId N only (digits that name one trip and number another need --id). AMOUNT is\n"
        "  digits with at most one \".\" and 3 decimals; dates run from 0100-01-01 to\n"
        "  9999-12-31.");
}

// Returns nothing when the first argument is absent or is no command of this group, and writes
// nothing in that case, so the caller can tell "not mine" from an exit code.
std::optional<int> runExpenseCommand(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err) {
    if (arguments.isEmpty() || !ExpenseCommandNames().contains(arguments[0]))
        return std::nullopt;
    const QString command = arguments[0];
    const QStringList rest = arguments.mid(1);
    int code = kUsageError;
    // The last branch has no test of its own: a name that is in ExpenseCommandNames but has no
    // branch here would run as an export.
    if (command == u"trips")
        code = runTrips(rest, out, err);
    else if (command == u"add-trip")
        code = runAddTrip(rest, out, err);
    else if (command == u"expenses")
        code = runExpenses(rest, out, err);
    else if (command == u"add-expense")
        code = runAddExpense(rest, out, err);
    else if (command == u"summary")
        code = runSummary(rest, out, err);
    else
        code = runExport(rest, out, err);
    // Both streams are flushed before the code is returned, so no output is still waiting in a
    // buffer when the caller acts on it.
    out.flush();
    err.flush();
    return code;
}
