#include "platform/TemplateFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each kind of control, too small for its text and then at the size its style asks for.
TEST(TemplateFitTest, TextsWiderThanTheirRoomAreFound) {
    const QString text = QStringLiteral("Netherlands Antillean Guilder");
    struct Case {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"label", [&](QWidget* p) { return new QLabel(text, p); }},
        {"wrapped label",
         [&](QWidget* p) {
             auto* label = new QLabel(text, p);
             label->setWordWrap(true);
             return label;
         }},
        {"button", [&](QWidget* p) { return new QPushButton(text, p); }},
        {"check box", [&](QWidget* p) { return new QCheckBox(text, p); }},
        {"combo box",
         [&](QWidget* p) {
             auto* combo = new QComboBox(p);
             combo->addItems({QStringLiteral("Euro"), text});
             return combo;
         }},
        {"edit", [&](QWidget* p) { return new QLineEdit(text, p); }},
        {"list",
         [&](QWidget* p) {
             auto* list = new QTreeWidget(p);
             list->setHeaderLabels({QStringLiteral("Currency"), QStringLiteral("Code")});
             new QTreeWidgetItem(list, {text, QStringLiteral("ANG")});
             list->setColumnWidth(0, 40);
             return list;
         }},
    };
    for (const Case& c : cases) {
        QWidget window;
        QWidget* control = c.make(&window);
        control->setGeometry(0, 0, 50, 12);
        window.resize(600, 400);
        window.show();
        const QList<TextOverflow> cut = textOverflows(control);
        ASSERT_FALSE(cut.isEmpty()) << c.kind;
        EXPECT_GT(cut.first().width + cut.first().height, 0) << c.kind;

        auto* list = qobject_cast<QTreeWidget*>(control);
        if (list) {
            list->resizeColumnToContents(0);
            list->resizeColumnToContents(1);
        }
        // Wide and high enough: the style's own size for the text, and room for the lists.
        const QSize enough = list ? QSize(500, 200) : control->sizeHint().expandedTo({400, 0});
        control->setGeometry(QRect(QPoint(0, 0), enough.expandedTo(control->sizeHint())));
        EXPECT_TRUE(textOverflows(control).isEmpty())
            << c.kind << ": " << textOverflows(control).value(0).text.toStdString();
    }
}

// A made-up template: a label, a field beside it, a field below and OK at the right edge.
TEST(TemplateFitTest, AGrownLabelMovesItsRowOnAndTheWindowGrows) {
    QWidget host;
    host.setFixedSize(200, 80);
    auto* label = new QLabel(QStringLiteral("A label much longer than its box"), &host);
    auto* field = new QLineEdit(&host);
    auto* below = new QLineEdit(&host);
    auto* ok = new QPushButton(QStringLiteral("OK"), &host);
    const QRect labelRect(5, 8, 40, 16), fieldRect(50, 5, 140, 22), belowRect(50, 30, 140, 22),
        okRect(140, 55, 50, 22);
    auto* fit = new TemplateFit(&host, host.size());
    for (auto [widget, rect] : {std::pair<QWidget*, QRect>{label, labelRect},
                                {field, fieldRect},
                                {below, belowRect},
                                {ok, okRect}}) {
        widget->setGeometry(rect);
        fit->add(widget, rect);
    }
    host.show();
    QApplication::processEvents();

    EXPECT_TRUE(textOverflows(label).isEmpty());
    EXPECT_GE(field->x(), label->geometry().right() + 1); // moved on, not overlapped
    EXPECT_EQ(below->x(), field->x());                    // one column still
    EXPECT_EQ(below->width(), field->width());
    EXPECT_EQ(label->y(), field->y()); // centred on the field beside it
    EXPECT_EQ(label->height(), field->height());
    EXPECT_GT(host.width(), 200); // the window grew with its row
    EXPECT_EQ(host.minimumSize(), host.maximumSize());
    EXPECT_EQ(host.width() - (ok->x() + ok->width()), 200 - (okRect.x() + okRect.width()));
    EXPECT_EQ(host.width() - (field->x() + field->width()),
              200 - (fieldRect.x() + fieldRect.width()));
    EXPECT_TRUE(host.rect().contains(ok->geometry()));

    // A text set later refits once the event loop runs.
    const int width = host.width();
    ok->setText(QStringLiteral("Confirm and close the window, keeping what was typed"));
    QApplication::processEvents();
    EXPECT_TRUE(textOverflows(ok).isEmpty());
    EXPECT_GT(host.width(), width);
    EXPECT_EQ(host.width() - (ok->x() + ok->width()), 200 - (okRect.x() + okRect.width()));
}

// Controls that fit their template stay where the template put them.
TEST(TemplateFitTest, ATemplateThatFitsIsLeftAsItIs) {
    QWidget host;
    host.setFixedSize(300, 100);
    auto* field = new QLineEdit(QStringLiteral("short"), &host);
    const QRect rect(10, 10, 200, 30);
    field->setGeometry(rect);
    auto* fit = new TemplateFit(&host, host.size());
    fit->add(field, rect);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(field->geometry(), rect);
    EXPECT_EQ(host.size(), QSize(300, 100));
}

} // namespace
