/*
 * Supplies Qt with accessibility interfaces for widgets that paint themselves and for drop-down
 * lists, and leaves other widgets to Qt. The functions at the end store a role, a tick or a
 * selection as dynamic properties of the widget; PaintedAccessible reads them back when a screen
 * reader asks, and changes are sent as events. Qt reaches all this through factory, which on a
 * scaled screen also wraps each interface to convert positions. Qt caches interfaces, so roles and
 * the scaling choice have to be set before a widget is first asked for.
 */
#include "platform/Accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace {

// The setters and PaintedAccessible meet only through these property names. A property that was
// never set means the widget has no such state.
const char* const kRole = "roamwiseAccessibleRole";
const char* const kChecked = "roamwiseAccessibleChecked";
const char* const kSelected = "roamwiseAccessibleSelected";

// Children that are not hidden: a list kept out of view until tapped is not offered as if
// it were on the page.
QList<QWidget*> shownChildren(const QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden is true only for a widget hidden itself, so children still count while their
        // parent is not on screen yet. Dialogs owned by the widget are windows and are left out.
        if (child && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    return children;
}

// Finds a label only among the widget's siblings, by its buddy. The mark of the shortcut key is
// removed, so "&Date " gives "Date".
QString labelOf(const QWidget* widget) {
    if (!widget->parentWidget())
        return QString();
    for (QObject* object : widget->parentWidget()->children()) {
        const auto* label = qobject_cast<QLabel*>(object);
        if (label && label->buddy() == widget)
            return label->text().remove(QLatin1Char('&')).trimmed();
    }
    return QString();
}

// A name set in code wins over the label, and the label over the tool tip. Of a tool tip only the
// first line is used: "Save" from "Save", a line break and "Ctrl+S".
QString nameOf(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    const QString label = labelOf(widget);
    if (!label.isEmpty())
        return label;
    return widget->toolTip().section(QLatin1Char('\n'), 0, 0);
}

// A widget that paints itself: its role and states come from the properties set above.
class PaintedAccessible : public QAccessibleWidget {
public:
    // The role is read once, here; a later change of the property does not reach an interface that
    // exists.
    explicit PaintedAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Role(widget->property(kRole).toInt())) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return nameOf(widget());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kChecked);
        // An unset property leaves both bits off, while false gives a box that can be ticked but
        // is not.
        if (checked.isValid()) {
            state.checkable = true;
            state.checked = checked.toBool();
        }
        const QVariant selected = widget()->property(kSelected);
        if (selected.isValid()) {
            state.selectable = true;
            state.selected = selected.toBool();
        }
        return state;
    }

    // The three child methods build the same list, so a child's index agrees between them as long
    // as no widget is shown or hidden in between.
    int childCount() const override { return shownChildren(widget()).size(); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren(widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? shownChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object()))
                     : -1;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Put first so that a press is the first action offered.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        // Asked again because the widget may have been disabled since its actions were listed.
        if (action == pressAction() && pressable())
            QMetaObject::invokeMethod(widget(), "Click");
        else
            QAccessibleWidget::doAction(action);
    }

private:
    bool pressable() const {
        // Only a slot or an invokable method without arguments is found this way; a plain C++
        // method named Click is not.
        return widget()->isEnabled() && widget()->metaObject()->indexOfMethod("Click()") >= 0;
    }
};

// Qt names a drop-down list by its value on Linux; ours take their label's name, as edits
// do, and keep the value as the value.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return nameOf(combo());
        case QAccessible::Value:
            // In an editable list the typed text is the value, even if it matches no entry.
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                                : combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded and collapsed are opposites taken from whether the list is on screen, so
        // exactly one of them is set.
        state.expanded = combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = combo()->isEditable();
        return state;
    }

    // Child 0 is the list and child 1 the edit, which exists only when the box is editable. child
    // and indexOfChild must keep to this numbering.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both actions do the same: they close an open list and open a closed one.
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

// A role that was set wins even over a drop-down list. Qt asks with the name of each class from
// the widget's own up to its bases, so a class derived from QComboBox is caught as well. Null lets
// Qt go on looking.
QAccessibleInterface* ownInterface(const QString& className, QWidget* widget) {
    if (widget->property(kRole).isValid())
        return new PaintedAccessible(widget);
    if (className == QLatin1String("QComboBox"))
        return new ComboAccessible(static_cast<QComboBox*>(widget));
    return nullptr;
}

// Qt's interfaces give positions in the program's pixels, which Qt's AT-SPI bridge passes
// on as they are; under an enlarged window (--scale) the screen's pixels are others. This
// one gives those of the screen and forwards everything else to the interface it wraps.
class ScreenPixelsAccessible : public QAccessibleInterface {
public:
    explicit ScreenPixelsAccessible(QAccessibleInterface* inner) : m_inner(inner) {}
    ~ScreenPixelsAccessible() override {
        // The wrapped interface is in Qt's cache under an id of its own.
        if (const QAccessible::Id id = QAccessible::uniqueId(m_inner))
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return m_inner->isValid(); }
    QObject* object() const override { return m_inner->object(); }
    QWindow* window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return m_inner->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_inner->focusChild(); }
    // Screen pixels come in and the inner interface expects the program's. At a factor of 2 on a
    // screen starting at 0, (200, 100) becomes (100, 50); rect converts the other way.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = QHighDpi::fromNativePixels(QPoint(x, y), screen());
        return m_inner->childAt(at.x(), at.y());
    }
    QAccessibleInterface* parent() const override { return m_inner->parent(); }
    QAccessibleInterface* child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return m_inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_inner->setText(t, text); }
    QRect rect() const override { return QHighDpi::toNativePixels(m_inner->rect(), screen()); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override { return m_inner->state(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    // Hands out the inner interface's extra parts, such as its table or actions, so callers reach
    // them through the wrapper.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return m_inner->interface_cast(type);
    }

private:
    // A widget without a window on a screen is measured by the primary screen.
    const QScreen* screen() const {
        const QWindow* shown = m_inner->window();
        return shown && shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    }

    QAccessibleInterface* m_inner;
};

bool screenPixels = false;
// True while factory asks Qt for the interface to wrap.
bool wrapping = false;

// The query below brings Qt back into this function for the same widget. The flag makes that inner
// call return the plain interface; without it the calls would never end.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (!screenPixels || wrapping)
        return ownInterface(className, widget);
    // Qt's own interface (or ours) first, made and cached as it would be without us.
    wrapping = true;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(widget);
    wrapping = false;
    return inner ? new ScreenPixelsAccessible(inner) : nullptr;
}

// The mark sets the bit that changed, not its new value. Listeners then read state(), so the
// property must be stored before this is called.
void tellState(QWidget* widget, void (*mark)(QAccessible::State&)) {
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace accessible {

void installFactory() {
    // The static runs its initialiser once, so the factory is installed a single time however many
    // setters call this.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void reportScreenPixels() {
    installFactory();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At a factor of 1 both kinds of pixels agree and no wrapper is needed. Interfaces that Qt has
    // cached already stay as they are.
    screenPixels = screen && !qFuzzyCompare(QHighDpiScaling::factor(screen), qreal(1));
}

void setRole(QWidget* widget, QAccessible::Role role) {
    installFactory();
    widget->setProperty(kRole, int(role));
}

void setChecked(QWidget* widget, bool checked) {
    // Read before it is overwritten. The first call only gives the starting state and sends
    // nothing; after that true to true is silent and true to false sends an event.
    const QVariant before = widget->property(kChecked);
    widget->setProperty(kChecked, checked);
    if (before.isValid() && before.toBool() != checked)
        tellState(widget, [](QAccessible::State& s) { s.checked = true; });
}

void setSelected(QWidget* widget, bool selected) {
    // Works as in setChecked: the first value is silent, and later only a real change is reported.
    const QVariant before = widget->property(kSelected);
    widget->setProperty(kSelected, selected);
    if (before.isValid() && before.toBool() != selected)
        tellState(widget, [](QAccessible::State& s) { s.selected = true; });
}

void setName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name); // Qt tells listeners of the new name
}

void alert(QWidget* widget) {
    // The event holds no text of its own, so what a reader says comes from the widget's interface,
    // and its name should be set beforehand.
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessible
