/*
 * Checks two helpers for controls: sorted filling and prefix search in a combo box, and a pair of
 * arrow buttons that steps a position through a range. The combo functions work on a plain
 * QComboBox and return item indexes, while the arrow control reports steps through its scrolled
 * signal.
 */
#include "platform/ComboList.h"
#include "platform/UpDownControl.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList items(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// The result is the index where the text landed. APPLE equals Apple when case is ignored and so
// goes behind it, at 1.
TEST(ComboListTest, SortedInsertIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
    QComboBox combo;
    EXPECT_EQ(comboAddSorted(&combo, "pear"), 0);
    EXPECT_EQ(comboAddSorted(&combo, "Apple"), 0);
    EXPECT_EQ(comboAddSorted(&combo, "banana"), 1);
    EXPECT_EQ(comboAddSorted(&combo, "APPLE"), 1);
    EXPECT_EQ(items(combo), (QStringList{"Apple", "APPLE", "banana", "pear"}));
}

TEST(ComboListTest, FillingAtOnceGivesTheOrderOfAddingOneByOne) {
    const QStringList texts = {"pear",  "Apple",  "banana", "APPLE", "Ägypten",
                               "apple", "Zürich", "zebra",  "",      "Banana"};
    QComboBox oneByOne;
    for (const QString& text : texts)
        comboAddSorted(&oneByOne, text);
    QComboBox atOnce;
    // An item already in the box shows that filling replaces the old contents.
    atOnce.addItem("left from before");
    comboFillSorted(&atOnce, texts);
    EXPECT_EQ(items(atOnce), items(oneByOne));
}

// The search matches the beginning of an item and looks at the start item last. From 2, "Porto"
// therefore finds Porto Alegre at 3, and from 3 it wraps around to 2. A start of -1 begins at item
// 0.
TEST(ComboListTest, FindStringSearchesAfterTheStartAndWrapsAround) {
    QComboBox combo;
    for (const char* text : {"Paris", "Perth", "Porto", "Porto Alegre", "Rome"})
        comboAddSorted(&combo, text);
    EXPECT_EQ(comboFindString(&combo, -1, "por"), 2);
    EXPECT_EQ(comboFindString(&combo, 2, "Porto"), 3);
    EXPECT_EQ(comboFindString(&combo, 3, "Porto"), 2); // wrapped
    EXPECT_EQ(comboFindString(&combo, 0, "Paris"), 0); // item 0 comes last
    EXPECT_EQ(comboFindString(&combo, -1, "Oslo"), -1);
    QComboBox empty;
    EXPECT_EQ(comboFindString(&empty, 0, ""), -1);
}

TEST(UpDownControlTest, ArrowsAndKeysStepInsideTheRangeWrappingOnlyWhenAsked) {
    UpDownControl spin;
    spin.resize(12, 16);
    QSignalSpy scrolled(&spin, &UpDownControl::scrolled);
    spin.setRange(0, 2);
    spin.setPos(2);
    QToolButton* up = nullptr;
    for (QToolButton* button : spin.findChildren<QToolButton*>())
        if (button->arrowType() == Qt::UpArrow)
            up = button;
    ASSERT_NE(up, nullptr);
    for (const QToolButton* button : spin.findChildren<QToolButton*>())
        EXPECT_EQ(button->toolTip(), button == up ? "Up" : "Down");
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(spin.pos(), 2); // no wrap: stays, nothing reported
    // The spy was attached before setRange() and setPos(), so this also shows that positions set
    // by code are not reported.
    EXPECT_EQ(scrolled.count(), 0);
    spin.setWrap(true);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(spin.pos(), 0);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.pos(), 2);
    ASSERT_EQ(scrolled.count(), 2);
    // The second signal's first argument is the new position: Down from 0 wrapped to 2.
    EXPECT_EQ(scrolled[1][0].toInt(), 2);
    spin.setRange(5, 1); // reversed bounds are taken as 1..5
    EXPECT_EQ(spin.pos(), 2);
    spin.setPos(9);
    EXPECT_EQ(spin.pos(), 5);
}

} // namespace
