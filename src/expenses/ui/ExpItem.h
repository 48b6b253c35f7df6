#pragma once

#include "platform/PropertySheet.h"

class QLineEdit;
class QListWidget;

// The "Item" page of the expense settings sheet: the expense categories, and the items of
// the selected category. Each line carries its categoryId or itemId as item data.
class CExpItem : public PropertyPage {
    Q_OBJECT
public:
    explicit CExpItem(QWidget* parent = nullptr);

    void onInitDialog() override;

private:
    // Refills the categories with the first one selected, and then its items.
    void FillCategories();
    void FillItems();
    qint32 SelectedCategory() const; // -1 when none
    void OnAddCategory();
    void OnRenameCategory();
    void OnDeleteCategory();
    void OnAddItem();
    void OnRenameItem();
    void OnDeleteItem();

    QListWidget* m_categories;
    QListWidget* m_items;
    QLineEdit* m_categoryName;
    QLineEdit* m_itemName;
};
