#pragma once

#include "platform/Dialog.h"

class QComboBox;
class QLineEdit;

// The export dialog (tmpl::Export): a file name, a format and a target currency for one
// trip's expenses, written to "\My Documents\<name>.txt" or ".xlsx" for a spreadsheet.
class CExportDlg : public Dialog {
    Q_OBJECT
public:
    CExportDlg(const QString& tripName, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* typeCombo() const { return m_type; }
    QComboBox* currencyCombo() const { return m_currency; }

protected:
    void onInitDialog() override;
    void onOK() override { OnExport(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void OnExport();

    QString m_tripName;
    QLineEdit* m_name;
    QComboBox* m_type;
    QComboBox* m_location;
    QComboBox* m_currency;
};
