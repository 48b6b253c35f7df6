#pragma once

#include "platform/Dialog.h"

#include <QPointer>

class QComboBox;
class QDateEdit;

// One plan: kind, subject, date, time text and note, stored in "QF_schedule". planNumber -1
// makes a new plan. After a save the owner gets wm::TreeReload.
class CPlanDlg : public Dialog {
    Q_OBJECT
public:
    CPlanDlg(QWidget* owner, qint32 planNumber);
    ~CPlanDlg() override;

    QComboBox* kindList() const;
    QDateEdit* datePicker() const;

protected:
    void onInitDialog() override;
    // Enter and the OK button save.
    void onOK() override;

private:
    QPointer<QWidget> m_owner;
    qint32 m_planNumber;
};
