#pragma once

#include "platform/Dialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// The modal dialog (tmpl::ExpenseEntry) that enters a new expense (expenseId -1) or changes one:
// trip, date, payment, receipt, category and item (new ones are created on the fly),
// amount and currency, note. It posts wm::ExpenseStored to its parent after storing.
class CExpenseEntryDlg : public Dialog {
    Q_OBJECT
public:
    CExpenseEntryDlg(QWidget* parent, qint32 expenseId);
    ~CExpenseEntryDlg() override;

    QComboBox* tripCombo() const { return m_trip; }
    QComboBox* categoryCombo() const { return m_category; }
    QComboBox* itemCombo() const { return m_item; }
    QComboBox* currencyCombo() const { return m_currency; }
    QComboBox* paymentCombo() const { return m_payment; }
    QDateEdit* datePicker() const { return m_date; }
    QCheckBox* receiptBox() const { return m_receipt; }
    QLineEdit* amountEdit() const { return m_amount; }
    QPlainTextEdit* noteEdit() const { return m_note; }

    // The separator line between the favourite currencies and the whole table.
    static const QString kSeparator;

    QString note;
    QString amount;
    QString staleItem;
    QString staleCategory;

protected:
    void onInitDialog() override;
    void onOK() override { OnStore(); } // any way of confirming stores, never just closes

private:
    void FillCategoryAndItems(const QString& category, const QString& item);
    void FillItems(qint32 categoryId);
    void FillCurrencyList(const QString& wanted);
    void OnCategoryChange(int index);
    void OnCurrencyChange(int index);
    void OnStore();

    qint32 m_expenseId;
    bool m_editing = false;
    QString m_categoryText; // the category last chosen, kept through "<Edit Category>"
    QString m_keptDate;     // the edited expense's stored date while no other day is picked
    QComboBox* m_trip;
    QComboBox* m_category;
    QComboBox* m_item;
    QComboBox* m_currency;
    QComboBox* m_payment;
    QDateEdit* m_date;
    QCheckBox* m_receipt;
    QLineEdit* m_amount;
    QPlainTextEdit* m_note;
};
