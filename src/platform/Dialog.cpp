/*
 * Turns a dialog template into live widgets and runs the result as a modal dialog.
 * buildTemplateControls makes and places the widgets; the constructor keeps the table it returns,
 * where item, setItemText and itemText look controls up. doModal lets onInitDialog fill the
 * controls, then fits the layout to their texts, then hands over to UiService unless the dialog
 * has already ended. By default onOK and onCancel both close through endDialog, whose result
 * doModal returns.
 */
#include "platform/Dialog.h"

#include "platform/Accessible.h"
#include "platform/DeviceZone.h"
#include "platform/TemplateFit.h"
#include "platform/UiService.h"
#include "platform/UpDownControl.h"
#include "resources/Bitmaps.h"
#include "resources/ControlIds.h"
#include "resources/ControlNames.h"
#include "resources/DialogTemplates.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The widget belongs to host through Qt's parent link. A kind with no case here falls out of the
// switch to null, which the caller skips.
QWidget* createControl(QWidget* host, const DialogControl& control) {
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(control.text, host);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Icon:
    case ControlKind::Bitmap: {
        auto* label = new QLabel(host);
        label->setPixmap(loadBitmap(control.imageId));
        return label;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(control.text, host);
        button->setDefault(control.kind == ControlKind::DefaultButton);
        // Push buttons in a dialog are auto-default unless told otherwise, and the one with the
        // focus would take over as default; with this off, the template's DefaultButton stays the
        // default.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Edit:
        return new QLineEdit(control.text, host);
    case ControlKind::CheckBox:
        return new QCheckBox(control.text, host);
    case ControlKind::RadioButton:
        return new QRadioButton(control.text, host);
    case ControlKind::ComboBox:
        return new QComboBox(host);
    case ControlKind::ListBox:
        return new QListWidget(host);
    case ControlKind::GroupBox:
        return new QGroupBox(control.text, host);
    case ControlKind::UpDown:
        return new UpDownControl(host);
    case ControlKind::ListView: {
        auto* list = new QTreeWidget(host);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        return list;
    }
    case ControlKind::MultiLineEdit: {
        // The template's text names the control; the editor itself starts empty.
        auto* edit = new QPlainTextEdit(host);
        edit->setAccessibleName(control.text);
        return edit;
    }
    case ControlKind::DatePicker: {
        // A picker starts on the device's today.
        auto* picker = new QDateEdit(DeviceZone::localNow().date(), host);
        picker->setCalendarPopup(true);
        return picker;
    }
    case ControlKind::EditCombo: {
        auto* combo = new QComboBox(host);
        combo->setEditable(true);
        // NoInsert keeps Enter from adding the typed text to the list. The completer can be
        // removed only after setEditable, since it belongs to the line edit made there.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr); // the typed text stays as typed
        return combo;
    }
    }
    return nullptr;
}

} // namespace

// A size of zero or less counts as unset and gives 9 points; Qt refuses a point size that is not
// positive.
QFont templateFont(const DialogTemplate& dialogTemplate) {
    QFont font(dialogTemplate.fontFace);
    font.setPointSize(dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints : 9);
    return font;
}

namespace {

// Controls that take a value and show no text of their own, which a label names.
bool isField(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::UpDown:
    case ControlKind::ListView:
    case ControlKind::MultiLineEdit:
    case ControlKind::DatePicker:
    case ControlKind::EditCombo:
        return true;
    default:
        return false;
    }
}

} // namespace

// The template's order matters: a label names just the control directly after it. For Static,
// Edit, UpDown the Edit becomes the label's buddy and the UpDown gets none, because the Edit has
// reset label to null. The returned pointers are borrowed, as host owns the widgets. A repeated id
// keeps the later control.
QHash<int, QWidget*> buildTemplateControls(QWidget* host, const DialogTemplate& dialogTemplate) {
    accessible::installFactory();
    QHash<int, QWidget*> items;
    QLabel* label = nullptr; // the text just before, which names the field after it
    // The template's boxes were measured for the handheld's face: they grow with their texts.
    auto* fit = new TemplateFit(host, dialogUnitsToPixels(dialogTemplate.size));
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = createControl(host, control);
        if (!widget)
            continue;
        widget->setGeometry(dialogUnitsToPixels(control.rect));
        fit->add(widget, widget->geometry());
        if (control.id != -1)
            items.insert(control.id, widget);
        if (isField(control.kind) && label)
            label->setBuddy(widget); // labelled-by for screen readers, and its name
        label = control.kind == ControlKind::Static ? static_cast<QLabel*>(widget) : nullptr;
        const QString name = controlName(dialogTemplate.id, control.id);
        if (!name.isEmpty())
            widget->setAccessibleName(name);
        // The text field of a list that may be typed in reads as the list does.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(name);
    }
    return items;
}

Dialog::Dialog(int templateId, QWidget* parent) : QDialog(parent) {
    const DialogTemplate* dialogTemplate = findDialogTemplate(templateId);
    Q_ASSERT_X(dialogTemplate, "Dialog", "no such dialog template");
    // Where asserts are compiled out, an unknown id leaves a dialog without controls: item then
    // returns null, which setItemText and itemText accept.
    if (!dialogTemplate)
        return;
    // A template without a caption would leave the window manager to show the lower-case
    // program name; such dialogs carry the program's own name instead.
    setWindowTitle(dialogTemplate->caption.isEmpty() ? loadString(strid::AppName)
                                                     : dialogTemplate->caption);
    setFont(templateFont(*dialogTemplate));
    setFixedSize(dialogUnitsToPixels(dialogTemplate->size));
    m_items = buildTemplateControls(this, *dialogTemplate);
    // Tab takes the dialog's fields in the template's reading order, then OK and Cancel.
    QList<QWidget*> order;
    // These are held back and appended in template order. Controls in the order OK, Edit, Cancel,
    // ListBox give the tab order Edit, ListBox, OK, Cancel.
    QList<QWidget*> closing;
    for (const DialogControl& control : dialogTemplate->controls) {
        QWidget* widget = item(control.id);
        if (!widget || widget->focusPolicy() == Qt::NoFocus)
            continue;
        const bool closes = control.id == ctl::Ok || control.id == ctl::Cancel ||
                            control.kind == ControlKind::DefaultButton;
        (closes ? closing : order).append(widget);
    }
    order += closing;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Without such a button the cast gives null and nothing is connected. The lambda calls the
    // virtual at click time, so a subclass's onOK is reached.
    if (auto* ok = qobject_cast<QPushButton*>(item(ctl::Ok)))
        connect(ok, &QPushButton::clicked, this, [this] { onOK(); });
    if (auto* cancel = qobject_cast<QPushButton*>(item(ctl::Cancel)))
        connect(cancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

// The same object can run again: clearing m_ended and the result drops what an earlier run left.
// If onInitDialog calls endDialog, execModal is skipped, yet notifyModalEnded is still called and
// the given result returned.
int Dialog::doModal() {
    m_ended = false;
    setResult(0);
    onInitDialog();
    // Sized for the texts the dialog was given before it is placed over its parent.
    if (auto* fit = findChild<TemplateFit*>(QString(), Qt::FindDirectChildrenOnly))
        fit->fit();
    if (!m_ended)
        UiService::instance().execModal(this);
    UiService::notifyModalEnded();
    return result();
}

// Goes straight to QDialog::done, because accept and reject are overridden to call onOK and
// onCancel, which would lead back here without end. The flag tells doModal of an end that came
// before the dialog was shown.
void Dialog::endDialog(int result) {
    m_ended = true;
    QDialog::done(result);
}

void Dialog::onOK() {
    endDialog(id::Ok);
}

void Dialog::onCancel() {
    endDialog(id::Cancel);
}

// The first matching type decides, and an id with no control is ignored. Text set in onInitDialog
// is in place before doModal calls fit; doModal does not fit text set later.
void Dialog::setItemText(int controlId, const QString& text) {
    QWidget* widget = item(controlId);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* editor = qobject_cast<QPlainTextEdit*>(widget))
        editor->setPlainText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (widget)
        widget->setWindowTitle(text);
}

// Other kinds and unknown ids give an empty string, so an empty result does not prove that the
// control exists.
QString Dialog::itemText(int controlId) const {
    QWidget* widget = item(controlId);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* editor = qobject_cast<QPlainTextEdit*>(widget))
        return editor->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return QString();
}
