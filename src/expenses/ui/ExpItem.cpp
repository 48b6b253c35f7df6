/*
 * Keeps two linked lists in step with the expense store: the categories, and the items of
 * whichever category is selected. The buttons and the Return, Enter, Delete and F2 keys end in the
 * same handlers, which read the selected line or the name field, call the store, and then either
 * patch the one line or refill the list from what is stored. Handlers reach a record through the
 * id kept on its line under Qt::UserRole.
 */
#include "expenses/ui/ExpItem.h"

#include "expenses/ExpenseSetup.h"
#include "expenses/ui/KeyAction.h"
#include "expenses/ui/RenameDlg.h"
#include "platform/UiService.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Null when nothing is selected, because value(0) of an empty list gives a null pointer; callers
// test for it before using the line.
QListWidgetItem* selectedLine(const QListWidget* list) {
    return list->selectedItems().value(0);
}

qint32 lineId(const QListWidgetItem* line) {
    return line->data(Qt::UserRole).toInt();
}

void fill(QListWidget* list, const QList<NamedRecord>& records) {
    // Clearing the list and selecting row 0 would otherwise emit itemSelectionChanged and run
    // FillItems in the middle of the fill. The caller must therefore refresh whatever depends on
    // the selection itself.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const NamedRecord& record : records) {
        auto* line = new QListWidgetItem(record.name, list);
        line->setData(Qt::UserRole, record.id);
    }
    if (list->count())
        list->setCurrentRow(0);
}

} // namespace

CExpItem::CExpItem(QWidget* parent)
    : PropertyPage(tmpl::Items, parent),
      m_categories(qobject_cast<QListWidget*>(item(ctl::CategoryList))),
      m_items(qobject_cast<QListWidget*>(item(ctl::ItemList))),
      m_categoryName(qobject_cast<QLineEdit*>(item(ctl::CategoryName))),
      m_itemName(qobject_cast<QLineEdit*>(item(ctl::ItemName))) {
    const std::pair<int, void (CExpItem::*)()> buttons[] = {
        {ctl::CategoryAdd, &CExpItem::OnAddCategory},
        {ctl::CategoryRename, &CExpItem::OnRenameCategory},
        {ctl::CategoryDelete, &CExpItem::OnDeleteCategory},
        {ctl::ItemAdd, &CExpItem::OnAddItem},
        {ctl::ItemRename, &CExpItem::OnRenameItem},
        {ctl::ItemDelete, &CExpItem::OnDeleteItem}};
    for (const auto& [id, handler] : buttons)
        connect(qobject_cast<QPushButton*>(item(id)), &QPushButton::clicked, this, handler);
    connect(m_categories, &QListWidget::itemSelectionChanged, this, &CExpItem::FillItems);
    // The main Return key and the keypad's Enter have different key codes, so both are bound.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        OnKey(m_categoryName, key, Qt::NoModifier, [this] { OnAddCategory(); });
        OnKey(m_itemName, key, Qt::NoModifier, [this] { OnAddItem(); });
    }
    OnKey(m_categories, Qt::Key_Delete, Qt::NoModifier, [this] { OnDeleteCategory(); });
    OnKey(m_items, Qt::Key_Delete, Qt::NoModifier, [this] { OnDeleteItem(); });
    OnKey(m_categories, Qt::Key_F2, Qt::NoModifier, [this] { OnRenameCategory(); });
    OnKey(m_items, Qt::Key_F2, Qt::NoModifier, [this] { OnRenameItem(); });
}

void CExpItem::onInitDialog() {
    FillCategories();
    const auto caption = [this](int id, int string) {
        QWidget* control = item(id);
        // A control that is neither a button nor a label keeps its text.
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(loadString(string));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(loadString(string));
    };
    caption(ctl::CategoryAdd, strid::Add);
    caption(ctl::ItemAdd, strid::Add);
    caption(ctl::CategoryRename, strid::Rename);
    caption(ctl::ItemRename, strid::Rename);
    caption(ctl::CategoryDelete, strid::Delete);
    caption(ctl::ItemDelete, strid::Delete);
    caption(ctl::CategoryLabel, strid::ExpenseCategory);
    caption(ctl::ItemLabel, strid::ExpenseItem);
}

void CExpItem::FillCategories() {
    fill(m_categories, ReadCategories());
    // The selection signal was blocked during the fill, so the items are refreshed by hand.
    FillItems();
}

qint32 CExpItem::SelectedCategory() const {
    const QListWidgetItem* line = selectedLine(m_categories);
    return line ? lineId(line) : -1;
}

void CExpItem::FillItems() {
    const qint32 category = SelectedCategory();
    // With no category selected the store is not asked and the item list is just emptied.
    fill(m_items, category < 0 ? QList<NamedRecord>() : ReadItems(category));
}

void CExpItem::OnAddCategory() {
    const QString name = CleanName(m_categoryName->text());
    if (name.isEmpty() || RefuseName(this, name))
        return;
    const SetupResult result = AddCategory(name);
    if (TellDuplicate(this, result, strid::DuplicateCategory))
        return; // the field keeps the name to be mended
    if (result == SetupResult::Done)
        m_categoryName->clear();
    // The refill selects the first category, not the one just added.
    FillCategories(); // with the new one, or what is stored after a refused write
}

void CExpItem::OnRenameCategory() {
    QListWidgetItem* line = selectedLine(m_categories);
    // An empty name stands both for no selected line and for a question that brought no name, so
    // one test covers the two.
    const QString newName = line ? AskNewName(this, line->text()) : QString();
    if (newName.isEmpty())
        return;
    // Two categories may share a name; only adding refuses one.
    if (RenameCategory(lineId(line), newName) == SetupResult::Done)
        line->setText(newName); // in place, still selected, its items still shown
    else
        FillCategories();
}

void CExpItem::OnDeleteCategory() {
    const QListWidgetItem* line = selectedLine(m_categories);
    if (!line || !ConfirmDelete(this))
        return;
    // The id is read before the refill, which destroys the line it came from. Afterwards the first
    // category is selected and its items are shown.
    DeleteCategory(lineId(line));
    FillCategories();
}

void CExpItem::OnAddItem() {
    const qint32 category = SelectedCategory();
    const QString name = CleanName(m_itemName->text());
    if (category < 0 || name.isEmpty() || RefuseName(this, name))
        return;
    qint32 itemId = 0;
    // An item belongs to a category, hence the check for -1 above. The id that comes back in
    // itemId goes onto the new line.
    const SetupResult result = AddItem(category, name, &itemId);
    if (TellDuplicate(this, result, strid::DuplicateItem))
        return;
    if (result != SetupResult::Done) {
        FillItems();
        return;
    }
    // The field keeps the name, so that a similar one is quick to type.
    auto* line = new QListWidgetItem(name, m_items);
    // Without this the line would read back as id 0, and a later rename or delete would not reach
    // its record. Adding one line instead of refilling leaves the selection where it was.
    line->setData(Qt::UserRole, itemId);
}

void CExpItem::OnRenameItem() {
    QListWidgetItem* line = selectedLine(m_items);
    const QString newName = line ? AskNewName(this, line->text()) : QString();
    if (newName.isEmpty())
        return;
    // Unlike a category, an item can be refused here as a duplicate; its line then keeps the old
    // text.
    const SetupResult result = RenameItem(lineId(line), newName);
    if (TellDuplicate(this, result, strid::DuplicateItem))
        return;
    if (result == SetupResult::Done)
        line->setText(newName);
    else
        FillItems();
}

void CExpItem::OnDeleteItem() {
    const QListWidgetItem* line = selectedLine(m_items);
    if (!line || !ConfirmDelete(this))
        return;
    DeleteItem(lineId(line));
    // The selection moves to the first item left, or to none.
    FillItems();
}
