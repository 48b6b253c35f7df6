#include "platform/WidgetUiService.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kSummary =
    QStringLiteral("Traffic\tGBP 21.00\r\nFood\t\tGBP 2.50\r\n---------\r\nTotal = GBP 23.50");

// Tab-separated lines stand in two columns, the amounts right-aligned in the second, the
// rule and the total across both; Copy still gives the lines as they were written.
TEST(MessageBoxTest, TabSeparatedLinesStandInColumnsAndCopyAsWritten) {
    WidgetUiService ui;
    QString shown, copied;
    double lines = 99;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->textFormat() != Qt::RichText)
                continue;
            shown = label->text();
            // Three lines and the rule: no cell breaks onto a second line.
            lines = double(label->height()) / label->fontMetrics().lineSpacing();
        }
        QApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(ui.messageBox(nullptr, kSummary, QStringLiteral("Summary"), mb::Ok), id::Ok);
    EXPECT_EQ(copied, kSummary);
    EXPECT_LT(lines, 5.5);

    QTextDocument document;
    document.setHtml(shown);
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_TRUE(table) << shown.toStdString();
    ASSERT_EQ(table->rows(), 4);
    ASSERT_EQ(table->columns(), 2);
    const auto cell = [&](int row, int column) {
        const QTextTableCell at = table->cellAt(row, column);
        return QTextCursor(at.firstCursorPosition()).block();
    };
    // Cells that do not wrap hold no-break spaces.
    const auto text = [&](int row, int column) {
        return cell(row, column).text().replace(QChar::Nbsp, QLatin1Char(' '));
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("Traffic"));
    EXPECT_EQ(text(1, 0), QStringLiteral("Food"));
    for (int row : {0, 1})
        EXPECT_TRUE(cell(row, 1).blockFormat().alignment() & Qt::AlignRight) << row;
    EXPECT_EQ(text(0, 1), QStringLiteral("GBP 21.00"));
    EXPECT_EQ(text(1, 1), QStringLiteral("GBP 2.50"));
    EXPECT_EQ(table->cellAt(2, 0).columnSpan(), 2); // the rule
    EXPECT_EQ(table->cellAt(3, 0).columnSpan(), 2);
    EXPECT_EQ(text(3, 0), QStringLiteral("Total = GBP 23.50"));
}

// A box without tabs shows its text as it is.
TEST(MessageBoxTest, PlainTextStaysPlain) {
    WidgetUiService ui;
    Qt::TextFormat format = Qt::RichText;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        format = box->textFormat();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    ui.messageBox(nullptr, QStringLiteral("Trip not found!"), QStringLiteral("Roamwise"), mb::Ok);
    EXPECT_EQ(format, Qt::AutoText);
    EXPECT_EQ(text, QStringLiteral("Trip not found!"));
}

} // namespace
