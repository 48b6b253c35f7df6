/*
 * Steps an integer position inside a range with two auto-repeating arrow buttons or the Up and
 * Down keys. Both inputs go through step, which emits scrolled only when the position changes,
 * while setRange and setPos change it silently. The buttons refuse focus, so the keys reach the
 * control itself.
 */
#include "platform/UpDownControl.h"

#include "platform/Accessible.h"

#include <QKeyEvent>
#include <QToolButton>

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setFocusPolicy(Qt::TabFocus);
    accessible::setRole(this, QAccessible::SpinBox);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral("Up"));
    m_down->setAccessibleName(QStringLiteral("Down"));
    m_up->setToolTip(QStringLiteral("Up"));
    m_down->setToolTip(QStringLiteral("Down"));
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownControl::setRange(int lower, int upper) {
    // Bounds given in reverse are swapped, since qBound needs the lower one first.
    m_lower = qMin(lower, upper);
    m_upper = qMax(lower, upper);
    m_pos = qBound(m_lower, m_pos, m_upper);
}

void UpDownControl::setPos(int pos) {
    m_pos = qBound(m_lower, pos, m_upper);
}

void UpDownControl::step(int delta) {
    // At 100 in a range of 0 to 100, a step of 1 gives 101: with wrap it becomes 0, without wrap
    // 100 again, and then nothing is emitted.
    int next = m_pos + delta;
    if (next > m_upper)
        next = m_wrap ? m_lower : m_upper;
    else if (next < m_lower)
        next = m_wrap ? m_upper : m_lower;
    if (next == m_pos)
        return;
    m_pos = next;
    emit scrolled(m_pos);
}

void UpDownControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        break;
    case Qt::Key_Down:
        step(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void UpDownControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // An odd height's spare pixel goes to the lower button.
    m_down->setGeometry(0, half, width(), height() - half);
}
