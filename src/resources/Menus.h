#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

// Menus, accelerators and toolbars by resource id, as data; the command bar builds widgets
// from them.
struct MenuEntry {
    int command = 0; // 0 marks a separator
    QString text;
};

struct MenuResource {
    QString title;
    QList<MenuEntry> entries;
};

struct Accelerator {
    QKeyCombination keys;
    int command;
};

struct ToolbarResource {
    int id = 0;
    QList<int> commands; // one 16 x 16 image each, left to right in the toolbar bitmap
};

// nullptr for an id the resources do not define.
const MenuResource* findMenu(int id);
const ToolbarResource* findToolbar(int id);
const QList<Accelerator>& accelerators(int id);
