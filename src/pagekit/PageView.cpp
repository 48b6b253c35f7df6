/*
 * Gives each page its object name and its role and title for screen readers, and paints a page
 * without content white.
 */
#include "pagekit/PageView.h"

#include "pagekit/CommandBar.h"
#include "platform/Accessible.h"

#include <QPaintEvent>
#include <QPainter>

QString pageTitle(int index) {
    static const char* const titles[kPageCount] = {"Home clocks", "World city", "Converter",
                                                   "Planner", "Expenses"};
    // An index out of range gives an empty title instead of reading outside the array.
    return index >= 0 && index < kPageCount ? QString::fromLatin1(titles[index]) : QString();
}

CPageView::CPageView(int pageIndex, QWidget* parent) : QWidget(parent), m_pageIndex(pageIndex) {
    setObjectName(QStringLiteral("page%1").arg(pageIndex));
    accessible::setRole(this, QAccessible::Pane);
    setAccessibleName(pageTitle(pageIndex));
}

void CEmptyPageView::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::white);
}
