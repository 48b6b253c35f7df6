/*
 * Edits the two alarms and the alarm sound through a pair of rows, each with its own texts beside
 * its edits. onInitDialog loads the rows from the settings; steps, check clicks and Test write to
 * the settings at once, while onOK only copies the edits into the row texts. The destructor then
 * runs OnClose, which takes the times from the row texts, not the edits, so digits typed before
 * Cancel are dropped. OnClose also saves everything and asks the home page for a full redraw.
 */
#include "home/ui/AlarmDialog.h"

#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "home/HomeShared.h"
#include "platform/ComboList.h"
#include "platform/DataRoot.h"
#include "platform/SoundService.h"
#include "platform/UpDownControl.h"
#include "resources/ControlIds.h"
#include "resources/TemplateIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Pads with a zero, so 7 gives "07"; 12 stays "12".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The edits take digits only; an empty text reads as 0.
int textValue(const QString& text) {
    return text.toInt();
}

} // namespace

CAlarmDialog::CAlarmDialog(QWidget* parent)
    : Dialog(tmpl::Alarm, parent), m_sounds(qobject_cast<QComboBox*>(item(ctl::AlarmSound))) {
    const int ids[2][4] = {
        {ctl::AlarmHour1, ctl::AlarmMinute1, ctl::AlarmUpDown1, ctl::AlarmCheck1},
        {ctl::AlarmHour2, ctl::AlarmMinute2, ctl::AlarmUpDown2, ctl::AlarmCheck2}};
    for (int i = 0; i < 2; ++i) {
        Row& row = m_rows[i];
        row.hour = qobject_cast<QLineEdit*>(item(ids[i][0]));
        row.minute = qobject_cast<QLineEdit*>(item(ids[i][1]));
        row.spin = qobject_cast<UpDownControl*>(item(ids[i][2]));
        row.check = qobject_cast<QCheckBox*>(item(ids[i][3]));
        for (QLineEdit* edit : {row.hour, row.minute}) {
            // Two digits, as the clock shows them; longer input could not be seen in the box.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
            edit->setMaxLength(2);
            edit->setAlignment(Qt::AlignCenter);
            edit->installEventFilter(this);
        }
        row.spin->setWrap(true);
        // The lambdas keep a reference to an element of m_rows, which lives as long as the dialog,
        // so it outlasts this loop.
        connect(row.spin, &UpDownControl::scrolled, this,
                [this, &row](int pos) { OnStep(row, pos); });
        connect(row.check, &QCheckBox::clicked, this, [this, &row] { OnCheckClicked(row); });
    }
    connect(qobject_cast<QPushButton*>(item(ctl::AlarmTest)), &QPushButton::clicked, this,
            &CAlarmDialog::OnTest);
}

// OnClose has to run here, while the child controls still exist, because it reads the sound list.
// Without the m_ran test a dialog that was never run would save its empty row texts as 00:00 with
// both alarms off.
CAlarmDialog::~CAlarmDialog() {
    // The handheld ran this when the dialog window was destroyed; a dialog that was never
    // run has nothing to give back.
    if (m_ran)
        OnClose();
}

void CAlarmDialog::onInitDialog() {
    m_ran = true;
    const int hours[2] = {settings().alarm_hr, settings().alarm_hr2};
    const int minutes[2] = {settings().alarm_min, settings().alarm_min2};
    const int checks[2] = {settings().chkAlarm, settings().chkAlarm2};
    for (int i = 0; i < 2; ++i) {
        Row& row = m_rows[i];
        row.hourText = twoDigits(hours[i]);
        row.minuteText = twoDigits(minutes[i]);
        row.checked = checks[i];
        // The up-down starts on the hour and changes to minutes only when the minute edit gets the
        // focus.
        row.spin->setRange(0, 23);
        row.spin->setPos(hours[i]);
        row.editsHour = 1;
    }

    m_sounds->clear();
    if (const auto folder = DataRoot::hostPath(QStringLiteral("\\windows"))) {
        // The device's file search ignored case, so "*.WAV" files are found as well.
        const QStringList files =
            QDir(*folder).entryList({QStringLiteral("*.wav")}, QDir::Files | QDir::Hidden);
        for (const QString& file : files)
            comboAddSorted(m_sounds, file);
    }
    // A saved sound that is not in the list gives way to the first file, and OnClose then stores
    // that one, after Cancel too.
    const int found = comboFindString(m_sounds, -1, settings().alarm);
    m_sounds->setCurrentIndex(found >= 0 ? found : 0);

    TextsToControls();
}

void CAlarmDialog::TextsToControls() {
    for (Row& row : m_rows) {
        row.hour->setText(row.hourText);
        row.minute->setText(row.minuteText);
        row.check->setChecked(row.checked != 0);
    }
}

// Points a row's single up-down at whichever of its edits gets the focus. The position comes from
// the settings, which hold the last step, so digits typed but not confirmed don't count as a
// starting point. The event is still passed on, so the edit handles its focus as usual.
bool CAlarmDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i) {
            Row& row = m_rows[i];
            if (watched == row.hour) {
                row.spin->setRange(0, 23);
                row.spin->setPos(i == 0 ? settings().alarm_hr : settings().alarm_hr2);
                row.editsHour = 1;
            } else if (watched == row.minute) {
                row.spin->setRange(0, 59);
                row.spin->setPos(i == 0 ? settings().alarm_min : settings().alarm_min2);
                row.editsHour = 0;
            }
        }
    }
    return Dialog::eventFilter(watched, event);
}

// Flips the stored state and sets the box to match it. setChecked does not emit clicked, so this
// does not call itself again.
void CAlarmDialog::OnCheckClicked(Row& row) {
    row.checked = row.checked ? 0 : 1;
    row.check->setChecked(row.checked != 0);
    (&row == &m_rows[0] ? settings().chkAlarm : settings().chkAlarm2) = row.checked;
}

void CAlarmDialog::OnStep(Row& row, int pos) {
    const bool first = &row == &m_rows[0];
    if (row.editsHour) {
        // The row text is kept in step with the edit because OnClose reads only the row text.
        row.hourText = twoDigits(pos);
        (first ? settings().alarm_hr : settings().alarm_hr2) = pos;
        row.hour->setText(row.hourText);
    } else {
        row.minuteText = twoDigits(pos);
        (first ? settings().alarm_min : settings().alarm_min2) = pos;
        row.minute->setText(row.minuteText);
    }
    // Only the stepped field is written back, so what the user typed in the other fields
    // stays in them.
}

void CAlarmDialog::OnTest() {
    settings().alarm = m_sounds->currentText();
    SoundService::play(QStringLiteral("\\windows\\%1").arg(settings().alarm));
}

// The copy comes before the base class handles OK, so that the destructor's OnClose finds the
// typed values in the row texts.
void CAlarmDialog::onOK() {
    for (Row& row : m_rows) {
        row.hourText = row.hour->text();
        row.minuteText = row.minute->text();
        row.checked = row.check->isChecked() ? 1 : 0;
    }
    Dialog::onOK();
}

void CAlarmDialog::OnClose() {
    // Out-of-range times fall back to 12:30 and 13:30.
    auto inRange = [](int value, int upper, int fallback) {
        // Hour and minute are judged separately: 25:10 for alarm 1 becomes 12:10, and 08:75
        // becomes 08:30. An empty edit reads as 0, which is in range and stays.
        return value >= 0 && value <= upper ? value : fallback;
    };
    settings().alarm_hr = inRange(textValue(m_rows[0].hourText), 23, 12);
    settings().alarm_min = inRange(textValue(m_rows[0].minuteText), 59, 30);
    settings().alarm_hr2 = inRange(textValue(m_rows[1].hourText), 23, 13);
    settings().alarm_min2 = inRange(textValue(m_rows[1].minuteText), 59, 30);
    settings().chkAlarm = m_rows[0].checked;
    settings().chkAlarm2 = m_rows[1].checked;
    settings().alarm = m_sounds->currentText();
    CTravelUtil().Save();
    homeShared().fullRedraw = 1;
}
