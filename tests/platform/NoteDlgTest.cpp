#include "platform/NoteDlg.h"

#include "platform/ShellService.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// An owner as the pages are: it opens the dialog, records each answer and destroys the
// dialog while handling it.
class Owner : public QWidget {
public:
    // The buffer is filled before the dialog is built, because the editor takes its starting text
    // from there.
    void open(const QString& text) {
        noteEdit().NoteBuffer = text;
        dialog = std::make_unique<CNoteDlg>(this);
        ASSERT_TRUE(dialog->Create());
    }
    // The answer and the buffer are copied before `reset()` destroys the dialog, so the tests can
    // still compare them afterwards. From then on `dialog` is null and `editor()` must not be
    // called until the next `open()`.
    bool event(QEvent* event) override {
        if (const WindowMessage* done = asMessage(event, wm::NoteDone)) {
            answers.push_back(int(done->wParam));
            buffers.push_back(noteEdit().NoteBuffer);
            dialog.reset();
            return true;
        }
        return QWidget::event(event);
    }
    // Being a member, the dialog is destroyed before the `QWidget` base of its owner, also when a
    // test ends with it still open.
    std::unique_ptr<CNoteDlg> dialog;
    std::vector<int> answers;
    QStringList buffers;
};

class NoteDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShellService::clearCalls();
        owner.resize(240, 320);
        owner.show();
    }
    // The buffer outlives the fixture, so text left in it would reach the next test.
    void TearDown() override { noteEdit().NoteBuffer.clear(); }

    QPlainTextEdit* editor() { return owner.dialog->editor(); }
    // Finds the action by its object name, "command" followed by the command number. A number that
    // matches no action does nothing here and shows up only in the expectations that follow.
    void trigger(int command) {
        for (QAction* action : owner.dialog->commandBar()->actions())
            if (action->objectName() == QStringLiteral("command%1").arg(command))
                action->trigger();
    }
    // The key press only starts the closing; `processEvents()` delivers the answer to the owner,
    // which then drops the dialog.
    void closeWith(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor(), key, modifiers);
        QCoreApplication::processEvents();
    }

    Owner owner;
};

// The answer depends on the final text as well as on whether it changed: erasing "ab" is a change,
// yet it answers 2 with an empty buffer, just like an empty note left alone.
TEST_F(NoteDlgTest, ClosingAnswersWhetherThereIsSomethingToStore) {
    struct Case {
        const char* name;
        QString start;
        std::function<void(QPlainTextEdit*)> edit;
        int answer;
        QString buffer;
    };
    const QList<Case> cases = {
        {"one character typed into an empty note", "",
         [](QPlainTextEdit* e) { QTest::keyClicks(e, "x"); }, 1, "x"},
        {"an existing note left alone", "Pack the adapter", [](QPlainTextEdit*) {}, 2,
         "Pack the adapter"},
        {"an empty note left alone", "", [](QPlainTextEdit*) {}, 2, ""},
        {"everything erased", "ab",
         [](QPlainTextEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         2, ""},
        {"a line added at the end", "first",
         [](QPlainTextEdit* e) {
             QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Return);
             QTest::keyClicks(e, "second");
         },
         1, "first\nsecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.answers.clear();
        owner.buffers.clear();
        owner.open(c.start);
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_EQ(editor()->toPlainText(), c.start);
        // The cursor starts at the beginning even in a note with text, which is why the case that
        // adds a line presses Ctrl+End first.
        EXPECT_EQ(editor()->textCursor().position(), 0);
        c.edit(editor());
        closeWith(Qt::Key_Escape);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(owner.dialog, nullptr);
        ASSERT_EQ(owner.answers.size(), 1u);
        EXPECT_EQ(owner.answers[0], c.answer);
        EXPECT_EQ(owner.buffers[0], c.buffer);
    }
}

// An existing note opens for reading, without the panel. The calls are cleared in between so that
// the second check sees just those of the second opening.
TEST_F(NoteDlgTest, TheInputPanelRisesOnlyForAnEmptyNote) {
    owner.open("");
    EXPECT_EQ(ShellService::calls(), QStringList{"sip CNoteDlg up"});
    closeWith(Qt::Key_Escape);
    ShellService::clearCalls();
    owner.open("text");
    EXPECT_TRUE(ShellService::calls().isEmpty());
}

// Two requests to close are made before events run, so the dialog still exists for the second one.
// One answer must come out of the pair, since the owner destroys the dialog on the first.
TEST_F(NoteDlgTest, EveryWayOfClosingAnswersOnceEvenWhenRepeated) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        owner.answers.clear();
        owner.open("");
        QTest::keyClicks(editor(), "tea");
        CNoteDlg* dialog = owner.dialog.get();
        if (way == 0) {
            dialog->close();
            dialog->close();
        } else if (way == 1) {
            QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClick(editor(), Qt::Key_Escape);
        } else {
            dialog->OnOK();
            dialog->OnOK();
        }
        EXPECT_TRUE(editor()->isReadOnly()); // the owner has not answered yet
        QCoreApplication::processEvents();
        EXPECT_EQ(owner.answers, std::vector<int>{1});
        EXPECT_EQ(noteEdit().NoteBuffer, "tea");
    }
}

// The note grows to at least 1 << 20 = 1048576 characters, so a fixed size limit below that in the
// editor or the buffer would cut it and fail the comparison.
TEST_F(NoteDlgTest, LongNotesTravelWholeThroughTheClipboardCommands) {
    QString big;
    for (int i = 0; big.size() < 1 << 20; ++i)
        big += QStringLiteral("line %1 of the note\n").arg(i);
    owner.open(big);
    EXPECT_EQ(editor()->toPlainText(), big);
    QApplication::clipboard()->setText(QStringLiteral("END"));
    editor()->moveCursor(QTextCursor::End);
    trigger(cmd::EditPaste);
    closeWith(Qt::Key_Escape);
    ASSERT_EQ(owner.answers, std::vector<int>{1});
    EXPECT_EQ(noteEdit().NoteBuffer, big + "END");

    owner.open("cut me");
    editor()->selectAll();
    trigger(cmd::EditCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), "cut me");
    editor()->moveCursor(QTextCursor::End);
    // Moving back to the start of the word with the anchor kept selects "me" out of "cut me", so
    // the cut leaves "cut " with its trailing space.
    editor()->moveCursor(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    trigger(cmd::EditCut);
    EXPECT_EQ(QApplication::clipboard()->text(), "me");
    closeWith(Qt::Key_Escape);
    EXPECT_EQ(noteEdit().NoteBuffer, "cut ");
}

TEST_F(NoteDlgTest, EveryButtonOfTheBarHasAToolTip) {
    owner.open("");
    QStringList tips;
    // A `QToolBar` also owns an extension button of its own; it has no default action and is left
    // out.
    for (const QToolButton* button : owner.dialog->commandBar()->findChildren<QToolButton*>())
        if (button->defaultAction())
            tips << button->toolTip();
    EXPECT_EQ(tips, QStringList({"Cut", "Copy", "Paste"}));
    closeWith(Qt::Key_Escape);
}

// With a top edge at 30, for example, a 300 by 200 dialog leaves the editor 300 by 170. The top
// edge must stay where it was before the resize.
TEST_F(NoteDlgTest, TheEditorFollowsTheDialogsSizeBelowItsBar) {
    owner.open("");
    CNoteDlg* dialog = owner.dialog.get();
    const int top = editor()->geometry().top();
    EXPECT_GE(top, dialog->commandBar()->height());
    dialog->resize(300, 200);
    EXPECT_EQ(editor()->geometry(), QRect(0, top, 300, 200 - top));
}

// Destroying the dialog without closing it must undo the disabling of the owner, or the page would
// stay dead to input. It posts no answer either, which the run of the event loop confirms.
TEST_F(NoteDlgTest, AnOwnerThatDropsAnOpenDialogIsEnabledAgain) {
    owner.open("");
    owner.dialog.reset();
    EXPECT_TRUE(owner.isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.answers.empty());
}

} // namespace
