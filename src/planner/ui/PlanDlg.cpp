#include "planner/ui/PlanDlg.h"

#include "planner/PlannerTree.h"
#include "planner/ui/PlannerImages.h"
#include "platform/DeviceLocale.h"
#include "platform/ShellService.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const char* const kLeadTimes[] = {"0 minute", "5 minutes", "10 minutes", "15 minutes", "30 minutes",
                                  "1 hour",   "2 hours",   "3 hours",    "4 hours",    "5 hours",
                                  "6 hours",  "7 hours",   "8 hours",    "9 hours",    "10 hours",
                                  "11 hours", "12 hours",  "1 day",      "2 day2"};
} // namespace

CPlanDlg::CPlanDlg(QWidget* owner, qint32 planNumber)
    : Dialog(tmpl::Plan, owner ? owner->window() : nullptr), m_owner(owner),
      m_planNumber(planNumber) {
    setObjectName(QStringLiteral("planDialog"));
    // The kind list shows each kind with its picture of the planner tree.
    for (int kind = 0; kind < planner::kKindCount; ++kind)
        kindList()->addItem(PlannerIcon(PlanKindImage(kind)), PlanKindNames()[kind]);
    kindList()->setIconSize(QSize(16, 16));
    if (auto* lead = qobject_cast<QComboBox*>(item(ctl::PlanLeadTime)))
        for (const char* text : kLeadTimes)
            lead->addItem(QString::fromLatin1(text));
    item(ctl::PlanReminder)->hide();
    item(ctl::PlanLeadTime)->hide();
    // The device's short date, always with the whole year so no century is guessed.
    QString format = DeviceLocale::texts().shortDatePicture;
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (!format.isEmpty())
        datePicker()->setDisplayFormat(format);
    if (auto* save = qobject_cast<QPushButton*>(item(ctl::PlanSave)))
        connect(save, &QPushButton::clicked, this, [this] { onOK(); });
}

CPlanDlg::~CPlanDlg() {
    ShellService::sipPreference(this, false);
}

QComboBox* CPlanDlg::kindList() const {
    return qobject_cast<QComboBox*>(item(ctl::PlanKind));
}

QDateEdit* CPlanDlg::datePicker() const {
    return qobject_cast<QDateEdit*>(item(ctl::PlanDate));
}

void CPlanDlg::onInitDialog() {
    ShellService::doneButton(this, false);
    ShellService::sipPreference(this, true);
    QString subject;
    QString note;
    QString time = QStringLiteral("12:00");
    int kind = 0;
    if (const std::optional<PlanFields> plan =
            m_planNumber >= 0 ? ReadPlan(m_planNumber) : std::nullopt) {
        subject = plan->subject;
        time = plan->time;
        note = plan->note;
        kind = plan->kind;
        int year = 0;
        int month = 0;
        int day = 0;
        ParsePlanDate(plan->date, year, month, day);
        // A day that is not on the calendar leaves the picker on today.
        if (const QDate date(year, month, day); date.isValid())
            datePicker()->setDate(date);
    }
    setItemText(ctl::PlanSubject, subject);
    setItemText(ctl::PlanNote, note);
    setItemText(ctl::PlanTime, time);
    // A stored kind outside the list shows as "other", as in the tree.
    kindList()->setCurrentIndex(PlanKindImage(kind) - planner::kFirstKind);
    setItemText(ctl::PlanIconLabel, loadString(strid::PlanIcon));
    setItemText(ctl::PlanSubjectLabel, loadString(strid::PlanSubject));
    setItemText(ctl::PlanDateLabel, loadString(strid::DateLabel));
    setItemText(ctl::PlanNoteLabel, loadString(strid::NoteLabel));
}

void CPlanDlg::onOK() {
    PlanFields plan;
    plan.kind = qMax(0, kindList()->currentIndex());
    plan.subject = itemText(ctl::PlanSubject);
    plan.note = itemText(ctl::PlanNote);
    plan.time = itemText(ctl::PlanTime);
    const QDate date = datePicker()->date();
    plan.date = StoredPlanDate(date.year(), date.month(), date.day());
    const PlanWrite written = WritePlan(m_planNumber, plan);
    // A plan that was deleted meanwhile has nothing left to change; any other failure keeps
    // the dialog open with what the user typed (the store has said why).
    if (written == PlanWrite::Refused)
        return;
    if (m_owner)
        postMessage(m_owner, wm::TreeReload);
    endDialog(id::Ok);
}
