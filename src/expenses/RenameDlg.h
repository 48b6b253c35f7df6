#pragma once

#include "platform/Dialog.h"

// Edits selectedName: OK replaces it with the edited text, Cancel leaves it. Callers
// compare selectedName with the name they remembered.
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

// Runs the rename dialog on name; the edited name (cleaned as names are stored), or name
// itself when the user cancelled. selectedName holds the result afterwards.
QString AskNewName(QWidget* parent, const QString& name);

// Tells the user why a cleaned name cannot be stored; true when it cannot.
bool RefuseName(QWidget* parent, const QString& name);
// "Are You Sure?" with Yes and No; true for Yes.
bool ConfirmDelete(QWidget* parent);
