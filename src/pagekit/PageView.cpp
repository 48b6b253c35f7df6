#include "pagekit/PageView.h"

#include <QPaintEvent>
#include <QPainter>

CPageView::CPageView(int pageIndex, QWidget* parent) : QWidget(parent), m_pageIndex(pageIndex) {
    setObjectName(QStringLiteral("page%1").arg(pageIndex));
}

void CEmptyPageView::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::white);
}
