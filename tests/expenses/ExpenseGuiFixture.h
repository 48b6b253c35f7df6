#pragma once

#include "ExpenseFixture.h"
#include "expenses/ui/ExpenseEntryDlg.h"
#include "platform/WindowMessage.h"
#include "support/RecordingSound.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Counts the messages 1035 that reach it.
class MessageSink : public QWidget {
public:
    int stored = 0;

protected:
    bool event(QEvent* event) override {
        if (asMessage(event, wm::ExpenseStored)) {
            ++stored;
            return true;
        }
        return QWidget::event(event);
    }
};

// Runs dialogs through the scripted UI service: the act is the user's part while it is up.
class ExpenseGuiFixture : public ExpenseFixture {
protected:
    void SetUp() override {
        ExpenseFixture::SetUp();
        ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 1));
        ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 2));
        ASSERT_TRUE(addCategory(QStringLiteral("Traffic"), {"Bus", "Taxi"}));
        ASSERT_TRUE(addCategory(QStringLiteral("Food"), {"Lunch"}));
        expenseSelection().currentTripId = 2;
    }

    static void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // Picks a line of a drop-down list with the keyboard, as a user does.
    static void choose(QComboBox* combo, int line) {
        combo->setFocus();
        // What the choice itself does (a refill, a sheet) may move the selection again.
        if (line == 0) {
            QTest::keyClick(combo, Qt::Key_Home);
            return;
        }
        const int steps = line - combo->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    static void type(QWidget* widget, const QString& text) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, text);
    }
    static QPushButton* okButton(CExpenseEntryDlg* dialog) {
        return qobject_cast<QPushButton*>(dialog->item(1016));
    }
    static QStringList lines(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // Runs the entry dialog for expenseId with act as the user; returns its result.
    int runEntry(qint32 expenseId, const std::function<void(CExpenseEntryDlg*)>& act) {
        ui.answerModal([&](QDialog* dialog) { act(static_cast<CExpenseEntryDlg*>(dialog)); });
        CExpenseEntryDlg dialog(&sink, expenseId);
        const int result = dialog.doModal();
        QCoreApplication::sendPostedEvents(&sink);
        return result;
    }

    MessageSink sink;
};
