/*
 * Holds the menus, toolbars and accelerators as constant tables, each built on first use and then
 * left unchanged. Menus and toolbars are found by id and returned as pointers into their tables,
 * with nullptr for an unknown id. Accelerators come back as a reference to a list, which is empty
 * for an unknown id.
 */
#include "resources/Menus.h"

#include "resources/Commands.h"
#include "resources/MenuIds.h"
#include "resources/Strings.h"
#include "resources/ToolbarIds.h"

#include <QHash>

namespace {

const QHash<int, MenuResource>& menus() {
    // The title is read from the string table once, when this table is first built.
    static const QHash<int, MenuResource> table = {
        {menu::Main,
         {loadString(strid::Tools),
          {{cmd::MainSettings, QStringLiteral("Main Settings...")},
           {cmd::ExpenseSettings, QStringLiteral("Travel Expense Settings...")},
           {0, QString()},
           {cmd::Help, QStringLiteral("Help")},
           {cmd::About, QStringLiteral("About Roamwise...")},
           {cmd::Exit, QStringLiteral("Exit")}}}},
    };
    return table;
}

const QHash<int, ToolbarResource>& toolbars() {
    // Each id stands twice, as key and as the resource's own id field; the two must agree.
    static const QHash<int, ToolbarResource> table = {
        {toolbar::Expenses, {toolbar::Expenses, {cmd::NewExpense, cmd::ExpenseSummary}}},
        {toolbar::Note, {toolbar::Note, {cmd::EditCut, cmd::EditCopy, cmd::EditPaste}}},
        {toolbar::Converter, {toolbar::Converter, {cmd::ConverterSwap}}},
        {toolbar::Planner, {toolbar::Planner, {cmd::PlannerMenu, cmd::PlannerNone}}},
    };
    return table;
}

} // namespace

// The caller must not delete the result; menu::Empty has no entry and gives nullptr.
const MenuResource* findMenu(int id) {
    const auto it = menus().constFind(id);
    return it == menus().constEnd() ? nullptr : &it.value();
}

const ToolbarResource* findToolbar(int id) {
    const auto it = toolbars().constFind(id);
    return it == toolbars().constEnd() ? nullptr : &it.value();
}

const QList<Accelerator>& accelerators(int id) {
    // Static because the function returns a reference, which must outlive the call.
    static const QList<Accelerator> none;
    static const QList<Accelerator> main = {
        {Qt::CTRL | Qt::Key_N, cmd::FileNew},  {Qt::CTRL | Qt::Key_O, cmd::FileOpen},
        {Qt::CTRL | Qt::Key_S, cmd::FileSave}, {Qt::CTRL | Qt::Key_Q, cmd::Exit},
        {Qt::CTRL | Qt::Key_Z, cmd::EditUndo}, {Qt::CTRL | Qt::Key_X, cmd::EditCut},
        {Qt::CTRL | Qt::Key_C, cmd::EditCopy}, {Qt::CTRL | Qt::Key_V, cmd::EditPaste},
    };
    return id == menu::Main ? main : none;
}
