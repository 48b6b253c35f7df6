#pragma once

#include "platform/Dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class UpDownControl;

// The alarm dialog of the home page: the two alarms on or off, their hours and minutes,
// and the alarm sound from the device's "\windows\*.wav" files. Changes made with the
// up-down controls, the check boxes and Test reach the settings at once; typed times only
// through OK. When the dialog is destroyed after a run (after OK or Cancel), the times are
// taken from its texts with out-of-range values replaced, all settings are saved and the
// home page is asked for a full redraw. Run it as
//     CAlarmDialog dialog(page);
//     dialog.doModal();
class CAlarmDialog : public Dialog {
    Q_OBJECT
public:
    explicit CAlarmDialog(QWidget* parent = nullptr);
    ~CAlarmDialog() override;

protected:
    void onInitDialog() override;
    void onOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One alarm's row: its two edits, its up-down and what the up-down edits.
    struct Row {
        QLineEdit* hour = nullptr;
        QLineEdit* minute = nullptr;
        UpDownControl* spin = nullptr;
        QCheckBox* check = nullptr;
        QString hourText;
        QString minuteText;
        int checked = 0;
        int editsHour = 1; // 1 hour, 0 minute
    };

    void OnCheckClicked(Row& row);
    void OnStep(Row& row, int pos);
    void OnTest();
    void OnClose();
    void TextsToControls();

    Row m_rows[2];
    QComboBox* m_sounds;
    bool m_ran = false;
};
