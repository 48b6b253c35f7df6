#include "converter/ui/ConverterView.h"
#include "app/MainFrame.h"
#include "app/PageBar.h"
#include "app/RoamApp.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "converter/ui/ColorStatic.h"
#include "pagekit/BmpButton.h"
#include "pagekit/CommandBar.h"
#include "pagekit/TextSpot.h"
#include "resources/Bitmaps.h"
#include "resources/Commands.h"
#include "support/RecordingSound.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int kCurrencyCategory = 0;
constexpr int kLength = 1;
constexpr int kTemperature = 4;

// The program as it starts, with a small currency table of its own.
class ConverterViewTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        CTravelUtil().Load();
        ASSERT_TRUE(app.InitInstance());
        const CurrencyEntry table[] = {{"AUD", "Australian Dollar", 1.5},
                                       {"CHF", "Swiss Franc", 0.9},
                                       {"EUR", "Euro", 0.93},
                                       {"GBP", "Pound Sterling", 0.8},
                                       {"JPY", "Yen", 160},
                                       {"NZD", "New Zealand Dollar", 1.6},
                                       {"SGD", "Singapore Dollar", 1.35},
                                       {"TWD", "New Taiwan Dollar", 32},
                                       {"USD", "US Dollar", 1}};
        currencyTable().count = 0;
        for (const CurrencyEntry& entry : table)
            currencyTable().entries[currencyTable().count++] = entry;
        settings().currencydot = 3;
        settings().currencycomma = 0;
        settings().CurrencyDisp = 1;
    }
    void TearDown() override {
        app.frame()->close();
        FreshDataRoot::TearDown();
    }

    // A tap on page button 2, then the two posted relays.
    CConverterView* openConverter() {
        CBmpButton* button = app.frame()->pageBar()->strip()->button(2);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return qobject_cast<CConverterView*>(shellWidgets().pageViews[2]);
    }
    // Taps on keypad keys by id; each posts its key to the page.
    void tapKeys(CConverterView* view, std::initializer_list<int> ids) {
        for (const int id : ids) {
            QTest::mousePress(view->key(id), Qt::LeftButton, {}, QPoint(15, 15));
            QTest::mouseRelease(view->key(id), Qt::LeftButton, {}, QPoint(15, 15));
            QCoreApplication::processEvents();
        }
    }
    // Opens the list and taps its item at index.
    static void choose(QComboBox* combo, int index) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->scrollTo(list->model()->index(index, 0));
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCoreApplication::processEvents();
    }
    static QStringList items(const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static QString shown(const CColorStatic* field) { return field->windowText(); }

    ScriptedUiService ui;
    RecordingSound sound;
    CRoamApp app;
};

TEST_F(ConverterViewTest, FreshSettingsConvertDollarsToEurosOnTheKeypad) {
    CConverterView* view = openConverter();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->sourceCombo()->currentText(), "USD"); // from the full list: no favourites
    EXPECT_EQ(view->targetCombo()->currentText(), "EUR");
    EXPECT_EQ(view->sourceCombo()->count(), 9);
    EXPECT_EQ(shown(view->resultField()), "0");
    EXPECT_EQ(shown(view->displayField()), "0");
    EXPECT_EQ(view->resultField()->bkColor(), QColor(149, 174, 255));
    EXPECT_EQ(view->displayField()->bkColor(), QColor(123, 154, 255));
    EXPECT_EQ(view->displayField()->font().pixelSize(), 17);
    // The keypad below the two rows of list and value, whole on the page.
    const int keypadTop = view->key(0)->y();
    EXPECT_GT(keypadTop, view->displayField()->geometry().bottom());
    EXPECT_LE(view->key(24)->geometry().bottom(), view->height());
    for (int id = 0; id < 25; ++id)
        EXPECT_EQ(view->key(id)->geometry(),
                  QRect(20 + 40 * (id % 5), keypadTop + 32 * (id / 5), 30, 30))
            << id;

    tapKeys(view, {16, 21, 21}); // 1 0 0
    EXPECT_EQ(shown(view->displayField()), "100");
    EXPECT_EQ(shown(view->resultField()), "93");
    tapKeys(view, {24, 21, 23}); // + 0 =
    EXPECT_EQ(shown(view->displayField()), "100");

    // The memory mark appears with M+ and goes with MC.
    const auto markHasInk = [&] {
        const QImage page = view->grab(QRect(0, keypadTop + 7, 10, 10)).toImage();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_FALSE(markHasInk());
    tapKeys(view, {5});
    EXPECT_TRUE(markHasInk());
    tapKeys(view, {0});
    EXPECT_FALSE(markHasInk());
    EXPECT_EQ(view->grab(QRect(5, 230, 1, 1)).toImage().pixelColor(0, 0), QColor(230, 230, 230));

    // With grouping on, a thousand shows with its separator and converts read without it.
    settings().currencycomma = 1;
    tapKeys(view, {20, 16, 17, 18, 11}); // C 1 2 3 4
    EXPECT_EQ(shown(view->displayField()), "1,234");
    EXPECT_EQ(shown(view->resultField()), "1,147.62");
}

// The memory mark stands in the margin left of the keypad, clear of the window's edge and
// of the keys, and is as tall as a letter of the keypad at every enlargement.
TEST_F(ConverterViewTest, TheMemoryMarkIsLegibleAtEveryScale) {
    CConverterView* view = openConverter();
    ASSERT_TRUE(view);
    tapKeys(view, {16, 5}); // 1 M+
    for (int scale = 1; scale <= 4; ++scale) {
        QImage page(view->size() * scale, QImage::Format_RGB32);
        page.setDevicePixelRatio(scale);
        view->render(&page);
        // The ink of the margin column beside the first key row, in page pixels.
        QRect ink;
        for (int y = 40 * scale; y < 92 * scale; ++y)
            for (int x = 0; x < 20 * scale; ++x)
                if (qGray(page.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        SCOPED_TRACE(scale);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), 2 * scale);
        EXPECT_LT(ink.right(), 20 * scale);
        EXPECT_GE(ink.height(), 8 * scale);
        EXPECT_GE(ink.width(), 8 * scale);
    }
}

TEST_F(ConverterViewTest, ChosenCurrenciesBecomeFavouritesAndTheSeparatorIsRefused) {
    CConverterView* view = openConverter();
    QComboBox* source = view->sourceCombo();
    choose(source, 3); // GBP
    EXPECT_EQ(settings().favCurrencies[0], "GBP");
    EXPECT_EQ(settings().lastCurrency1, "GBP");
    EXPECT_EQ(items(source).mid(0, 3), (QStringList{"GBP", "------------", "AUD"}));
    EXPECT_EQ(items(view->targetCombo()), items(source));
    EXPECT_EQ(source->currentIndex(), 0);
    EXPECT_EQ(view->targetCombo()->currentText(), "EUR");

    // Six more: the oldest drops out, the newest is first.
    for (const char* code : {"JPY", "TWD", "AUD", "CHF", "NZD", "SGD"})
        choose(source, items(source).lastIndexOf(code));
    EXPECT_EQ(items(source).mid(0, 7),
              (QStringList{"SGD", "NZD", "CHF", "AUD", "TWD", "JPY", "------------"}));
    EXPECT_EQ(source->currentText(), "SGD");

    // A favourite chosen again, from the top or from the full list, changes nothing.
    const QStringList before = items(source);
    choose(source, 4);
    choose(source, before.lastIndexOf("NZD"));
    EXPECT_EQ(items(source), before);
    EXPECT_EQ(source->currentText(), "NZD");
    tapKeys(view, {17}); // 2 NZD to EUR
    EXPECT_EQ(shown(view->resultField()), "1.163");

    // The separator: the default sound, and the favourite above it is taken.
    choose(view->targetCombo(), 6);
    EXPECT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(sound.started().value(0).endsWith("default.wav"));
    EXPECT_EQ(view->targetCombo()->currentText(), "JPY");
    EXPECT_EQ(settings().lastCurrency2, "JPY");
    EXPECT_EQ(shown(view->resultField()), "200");
}

TEST_F(ConverterViewTest, BothValuesReadWithTheirUnitsAndTheMemoryMarkWhileItHoldsANumber) {
    CConverterView* view = openConverter();
    ASSERT_TRUE(view);
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(view->displayField());
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(view->resultField());
    EXPECT_EQ(display->role(), QAccessible::StaticText);
    tapKeys(view, {CCalculator::Seven, CCalculator::Five});
    EXPECT_EQ(display->text(QAccessible::Name), "75 " + view->sourceCombo()->currentText());
    EXPECT_EQ(result->text(QAccessible::Name),
              view->result() + " " + view->targetCombo()->currentText());
    EXPECT_FALSE(view->memorySpot()->isVisibleTo(view));
    tapKeys(view, {CCalculator::MemoryAdd});
    EXPECT_TRUE(view->memorySpot()->isVisibleTo(view));
    EXPECT_EQ(view->memorySpot()->text(), "M, memory holds 75");
    tapKeys(view, {CCalculator::MemoryClear});
    EXPECT_FALSE(view->memorySpot()->isVisibleTo(view));
}

TEST_F(ConverterViewTest, CategoryChangeSwapAndTemperature) {
    CConverterView* view = openConverter();
    choose(shellWidgets().unitCategoryCombo, kLength);
    EXPECT_EQ(settings().lastUINT, kLength);
    EXPECT_EQ(view->sourceCombo()->count(), 9);
    choose(view->sourceCombo(), 2); // m
    choose(view->targetCombo(), 0); // mm
    tapKeys(view, {16});
    EXPECT_EQ(shown(view->resultField()), "1000");

    QToolButton* swap = shellWidgets().commandBar->toolButtons().value(0);
    ASSERT_TRUE(swap);
    QTest::mouseClick(swap, Qt::LeftButton);
    QCoreApplication::processEvents(); // commands of the bar are queued
    EXPECT_EQ(shown(view->displayField()), "1000");
    EXPECT_EQ(shown(view->resultField()), "1");
    EXPECT_EQ(view->sourceCombo()->currentText(), "mm");
    EXPECT_EQ(view->targetCombo()->currentText(), "m");
    EXPECT_EQ(settings().sUNIT1[kLength], 2); // the stored choices stay
    tapKeys(view, {4});                       // back: 100 mm
    EXPECT_EQ(shown(view->resultField()), "0.1");

    // Temperature with 100 in the display shows the Fahrenheit value at once.
    settings().sUNIT1[kTemperature] = 0;
    settings().sUNIT2[kTemperature] = 1;
    choose(shellWidgets().unitCategoryCombo, kTemperature);
    EXPECT_EQ(view->sourceCombo()->currentText(), QString(QChar(176)) + "C");
    EXPECT_EQ(shown(view->displayField()), "100");
    EXPECT_EQ(shown(view->resultField()), "212");
}

TEST_F(ConverterViewTest, RatesChangedElsewhereAndStoredValuesOutOfRange) {
    settings().lastUINT = 42; // never an index past the category table
    settings().sUNIT1[kCurrencyCategory] = 500;
    CConverterView* view = openConverter();
    ASSERT_TRUE(view);
    EXPECT_EQ(settings().lastUINT, kCurrencyCategory);
    EXPECT_EQ(shellWidgets().unitCategoryCombo->currentIndex(), kCurrencyCategory);
    EXPECT_EQ(view->sourceCombo()->currentText(), "USD");
    tapKeys(view, {17, 21}); // 20
    EXPECT_EQ(shown(view->resultField()), "18.6");

    // The rate screens changed a rate and the display mode: seen when the page is shown again.
    currencyTable().entries[2].rate = 1.86;
    settings().CurrencyDisp = 0;
    shellState().dataChanged = 1;
    view->OnActivateView();
    EXPECT_EQ(shellState().dataChanged, 0);
    EXPECT_EQ(view->sourceCombo()->currentText(), "US Dollar");
    EXPECT_EQ(view->targetCombo()->currentText(), "Euro");
    EXPECT_EQ(shown(view->resultField()), "37.2");

    // A currency without a rate converts to "?" either way; swapped, it leaves a display of 0.
    currencyTable().entries[8].rate = 0;
    tapKeys(view, {4}); // back: 2
    EXPECT_EQ(shown(view->resultField()), "?");
    view->OnCommand(cmd::ConverterSwap);
    EXPECT_EQ(shown(view->displayField()), "0");
    EXPECT_EQ(shown(view->resultField()), "2");
    tapKeys(view, {16}); // 1 Euro to dollars at a rate of 0
    EXPECT_EQ(shown(view->displayField()), "1");
    EXPECT_EQ(shown(view->resultField()), "?");
}

TEST_F(ConverterViewTest, ANumberBeingTypedOutlivesThePageShownAgainAndTheCategory) {
    CConverterView* view = openConverter();
    CBmpButton* homeButton = app.frame()->pageBar()->strip()->button(0);
    struct Case {
        std::initializer_list<int> keys;
        const char* typed; // as shown after the keys
        const char* then;  // after one more 5
    };
    const Case cases[] = {
        {{12, 23, 22}, ".", ".5"},      // 5 = .
        {{12, 10, 4, 22}, "-.", "-.5"}, // 5 +/- back .
        {{12, 10, 4}, "-", "-5"},       // 5 +/- back
    };
    for (const Case& c : cases) {
        choose(shellWidgets().unitCategoryCombo, kCurrencyCategory);
        tapKeys(view, {20, 15}); // C CE
        tapKeys(view, c.keys);
        EXPECT_EQ(shown(view->displayField()), c.typed);
        // Away to the home clock and back: the currency page is filled again.
        QTest::mouseClick(homeButton, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        view = openConverter();
        EXPECT_EQ(shown(view->displayField()), c.typed);
        choose(shellWidgets().unitCategoryCombo, kLength);
        EXPECT_EQ(shown(view->displayField()), c.typed);
        EXPECT_EQ(shown(view->resultField()), "0");
        tapKeys(view, {12});
        EXPECT_EQ(shown(view->displayField()), c.then);
    }
}

// A value field as a window at scale shows it.
QImage drawn(CColorStatic* field, int scale) {
    QImage image(field->size() * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    field->render(&image);
    return image;
}

// Whether the field draws its text whole at scale: a change of its first or its last digit
// shows, and its left and right edges are bare background.
void expectDrawnWhole(CColorStatic* field, int scale) {
    const QString text = field->windowText();
    const QImage image = drawn(field, scale);
    const QString where = QStringLiteral("%1 at scale %2 in %3")
                              .arg(text.left(24), QString::number(scale), field->font().family());
    for (const qsizetype at : {text.indexOf(QRegularExpression("[0-9]")),
                               text.lastIndexOf(QRegularExpression("[0-9]"))}) {
        QString changed = text;
        changed[at] = text.at(at) == u'8' ? u'1' : u'8';
        field->SetWindowText(changed);
        EXPECT_NE(drawn(field, scale), image) << "digit " << at << " of " << where.toStdString();
        field->SetWindowText(text);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (const int x : {0, image.width() - 1}) {
            if (image.pixelColor(x, y) != field->bkColor()) {
                ADD_FAILURE() << "ink at the edge " << x << "," << y << ": " << where.toStdString();
                return;
            }
        }
    }
}

TEST_F(ConverterViewTest, TheWidestValuesAreDrawnWholeAtEveryScale) {
    currencyTable().entries[currencyTable().count++] = {"IRR", "Iranian Rial", 42100};
    settings().currencycomma = 1;
    CConverterView* view = openConverter();
    choose(view->targetCombo(), int(items(view->targetCombo()).lastIndexOf("IRR")));
    struct Case {
        QString keys;
        const char* target;
        const char* display; // the start of the texts, the whole when short
        const char* result;
    };
    const Case cases[] = {
        {"9999999999", "IRR", "9,999,999,999", "420,999,999,957,900"},
        {"9999999999n", "IRR", "-9,999,999,999", "-420,999,999,957,900"},
        // Next to the largest number there is, with every digit grouped, and its sign.
        {QStringLiteral("9999999999*").repeated(30) + "10000000*17=n", "EUR", "-169,999,999,",
         "-158,099,999,"},
    };
    for (const Case& c : cases) {
        choose(view->targetCombo(), int(items(view->targetCombo()).lastIndexOf(c.target)));
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::keyClicks(view, "=");
        QTest::keyClick(view, Qt::Key_Escape);
        for (const QChar key : c.keys) {
            if (key == u'n')
                tapKeys(view, {10}); // +/-
            else
                QTest::keyClick(view, key.toLatin1());
        }
        EXPECT_TRUE(shown(view->displayField()).startsWith(c.display))
            << shown(view->displayField()).left(40).toStdString();
        EXPECT_TRUE(shown(view->resultField()).startsWith(c.result))
            << shown(view->resultField()).left(40).toStdString();
        for (CColorStatic* field : {view->resultField(), view->displayField()}) {
            const QFont own = field->font();
            QFont condensed = own; // the face the program puts in place of Tahoma
            condensed.setFamilies({QStringLiteral("DejaVu Sans Condensed")});
            for (const QFont& face : {own, condensed}) {
                field->setFont(face);
                for (int scale = 1; scale <= 8; ++scale)
                    expectDrawnWhole(field, scale);
            }
            field->setFont(own);
        }
    }
}

TEST_F(ConverterViewTest, ASwapOutlivesTheListsBeingFilledAgain) {
    CConverterView* view = openConverter();
    tapKeys(view, {16, 21}); // 10 USD
    EXPECT_EQ(shown(view->resultField()), "9.3");
    view->OnCommand(cmd::ConverterSwap);
    EXPECT_EQ(shown(view->displayField()), "9.3");
    EXPECT_EQ(shown(view->resultField()), "10");

    view->OnActivateView(); // the window is active again: the currency lists are filled again
    EXPECT_EQ(view->sourceCombo()->currentText(), "EUR");
    EXPECT_EQ(view->targetCombo()->currentText(), "USD");
    EXPECT_EQ(shown(view->resultField()), "10");
    EXPECT_EQ(settings().lastCurrency1, "USD"); // the stored choices are the user's own

    choose(view->sourceCombo(), 3); // GBP becomes a favourite; the target stays
    EXPECT_EQ(view->sourceCombo()->currentText(), "GBP");
    EXPECT_EQ(view->targetCombo()->currentText(), "USD");
    EXPECT_EQ(shown(view->resultField()), "11.625");
}

TEST_F(ConverterViewTest, TapsOnTheFieldsOfferTheCopyToTheClipboard) {
    CConverterView* view = openConverter();
    tapKeys(view, {17, 21}); // 20 USD
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        QPoint at;
        bool menu;
        const char* copied; // with the copy chosen
    };
    // Each list over the page's width with its value below it: the converted value on
    // top, the display below it.
    const QRect result = view->resultField()->geometry();
    const QRect display = view->displayField()->geometry();
    const QRect target = view->targetCombo()->geometry();
    const QRect source = view->sourceCombo()->geometry();
    EXPECT_EQ(target.width(), 238);
    EXPECT_EQ(result, QRect(target.left(), target.bottom() + 2, target.width(), 16));
    EXPECT_EQ(source.top(), result.bottom() + 3);
    EXPECT_EQ(display, QRect(source.left(), source.bottom() + 2, source.width(), 17));
    const QPoint background(10, view->key(0)->y() + 40); // left of the keypad
    const Case cases[] = {
        {result.center(), true, "18.6"},
        {display.center(), true, "20"},
        {background, false, ""},
        {result.topLeft(), true, "18.6"},
        {result.bottomRight(), true, "18.6"},
        {display.topLeft(), true, "20"},
        {display.bottomRight(), true, "20"},
        {result.topLeft() - QPoint(1, 0), false, ""},
        {result.topRight() + QPoint(1, 0), false, ""},
        {result.topLeft() - QPoint(0, 1), false, ""},
        {QPoint(100, (result.bottom() + display.top()) / 2), false, ""}, // between the two
        {display.bottomLeft() + QPoint(0, 1), false, ""},
    };
    for (const Case& c : cases) {
        clipboard->setText("before");
        const int menus = int(ui.menus().size());
        if (c.menu)
            ui.answerMenu(cmd::CopyNumber);
        QTest::mousePress(view, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(ui.menus().size() - menus, c.menu ? 1 : 0) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(clipboard->text(), c.menu ? QString(c.copied) : QString("before"))
            << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(ui.menus().value(0), (QStringList{"Number of copies", "", "Cancel"}));

    // The right button offers the same menu.
    ui.answerMenu(cmd::CopyNumber);
    QTest::mousePress(view, Qt::RightButton, {}, display.center());
    EXPECT_EQ(clipboard->text(), "20");

    // The menu follows a field wherever it is drawn.
    view->displayField()->move(20, 230);
    clipboard->setText("before");
    ui.answerMenu(cmd::CopyNumber);
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(25, 235));
    EXPECT_EQ(clipboard->text(), "20");
    const int menus = int(ui.menus().size());
    QTest::mousePress(view, Qt::RightButton, {}, display.center());
    EXPECT_EQ(ui.menus().size(), menus);
    view->displayField()->setGeometry(display);

    // Cancel copies nothing.
    clipboard->setText("before");
    ui.answerMenu(cmd::CopyCancel);
    QTest::mousePress(view, Qt::LeftButton, {}, result.center());
    EXPECT_EQ(clipboard->text(), "before");
}

TEST_F(ConverterViewTest, TheKeyboardDrivesTheSameKeys) {
    CConverterView* view = openConverter();
    settings().sUNIT1[kLength] = 2; // m
    settings().sUNIT2[kLength] = 0; // mm
    choose(shellWidgets().unitCategoryCombo, kLength);
    struct Case {
        const char* typed;
        Qt::Key key; // pressed after the typed characters, Qt::Key_unknown for none
        const char* display;
    };
    const Case cases[] = {
        {"12+3", Qt::Key_Return, "15"},        {"12+3", Qt::Key_Enter, "15"},
        {"12+3=", Qt::Key_unknown, "15"},      {"7*6=", Qt::Key_unknown, "42"},
        {"9/4=", Qt::Key_unknown, "2.25"},     {"9-12=", Qt::Key_unknown, "-3"},
        {"200+10%", Qt::Key_unknown, "200.1"}, {"1.5", Qt::Key_unknown, "1.5"},
        {"1,5", Qt::Key_unknown, "1.5"},       {"123", Qt::Key_Backspace, "12"},
        {"123", Qt::Key_Delete, "0"},          {"5+3", Qt::Key_Escape, "0"},
    };
    for (const Case& c : cases) {
        QTest::keyClicks(view, "="); // ends what the case before left pending
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::keyClicks(view, c.typed);
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(view, c.key);
        EXPECT_EQ(shown(view->displayField()), c.display) << c.typed;
    }
    // Delete is CE: after "5 + 3" it keeps the addition.
    QTest::keyClicks(view, "=");
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClicks(view, "5+3");
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClicks(view, "4=");
    EXPECT_EQ(shown(view->displayField()), "9");

    // A typed key shows on the keypad for a moment.
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(view->key(6)->isPressed, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->key(6)->isPressed == 0; }, 2000));

    // Keys typed while a unit list has the focus still reach the calculator.
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClicks(view->sourceCombo(), "25");
    EXPECT_EQ(shown(view->displayField()), "25");
    EXPECT_EQ(view->sourceCombo()->currentText(), "m");

    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "25000");

    // Ctrl+V types a number from the clipboard in place of the display; other text beeps.
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClicks(view, "3+");
    QGuiApplication::clipboard()->setText(" 1,234.5 ");
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(view->displayField()), "1234.5");
    QTest::keyClicks(view, "=");
    EXPECT_EQ(shown(view->displayField()), "1237.5");
    QGuiApplication::clipboard()->setText("twelve");
    const qsizetype beeps = sound.started().size();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(view->displayField()), "1237.5");
    EXPECT_EQ(sound.started().size(), beeps + 1);
}

// Keys as the window delivers them, to whatever has the keyboard after a list closed.
TEST_F(ConverterViewTest, KeysReachTheCalculatorAsSoonAsAListCloses) {
    CConverterView* view = openConverter();
    app.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.frame()));
    QWindow* window = app.frame()->windowHandle();
    const auto type = [&](const char* keys) {
        QTest::keyClick(window, Qt::Key_Escape);
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(window, *key);
        return shown(view->displayField());
    };
    // A click opens the list (and gives the box the focus); the arrows and Enter choose.
    const auto pick = [](QComboBox* combo, int index) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        EXPECT_TRUE(list->isVisible());
        const int steps = index - list->currentIndex().row();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
    };
    EXPECT_EQ(type("12"), "12");
    pick(shellWidgets().unitCategoryCombo, kLength);
    EXPECT_EQ(settings().lastUINT, kLength);
    EXPECT_EQ(type("34"), "34");
    EXPECT_EQ(type(""), "0"); // Esc is C
    pick(view->sourceCombo(), 2);
    EXPECT_EQ(type("56"), "56");
    pick(view->targetCombo(), 0);
    EXPECT_EQ(type("7+8="), "15");
    EXPECT_EQ(shown(view->resultField()), "15000"); // m to mm
    // A list closed without a choice too.
    for (QComboBox* combo : {shellWidgets().unitCategoryCombo.data(), view->sourceCombo()}) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
        EXPECT_EQ(type("9"), "9");
    }
    EXPECT_EQ(settings().lastUINT, kLength);
    EXPECT_EQ(view->sourceCombo()->currentText(), "m");
}

TEST(ConverterKeypadArtwork, OneFaceAndADistinctLabelPerKey) {
    EXPECT_EQ(loadBitmap(210).deviceIndependentSize(), QSizeF(60, 30));
    QList<QImage> labels;
    for (int id = 140; id <= 165; ++id) {
        if (id == 162)
            continue; // no key uses it
        const QPixmap label = loadBitmap(id);
        EXPECT_EQ(label.deviceIndependentSize(), QSizeF(20, 20)) << id;
        const QImage image = label.toImage();
        EXPECT_FALSE(labels.contains(image)) << id;
        labels << image;
    }
}

} // namespace
