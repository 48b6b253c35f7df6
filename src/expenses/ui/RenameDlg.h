#pragma once

#include "expenses/ExpenseSetup.h"
#include "platform/Dialog.h"

// Edits selectedName: OK replaces it with the edited text, Cancel leaves it; a text that
// cannot be stored as a name is refused with a message. Callers compare selectedName with
// the name they remembered.
class CRenameDlg : public Dialog {
    Q_OBJECT
public:
    explicit CRenameDlg(QWidget* parent = nullptr);

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void OnConfirm();
};

// Runs the rename dialog on oldName (selectedName holds the outcome afterwards). Gives the
// new name, cleaned as names are stored, or an empty text when there is nothing to rename:
// cancelled, unchanged or emptied.
QString AskNewName(QWidget* parent, const QString& oldName);

// Tells the user why a cleaned name cannot be stored; true when it cannot.
bool RefuseName(QWidget* parent, const QString& name);
// Shows duplicateText for a refused duplicate; true when it did.
bool TellDuplicate(QWidget* parent, SetupResult result, int duplicateText);
// "Are You Sure?" with Yes and No; true for Yes.
bool ConfirmDelete(QWidget* parent);
