/*
 * Drives the city page inside a running settings sheet with mouse and key events, then compares
 * its combo box with the global settings. A case writes the settings it depends on first, because
 * the page is created inside runSheet and the act then works on the open sheet. The act ends by
 * pressing OK or Cancel, so checks placed after runSheet see what is left once the sheet has
 * closed. Items are found by number: 1093 is the combo box, 1095 the zone-rules box and 1004 a
 * check box that one case expects hidden and another checked.
 */
#include "home/ui/CityOption.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "home/CityNamed.h"
#include "support/ScriptedUiService.h"
#include "support/SheetRun.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace {

class CityOptionTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        settings().UseCCity = 0;
        settings().MyHomeCCity = cityNamed("London");
    }
    void TearDown() override {
        // Some cases switch the rules to 0, and the settings are global, so the value goes back to
        // 1 for the tests that follow.
        settings().zoneRules = 1;
        FreshDataRoot::TearDown();
    }

    // Runs the main settings sheet with the page; the act is the user's part.
    void runSheet(const std::function<void(PropertySheet*, CCityOption*)>& act) {
        ScriptedUiService ui;
        runSheetWithPage(ui, new CCityOption, act);
    }

    static QComboBox* cities(CCityOption* page) {
        return qobject_cast<QComboBox*>(page->item(1093));
    }
    static void press(PropertySheet* sheet, QDialogButtonBox::StandardButton which) {
        pressSheetButton(sheet, which);
    }
};

TEST_F(CityOptionTest, ListsEveryCitySortedAndSelectsTheHomeCity) {
    runSheet([&](PropertySheet* sheet, CCityOption* page) {
        QComboBox* combo = cities(page);
        EXPECT_EQ(combo->count(), kCityCount);
        // The expected order is worked out with a case-insensitive collator instead of a fixed
        // list. Comparing neighbours from index 1 is enough to prove the whole list sorted, and
        // equal names pass.
        QCollator order;
        order.setCaseSensitivity(Qt::CaseInsensitive);
        for (int i = 1; i < combo->count(); ++i)
            EXPECT_LE(order.compare(combo->itemText(i - 1), combo->itemText(i)), 0) << i;
        // "Londonderry" also starts with "London"; the sorted list has London first.
        EXPECT_EQ(combo->currentText(), QStringLiteral("London"));
        EXPECT_TRUE(page->item(1004)->isHidden());
        press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(settings().MyHomeCCity, cityNamed("London"));
    EXPECT_EQ(settings().UseCCity, 0);
}

TEST_F(CityOptionTest, TheZoneRulesBoxShowsAndSetsTheChoice) {
    settings().zoneRules = 1;
    runSheet([&](PropertySheet* sheet, CCityOption* page) {
        auto* box = qobject_cast<QCheckBox*>(page->item(1095));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("Use today's time-zone rules"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isChecked());
        // A check box reacts only over its indicator and text, so the click goes 4 pixels in from
        // the left edge instead of to the centre of the widget.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        // Checked while the sheet is still open: the click itself has to write the setting, not
        // the OK button.
        EXPECT_EQ(settings().zoneRules, 0);
        press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(settings().zoneRules, 0);
}

TEST_F(CityOptionTest, ChoosingACityMakesItTheHomeCityAtOnce) {
    runSheet([&](PropertySheet* sheet, CCityOption* page) {
        QComboBox* combo = cities(page);
        combo->setFocus();
        // Down moves one entry along the sorted list without opening the popup, and that entry is
        // Londonderry, right after London.
        QTest::keyClick(combo, Qt::Key_Down);
        const QString chosen = combo->currentText();
        EXPECT_EQ(chosen, QStringLiteral("Londonderry"));
        EXPECT_EQ(settings().MyHomeCCity, cityNamed("Londonderry"));
        // Cancel does not undo it: the page writes the settings directly.
        press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(settings().MyHomeCCity, cityNamed("Londonderry"));
}

// Today's names while today's rules are chosen, the table's without them; typing a city's
// other name finds it.
TEST_F(CityOptionTest, TheNamesFollowTheRulesAndTypingAnOldNameFindsTheCity) {
    settings().zoneRules = 1;
    // Starting on Tokyo means the typed name has to move the selection.
    settings().MyHomeCCity = cityNamed("Tokyo");
    runSheet([&](PropertySheet* sheet, CCityOption* page) {
        QComboBox* combo = cities(page);
        EXPECT_GE(combo->findText("Kyiv"), 0);
        EXPECT_EQ(combo->findText("Kiev"), -1);
        combo->setFocus();
        QTest::keyClicks(combo, "kiev");
        EXPECT_EQ(combo->currentText(), QStringLiteral("Kyiv"));
        // The setting holds an index into the city table, so looking up the old name gives the
        // same city that the list shows as Kyiv.
        EXPECT_EQ(settings().MyHomeCCity, cityNamed("Kiev"));

        auto* rules = qobject_cast<QCheckBox*>(page->item(1095));
        QTest::mouseClick(rules, Qt::LeftButton, {}, QPoint(4, rules->height() / 2));
        ASSERT_EQ(settings().zoneRules, 0);
        // The click renames the entries but keeps the city selected, so the current text goes from
        // Kyiv to Kiev.
        EXPECT_EQ(combo->currentText(), QStringLiteral("Kiev"));
        EXPECT_EQ(combo->findText("Kyiv"), -1);
        press(sheet, QDialogButtonBox::Ok);
    });
}

TEST_F(CityOptionTest, ChineseNamesAreListedAndMapBackThroughTheirTable) {
    settings().UseCCity = 1;
    settings().MyHomeCCity = cityNamed("台北");
    runSheet([&](PropertySheet* sheet, CCityOption* page) {
        QComboBox* combo = cities(page);
        EXPECT_TRUE(qobject_cast<QCheckBox*>(page->item(1004))->isChecked());
        EXPECT_EQ(combo->currentText(), QString::fromUtf8("台北"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        // Which city comes before 台北 depends on the collation, so no name is fixed here. The shown
        // text is looked up, and the index found must agree with both the table and the setting.
        const std::optional<int> chosen = FindCityByName(combo->currentText());
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(CityTable[*chosen].nameChinese.toString(), combo->currentText());
        EXPECT_EQ(settings().MyHomeCCity, *chosen);
        press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(settings().UseCCity, 1);
}

} // namespace
