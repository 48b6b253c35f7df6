// The exchange-rate page driven as a user does, headless.
#include "converter/ui/WeightOption.h"
#include "app/RoamApp.h"
#include "base/Settings.h"
#include "converter/HttpPeer.h"
#include "converter/RateFixture.h"
#include "converter/RateServer.h"
#include "platform/UpDownControl.h"
#include "platform/WidgetUiService.h"
#include "support/SheetRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Starts each test from known settings and drives the page with mouse and key events, finding its
// controls by numeric id. Answers for message boxes and modal windows are scripted in ui before
// the click that brings them up, because that click does not return until the windows are done.
class WeightOptionTest : public RateFixture {
protected:
    void SetUp() override {
        RateFixture::SetUp();
        settings().currencydot = 3;
        settings().currencycomma = 0;
        settings().CurrencyDisp = 1;
        // Set to 1 so that a test can see the flag being cleared when the page opens.
        shellState().dataChanged = 1;
    }

    // Runs the main settings sheet showing the page; the act is the user's part.
    // Runs the main settings sheet showing the page; the act is the user's part.
    void runSheet(const std::function<void(PropertySheet*, CWeightOption*)>& act) {
        // The acts end by pressing OK or Cancel on the sheet, and what must outlast the sheet is
        // checked after this call.
        runSheetWithPage(ui, new CWeightOption, act);
    }

    template <typename T> static T* control(CWeightOption* page, int id) {
        // The cast gives null when the item is of another class, so T has to match the widget
        // behind the id.
        return qobject_cast<T*>(page->item(id));
    }
    static QTreeWidget* list(CWeightOption* page) { return control<QTreeWidget>(page, 1017); }
    static void press(PropertySheet* sheet, QDialogButtonBox::StandardButton which) {
        pressSheetButton(sheet, which);
    }
    static void clickRow(CWeightOption* page, int row) {
        QTreeWidget* rows = list(page);
        // The row's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the tree widget itself.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualItemRect(rows->topLevelItem(row)).center());
    }
    // Replaces an edit's text by typing, then leaves it with Tab.
    static void type(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selecting everything first makes the typed keys replace the old text. Typing, unlike
        // setText, is also subject to the edit's length limit and to its refusal of keys.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        // Leaving the edit is what makes the page accept or refuse the text.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static void stepUp(CWeightOption* page) {
        // The up arrow is the first tool button among the control's children, so this depends on
        // their order.
        QTest::mouseClick(control<UpDownControl>(page, 1071)->findChildren<QToolButton*>()[0],
                          Qt::LeftButton);
    }
    // The next progress window is left alone until the download ends.
    void waitOutTheProgress() {
        // Must be called before the click that starts the download. A result of 0 counts as still
        // running, and the wait gives up after ten seconds.
        ui.answerModal([](QDialog* dialog) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() != 0; }, 10000));
        });
    }
    // The question D/L New Rate asks first, naming the server typed under Rate server.
    static QString asked(const QString& server) {
        return QStringLiteral("Connect to the rate server %1 now to download the exchange rates?")
            .arg(server);
    }
    static QStringList row(CWeightOption* page, int index) {
        const QTreeWidgetItem* item = list(page)->topLevelItem(index);
        // The columns are name, code and rate, in that order.
        return {item->text(0), item->text(1), item->text(2)};
    }

    ScriptedUiService ui;
};

TEST_F(WeightOptionTest, ShowsTheTableTheSettingsAndNoSelection) {
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        EXPECT_EQ(page->caption(), QStringLiteral("Exchange Rate"));
        ASSERT_EQ(list(page)->topLevelItemCount(), 4);
        EXPECT_EQ(row(page, 0), QStringList({"Euro", "EUR", "0.95"}));
        EXPECT_EQ(row(page, 2), QStringList({"Yen", "JPY", "140"}));
        EXPECT_EQ(list(page)->headerItem()->text(2), QStringLiteral("Exchange Rate"));
        // No row is selected, yet the edits below already show the first entry.
        EXPECT_TRUE(list(page)->selectedItems().isEmpty());
        EXPECT_EQ(control<QLineEdit>(page, 1040)->text(), QStringLiteral("Euro"));
        EXPECT_EQ(control<QLineEdit>(page, 1041)->text(), QStringLiteral("0.95"));
        EXPECT_EQ(control<QLineEdit>(page, 1011)->text(), QStringLiteral("3"));
        EXPECT_EQ(control<QLabel>(page, 1019)->text(), QStringLiteral("Last download: never"));
        EXPECT_EQ(control<QComboBox>(page, 1036)->currentText(), QStringLiteral("Code"));
        EXPECT_EQ(control<QPushButton>(page, 1001)->text(), QStringLiteral("D/L New Rate"));
        // SetUp left this at 1, so opening the page has cleared it.
        EXPECT_EQ(shellState().dataChanged, 0);
        press(sheet, QDialogButtonBox::Cancel);
    });
}

TEST_F(WeightOptionTest, DecimalsWrapAndSurviveCancelWhileTypedValuesNeedOK) {
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        QLineEdit* decimals = control<QLineEdit>(page, 1011);
        QCheckBox* comma = control<QCheckBox>(page, 1016);
        QTest::mouseClick(comma, Qt::LeftButton);
        // Three steps from 3 go to 4, to 5 and then round to 0, since the range is 0 to 5.
        stepUp(page);
        EXPECT_EQ(decimals->text(), QStringLiteral("4"));
        stepUp(page);
        stepUp(page);
        EXPECT_EQ(decimals->text(), QStringLiteral("0"));
        EXPECT_TRUE(comma->isChecked()); // the arrows leave the box as the user set it
        press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(settings().currencydot, 0);   // the up-down wrote it at once
    EXPECT_EQ(settings().currencycomma, 0); // the box needs OK

    // Cancel runs first, so the comma setting is still 0 when the OK pass ticks the box.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        settings().currencydot = 3;
        runSheet([&](PropertySheet* sheet, CWeightOption* page) {
            QLineEdit* decimals = control<QLineEdit>(page, 1011);
            type(decimals, QStringLiteral("9")); // refused: 0 to 5 only
            EXPECT_EQ(decimals->text(), QStringLiteral("3"));
            // A value in range stays in the edit, but unlike a step of the arrows it reaches the
            // settings only with OK.
            type(decimals, QStringLiteral("2"));
            QTest::mouseClick(control<QCheckBox>(page, 1016), Qt::LeftButton);
            press(sheet, button);
        });
        const bool ok = button == QDialogButtonBox::Ok;
        EXPECT_EQ(settings().currencydot, ok ? 2 : 3);
        EXPECT_EQ(settings().currencycomma, ok ? 1 : 0);
    }

    // An emptied box is the integer value of its text, 0, once OK takes it.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        settings().currencydot = 3;
        runSheet([&](PropertySheet* sheet, CWeightOption* page) {
            QLineEdit* decimals = control<QLineEdit>(page, 1011);
            QTest::mouseClick(decimals, Qt::LeftButton);
            QTest::keyClick(decimals, Qt::Key_A, Qt::ControlModifier);
            // No Tab follows, so the sheet's button is pressed while the edit is still empty and
            // not yet left.
            QTest::keyClick(decimals, Qt::Key_Backspace);
            EXPECT_EQ(decimals->text(), QString());
            press(sheet, button);
        });
        EXPECT_EQ(settings().currencydot, button == QDialogButtonBox::Ok ? 0 : 3);
    }
}

TEST_F(WeightOptionTest, EditsApplyToTableListAndDatabaseWhenLeft) {
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        QLineEdit* name = control<QLineEdit>(page, 1040);
        QLineEdit* rate = control<QLineEdit>(page, 1041);
        // Rows stand in table order, so row 2 is entries[2], the yen.
        clickRow(page, 2);
        EXPECT_EQ(name->text(), QStringLiteral("Yen"));
        EXPECT_EQ(rate->text(), QStringLiteral("140"));
        EXPECT_EQ(list(page)->selectedItems().value(0), list(page)->topLevelItem(2)); // shown
        // Down moves to the dollar and Up returns to the yen, which the following edits must apply
        // to.
        QTest::keyClick(list(page), Qt::Key_Down); // the arrow keys choose too
        EXPECT_EQ(name->text(), QStringLiteral("Dollar"));
        QTest::keyClick(list(page), Qt::Key_Up);
        // A click below the rows selects nothing and changes nothing.
        QTest::mouseClick(list(page)->viewport(), Qt::LeftButton, {},
                          QPoint(10, list(page)->viewport()->height() - 3));
        EXPECT_EQ(name->text(), QStringLiteral("Yen"));

        // The eighth character is not taken, so 0.005123 becomes 0.00512.
        type(rate, QStringLiteral("0.005123")); // at most 7 characters
        EXPECT_EQ(row(page, 2), QStringList({"Yen", "JPY", "0.00512"}));
        EXPECT_DOUBLE_EQ(rateOf("JPY"), 0.00512);
        // The database holds whole hundredths: 0.00512 * 100 = 0.512 is cut to 0, while the table
        // in memory keeps the full rate.
        EXPECT_EQ(storedRateOf("JPY"), 0); // hundredths, cut
        EXPECT_EQ(shellState().dataChanged, 1);

        // The name is applied by the same rule as the rate, on leaving the edit, and the code
        // column stays as it is.
        type(name, QStringLiteral("Japanese Yen"));
        EXPECT_EQ(row(page, 2)[0], QStringLiteral("Japanese Yen"));
        EXPECT_EQ(currencyTable().entries[2].name, QStringLiteral("Japanese Yen"));

        type(rate, QStringLiteral("105"));
        EXPECT_DOUBLE_EQ(rateOf("JPY"), 105);
        // 105 * 100 hundredths. This is also the valid rate that each refused text below must
        // leave in place.
        EXPECT_EQ(storedRateOf("JPY"), 10500);
        EXPECT_TRUE(ui.boxes().isEmpty());

        // Anything but digits with at most one point, greater than 0, is refused with one
        // message; the rate stays in the edit, the list, the table and the database.
        for (const char* bad : {"abc", "1x5", "-2", "0", "0.000", "1.2.3", "1e3", "."}) {
            SCOPED_TRACE(bad);
            // Counted anew for each text, so that a refusal must bring up exactly one box, neither
            // none nor two.
            const qsizetype seen = ui.boxes().size();
            type(rate, QString::fromLatin1(bad));
            EXPECT_EQ(rate->text(), QStringLiteral("105"));
            EXPECT_EQ(row(page, 2), QStringList({"Japanese Yen", "JPY", "105"}));
            EXPECT_DOUBLE_EQ(rateOf("JPY"), 105);
            EXPECT_EQ(storedRateOf("JPY"), 10500);
            // Lets pending events run, so that a box raised after the key event itself is counted
            // too.
            QTest::qWait(0);
            ASSERT_EQ(ui.boxes().size(), seen + 1);
            EXPECT_EQ(ui.boxes().last().text,
                      QStringLiteral("An exchange rate is a number greater than 0, written with "
                                     "digits and at most one point; the rate stays 105."));
        }
        press(sheet, QDialogButtonBox::Cancel);
    });
    // Cancel does not undo what was applied.
    EXPECT_EQ(currencyTable().entries[2].name, QStringLiteral("Japanese Yen"));
    // Reads the record back through a database object of its own. The code is the search key and
    // has to be set before Find, and ReadCurrent runs only when Find has succeeded.
    CCurrencyDb db;
    db.OpenOrCreate();
    db.code = QStringLiteral("JPY");
    ASSERT_TRUE(db.Find() && db.ReadCurrent());
    EXPECT_EQ(db.name, QStringLiteral("Japanese Yen"));
}

TEST_F(WeightOptionTest, ChangingTheDisplayModeMarksTheConverterOnlyWhenItChanges) {
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        QComboBox* combo = control<QComboBox>(page, 1036);
        combo->setFocus();
        const struct {
            Qt::Key key;
            int display;
            int changed;
        } steps[] = {{Qt::Key_Up, 0, 1}, {Qt::Key_Up, 0, 0}, {Qt::Key_Down, 1, 1}};
        for (const auto& step : steps) {
            // Cleared before each key, so the flag tells what this key alone did.
            shellState().dataChanged = 0;
            QTest::keyClick(combo, step.key);
            // The setting is written as soon as the choice changes, before OK is pressed.
            EXPECT_EQ(settings().CurrencyDisp, step.display);
            EXPECT_EQ(shellState().dataChanged, step.changed);
        }
        press(sheet, QDialogButtonBox::Ok);
    });
}

TEST_F(WeightOptionTest, DownloadShowsProgressThenTheNewRatesAndDate) {
    // The answer is a run of code:rate entries, each closed by #. It names two currencies, and
    // their new rates must replace 0.95 and 140.
    ReferenceRateServer server("EUR:0.9#JPY:150#");
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        // Leaving the edit stores the server, so the question that follows already names it.
        type(control<QLineEdit>(page, 1042), server.setting());
        // The answers are lined up in the order the windows come: first the question, then the
        // progress window.
        ui.answerBox(id::Yes);
        bool shown = false;
        ui.answerModal([&](QDialog* dialog) {
            shown = qobject_cast<QProgressDialog*>(dialog) != nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() != 0; }, 10000));
        });
        // The whole download runs inside this click, so the results can be checked on the next
        // line.
        QTest::mouseClick(control<QPushButton>(page, 1001), Qt::LeftButton);
        EXPECT_TRUE(shown);
        EXPECT_EQ(texts(ui), QStringList({asked(server.setting()), "Download done."}));
        EXPECT_EQ(row(page, 0), QStringList({"Euro", "EUR", "0.9"}));
        EXPECT_EQ(row(page, 2), QStringList({"Yen", "JPY", "150"}));
        EXPECT_EQ(control<QLabel>(page, 1019)->text(), QStringLiteral("Last download: 2003/1/15"));
        press(sheet, QDialogButtonBox::Cancel);
    });
    // The sheet was cancelled, yet the server name and the downloaded rates remain.
    EXPECT_EQ(ReadRateServer(), server.setting());
    EXPECT_EQ(storedRateOf("JPY"), 15000);
}

TEST_F(WeightOptionTest, CancelInTheProgressDialogEndsTheDownloadWithNothingChanged) {
    // The peer leaves the request unanswered, so only the user can end the download.
    HttpPeer silent;
    silent.then(HttpPeer::silent());
    WriteRateServer(QStringLiteral("127.0.0.1:%1").arg(silent.port()));
    // Taken before the first attempt, to be compared after both.
    const QStringList before = state();
    // The dialog's button and the Escape key are two separate ways out and have to end the same
    // way.
    const std::function<void(QDialog*)> ways[] = {
        [](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        },
        [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
    };
    for (const auto& giveUp : ways) {
        runSheet([&](PropertySheet* sheet, CWeightOption* page) {
            EXPECT_EQ(control<QLineEdit>(page, 1042)->text(),
                      QStringLiteral("127.0.0.1:%1").arg(silent.port()));
            // The second pass starts with requests already counted, so the wait is for one more
            // than before and not merely for one.
            const qsizetype asked = silent.requests().size();
            ui.answerBox(id::Yes);
            ui.answerModal([&](QDialog* dialog) {
                // Gives up only after the request has reached the peer, so a download really is
                // under way when it is cancelled.
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return silent.requests().size() > asked; }, 10000));
                giveUp(dialog);
            });
            page->setFocus();
            // Ctrl+D starts the download just as the button does.
            QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier);
            press(sheet, QDialogButtonBox::Cancel);
        });
    }
    // Cancelled is no failure: nothing more is said.
    const QString setting = QStringLiteral("127.0.0.1:%1").arg(silent.port());
    // One question for each pass and no other box.
    EXPECT_EQ(texts(ui), QStringList({asked(setting), asked(setting)}));
    EXPECT_EQ(state(), before);
}

TEST_F(WeightOptionTest, TheEditsShowTheDownloadedRatesAndLeavingThemWritesNothing) {
    ReferenceRateServer server("EUR:0.9#JPY:150#");
    WriteRateServer(server.setting());
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        QLineEdit* name = control<QLineEdit>(page, 1040);
        QLineEdit* rate = control<QLineEdit>(page, 1041);
        // The edits show the yen before the download, so they have to be refreshed from 140 to 150
        // when it ends.
        clickRow(page, 2);
        ui.answerBox(id::Yes);
        waitOutTheProgress();
        QTest::mouseClick(control<QPushButton>(page, 1001), Qt::LeftButton);
        // Box 0 is the question and box 1 the outcome; value(1) gives an empty text when no second
        // box came.
        ASSERT_EQ(texts(ui).value(1), QStringLiteral("Download done."));
        EXPECT_EQ(name->text(), QStringLiteral("Yen"));
        EXPECT_EQ(rate->text(), QStringLiteral("150"));

        // In and out of both edits without typing: nothing is written back.
        shellState().dataChanged = 0;
        // An edit still holding 140 would put the old rate back over the new one when left. The
        // rate is visited twice, the second time after the name, and Return is tried as well as
        // Tab.
        for (QLineEdit* edit : {rate, name, rate}) {
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Tab);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        EXPECT_EQ(shellState().dataChanged, 0);
        EXPECT_DOUBLE_EQ(rateOf("JPY"), 150);
        EXPECT_EQ(storedRateOf("JPY"), 15000);
        EXPECT_EQ(row(page, 2), QStringList({"Yen", "JPY", "150"}));

        press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(storedRateOf("JPY"), 15000);
}

// The bar follows the answer's announced length; without one it is a busy bar. The text
// says what is happening.
TEST_F(WeightOptionTest, TheProgressBarShowsTheAnswerAsItArrives) {
    // The entry takes 8 bytes and the filler 2992, which makes the 3000 that the header announces.
    // The empty entries between the filler's # signs do not stop the download from succeeding.
    const QByteArray body = "JPY:150#" + QByteArray(2992, '#');
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced);
        // Turns null by itself when the socket is destroyed. It is declared before the peer so
        // that it outlives the handler that refers to it.
        QPointer<QTcpSocket> held;
        HttpPeer peer;
        // Keeps the connection and sends nothing, so the test can deliver the answer in steps.
        peer.then([&held](QTcpSocket* socket) { held = socket; });
        WriteRateServer(QStringLiteral("127.0.0.1:%1").arg(peer.port()));
        const QString server = QStringLiteral("127.0.0.1:%1").arg(peer.port());
        runSheet([&](PropertySheet* sheet, CWeightOption* page) {
            ui.answerBox(id::Yes);
            ui.answerModal([&](QDialog* dialog) {
                auto* progress = qobject_cast<QProgressDialog*>(dialog);
                ASSERT_TRUE(progress);
                // Until the peer has the connection there is nothing to write to, and the window
                // still has to say that it is connecting.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isNull(); }, 10000));
                EXPECT_EQ(progress->labelText(), QStringLiteral("Connecting to %1...").arg(server));
                EXPECT_EQ(progress->maximum(), 0); // busy
                // Sends the headers and the first 1000 bytes of the body. Without a length the
                // answer ends when the connection closes.
                held->write("HTTP/1.1 200 OK\r\n" +
                            (announced ? QByteArray("Content-Length: 3000\r\n") : QByteArray()) +
                            "Connection: close\r\n\r\n" + body.left(1000));
                // Only bytes of the body count; the header bytes are left out of the 1000.
                const QString receiving =
                    QStringLiteral("Receiving the rates from %1: 1000 bytes").arg(server);
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return progress->labelText() == receiving; }, 10000))
                    << progress->labelText().toStdString();
                EXPECT_EQ(progress->maximum(), announced ? 3000 : 0);
                // A maximum and a value of 0 are how a QProgressDialog shows a busy bar, even
                // though bytes have arrived.
                EXPECT_EQ(progress->value(), announced ? 1000 : 0);
                held->write(body.mid(1000));
                // Qt sends what is still waiting to be written before it closes. The close then
                // marks the end of an answer without a length.
                held->disconnectFromHost();
                EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() != 0; }, 10000));
            });
            QTest::mouseClick(control<QPushButton>(page, 1001), Qt::LeftButton);
            press(sheet, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(texts(ui).last(), QStringLiteral("Download done."));
        EXPECT_DOUBLE_EQ(rateOf("JPY"), 150);
        // Restores the old rate, so the second pass finds 150 only if its own download brought it.
        currencyTable().entries[2].rate = 140;
    }
}

TEST_F(WeightOptionTest, WithoutARateServerTheButtonOnlySaysSo) {
    runSheet([&](PropertySheet* sheet, CWeightOption* page) {
        QTest::mouseClick(control<QPushButton>(page, 1001), Qt::LeftButton);
        // The one box is the notice itself, so the user was not asked to connect.
        ASSERT_EQ(ui.boxes().size(), 1);
        EXPECT_TRUE(ui.boxes()[0].text.startsWith(QLatin1String("No rate server is set.")));
        EXPECT_TRUE(ui.boxes()[0].text.endsWith(QLatin1String("then click D/L New Rate again.")));
        press(sheet, QDialogButtonBox::Cancel);
    });
    // The sheet was the only modal window, so no progress window came up.
    EXPECT_EQ(ui.modalClasses(), QStringList({"PropertySheet"}));
}

TEST_F(WeightOptionTest, IsTheSecondPageOfTheMainSettingsSheet) {
    const QList<PropertyPage*> pages = CreateMainSettingsPages();
    QStringList captions;
    for (const PropertyPage* page : pages)
        captions << page->caption();
    EXPECT_EQ(captions, QStringList({"Settings", "Exchange Rate"}));
    EXPECT_TRUE(qobject_cast<CWeightOption*>(pages.value(1)));
    // The pages were not put into a sheet here, so the test deletes them itself.
    qDeleteAll(pages);
}

// The program's own message boxes and modal loops, answered by a user who taps Yes or OK
// on every box that comes up and leaves the progress window alone.
TEST_F(WeightOptionTest, TheProgramsOwnModalLoopsRunTheDownloadToItsEnd) {
    HttpPeer slow; // answers after a while, so that the progress window is seen
    slow.then([](QTcpSocket* socket) {
        // 300 ms leaves room for about fifteen ticks of the 20 ms timer below, enough to catch the
        // progress window. With the socket as context, the call is dropped if the socket is
        // destroyed first.
        QTimer::singleShot(300, socket, [socket] { HttpPeer::ok("EUR:0.77#")(socket); });
    });
    WriteRateServer(QStringLiteral("127.0.0.1:%1").arg(slow.port()));
    WidgetUiService program;
    // Replaces the scripted service, so real boxes and dialogs open and something has to answer
    // them.
    UiService::install(&program);
    CWeightOption page;
    // There is no sheet around the page to initialise it, so the test does it before showing it.
    page.onInitDialog();
    page.show();

    QStringList seen;
    bool progressShown = false;
    // The click below blocks in nested modal loops. Timer events still run in those loops, which
    // lets this timer act as the user.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Looks afresh on each tick, since the question, the progress window and the final box
        // follow one another.
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QProgressDialog*>(modal))
            progressShown = true;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            // Null when the box has no Yes button, in which case OK is clicked.
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            box->button(yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
        }
    });
    user.start(20);
    QTest::mouseClick(control<QPushButton>(&page, 1001), Qt::LeftButton);
    user.stop();
    // Puts the scripted service back before the local one goes out of scope.
    UiService::install(&ui);

    EXPECT_EQ(seen, QStringList({asked(QStringLiteral("127.0.0.1:%1").arg(slow.port())),
                                 "Download done."}));
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(row(&page, 0), QStringList({"Euro", "EUR", "0.77"}));
}

} // namespace
