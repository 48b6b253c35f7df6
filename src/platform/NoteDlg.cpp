/*
 * Shows a note editor over its owner and hands the text back through the single NoteEdit that
 * noteEdit returns. Create loads NoteBuffer into the editor and disables the owner; OnOK, reached
 * from the close box or Ctrl+Enter, writes a changed text back, enables the owner and sends it
 * wm::NoteDone. After that the editor is read-only until Create is called again.
 */
#include "platform/NoteDlg.h"

#include "platform/CommandAction.h"
#include "platform/Dialog.h"
#include "platform/ShellService.h"
#include "platform/WindowMessage.h"
#include "resources/Bitmaps.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Menus.h"
#include "resources/TemplateIds.h"
#include "resources/ToolbarIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QWindow>

NoteEdit& noteEdit() {
    static NoteEdit edit;
    return edit;
}

namespace {
constexpr int kBarHeight = 24;
// Sent to the owner with wm::NoteDone. An emptied note clears NoteBuffer but still answers 2, so 2
// does not mean that the buffer is unchanged.
constexpr int kStore = 1;
constexpr int kNothingToStore = 2;

QString editCommandText(int commandId) {
    switch (commandId) {
    case cmd::EditCut:
        return QStringLiteral("Cut");
    case cmd::EditCopy:
        return QStringLiteral("Copy");
    case cmd::EditPaste:
        return QStringLiteral("Paste");
    default:
        return QString();
    }
}
} // namespace

QRect CNoteDlg::editorRect() const {
    return QRect(0, kBarHeight, width(), height() - kBarHeight);
}

CNoteDlg::CNoteDlg(QWidget* owner) : QDialog(nullptr), m_owner(owner) {
    setObjectName(QStringLiteral("noteDialog"));
    // An open note must not keep the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (const DialogTemplate* note = findDialogTemplate(tmpl::Note)) {
        setWindowTitle(note->caption);
        setFont(templateFont(*note));
        resize(dialogUnitsToPixels(note->size));
        m_editor =
            qobject_cast<QPlainTextEdit*>(buildTemplateControls(this, *note).value(ctl::NoteInk));
    }
    // Covers a missing template as well as one without a NoteInk editor; the code below relies on
    // m_editor being set.
    if (!m_editor)
        m_editor = new QPlainTextEdit(this);
    m_editor->installEventFilter(this);

    m_commandBar = new QToolBar(this);
    m_commandBar->setIconSize(QSize(16, 16));
    m_commandBar->setGeometry(0, 0, width(), kBarHeight);
    if (const ToolbarResource* bar = findToolbar(toolbar::Note)) {
        for (int i = 0; i < bar->commands.size(); ++i) {
            const int id = bar->commands[i];
            // The text is the button's tool tip; the bar shows the picture only.
            QAction* action = makeCommandAction(m_commandBar, id, editCommandText(id));
            // The picture is found by position and the command by id, so the toolbar's commands
            // must stand in the order of its pictures.
            action->setIcon(QIcon(loadToolbarImage(toolbar::Note, i)));
            action->setObjectName(QStringLiteral("command%1").arg(id));
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_commandBar->addAction(action);
        }
    }
}

CNoteDlg::~CNoteDlg() {
    // An owner that drops an open dialog must not stay disabled.
    if (m_created && !m_closed && m_owner)
        m_owner->setEnabled(true);
}

// Returns false while the note is open; after OnOK it may be called again, which is why the
// read-only state is lifted.
bool CNoteDlg::Create() {
    if (m_created && !m_closed)
        return false;
    m_created = true;
    m_closed = false;
    m_editor->setReadOnly(false);
    if (m_owner) {
        m_owner->setEnabled(false);
        // Asking for winId creates the native window now; until then windowHandle is null and no
        // transient parent could be set before show.
        winId();
        // Over the owner's window, where the handheld showed it.
        if (QWidget* ownerWindow = m_owner->window(); ownerWindow && windowHandle()) {
            windowHandle()->setTransientParent(ownerWindow->windowHandle());
            move(ownerWindow->mapToGlobal(QPoint(0, 0)));
        }
    }
    show();
    repaint();

    m_editor->setGeometry(editorRect());
    if (!noteEdit().NoteBuffer.isEmpty())
        m_editor->setPlainText(noteEdit().NoteBuffer);
    else
        ShellService::sipPreference(this, true);
    // The loaded text must count as unmodified, since OnOK stores only a text changed afterwards.
    m_editor->document()->setModified(false);
    m_editor->setFocus();
    m_editor->moveCursor(QTextCursor::Start);
    activateWindow();
    return true;
}

// The guard lets one close through per Create, so the owner gets a single message. A text "abc"
// left as loaded sends 2 and keeps NoteBuffer; edited to "abcd" it is stored and sends 1.
void CNoteDlg::OnOK() {
    if (!m_created || m_closed)
        return;
    m_closed = true;
    const QString text = m_editor->toPlainText();
    const bool modified = m_editor->document()->isModified();
    // Typing after the close would be lost when the owner destroys the dialog.
    m_editor->setReadOnly(true);
    if (m_owner)
        m_owner->setEnabled(true);
    int answer = kNothingToStore;
    if (!text.isEmpty() && modified) {
        noteEdit().NoteBuffer = text;
        answer = kStore;
    } else if (text.isEmpty() && modified) {
        noteEdit().NoteBuffer.clear();
    }
    if (m_owner)
        postMessage(m_owner, wm::NoteDone, answer, 0);
}

void CNoteDlg::OnCommand(int commandId) {
    if (commandId == cmd::EditCut)
        m_editor->cut();
    else if (commandId == cmd::EditCopy)
        m_editor->copy();
    else if (commandId == cmd::EditPaste)
        m_editor->paste();
}

// Qt holds back the resize events of a hidden widget, so the resize in the constructor arrives
// here at show, when m_commandBar exists.
void CNoteDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_commandBar->setGeometry(0, 0, width(), kBarHeight);
    if (m_created)
        m_editor->setGeometry(editorRect());
}

void CNoteDlg::closeEvent(QCloseEvent* event) {
    // The close box is the closing command; the window goes when the owner destroys it.
    OnOK();
    event->ignore();
}

// Ctrl with the main or the keypad Enter closes the note and is kept from the editor; plain Enter
// passes on to it as a new line.
bool CNoteDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            OnOK();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
