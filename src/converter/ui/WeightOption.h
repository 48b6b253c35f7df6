#pragma once

#include "platform/PropertySheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class RateExchange;
class UpDownControl;

// The "Exchange Rate" page of the main settings sheet: the currency table with its name and
// rate edits, the decimals and thousands separators of converted amounts, names or codes in
// the converter's lists, the rate server and the rate download.
class CWeightOption : public PropertyPage {
    Q_OBJECT
public:
    explicit CWeightOption(QWidget* parent = nullptr);

    void onInitDialog() override;
    void onOK() override;
    void onDestroy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void SetRow(int index, const QString& rateText);
    void ShowSelected();
    void OnSelect();
    void Leave(QLineEdit* edit);
    void Apply();
    void OnDecimalsScrolled(int pos);
    void OnDisplaySelected(int index);
    void OnDownload();
    void WaitForExchange(RateExchange& exchange);

    QComboBox* m_display;
    QTreeWidget* m_list;
    UpDownControl* m_decimals;
    QCheckBox* m_comma;
    QLineEdit* m_nameEdit;
    QLineEdit* m_rateEdit;
    QLineEdit* m_decimalsEdit;
    QLineEdit* m_serverEdit;
    int m_check = 0;
    QString m_strDecimals;
    QString m_strName;
    QString m_strRate;
    int m_selected = 0;
};
