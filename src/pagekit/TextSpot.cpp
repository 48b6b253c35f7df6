#include "pagekit/TextSpot.h"

#include "platform/Accessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(0, 0, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
    painter.drawRect(option.rect);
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
