#pragma once

#include "expenses/ExpenseSetup.h"
#include "expenses/SelectedName.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class CExpenseDb;

// A trip by its exact name.
std::optional<NamedRecord> FindTrip(const QString& name);
// A trip by its number.
std::optional<NamedRecord> FindTripById(qint32 tripId);
// Every category in categoryId order, hidden ones too: an expense may still name them.
QList<NamedRecord> LoadCategories();

// The names of a category's items.
QStringList ItemNames(qint32 categoryId);

// The categories and items that entering an expense creates on the fly. A name the store
// cannot keep leaves problem set; a write the store refused leaves it empty (the store has
// told the user). A category whose name exists already is that one; an item is made in
// its category unless that category has one of the name (see AddCategoryItem). Inside a
// group (StoreTransaction) they join it.
std::optional<qint32> MakeCategory(const QString& name, QString& problem);
bool MakeItem(qint32 categoryId, const QString& name, QString& problem);
// True when some text of names begins with text, letter case aside: then the typed text
// names an existing line and nothing new is created.
bool SomeLineBeginsWith(const QStringList& names, const QString& text);

// The payment methods; the index is the stored payment.
const QStringList& PaymentNames();
// The name of a stored payment index, empty outside the table.
QString PaymentName(int payment);

// Thousandths of an amount text trimmed at both ends, the one rule of the entry dialog and
// the terminal: digits with at most one "." and at most three decimals, at least one digit.
// nullopt for any other text (an empty one too) or for an amount that a stored 32-bit
// amount cannot hold.
std::optional<qint32> AmountThousandths(const QString& text);
// An amount of units of 10^-decimals (decimals 0 to 9) with that many decimals, worked out
// on the integer alone: -1050 at 3 is "-1.050", 7 at 2 is "0.07", 7 at 0 is "7".
QString DecimalText(qint64 units, int decimals);
// A stored amount as the list, the dialog, the terminal and the export show it: three
// decimals, the text "%.3f" gave.
QString AmountText(qint32 thousandths);
// A converted amount as the summary and the export show it: two decimals, rounded as "%.2f"
// rounded (the nearest, a tie away from zero, on the double's exact value); only a negative
// amount that rounds to nothing reads "0.00" where "%.2f" wrote "-0.00".
QString MoneyText(double value);
constexpr qint32 kLargestAmount = 2147483647; // thousandths

// Dates are stored as year/month/day with a four-digit year, so that every record's text
// has the same shape whatever the year ("0999/01/02").
QString StoredDateText(const QDate& date);
// The days an expense can be given, in the entry dialog and the terminal alike: the date
// picker's range. A stored day outside it is kept as it is until the user picks another.
inline const QDate kFirstExpenseDay{100, 1, 1};
inline const QDate kLastExpenseDay{9999, 12, 31};
// The day of a stored date text (year before the first "/", month, day); invalid when the
// text is not such a date.
QDate DateOfStoredText(const QString& text);

// How the currency lists show entry index of currencyTable(): code, or name when the
// setting CurrencyDisp is 0.
QString CurrencyShownText(int index);
// The first currencyTable() entry whose code equals code, -1 when none does.
int CurrencyIndexOfCode(const QString& code);
// The first entry shown as text, -1 when none is.
int CurrencyIndexOfShownText(const QString& text);
// A currency just used goes to the front of the favourites unless it is one already.
void RememberFavouriteCurrency(const QString& code);

// Calls visit with db holding each readable expense of the trip, in the store's tripId
// order. Only the trip's own records are read, however many others the store holds.
void ForEachTripExpense(qint32 tripId, const std::function<void(const CExpenseDb& db)>& visit);

// One expense as the entry dialog and the terminal give it to the store.
struct ExpenseEntry {
    qint32 expenseId = 0;
    qint32 tripId = 0;
    QString item;
    QString date; // year/month/day
    qint32 payment = 0;
    qint32 amount = 0; // thousandths
    QString currency;
    QString note;
    QString category;
    quint16 receipt = 0;
};

// The stored expense expenseId; nullopt when there is none (another program may have
// deleted it meanwhile).
std::optional<ExpenseEntry> ReadExpense(qint32 expenseId);

// Writes e as a new expense (expenseId = MaxId + 1, taken under the write's lock, stored in
// e) or over the expense editId; false when the store refused or the expense to change no longer
// exists.
bool WriteExpense(ExpenseEntry& e, qint32 editId);

// Deletes the expense expenseId; false when it could not be deleted.
bool DeleteExpenseRecord(qint32 expenseId);

// A number that changes whenever another program (a terminal command) has written to the
// store since it was last asked.
qint64 StoreChangesByOthers();
