/*
 * Serves the expense list, entry and export with lookups, text conversions and the expense records
 * themselves. Trips, categories and items are reached through the setup functions; expenses
 * through a CExpenseDb that a function opens for its own use. Stored amounts are whole
 * thousandths, so 4.35 is 4350, and doubles appear just for converted money. AmountThousandths and
 * DateOfStoredText read what AmountText and StoredDateText write. WriteExpense does its search,
 * numbering and writing in one StoreTransaction and reports success after the commit.
 */
#include "expenses/ExpenseStore.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "storage/DbAccess.h"
#include "storage/ExpenseDb.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

// Reads the trip list afresh on each call and compares names exactly, upper and lower case being
// different.
std::optional<NamedRecord> FindTrip(const QString& name) {
    for (const NamedRecord& trip : ReadTrips()) {
        if (trip.name == name)
            return trip;
    }
    return std::nullopt;
}

std::optional<NamedRecord> FindTripById(qint32 tripId) {
    for (const NamedRecord& trip : ReadTrips()) {
        if (trip.id == tripId)
            return trip;
    }
    return std::nullopt;
}

// Hidden categories are included: MakeCategory must be able to find the one whose name made an add
// a duplicate, even if it is hidden.
QList<NamedRecord> LoadCategories() {
    return ReadCategories(true);
}

QStringList ItemNames(qint32 categoryId) {
    QStringList names;
    for (const NamedRecord& item : ReadItems(categoryId))
        names << item.name;
    return names;
}

// Gives the id of a new category or of the one that already has the name. nullopt with an empty
// problem means that the name was empty or the store did not take the work; a text in problem
// means the name itself is refused.
std::optional<qint32> MakeCategory(const QString& name, QString& problem) {
    problem = NameProblem(name);
    if (!problem.isEmpty())
        return std::nullopt;
    StoreTransaction group; // the one of that name found is the one a parallel add made
    if (!group.ok())
        return std::nullopt;
    qint32 id = 0;
    // AddCategory commits a group of its own inside this one, so its id is passed on only once the
    // outer commit has succeeded as well.
    switch (AddCategory(name, &id)) {
    case SetupResult::Done:
        return group.commit() ? std::optional(id) : std::nullopt;
    case SetupResult::Duplicate:
        for (const NamedRecord& category : LoadCategories()) {
            if (category.name == name)
                return group.commit() ? std::optional(category.id) : std::nullopt;
        }
        return std::nullopt;
    case SetupResult::Unchanged:
    case SetupResult::Failed:
        break;
    }
    return std::nullopt;
}

bool MakeItem(qint32 categoryId, const QString& name, QString& problem) {
    problem = NameProblem(name);
    if (!problem.isEmpty())
        return false;
    const SetupResult result = AddCategoryItem(categoryId, name);
    // Duplicate counts as success, because the category then has the item already. An empty name
    // comes back as Unchanged and gives false.
    return result == SetupResult::Done || result == SetupResult::Duplicate;
}

bool SomeLineBeginsWith(const QStringList& names, const QString& text) {
    for (const QString& name : names) {
        if (name.startsWith(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

const QStringList& PaymentNames() {
    // A name's position is the payment number stored with an expense. New names belong at the end;
    // reordering would show existing expenses with another payment.
    static const QStringList names = {QStringLiteral("Cash"),   QStringLiteral("Visa"),
                                      QStringLiteral("Master"), QStringLiteral("JCB"),
                                      QStringLiteral("AMEX"),   QStringLiteral("Prepaid"),
                                      QStringLiteral("Other")};
    return names;
}

QString PaymentName(int payment) {
    return payment >= 0 && payment < PaymentNames().size() ? PaymentNames()[payment] : QString();
}

std::optional<qint32> AmountThousandths(const QString& text) {
    // Takes "12", "12.", ".5" and "4.35"; a sign, a comma or a fourth decimal does not match. A
    // lone "." and an empty text do match, and the test for two empty parts turns them away.
    static const QRegularExpression shape(QStringLiteral("^([0-9]*)(?:\\.([0-9]{0,3}))?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    const QStringView whole = m.capturedView(1);
    const QStringView fraction = m.capturedView(2);
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    // Worked out on the digits rather than through a double, so that 4.35 is 4350 and not
    // the 4349 that 4.35 x 1000 truncates to.
    qint64 value = 0;
    for (QChar c : whole) {
        value = value * 10 + c.digitValue();
        // Tested after each digit, so that a long row of digits is refused before it can overflow
        // the 64-bit value.
        if (value > kLargestAmount)
            return std::nullopt;
    }
    // Missing decimals count as zeros: for "4.35" the value goes 4, 43, 435, 4350.
    for (int place = 0; place < 3; ++place)
        value = value * 10 + (place < fraction.size() ? fraction[place].digitValue() : 0);
    if (value > kLargestAmount)
        return std::nullopt;
    return qint32(value);
}

namespace {

constexpr int kMostDecimals = 9;

// value x 10^decimals rounded to an integer as QString::asprintf rounds it: on the double's
// exact binary value, to the nearest, a tie away from zero. Nothing when that does not fit 63
// bits.
std::optional<qint64> RoundedUnits(double value, int decimals) {
    if (!std::isfinite(value))
        return std::nullopt;
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to but not including 1 (or 0 for zero), and a double
    // holds 53 significant bits, so multiplying by 2^53 leaves a whole number with nothing lost.
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // |value| = mantissa x 2^shift exactly, the mantissa under 2^53.
    const auto mantissa = quint64(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    unsigned __int128 scaled = mantissa;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10; // under 2^83
    constexpr unsigned __int128 kLimit = std::numeric_limits<qint64>::max();
    // Stays 0 when shift is -128 or less: scaled is under 2^83, so the quotient is far below one
    // half.
    unsigned __int128 units = 0;
    if (shift >= 0) {
        // Shifting back and comparing shows whether bits fell off the top; the bound on shift
        // keeps it within the width of the type.
        if (shift > 62 || (scaled << shift) >> shift != scaled)
            return std::nullopt;
        units = scaled << shift;
    } else if (-shift < 128) {
        const int right = -shift;
        // For 0.125 and two decimals, scaled is 100 x 2^52 and right is 55. The shift gives 12,
        // the rest is exactly half, and the result is 13, shown as 0.13. right is at least 1, so
        // the shift by right - 1 is valid.
        units = scaled >> right;
        const unsigned __int128 rest = scaled - (units << right);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (right - 1);
        if (rest >= half)
            ++units;
    }
    if (units > kLimit)
        return std::nullopt;
    // Rounding was done on the magnitude, so -0.125 gives -13, the mirror of the positive case.
    return value < 0 ? -qint64(units) : qint64(units);
}

} // namespace

QString DecimalText(qint64 units, int decimals) {
    // The clamp also bounds the text: a 64-bit number has at most 19 digits, and with sign, point
    // and padding it stays within the array.
    decimals = std::clamp(decimals, 0, kMostDecimals);
    // From the last digit to the first; the magnitude as unsigned, so the smallest qint64 too.
    char16_t text[24 + kMostDecimals];
    const int end = int(std::size(text));
    int at = end;
    quint64 rest = units < 0 ? 0 - quint64(units) : quint64(units);
    int place = 0;
    // Runs on until a digit stands before the point. 50 with three decimals is written backwards
    // as 0, 5, 0, the point and 0, which reads "0.050".
    do {
        if (place == decimals && decimals > 0)
            text[--at] = u'.';
        text[--at] = char16_t(u'0' + rest % 10);
        rest /= 10;
        ++place;
    } while (rest > 0 || place <= decimals);
    if (units < 0)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), end - at);
}

QString AmountText(qint32 thousandths) {
    return DecimalText(thousandths, 3);
}

QString MoneyText(double value) {
    // RoundedUnits also gives nothing for infinity and for a value that is not a number, so these
    // reach the fallback too.
    if (const std::optional<qint64> cents = RoundedUnits(value, 2))
        return DecimalText(*cents, 2);
    // Past 92 million billion: no trip comes near, but the text stays whole.
    return QString::asprintf("%.2f", value);
}

QString StoredDateText(const QDate& date) {
    // Padding with zeros makes the texts of four-digit years sort in the order of the days.
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

QDate DateOfStoredText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    bool okYear = false, okMonth = false, okDay = false;
    // A part that is no number fails its flag, and a day the calendar lacks, such as 2024/02/30,
    // makes the QDate invalid, so callers need to test just isValid.
    const QDate date(parts[0].toInt(&okYear), parts[1].toInt(&okMonth), parts[2].toInt(&okDay));
    return okYear && okMonth && okDay ? date : QDate();
}

QString CurrencyShownText(int index) {
    if (index < 0 || index >= currencyTable().count)
        return QString();
    return settings().CurrencyDisp ? currencyTable().entries[index].code
                                   : currencyTable().entries[index].name;
}

int CurrencyIndexOfCode(const QString& code) {
    for (int i = 0; i < currencyTable().count; ++i) {
        if (currencyTable().entries[i].code == code)
            return i;
    }
    return -1;
}

// Compares with the texts as the CurrencyDisp setting shows them now, so a text made under the
// other setting may not be found.
int CurrencyIndexOfShownText(const QString& text) {
    for (int i = 0; i < currencyTable().count; ++i) {
        if (CurrencyShownText(i) == text)
            return i;
    }
    return -1;
}

void RememberFavouriteCurrency(const QString& code) {
    QString* const favourites = settings().favCurrencies;
    // A code already among the favourites keeps its place and is not moved to the front.
    if (std::find(favourites, favourites + Settings::kFavouriteSlots, code) !=
        favourites + Settings::kFavouriteSlots)
        return;
    // Works from the back because source and target overlap. With three slots A, B, C and a new D
    // the result would be D, A, B: the last one drops out.
    std::move_backward(favourites, favourites + Settings::kFavouriteSlots - 1,
                       favourites + Settings::kFavouriteSlots);
    favourites[0] = code;
}

void ForEachTripExpense(qint32 tripId, const std::function<void(const CExpenseDb& db)>& visit) {
    // Only a read: a trip without expenses yet makes no database (no write, so a full disk
    // or a busy store has nothing to report).
    if (!DatabaseExists(QStringLiteral("QF_expense")))
        return;
    CExpenseDb db;
    if (!db.OpenOrCreate(1))
        return;
    db.tripId = tripId;
    for (bool more = db.FindFirstOfTrip(); more; more = db.SeekNext() != 0) {
        // A record that cannot be read is passed over before its tripId is looked at, as the field
        // would not be that record's.
        if (!db.ReadCurrent())
            continue;
        // Opened in trip order, the expenses of one trip lie together, so the first one of another
        // trip ends the walk.
        if (db.tripId != tripId)
            break;
        // visit is given the same object for all records; what it wants to keep it must copy, as
        // LoadTripRows does.
        visit(db);
    }
    db.Close();
}

std::optional<ExpenseEntry> ReadExpense(qint32 expenseId) {
    CExpenseDb db;
    if (!db.OpenOrCreate(0))
        return std::nullopt;
    db.expenseId = expenseId;
    std::optional<ExpenseEntry> entry;
    // The values follow the order of ExpenseEntry's fields, so a change to that struct has to be
    // made here too. A record that is not found or not readable leaves the result empty.
    if (db.Find() && db.ReadCurrent())
        entry = ExpenseEntry{db.expenseId, db.tripId,   db.item, db.date,     db.payment,
                             db.amount,    db.currency, db.note, db.category, db.receipt};
    db.Close();
    return entry;
}

bool DeleteExpenseRecord(qint32 expenseId) {
    CExpenseDb db;
    if (!db.OpenOrCreate(0))
        return false;
    db.expenseId = expenseId;
    const bool deleted = db.Delete();
    db.Close();
    return deleted;
}

qint64 StoreChangesByOthers() {
    return ObjectStore::othersChangeCount();
}

bool WriteExpense(ExpenseEntry& e, qint32 editId) {
    StoreTransaction group; // a first expense makes its database in the same go
    if (!group.ok())
        return false;
    CExpenseDb db;
    if (!db.OpenOrCreate(0))
        return false;
    // Another program on the same store may have deleted the expense meanwhile; what the
    // user typed is then kept as a new expense rather than dropped.
    db.expenseId = editId;
    // A negative editId means a new expense. If expense 7 was to be edited but is gone, editing is
    // false and the values are written under a new number.
    const bool editing = editId >= 0 && db.Find();
    db.tripId = e.tripId;
    db.item = e.item;
    db.date = e.date;
    db.payment = e.payment;
    db.amount = e.amount;
    db.currency = e.currency;
    db.note = e.note;
    db.category = e.category;
    db.receipt = e.receipt;
    // Both branches give 0 for a failed write; an overwrite keeps the id it was called with.
    const qint32 id =
        editing ? (db.Overwrite() ? editId : 0) : WriteNextNumbered(db, &CExpenseDb::expenseId);
    db.Close();
    if (!id || !group.commit())
        return false;
    // Changed after the commit, so a failed call leaves e as it was. The caller must take the id
    // from here, as it can differ from editId.
    e.expenseId = id;
    return true;
}
