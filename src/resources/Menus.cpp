#include "resources/Menus.h"

#include "resources/Commands.h"
#include "resources/Strings.h"

#include <QHash>

namespace {

const QHash<int, MenuResource>& menus() {
    static const QHash<int, MenuResource> table = {
        {128,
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
    static const QHash<int, ToolbarResource> table = {
        {181, {181, {cmd::NewExpense, cmd::ExpenseSummary}}},
        {197, {197, {cmd::EditCut, cmd::EditCopy, cmd::EditPaste}}},
        {203, {203, {cmd::ConverterSwap}}},
        {207, {207, {cmd::PlannerMenu, cmd::PlannerNone}}},
    };
    return table;
}

} // namespace

const MenuResource* findMenu(int id) {
    const auto it = menus().constFind(id);
    return it == menus().constEnd() ? nullptr : &it.value();
}

const ToolbarResource* findToolbar(int id) {
    const auto it = toolbars().constFind(id);
    return it == toolbars().constEnd() ? nullptr : &it.value();
}

const QList<Accelerator>& accelerators(int id) {
    static const QList<Accelerator> none;
    static const QList<Accelerator> main = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), cmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), cmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), cmd::FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), cmd::Exit},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), cmd::EditUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_X), cmd::EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_C), cmd::EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), cmd::EditPaste},
    };
    return id == 128 ? main : none;
}
