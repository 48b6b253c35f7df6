/*
 * Runs the plan dialog on a store of its own and checks both what it shows and what it writes.
 * run() queues a function that plays the user, opens the dialog modally and then processes events,
 * so that a reload request has reached the owner before a test counts it. stored() and
 * storedPlans() then read the records through a database object separate from the dialog's.
 */
#include "PlannerFixture.h"

#include "planner/PlannerTree.h"
#include "planner/ui/PlanDlg.h"
#include "platform/ShellService.h"
#include "platform/WindowMessage.h"
#include "resources/ControlIds.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Takes the place of the page that owns the dialog: it counts reload requests and passes every
// other event on to QWidget.
struct Owner : QWidget {
    bool event(QEvent* event) override {
        if (asMessage(event, wm::TreeReload)) {
            ++reloads;
            return true;
        }
        return QWidget::event(event);
    }
    int reloads = 0;
};

class PlanDlgTest : public PlannerFixture {
protected:
    // Runs the dialog for planNumber with act as the user's part; returns its result.
    int run(qint32 planNumber, const std::function<void(CPlanDlg*)>& act) {
        // The lambda refers to act by reference, which is fine because it runs inside doModal
        // below, before this call returns.
        ui.answerModal([&](QDialog* dialog) { act(static_cast<CPlanDlg*>(dialog)); });
        int result = 0;
        {
            CPlanDlg dialog(&owner, planNumber);
            result = dialog.doModal();
        }
        // Comes after the dialog is gone, and before anyone reads owner.reloads.
        QCoreApplication::processEvents();
        return result;
    }
    static QLineEdit* edit(CPlanDlg* d, int id) { return qobject_cast<QLineEdit*>(d->item(id)); }
    static QPlainTextEdit* note(CPlanDlg* d) {
        return qobject_cast<QPlainTextEdit*>(d->item(ctl::PlanNote));
    }
    static void save(CPlanDlg* d) {
        QTest::mouseClick(qobject_cast<QPushButton*>(d->item(ctl::PlanSave)), Qt::LeftButton);
    }
    struct Plan {
        QString date, time, subject, note;
        int kind = -1;
    };
    // A plan that is missing or unreadable fails the test with its number in the message.
    static Plan stored(qint32 planId) {
        CScheduleDb db;
        db.OpenOrCreate();
        db.planId = planId;
        EXPECT_TRUE(db.Find() && db.ReadCurrent()) << planId;
        return {db.date, db.time, db.subject, db.note, db.kind};
    }

    Owner owner;
};

TEST_F(PlanDlgTest, ANewPlanSavedUntouchedKeepsTheDefaultsAndToday) {
    // The list of calls is shared by the process, so entries from earlier dialogs must go before
    // the exact comparison below.
    ShellService::clearCalls();
    // -1 asks for a new plan; in an empty store it is saved as number 1.
    run(-1, [](CPlanDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Roamwise");
        EXPECT_EQ(edit(d, ctl::PlanTime)->text(), "12:00");
        EXPECT_EQ(d->kindList()->currentIndex(), 0);
        EXPECT_EQ(d->itemText(ctl::PlanSubjectLabel), "Subject");
        EXPECT_FALSE(d->item(ctl::PlanReminder)->isVisible());
        ASSERT_EQ(d->kindList()->count(), 6);
        EXPECT_EQ(d->kindList()->itemText(5), "other");
        EXPECT_FALSE(d->kindList()->itemIcon(1).isNull());
        save(d);
    });
    const Plan plan = stored(1);
    EXPECT_EQ(plan.date, "2003/01/15");
    EXPECT_EQ(plan.time, "12:00");
    EXPECT_EQ(plan.kind, 0);
    EXPECT_EQ(plan.subject, "");
    EXPECT_EQ(plan.note, "");
    EXPECT_EQ(owner.reloads, 1);
    EXPECT_EQ(ShellService::calls(),
              (QStringList{"done CPlanDlg hide", "sip CPlanDlg up", "sip CPlanDlg down"}));
}

TEST_F(PlanDlgTest, AnExistingPlanIsShownChangedAndOverwritten) {
    plan(4, "2003/03/09", "7:45", 1, "To Lisbon", "seat 12A\nterminal 2");
    run(4, [](CPlanDlg* d) {
        EXPECT_EQ(edit(d, ctl::PlanSubject)->text(), "To Lisbon");
        EXPECT_EQ(note(d)->toPlainText(), "seat 12A\nterminal 2");
        EXPECT_EQ(d->kindList()->currentIndex(), 1);
        EXPECT_EQ(d->datePicker()->date(), QDate(2003, 3, 9));
        d->datePicker()->setDate(QDate(2003, 3, 10));
        d->kindList()->setCurrentIndex(3);
        // The time is free text: "late" is stored as typed.
        edit(d, ctl::PlanTime)->setText("late");
        // Moves the cursor to the end, so that the typed line follows the existing note.
        QTest::keyClick(note(d), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(note(d), Qt::Key_Return);
        QTest::keyClicks(note(d), "gate B");
        save(d);
    });
    const Plan plan = stored(4);
    EXPECT_EQ(plan.date, "2003/03/10");
    EXPECT_EQ(plan.time, "late");
    EXPECT_EQ(plan.kind, 3);
    EXPECT_EQ(plan.note, "seat 12A\nterminal 2\ngate B");
    EXPECT_EQ(owner.reloads, 1);

    // Cancel writes nothing and asks for no reload.
    run(4, [](CPlanDlg* d) {
        edit(d, ctl::PlanSubject)->setText("changed");
        // Escape discards here, unlike in the note dialog of the tree page.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(stored(4).subject, "To Lisbon");
    EXPECT_EQ(owner.reloads, 1);
}

TEST_F(PlanDlgTest, NumbersFollowTheLargestAndDamagedFieldsFallBack) {
    // 30 February does not exist, so the picker falls back to today. Kind 9 lies beyond the six
    // kinds 0 to 5 and becomes 5, "other". Saving then overwrites the damaged values with these.
    plan(3, "2003/02/30", "x", 9, "bad day and kind");
    run(3, [](CPlanDlg* d) {
        EXPECT_EQ(d->datePicker()->date(), QDate(2003, 1, 15)); // today
        EXPECT_EQ(d->kindList()->currentText(), "other");
        QTest::keyClick(edit(d, ctl::PlanSubject), Qt::Key_Return); // Enter saves
    });
    EXPECT_EQ(stored(3).kind, 5);
    EXPECT_EQ(stored(3).date, "2003/01/15");
    run(-1, [](CPlanDlg* d) { save(d); });
    EXPECT_EQ(storedPlans(), (QList<qint32>{3, 4}));
    // A new plan gets the largest number plus one. With 4 deleted the largest is 3 again, so 4 is
    // given out a second time.
    ASSERT_TRUE(DeletePlannerRecord({true, 4}));
    run(-1, [](CPlanDlg* d) { save(d); });
    EXPECT_EQ(storedPlans(), (QList<qint32>{3, 4}));
    // A plan deleted while its dialog was open is not written again.
    run(9, [](CPlanDlg* d) { save(d); });
    EXPECT_EQ(storedPlans(), (QList<qint32>{3, 4}));
    // Each of the four saves asked for a reload, even the one for plan 9 that wrote nothing.
    EXPECT_EQ(owner.reloads, 4);
}

} // namespace
