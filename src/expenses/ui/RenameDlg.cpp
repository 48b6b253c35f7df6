#include "expenses/ui/RenameDlg.h"

#include "expenses/ExpenseSetup.h"
#include "expenses/SelectedName.h"
#include "platform/ShellService.h"
#include "platform/UiService.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QLineEdit>
#include <QPushButton>

CRenameDlg::CRenameDlg(QWidget* parent) : Dialog(tmpl::Rename, parent) {
    if (auto* confirm = qobject_cast<QPushButton*>(item(ctl::RenameOk)))
        connect(confirm, &QPushButton::clicked, this, &CRenameDlg::OnConfirm);
}

void CRenameDlg::onInitDialog() {
    ShellService::doneButton(this, false);
    ShellService::sipPreference(this, true);
    setItemText(ctl::RenameName, expenseSelection().selectedName);
    if (auto* edit = qobject_cast<QLineEdit*>(item(ctl::RenameName)))
        edit->selectAll();
}

void CRenameDlg::OnConfirm() {
    const QString edited = itemText(ctl::RenameName);
    // A name that cannot be stored keeps the dialog open with the text to mend; fields
    // have no length cap, so that a pasted text is never cut short unseen.
    if (RefuseName(this, CleanName(edited)))
        return;
    if (edited != expenseSelection().selectedName)
        expenseSelection().selectedName = edited;
    endDialog(0);
}

// Enter reaches the default button; an OK from elsewhere confirms the same way.
void CRenameDlg::onOK() {
    OnConfirm();
}

QString AskNewName(QWidget* parent, const QString& oldName) {
    expenseSelection().selectedName = oldName;
    CRenameDlg(parent).doModal();
    if (expenseSelection().selectedName == oldName)
        return QString();
    expenseSelection().selectedName = CleanName(expenseSelection().selectedName);
    if (expenseSelection().selectedName == oldName)
        return QString();
    return expenseSelection().selectedName;
}

bool RefuseName(QWidget* parent, const QString& name) {
    const QString problem = NameProblem(name);
    if (problem.isEmpty())
        return false;
    messageBox(parent, problem, mb::Ok | mb::IconExclamation);
    return true;
}

bool TellDuplicate(QWidget* parent, SetupResult result, int duplicateText) {
    if (result != SetupResult::Duplicate)
        return false;
    messageBox(parent, loadString(duplicateText));
    return true;
}

bool ConfirmDelete(QWidget* parent) {
    return messageBox(parent, loadString(strid::AreYouSure), mb::YesNo | mb::IconQuestion) ==
           id::Yes;
}
