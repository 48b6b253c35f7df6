/*
 * Runs the page that edits the stored trips. Each action goes to the store first and the list
 * follows its result: on success the one line is added, changed or removed, on failure FillList
 * reads the stored trips again. The page shares selectedName with the rename dialog, which
 * overwrites it, so rename, delete and export begin with TakeSelected.
 */
#include "expenses/ui/NewTrip.h"

#include "expenses/ExpenseSetup.h"
#include "expenses/SelectedName.h"
#include "expenses/ui/ExportDlg.h"
#include "expenses/ui/KeyAction.h"
#include "expenses/ui/RenameDlg.h"
#include "platform/UiService.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CNewTrip::CNewTrip(QWidget* parent)
    : PropertyPage(tmpl::Trips, parent), m_trips(qobject_cast<QListWidget*>(item(ctl::TripList))),
      m_name(qobject_cast<QLineEdit*>(item(ctl::TripName))) {
    const auto button = [this](int id) { return qobject_cast<QPushButton*>(item(id)); };
    connect(button(ctl::TripAdd), &QPushButton::clicked, this, &CNewTrip::OnAdd);
    connect(button(ctl::TripRename), &QPushButton::clicked, this, &CNewTrip::OnRename);
    connect(button(ctl::TripDelete), &QPushButton::clicked, this, &CNewTrip::OnDelete);
    connect(button(ctl::TripExport), &QPushButton::clicked, this, &CNewTrip::OnExport);
    connect(m_trips, &QListWidget::itemSelectionChanged, this, [this] {
        // An emptied selection leaves selectedName as it was, so selectedName alone does not prove
        // that a line is selected; TakeSelected checks that.
        if (const QList<QListWidgetItem*> lines = m_trips->selectedItems(); !lines.isEmpty())
            expenseSelection().selectedName = lines.first()->text();
    });
    // Return is the main key and Enter the keypad's; Qt reports them as different keys.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        OnKey(m_name, key, Qt::NoModifier, [this] { OnAdd(); });
    OnKey(m_trips, Qt::Key_Delete, Qt::NoModifier, [this] { OnDelete(); });
    OnKey(m_trips, Qt::Key_F2, Qt::NoModifier, [this] { OnRename(); });
}

void CNewTrip::onInitDialog() {
    FillList();
    const auto caption = [this](int id, int string) {
        qobject_cast<QPushButton*>(item(id))->setText(loadString(string));
    };
    caption(ctl::TripAdd, strid::Add);
    caption(ctl::TripRename, strid::Rename);
    caption(ctl::TripDelete, strid::Delete);
    caption(ctl::TripExport, strid::Export);
}

void CNewTrip::FillList() {
    m_trips->clear();
    for (const NamedRecord& trip : ReadTrips())
        m_trips->addItem(trip.name);
    UpdateHint();
}

// The hint stands while there is no trip, also after the last one is deleted.
void CNewTrip::UpdateHint() {
    qobject_cast<QLabel*>(item(ctl::TripHint))
        ->setText(m_trips->count() ? QString() : loadString(strid::CreateTripHint));
}

bool CNewTrip::TakeSelected() {
    const QList<QListWidgetItem*> lines = m_trips->selectedItems();
    if (lines.isEmpty())
        return false;
    // Set again although the selection handler did so: a rename refused as a duplicate leaves the
    // refused name in selectedName while the old line stays selected.
    expenseSelection().selectedName = lines.first()->text();
    return true;
}

void CNewTrip::OnAdd() {
    // From here on the cleaned name is used for the check, the store and the list, so the new line
    // shows what was stored.
    const QString name = CleanName(m_name->text());
    if (name.isEmpty()) {
        m_name->clear();
        return;
    }
    if (RefuseName(this, name))
        return; // the text stays for the user to mend
    const SetupResult result = AddTrip(name);
    if (result == SetupResult::Failed) {
        FillList(); // the typed name stays in the field, the list shows what is stored
        return;
    }
    // The field is emptied for a duplicate too, since the trip is already there; a failed store
    // returned above with the text kept.
    m_name->clear();
    if (TellDuplicate(this, result, strid::DuplicateTrip))
        return;
    // Appended; the list is in name order again the next time the page is built.
    m_trips->addItem(name);
    UpdateHint();
}

void CNewTrip::OnRename() {
    if (!TakeSelected())
        return;
    QListWidgetItem* line = m_trips->selectedItems().first();
    // This must be a copy. AskNewName compares selectedName with oldName after the dialog has
    // changed it; a reference to selectedName would always compare equal and no rename would
    // happen.
    const QString oldName = expenseSelection().selectedName;
    const QString newName = AskNewName(this, oldName);
    if (newName.isEmpty())
        return;
    const SetupResult result = RenameTrip(oldName, newName);
    if (TellDuplicate(this, result, strid::DuplicateTrip))
        return;
    if (result == SetupResult::Done)
        line->setText(newName); // in place; it stays selected
    else
        FillList();
}

void CNewTrip::OnDelete() {
    if (!TakeSelected() || !ConfirmDelete(this))
        return;
    if (DeleteTrip(expenseSelection().selectedName)) {
        // Deleting the item also takes it out of the list widget. value(0) gives null when nothing
        // is selected, and deleting null does nothing.
        delete m_trips->selectedItems().value(0);
        m_trips->clearSelection(); // no other trip becomes the selected one
    } else {
        FillList();
    }
    UpdateHint();
}

void CNewTrip::OnExport() {
    if (!TakeSelected()) {
        messageBox(this, loadString(strid::SelectTrip));
        return;
    }
    // The dialog keeps its own copy of the name, so later changes of selectedName do not reach it.
    CExportDlg(expenseSelection().selectedName, this).doModal();
}
