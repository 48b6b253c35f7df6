#pragma once

#include "platform/PropertySheet.h"

class QTreeWidget;
class QTreeWidgetItem;

// The column page of the expense settings sheet: a tick per column shown in the expense
// list and the order of the columns; a tap on a line's name or "^" moves it one place up.
// The choice becomes the settings when the sheet's OK is pressed.
class CExpField : public PropertyPage {
    Q_OBJECT
public:
    explicit CExpField(QWidget* parent = nullptr);

    void onInitDialog() override;
    void onOK() override;

    QTreeWidget* list() const { return m_list; }

private:
    void OnClick(QTreeWidgetItem* line, int column);
    void MoveUp(int index);

    QTreeWidget* m_list;
};
