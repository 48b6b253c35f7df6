#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

class QPlainTextEdit;
class QToolBar;

// The note being edited: the owner fills NoteBuffer before opening the dialog (empty for a
// new note or title); the dialog replaces it when the user closes it with a changed text.
// One per program, owned here and reached through noteEdit().
struct NoteEdit {
    QString NoteBuffer;

    void reset() { *this = NoteEdit(); }
};
NoteEdit& noteEdit();

// A modeless note editor on tmpl::Note with a bar of its own for cut, copy and paste.
//
// How an owner uses it:
//   noteEdit().NoteBuffer = text;
//   m_noteDlg = new CNoteDlg(this);
//   m_noteDlg->Create();
// The owner is disabled while the dialog is open. Closing it (the close box, Esc or
// Ctrl+Enter) re-enables the owner and posts wm::NoteDone to it: wParam 1 when NoteBuffer
// holds a changed, non-empty text to store, 2 when there is nothing to store (NoteBuffer is
// then unchanged, or empty when the user erased everything). The owner destroys the dialog
// while handling the message (delete is enough).
class CNoteDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNoteDlg(QWidget* owner);
    ~CNoteDlg() override;

    // Shows the dialog with NoteBuffer loaded; false when it is open already.
    bool Create();
    // The closing command: hands the text to the owner. Only the first close of an opening
    // counts, so a second close before the owner has answered cannot post twice.
    void OnOK();
    bool closed() const { return m_closed; }

    QPlainTextEdit* editor() const { return m_editor; }
    QToolBar* commandBar() const { return m_commandBar; }
    QWidget* owner() const { return m_owner; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnOK(); }
    void accept() override { OnOK(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCommand(int commandId);
    // Below the bar, the rest of the dialog.
    QRect editorRect() const;

    QPointer<QWidget> m_owner;
    QPlainTextEdit* m_editor = nullptr;
    QToolBar* m_commandBar = nullptr;
    bool m_created = false;
    bool m_closed = false;
};
