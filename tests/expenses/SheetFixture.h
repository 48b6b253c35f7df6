/*
 * Runs the settings sheet with a test acting as its user. runSheet queues the test's part and
 * opens the sheet; the part then taps tabs, buttons and lines and types through the static
 * helpers, and a sheet still open is cancelled so that the run ends. answerRename prepares the
 * next rename dialog in the same way and must come before the action that opens it.
 */
#pragma once

#include "base/Settings.h"
#include "expenses/SelectedName.h"
#include "expenses/ui/ExpenseSheet.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "storage/StoreFixture.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>

// GoogleTest finds these by the argument's type; otherwise a failed check would print a string as
// a container of characters.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

// The expense settings sheet run for real on a fresh store, driven the way a user does
// while the scripted UI service holds it up.
class SheetFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // This state outlives a single test, so each one starts with the first page, no change
        // noted and no name left over.
        shellState().currentPage = 0;
        shellState().dataChanged = 0;
        expenseSelection().selectedName.clear();
    }

    // Runs the sheet; act is the user's part. A sheet still open afterwards is cancelled.
    int runSheet(bool withColumnPage, const std::function<void(PropertySheet&)>& act) {
        ui.answerModal([&](QDialog* dialog) {
            auto* sheet = static_cast<PropertySheet*>(dialog);
            sheet->activateWindow();
            // Keys and focus can go astray in a window that is not active, so the steps wait for
            // it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
            act(*sheet);
            // The steps may have ended the sheet themselves; a second reject would turn an OK into
            // Cancel.
            if (sheet->isVisible())
                sheet->reject();
        });
        return RunExpenseSheet(nullptr, withColumnPage);
    }

    // Taps the page's tab and gives the page.
    template <class Page> static Page* show(PropertySheet& sheet, int index) {
        QTabBar* tabs = sheet.tabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        return qobject_cast<Page*>(sheet.page(index));
    }

    static void tap(PropertyPage* page, int buttonId) {
        QTest::mouseClick(qobject_cast<QPushButton*>(page->item(buttonId)), Qt::LeftButton);
    }
    static QLineEdit* edit(PropertyPage* page, int id) {
        return qobject_cast<QLineEdit*>(page->item(id));
    }
    static QListWidget* list(PropertyPage* page, int id) {
        return qobject_cast<QListWidget*>(page->item(id));
    }
    // Keys for plain Latin text; other scripts and pasted breaks arrive as an input method
    // commits them.
    static void typeInto(QLineEdit* field, const QString& text) {
        bool latin = true;
        // Only 0x20 to 0x7E count as keys. A Tab key would move the focus and Return would submit,
        // so text such as "a\nb" goes in as one commit.
        for (const QChar c : text)
            latin = latin && c.unicode() >= 0x20 && c.unicode() < 0x7F;
        if (latin) {
            QTest::keyClicks(field, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(field, &commit);
    }
    static void type(PropertyPage* page, int editId, const QString& text) {
        QLineEdit* field = edit(page, editId);
        field->clear();
        typeInto(field, text);
    }
    static void tapLine(QListWidget* lines, int row) {
        // A list takes the mouse on its viewport, whose coordinates visualItemRect gives.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                          lines->visualItemRect(lines->item(row)).center());
    }
    static QStringList texts(const QListWidget* lines) {
        QStringList out;
        for (int i = 0; i < lines->count(); ++i)
            out << lines->item(i)->text();
        return out;
    }
    static QString selected(const QListWidget* lines) {
        const QList<QListWidgetItem*> chosen = lines->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    }

    enum class Finish { Ok, Cancel, Enter, Escape };
    // The next rename dialog gets text typed over its name and is ended as finish says.
    void answerRename(const QString& text, Finish finish = Finish::Ok) {
        // Captured by value, since the dialog opens only after this method has returned.
        ui.answerModal([this, text, finish](QDialog* dialog) {
            auto* rename = static_cast<Dialog*>(dialog);
            auto* field = qobject_cast<QLineEdit*>(rename->item(1000));
            renameOffered = field->text();
            // Both keys and a commit replace the selection, so the old name goes.
            field->selectAll();
            typeInto(field, text);
            if (finish == Finish::Enter || finish == Finish::Escape)
                QTest::keyClick(field, finish == Finish::Enter ? Qt::Key_Return : Qt::Key_Escape);
            else
                QTest::mouseClick(
                    qobject_cast<QPushButton*>(rename->item(finish == Finish::Ok ? 1020 : 2)),
                    Qt::LeftButton);
            // A name the dialog itself refuses keeps it open and fails here; such a case needs its
            // own answerModal.
            EXPECT_FALSE(dialog->isVisible());
        });
    }

    QStringList boxTexts() const {
        QStringList out;
        for (const ScriptedUiService::Box& box : ui.boxes())
            out << box.text;
        return out;
    }

    // The name the last rename dialog showed before it was typed over.
    QString renameOffered;
};
