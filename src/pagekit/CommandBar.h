#pragma once

#include "pagekit/PageView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QMenu;
class QToolButton;

// The command bar along the top of the window: the Tools menu button, then whatever the
// current page adds (combo boxes, separators, toolbar buttons), left to right. Commands of
// the menu and the buttons, and selection changes of the combo boxes, leave as signals.
class CCommandBar : public QWidget {
    Q_OBJECT
public:
    explicit CCommandBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 26;

    void RemoveAllItems();
    // False for a menu id the resources do not define; the bar then stays as it is.
    bool InsertMenuBar(int menuId);
    // At least width pixels wide, filled with items.
    QComboBox* InsertComboBox(int width, int controlId, const QStringList& items = {});
    // Gives a combo box of the bar the width its items need (at least its first width) and
    // moves the items after it: for a page that fills one after the bar made it.
    void FitComboBox(QComboBox* combo);
    void InsertSeparator(int width);
    // Adds one button per command of toolbar id; false when there is no such toolbar.
    bool LoadToolBar(int toolbarId);
    // Tips 1 on go to the toolbar buttons in order and name them; tip 0 is not shown.
    void AddToolTips(const QStringList& tips);
    // The handheld drew its close box here; the desktop window has its own.
    bool AddAdornments() { return true; }

    QMenu* menu() const { return m_menu; }
    QList<QToolButton*> toolButtons() const { return m_buttons; }
    bool isEmpty() const { return m_items.isEmpty(); }

signals:
    void command(int commandId);
    void comboSelectionChanged(int controlId, int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place(QWidget* item, int width);

    QList<QWidget*> m_items;
    QList<QToolButton*> m_buttons;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    int m_nextX = 0;
};

// The shell's shared widgets. One per program, owned here and reached through
// shellWidgets(); the frame fills them, and reset() forgets them all (the frame is gone).
struct ShellWidgets {
    // The program's one command bar, and the combo boxes it holds while pages 2 and 4 are
    // current (null otherwise).
    QPointer<CCommandBar> commandBar;
    QPointer<QComboBox> unitCategoryCombo;
    QPointer<QComboBox> tripCombo;
    // The five page views, index = page; a slot is filled by the first switch to its page
    // and never cleared while the frame lives: a page never shown is never built.
    CPageView* pageViews[kPageCount] = {};

    void reset() { *this = ShellWidgets(); }
};
ShellWidgets& shellWidgets();

// Fills the command bar for page index (nothing for an index outside 0..4).
void BuildPageCommandBar(int index);
// Leaves the bar empty while a settings sheet is up.
void EmptyCommandBar();
