/*
 * Prepares the shared settings, currency table and page state before each test, and offers helpers
 * that write expenses and categories and read them back as plain text. These objects outlive a
 * single test, so SetUp assigns the values the tests depend on again each time. Derived fixtures
 * call this SetUp first and then add their own trips and categories.
 */
#pragma once

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "expenses/ExpenseStore.h"
#include "storage/ExpenseDb.h"
#include "storage/StoreFixture.h"
#include "storage/TypeDb.h"

#include <QFile>

// A fresh store with a small currency table (USD 1, JPY 100, EUR 2) and the default
// settings of the expense pages.
class ExpenseFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        currencyTable().count = 3;
        currencyTable().entries[0] = {QStringLiteral("USD"), QStringLiteral("US Dollar"), 1.0};
        currencyTable().entries[1] = {QStringLiteral("JPY"), QStringLiteral("Japanese Yen"), 100.0};
        currencyTable().entries[2] = {QStringLiteral("EUR"), QStringLiteral("Euro"), 2.0};
        // One digit for each column shown: 5123 gives Date, Item, Amount and Currency. The widths
        // below are taken in the same order, so Date gets 40 and Item 70.
        settings().field = QStringLiteral("5123");
        settings().fieldwidth = QStringLiteral("40,70,70,70,70,70,70");
        settings().lastCurrency = QStringLiteral("USD");
        settings().CurrencyDisp = 1;
        settings().MyHomeCCity = 433;
        settings().lastTrip = 0;
        // A favourite left by an earlier test would add lines to the currency list and shift its
        // indexes.
        for (QString& slot : settings().favCurrencies)
            slot.clear();
        expenseSelection().currentTripId = 0;
        shellState().dataChanged = 0;
    }
    void TearDown() override {
        currencyTable().count = 0;
        StoreFixture::TearDown();
    }

    // The category and item are plain names and need not exist, which lets a test store an expense
    // of a deleted category. The amount is in thousandths.
    static qint32 addExpense(qint32 trip, const QString& category, const QString& item,
                             qint32 amount, const QString& currency,
                             const QString& date = QStringLiteral("2003/05/07"), int payment = 0,
                             bool receipt = false) {
        ExpenseEntry e;
        e.tripId = trip;
        e.category = category;
        e.item = item;
        e.amount = amount;
        e.currency = currency;
        e.date = date;
        e.payment = payment;
        e.receipt = receipt ? 1 : 0;
        // -1 adds a new record, and WriteExpense fills in the expenseId returned below.
        EXPECT_TRUE(WriteExpense(e, -1));
        return e.expenseId;
    }
    static bool addCategory(const QString& name, const QStringList& items) {
        qint32 id = 0;
        // Stops at the first failure; what was added before it stays.
        if (AddCategory(name, &id) != SetupResult::Done)
            return false;
        for (const QString& item : items) {
            if (AddItem(id, item) != SetupResult::Done)
                return false;
        }
        return true;
    }
    // Every expense of the store, as "trip|category|item|amount|currency|date|payment|receipt".
    static QStringList storedExpenses() {
        QStringList all;
        CExpenseDb db;
        db.OpenOrCreate(0);
        // A seek returns 0 when there is no further record, so an empty store gives an empty list.
        for (CEOID oid = db.SeekFirst(); oid; oid = db.SeekNext()) {
            if (db.ReadCurrent())
                all << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                           .arg(db.tripId)
                           .arg(db.category, db.item)
                           .arg(db.amount)
                           .arg(db.currency, db.date)
                           .arg(db.payment)
                           .arg(db.receipt);
        }
        db.Close();
        return all;
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a comparison with expected content
        // fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray utf16le(const QString& text) {
        // The byte order mark FF FE, then each unit with its low byte first: U+00E9 becomes E9 00.
        QByteArray bytes("\xFF\xFE", 2);
        for (QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return bytes;
    }
};
