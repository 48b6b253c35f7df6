/*
 * Binds one key of a widget to a function through an event filter. Each OnKey call adds its own
 * filter, so a widget can have several keys, and events that do not match pass on untouched.
 */
#include "expenses/ui/KeyAction.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyAction : public QObject {
public:
    KeyAction(QWidget* target, int key, Qt::KeyboardModifiers modifiers, std::function<void()> act)
        : QObject(target), m_key(key), m_modifiers(modifiers), m_act(std::move(act)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier; without this mask it would not match a
        // binding made with Qt::NoModifier.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != m_key || modifiers != m_modifiers)
            return false;
        // Claimed before any shortcut sees it, acted on when it arrives.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            m_act();
        return true;
    }

private:
    int m_key;
    Qt::KeyboardModifiers m_modifiers;
    std::function<void()> m_act;
};

} // namespace

void OnKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, std::function<void()> act) {
    // The target is the parent and deletes the filter with itself, so no pointer is kept.
    new KeyAction(target, key, modifiers, std::move(act));
}
