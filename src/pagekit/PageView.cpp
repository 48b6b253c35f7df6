#include "pagekit/PageView.h"

#include <QPaintEvent>
#include <QPainter>

CPageView* pageViews[kPageCount] = {};

CPageView::CPageView(int pageIndex, QWidget* parent) : QWidget(parent), m_pageIndex(pageIndex) {
    setObjectName(QStringLiteral("page%1").arg(pageIndex));
    if (pageIndex == 0)
        pageViews[0] = this;
}

void CEmptyPageView::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::white);
}
