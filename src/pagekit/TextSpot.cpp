/*
 * The press action given to the constructor decides how a spot behaves. With one, Tab can focus it
 * and an unmodified Space, Return or Enter goes through Click; without one it stays out of the Tab
 * order and hands its keys to QWidget.
 */
#include "pagekit/TextSpot.h"

#include "platform/Accessible.h"

#include <QKeyEvent>
#include <QPainter>

CTextSpot::CTextSpot(QWidget* page, QAccessible::Role role, std::function<void()> press)
    : QWidget(page), m_press(std::move(press)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Taps go to the page below; only the keyboard brings the focus here.
    setFocusPolicy(m_press ? Qt::TabFocus : Qt::NoFocus);
    accessible::setRole(this, role);
}

void CTextSpot::setText(const QString& text) {
    accessible::setName(this, text);
}

void CTextSpot::Click() {
    if (m_press)
        m_press();
}

void CTextSpot::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A 1-pixel pen draws one pixel beyond the rectangle's width and height, so a 10 by 10 spot
    // draws 9 by 9 to keep its right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CTextSpot::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (m_press && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
