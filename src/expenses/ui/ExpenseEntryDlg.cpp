/*
 * Loads one expense, or the defaults for a new one, into the controls, and on confirming checks
 * them, creates a missing category or item, and writes the record. onInitDialog fills the lists in
 * order, since the items depend on the chosen category. A category or item name that the expense
 * still uses but the store no longer lists gets a line of its own and is remembered in
 * staleCategory or staleItem, which OnStore uses to create it again. The stored date text is
 * likewise kept unchanged until another day is picked.
 */
#include "expenses/ui/ExpenseEntryDlg.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ui/ExpenseSheet.h"
#include "platform/DeviceZone.h"
#include "platform/ShellService.h"
#include "platform/SoundService.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

const QString CExpenseEntryDlg::kSeparator = QStringLiteral("------------");

namespace {
// The limit in characters for a typed amount, point included: 1234.56 just fits.
constexpr int kAmountLength = 7;
// Gives null when the control is missing or is not a T.
template <typename T> T* control(Dialog* dialog, int id) {
    return qobject_cast<T*>(dialog->item(id));
}
} // namespace

// The base class is constructed before the members, so item() can already be asked for the
// controls here. Only fixed properties and connections are set up; the values follow in
// onInitDialog.
CExpenseEntryDlg::CExpenseEntryDlg(QWidget* parent, qint32 expenseId)
    : Dialog(tmpl::ExpenseEntry, parent), m_expenseId(expenseId),
      m_trip(control<QComboBox>(this, ctl::ExpenseTrip)),
      m_category(control<QComboBox>(this, ctl::ExpenseCategory)),
      m_item(control<QComboBox>(this, ctl::ExpenseItem)),
      m_currency(control<QComboBox>(this, ctl::ExpenseCurrency)),
      m_payment(control<QComboBox>(this, ctl::ExpensePayment)),
      m_date(control<QDateEdit>(this, ctl::ExpenseDate)),
      m_receipt(control<QCheckBox>(this, ctl::ExpenseReceipt)),
      m_amount(control<QLineEdit>(this, ctl::ExpenseAmount)),
      m_note(control<QPlainTextEdit>(this, ctl::ExpenseNote)) {
    m_amount->setMaxLength(kAmountLength);
    m_note->setTabChangesFocus(true); // Tab moves on, as in every other field
    m_payment->addItems(PaymentNames());
    // The picker shows the stored year, month and day, and never makes a year the store's
    // four-digit text cannot hold.
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setDateRange(kFirstExpenseDay, kLastExpenseDay);
    // An empty m_keptDate means there is no stored date to protect, which is also the case while
    // onInitDialog sets the picker. Once a day is picked the special text must go too, or the
    // first day of the range would still be shown as the old date.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_keptDate.isEmpty())
            return;
        m_keptDate.clear(); // the user picked a day
        m_date->setSpecialValueText(QString());
    });
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so filling
    // the lists from code does not run these handlers.
    connect(m_category, &QComboBox::activated, this, &CExpenseEntryDlg::OnCategoryChange);
    connect(m_currency, &QComboBox::activated, this, &CExpenseEntryDlg::OnCurrencyChange);
    connect(control<QPushButton>(this, ctl::ExpenseSave), &QPushButton::clicked, this,
            &CExpenseEntryDlg::OnStore);
}

CExpenseEntryDlg::~CExpenseEntryDlg() {
    ShellService::sipPreference(this, false);
    // Set however the dialog closes, even when nothing was stored, so the expense list rebuilds
    // its columns and rows at its next activation.
    shellState().dataChanged = 1;
}

void CExpenseEntryDlg::onInitDialog() {
    ShellService::doneButton(this, false);
    ShellService::sipPreference(this, true);
    staleItem.clear();
    staleCategory.clear();

    qint32 tripId = 0;
    QString category, itemText, dateText;
    qint32 payment = 0;
    QString currency = settings().lastCurrency;
    bool receipt = false;
    // An expense another program deleted meanwhile is entered again as a new one.
    if (const std::optional<ExpenseEntry> stored =
            m_expenseId >= 0 ? ReadExpense(m_expenseId) : std::nullopt) {
        // Set only when the record was really read. It decides below whether stored values or
        // defaults are used, and in OnStore whether the record is changed or added.
        m_editing = true;
        tripId = stored->tripId;
        itemText = stored->item;
        dateText = stored->date;
        payment = stored->payment;
        currency = stored->currency;
        note = stored->note;
        category = stored->category;
        receipt = stored->receipt != 0;
        amount = AmountText(stored->amount);
    }
    m_receipt->setChecked(receipt);

    const qint32 wantedTrip = m_editing ? tripId : expenseSelection().currentTripId;
    int tripLine = 0;
    for (const NamedRecord& trip : ReadTrips()) {
        if (trip.id == wantedTrip)
            tripLine = m_trip->count();
        m_trip->addItem(trip.name, trip.id);
    }
    m_trip->setCurrentIndex(m_trip->count() ? tripLine : -1);

    m_categoryText = category;
    FillCategoryAndItems(category, itemText);
    FillCurrencyList(currency);
    // A payment number outside the list shows the first payment.
    m_payment->setCurrentIndex(payment >= 0 && payment < m_payment->count() ? payment : 0);

    const QDate stored = DateOfStoredText(dateText);
    // A new expense, or a stored date that cannot be read, starts at today.
    const bool keepDate = m_editing && stored.isValid();
    m_date->setDate(keepDate ? stored : DeviceZone::localNow().date());
    if (keepDate && (stored < kFirstExpenseDay || stored > kLastExpenseDay)) {
        // A day the picker cannot hold (stored by an older version) is shown as stored.
        m_date->setSpecialValueText(dateText);
        // The picker shows its special text only at its minimum date, so it is put on the first
        // day to make the stored text appear.
        m_date->setDate(kFirstExpenseDay);
    }
    // Must come after the setDate calls above: with m_keptDate already filled, their dateChanged
    // signal would clear it as if the user had picked a day.
    if (keepDate)
        m_keptDate = dateText;

    setItemText(ctl::ExpenseTripLabel, loadString(strid::TripLabel));
    setItemText(ctl::ExpenseDateLabel, loadString(strid::DateLabel));
    setItemText(ctl::ExpensePaymentLabel, loadString(strid::PaymentLabel));
    setItemText(ctl::ExpenseNoteLabel, loadString(strid::NoteLabel));
    setItemText(ctl::ExpenseAmountLabel, loadString(strid::AmountLabel));
    setItemText(ctl::ExpenseReceipt, loadString(strid::ReceiptLabel));
    m_note->setPlainText(note);
    // The length limit is for typing: a stored amount is shown whole.
    m_amount->setMaxLength(std::max(kAmountLength, int(amount.size())));
    m_amount->setText(amount);
}

void CExpenseEntryDlg::FillCategoryAndItems(const QString& category, const QString& item) {
    // A name stale before the settings sheet may exist again now: only a line added
    // below is stale, so nothing is created twice.
    staleCategory.clear();
    staleItem.clear();
    m_category->clear();
    m_item->clear();
    m_category->addItem(loadString(strid::EditCategory), 0);
    int matched = -1;
    for (const NamedRecord& entry : LoadCategories()) {
        if (matched < 0 && entry.name == category)
            matched = m_category->count();
        m_category->addItem(entry.name, entry.id);
    }
    if (matched < 0 && m_editing && !category.isEmpty()) {
        // The expense's category was deleted: it stays choosable and is made again on OK.
        m_category->addItem(category, 0);
        staleCategory = category;
        matched = m_category->count() - 1;
    }
    if (matched < 0)
        matched = m_category->count() > 1 ? 1 : 0;
    m_category->setCurrentIndex(matched);

    FillItems(m_category->currentData().toInt());
    // Case counts: a stored "tea" does not match a line "Tea" and is added below as a stale item
    // when editing.
    const int itemLine = m_item->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (itemLine >= 0) {
        m_item->setCurrentIndex(itemLine);
    } else if (m_editing && !item.isEmpty()) {
        m_item->addItem(item);
        staleItem = item;
        m_item->setCurrentIndex(m_item->count() - 1);
    } else {
        m_item->setCurrentIndex(m_item->count() ? 0 : -1);
    }
}

void CExpenseEntryDlg::FillItems(qint32 categoryId) {
    m_item->clear();
    for (const QString& name : ItemNames(categoryId))
        m_item->addItem(name);
}

void CExpenseEntryDlg::OnCategoryChange(int index) {
    if (index != 0) {
        staleItem.clear(); // its line goes with the old category's items
        FillItems(m_category->itemData(index).toInt());
        m_item->setCurrentIndex(m_item->count() ? 0 : -1);
        m_categoryText = m_category->itemText(index);
        return;
    }
    const QString item = m_item->currentText();
    RunExpenseSheet(this, false);
    // The earlier choices come back where they still exist.
    FillCategoryAndItems(m_categoryText, item);
}

void CExpenseEntryDlg::FillCurrencyList(const QString& wanted) {
    m_currency->clear();
    int line = -1;
    for (const QString& code : settings().favCurrencies) {
        const int index = CurrencyIndexOfCode(code);
        if (code.isEmpty() || index < 0)
            continue;
        if (line < 0 && code == wanted)
            line = m_currency->count();
        m_currency->addItem(CurrencyShownText(index), index);
    }
    const bool favourites = m_currency->count() > 0;
    if (favourites)
        m_currency->addItem(kSeparator, -1);
    const int separator = m_currency->count() - 1;
    for (int i = 0; i < currencyTable().count; ++i) {
        if (line < 0 && currencyTable().entries[i].code == wanted) {
            line = m_currency->count();
            settings().lastCurrency = wanted;
        }
        m_currency->addItem(CurrencyShownText(i), i);
    }
    // A code found nowhere leaves the separator selected, or nothing when there are no favourites.
    m_currency->setCurrentIndex(line >= 0 ? line : (favourites ? separator : -1));
}

void CExpenseEntryDlg::OnCurrencyChange(int index) {
    if (!m_currency->itemText(index).startsWith(QLatin1String("----")))
        return;
    SoundService::play(QStringLiteral("\\windows\\default.wav"));
    m_currency->setCurrentIndex(index > 0 ? index - 1 : 0);
}

// Checks run in the order category, item, amount, and each refusal returns with the dialog still
// open. A category or item created before a later refusal stays in the store.
void CExpenseEntryDlg::OnStore() {
    const QString category = m_category->currentText();
    if (category.isEmpty() || m_category->currentIndex() <= 0) {
        messageBox(this, QStringLiteral("Item Category error!!"));
        return;
    }
    QStringList lines;
    for (int i = 0; i < m_category->count(); ++i)
        lines << m_category->itemText(i);
    qint32 categoryId = m_category->currentData().toInt();
    // A stale category has a line in this very list, so the comparison with staleCategory is what
    // sends it to MakeCategory whatever the lookup answers.
    if (!SomeLineBeginsWith(lines, category) || category == staleCategory) {
        QString problem;
        const std::optional<qint32> created = MakeCategory(category, problem);
        if (!created) {
            if (!problem.isEmpty()) // else the store has told the user already
                messageBox(this, problem);
            return;
        }
        // Made once: a second OK after a later refusal finds it as an ordinary line.
        categoryId = *created;
        // Replaces the 0 the stale line was added with, so that its items are created under the
        // real id.
        m_category->setItemData(m_category->currentIndex(), categoryId);
        staleCategory.clear();
    }

    const QString item = CleanName(m_item->currentText());
    if (item.isEmpty()) {
        messageBox(this, QStringLiteral("Item error!!"));
        return;
    }
    QStringList items;
    for (int i = 0; i < m_item->count(); ++i)
        items << m_item->itemText(i);
    if (!SomeLineBeginsWith(items, item) || item == staleItem) {
        QString problem;
        if (!MakeItem(categoryId, item, problem)) {
            if (!problem.isEmpty())
                messageBox(this, problem);
            return;
        }
        // A stale item already has its line; only a newly typed name needs one.
        if (item != staleItem)
            m_item->addItem(item);
        staleItem.clear();
        m_item->setEditText(item);
    }

    amount = m_amount->text().trimmed();
    const std::optional<qint32> thousandths = AmountThousandths(amount);
    if (!thousandths) {
        messageBox(this, QStringLiteral("amount error!!"));
        return;
    }
    note = m_note->toPlainText();

    const int currencyIndex = CurrencyIndexOfShownText(m_currency->currentText());
    const QString code =
        currencyIndex >= 0 ? currencyTable().entries[currencyIndex].code : QStringLiteral("???");
    settings().lastCurrency = code;
    RememberFavouriteCurrency(code);

    ExpenseEntry e;
    // With no trips at all the expense is stored with trip -1.
    e.tripId = m_trip->count() ? m_trip->currentData().toInt() : -1;
    e.item = item;
    // An untouched date goes back exactly as it was stored, even one outside the picker's range.
    e.date = m_keptDate.isEmpty() ? StoredDateText(m_date->date()) : m_keptDate;
    e.payment = m_payment->currentIndex();
    e.amount = *thousandths;
    e.currency = code;
    e.note = note;
    e.category = category;
    e.receipt = m_receipt->isChecked() ? 1 : 0;
    // The id -1 asks for a new record, also when the expense to be edited was no longer there at
    // opening.
    if (!WriteExpense(e, m_editing ? m_expenseId : -1))
        return; // kept open: what was typed is still there to store again
    // Reached only after a successful write. The expense list answers this message by loading the
    // current trip's rows again.
    if (parentWidget())
        postMessage(parentWidget(), wm::ExpenseStored);
    endDialog(id::Ok);
}
