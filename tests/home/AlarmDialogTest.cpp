/*
 * Drives the alarm settings dialog with real mouse clicks and key presses and checks what reaches
 * the settings, and when. Up-down steps, check boxes and the Test button write at once, so they
 * outlive a cancel; typed times and the chosen sound are taken on OK. Tests prepare the settings
 * first, then script the user's part against the live dialog, and look at the settings again once
 * the dialog is gone. Controls are found by number: 1070 and 105 are the hour and minute of alarm
 * 1, stepped by 1086; 1072 and 106 are those of alarm 2, stepped by 1087.
 */
#include "home/ui/AlarmDialog.h"

#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "home/HomeShared.h"
#include "platform/SoundService.h"
#include "platform/UpDownControl.h"
#include "support/RecordingSound.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class AlarmDialogTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        // Tests start from 12:30 and 18:30 with both alarms off. Expectations on a field the test
        // leaves alone, or whose typing is lost, rest on these values.
        settings().alarm_hr = 12;
        settings().alarm_min = 30;
        settings().alarm_hr2 = 18;
        settings().alarm_min2 = 30;
        settings().chkAlarm = settings().chkAlarm2 = 0;
        settings().alarm = QStringLiteral("alarm4.wav");
        // Cleared so that a 1 seen after the dialog was set during the test.
        homeShared().fullRedraw = 0;
    }

    // Creates empty files, as the tests depend on the names alone. A failed ASSERT leaves just
    // this helper, not the test that called it.
    void addSounds(const QStringList& names) {
        for (const QString& name : names) {
            QFile file(host(QStringLiteral("\\Windows\\") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Runs the dialog with the act as the user's part and lets it be destroyed afterwards.
    void run(const std::function<void(QDialog*)>& act) {
        // The answer is registered before doModal, which comes back only after the dialog has
        // closed; each act passed in therefore ends with OK or Escape.
        ScriptedUiService ui;
        ui.answerModal([&](QDialog* dialog) {
            // Key presses and focus need an active window, and the up-down chooses its field by
            // focus. If activation fails, the ASSERT returns from the lambda and act is skipped.
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(dialog);
        });
        CAlarmDialog dialog;
        dialog.doModal();
    }

    // Gives null when the control with this number is not a line edit.
    static QLineEdit* edit(QDialog* dialog, int id) {
        return qobject_cast<QLineEdit*>(static_cast<Dialog*>(dialog)->item(id));
    }
    static QWidget* control(QDialog* dialog, int id) {
        return static_cast<Dialog*>(dialog)->item(id);
    }
    // Replaces the field's content the way a user would: the click takes the focus, Ctrl+A and
    // Delete empty it, and the keys arrive one by one, so the field's input limits apply, which
    // setText would bypass. An empty text just leaves the field cleared.
    static void type(QDialog* dialog, int id, const QString& text) {
        QLineEdit* field = edit(dialog, id);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // The up-down is made of tool buttons told apart only by their arrow, so the button is
    // searched for by direction.
    static void arrow(QDialog* dialog, int id, Qt::ArrowType direction) {
        for (QToolButton* button : control(dialog, id)->findChildren<QToolButton*>()) {
            if (button->arrowType() == direction)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    static void clickOk(QDialog* dialog) {
        QTest::mouseClick(qobject_cast<QPushButton*>(control(dialog, 1)), Qt::LeftButton);
    }
    static QComboBox* sounds(QDialog* dialog) {
        return qobject_cast<QComboBox*>(control(dialog, 1035));
    }
};

// The minute wraps without a carry: 59 goes up to 0 while the hour stays 12, then two steps down
// give 59 and 58. The click into the minute field comes first because the up-down would otherwise
// step the hour.
TEST_F(AlarmDialogTest, UpFromFiftyNineWrapsToZeroAndReachesTheSettingAtOnce) {
    settings().alarm_min = 59;
    run([&](QDialog* dialog) {
        QTest::mouseClick(edit(dialog, 105), Qt::LeftButton); // the minute of alarm 1
        arrow(dialog, 1086, Qt::UpArrow);
        EXPECT_EQ(edit(dialog, 105)->text(), QStringLiteral("00"));
        EXPECT_EQ(settings().alarm_min, 0);
        EXPECT_EQ(edit(dialog, 1070)->text(), QStringLiteral("12"));
        arrow(dialog, 1086, Qt::DownArrow);
        arrow(dialog, 1086, Qt::DownArrow);
        EXPECT_EQ(settings().alarm_min, 58);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Cancel keeps what the up-down wrote.
    EXPECT_EQ(settings().alarm_min, 58);
    EXPECT_EQ(settings().alarm_hr, 12);
}

TEST_F(AlarmDialogTest, UpDownStepsTheFieldThatLastHadTheFocusWithinItsRange) {
    settings().alarm_hr2 = 23;
    run([&](QDialog* dialog) {
        // Without a field chosen the up-down steps the hour.
        arrow(dialog, 1087, Qt::UpArrow);
        EXPECT_EQ(edit(dialog, 1072)->text(), QStringLiteral("00"));
        EXPECT_EQ(settings().alarm_hr2, 0);
        // Typing goes into alarm 1 while the stepping is done on alarm 2, to show that a step
        // writes its own field only and does not reload the others. The 07 reaches the settings
        // with OK.
        type(dialog, 1070, QStringLiteral("07")); // typed, not yet taken
        QTest::mouseClick(edit(dialog, 106), Qt::LeftButton);
        arrow(dialog, 1087, Qt::UpArrow);
        EXPECT_EQ(edit(dialog, 106)->text(), QStringLiteral("31"));
        EXPECT_EQ(settings().alarm_min2, 31);
        // Stepping one field leaves what was typed in another.
        EXPECT_EQ(edit(dialog, 1070)->text(), QStringLiteral("07"));
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm_hr, 7);
    EXPECT_EQ(settings().alarm_hr2, 0);
    EXPECT_EQ(settings().alarm_min2, 31);
}

// Out-of-range input is replaced, not clamped: hour 25 becomes 13 rather than 23, and minute 75
// becomes 30 rather than 59. The hour stored before was 18, so a bad entry does not bring back the
// old value either.
TEST_F(AlarmDialogTest, TypedTimesOutsideTheClockFallBackOnOk) {
    run([&](QDialog* dialog) {
        type(dialog, 1072, QStringLiteral("25")); // hour of alarm 2
        type(dialog, 1070, QStringLiteral("08"));
        type(dialog, 105, QStringLiteral("75")); // minute of alarm 1
        type(dialog, 106, QString());            // empty reads as 0
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm_hr2, 13);
    EXPECT_EQ(settings().alarm_min2, 0);
    EXPECT_EQ(settings().alarm_hr, 8);
    EXPECT_EQ(settings().alarm_min, 30);
    EXPECT_EQ(homeShared().fullRedraw, 1);
    // Saved: a reload brings the same values back.
    settings().alarm_hr2 = 5;
    // The hour was changed to 5 in memory just before, so the 13 checked next must come from what
    // OK stored.
    CTravelUtil().Load();
    EXPECT_EQ(settings().alarm_hr2, 13);
    EXPECT_EQ(settings().alarm_hr, 8);
}

TEST_F(AlarmDialogTest, EditsTakeTwoDigitsOnly) {
    run([&](QDialog* dialog) {
        // The x is refused, 1 and 2 fill the two places, and 3 and 4 no longer fit.
        type(dialog, 1070, QStringLiteral("1x234"));
        EXPECT_EQ(edit(dialog, 1070)->text(), QStringLiteral("12"));
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm_hr, 12);
}

TEST_F(AlarmDialogTest, CancelLosesTypingButKeepsChecksAndTheTestedSound) {
    addSounds({QStringLiteral("alarm1.wav"), QStringLiteral("alarm4.wav")});
    // Has to exist before the dialog runs, so that the sound started by the Test button is
    // recorded.
    RecordingSound sound;
    run([&](QDialog* dialog) {
        type(dialog, 1070, QStringLiteral("05"));
        QTest::mouseClick(control(dialog, 1078), Qt::LeftButton);
        EXPECT_EQ(settings().chkAlarm, 1);
        // Two clicks switch alarm 2 on and off again, showing that unchecking is written at once
        // too.
        QTest::mouseClick(control(dialog, 1079), Qt::LeftButton);
        QTest::mouseClick(control(dialog, 1079), Qt::LeftButton);
        EXPECT_EQ(settings().chkAlarm2, 0);
        // The list is sorted, so index 0 is alarm1.wav, while the stored alarm4.wav was selected
        // on opening. Pressing Test both plays the selection and stores it.
        sounds(dialog)->setCurrentIndex(0);
        QTest::mouseClick(control(dialog, 1001), Qt::LeftButton); // Test
        EXPECT_EQ(settings().alarm, QStringLiteral("alarm1.wav"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(settings().alarm_hr, 12);
    EXPECT_EQ(settings().chkAlarm, 1);
    EXPECT_EQ(settings().alarm, QStringLiteral("alarm1.wav"));
    EXPECT_EQ(sound.started(), QStringList{host(QStringLiteral("\\windows\\alarm1.wav"))});
    // The redraw is requested even though the dialog was cancelled.
    EXPECT_EQ(homeShared().fullRedraw, 1);
}

// The Cancel button cancels as Escape does: what was typed is lost.
TEST_F(AlarmDialogTest, TheCancelButtonCancelsAsEscapeDoes) {
    // The dialog is set up by hand here because run() drops the result of doModal.
    int result = 0;
    {
        ScriptedUiService ui;
        ui.answerModal([&](QDialog* dialog) {
            type(dialog, 1070, QStringLiteral("05"));
            auto* cancel = qobject_cast<QPushButton*>(control(dialog, id::Cancel));
            ASSERT_TRUE(cancel);
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        CAlarmDialog dialog;
        result = dialog.doModal();
    }
    EXPECT_EQ(result, id::Cancel);
    EXPECT_EQ(settings().alarm_hr, 12);
}

// A file that is not a sound stays out of the list. With nothing to select, OK overwrites the
// stored alarm4.wav with an empty name.
TEST_F(AlarmDialogTest, WithoutSoundFilesTheListIsEmptyAndTheSoundBecomesEmpty) {
    QFile other(host(QStringLiteral("\\Windows\\notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    run([&](QDialog* dialog) {
        EXPECT_EQ(sounds(dialog)->count(), 0);
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm, QString());
}

// Sorting ignores case but compares character by character, so alarm10 comes before Alarm2, as 1
// sorts before 2. The prefix "alarm" fits three files and takes the first of them. BELL.WAV shows
// that the extension's case does not matter either.
TEST_F(AlarmDialogTest, StoredPrefixSelectsTheFirstSortedFileStartingWithIt) {
    addSounds({QStringLiteral("alarm4.wav"), QStringLiteral("Alarm2.wav"),
               QStringLiteral("alarm10.wav"), QStringLiteral("BELL.WAV"),
               QStringLiteral("chime.wav"), QStringLiteral("readme.txt")});
    settings().alarm = QStringLiteral("alarm");
    run([&](QDialog* dialog) {
        QStringList items;
        for (int i = 0; i < sounds(dialog)->count(); ++i)
            items << sounds(dialog)->itemText(i);
        EXPECT_EQ(items, (QStringList{QStringLiteral("alarm10.wav"), QStringLiteral("Alarm2.wav"),
                                      QStringLiteral("alarm4.wav"), QStringLiteral("BELL.WAV"),
                                      QStringLiteral("chime.wav")}));
        EXPECT_EQ(sounds(dialog)->currentText(), QStringLiteral("alarm10.wav"));
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm, QStringLiteral("alarm10.wav"));
}

// No file starts with gone.wav, so the selection falls back to the top of the sorted list:
// bell.wav, although chime.wav was created first.
TEST_F(AlarmDialogTest, UnknownSoundSelectsTheFirstFile) {
    addSounds({QStringLiteral("chime.wav"), QStringLiteral("bell.wav")});
    settings().alarm = QStringLiteral("gone.wav");
    run([&](QDialog* dialog) {
        EXPECT_EQ(sounds(dialog)->currentText(), QStringLiteral("bell.wav"));
        clickOk(dialog);
    });
    EXPECT_EQ(settings().alarm, QStringLiteral("bell.wav"));
}

// Constructing and destroying the dialog without doModal must leave the settings alone; the 9
// differs from the 12 of SetUp, so a reset would show.
TEST_F(AlarmDialogTest, ADialogNeverRunChangesNothing) {
    settings().alarm_hr = 9;
    { CAlarmDialog dialog; }
    EXPECT_EQ(settings().alarm_hr, 9);
    EXPECT_EQ(homeShared().fullRedraw, 0);
}

} // namespace
