#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "app/RoamApp.h"
#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "base/UnitTables.h"
#include "converter/ui/WeightOption.h"
#include "expenses/ExpenseSetup.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExpenseSummary.h"
#include "expenses/ui/ExpField.h"
#include "expenses/ui/ExpItem.h"
#include "expenses/ui/ExpenseEntryDlg.h"
#include "expenses/ui/ExportDlg.h"
#include "expenses/ui/NewTrip.h"
#include "expenses/ui/RenameDlg.h"
#include "home/ui/AlarmDialog.h"
#include "home/ui/CityOption.h"
#include "home/ui/RoamView.h"
#include "pagekit/CommandBar.h"
#include "planner/ui/PlanDlg.h"
#include "platform/DataRoot.h"
#include "platform/Installer.h"
#include "platform/PropertySheet.h"
#include "platform/TemplateFit.h"
#include "platform/WidgetUiService.h"
#include "platform/WindowScale.h"
#include "resources/ControlIds.h"
#include "seeding/Seeding.h"
#include "storage/ChecklistDb.h"
#include "storage/ScheduleDb.h"
#include "storage/StoreFixture.h"
#include "world/ui/WorldCityView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>

namespace {

// The longest names a user can store: as many letters as a name may have, or half as many
// of the wide Chinese ones.
QString longestName(const QString& seed) {
    QString name;
    while (name.size() < kMaxNameLength)
        name += seed;
    return name.left(kMaxNameLength).trimmed();
}

struct Mode {
    int scale;
    bool currencyNames;
    bool chineseCities;
};

QString describe(const Mode& mode) {
    return QStringLiteral("scale %1, %2, %3")
        .arg(mode.scale)
        .arg(mode.currencyNames ? "currency names" : "currency codes",
             mode.chineseCities ? "Chinese city names" : "English city names");
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the event loop does before a user looks: posted refits and the layouts they start.
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Each control of window whose text its room cuts off, and each control that reaches out of
// the window or page holding it, as "Class 'text': N pixels too narrow"; unmeasured aside.
QStringList clipped(QWidget* window, const QList<const QWidget*>& unmeasured = {}) {
    QStringList found;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        QWidget* parent = widget->parentWidget();
        if (unmeasured.contains(widget))
            continue;
        // The parts of a combo box, spin box or list are measured with it.
        if (!widget->isVisibleTo(window) || qobject_cast<QComboBox*>(parent) ||
            qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QAbstractScrollArea*>(parent) ||
            (parent && qobject_cast<QAbstractScrollArea*>(parent->parentWidget())))
            continue;
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        // The worst text of each control names it.
        const QList<TextOverflow> overflows = textOverflows(widget);
        if (!overflows.isEmpty()) {
            const TextOverflow worst = *std::max_element(
                overflows.begin(), overflows.end(), [](const auto& a, const auto& b) {
                    return a.width + a.height < b.width + b.height;
                });
            found << QStringLiteral("%1 '%2': %3 pixels too narrow, %4 too low (%5 texts cut)")
                         .arg(name, worst.text.left(40))
                         .arg(worst.width)
                         .arg(worst.height)
                         .arg(overflows.size());
        }
        // Whatever holds the control (a page, the sheet's tabs, the window) shows all of it.
        const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
        for (QWidget* holder = parent; holder; holder = holder->parentWidget()) {
            const QRect room(holder == window ? QPoint(0, 0) : holder->mapTo(window, QPoint(0, 0)),
                             holder->size());
            if (!room.contains(shown)) {
                found << QStringLiteral("%1 '%2' reaches out of its %3 (%4 in %5)")
                             .arg(name, widget->property("text").toString(),
                                  QString::fromLatin1(holder->metaObject()->className()),
                                  rectText(shown), rectText(room));
                break;
            }
            if (holder == window)
                break;
        }
    }
    return found;
}

class DialogFitTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(installShippedFiles()); // the sounds
        RunRecordStartup();
        ASSERT_GT(currencyTable().count, 100);
    }

    // A trip with one expense of category and item, the trip chosen on the expense page.
    void storeTrip(const QString& trip, const QString& category, const QString& item, qint32 amount,
                   const QString& currency) {
        m_trip = trip;
        m_item = item;
        qint32 id = 0;
        ASSERT_EQ(AddTrip(trip, &id), SetupResult::Done);
        qint32 categoryId = 0;
        ASSERT_EQ(AddCategory(category, &categoryId), SetupResult::Done);
        ASSERT_EQ(AddItem(categoryId, item), SetupResult::Done);
        expenseSelection().currentTripId = id;
        ExpenseEntry expense;
        expense.tripId = id;
        expense.category = category;
        expense.item = item;
        expense.amount = amount;
        expense.currency = currency;
        expense.date = QStringLiteral("2003/05/07");
        expense.note = item;
        ASSERT_TRUE(WriteExpense(expense, -1));
        m_expense = expense.expenseId;
    }

    // The longest texts the program can be given: names as long as a name may be, in
    // letters and in Chinese, the largest amount, the widest code, a sound of a long name.
    void storeLongestTexts() {
        m_longestNames = true;
        qint32 id = 0;
        ASSERT_EQ(AddTrip(longestName(QStringLiteral("Lisbon, Porto and the Algarve ")), &id),
                  SetupResult::Done);
        storeTrip(longestName(QStringLiteral("里斯本波爾圖")).left(kMaxNameLength / 2),
                  longestName(QStringLiteral("Temperature Controlled Storage ")),
                  longestName(QStringLiteral("Wine Tasting Weekend ")),
                  2147483647, // the largest amount the store holds
                  widestCurrency());
        const auto sounds = DataRoot::hostPath(QStringLiteral("\\windows"));
        ASSERT_TRUE(sounds && QDir().mkpath(*sounds));
        QFile sound(*sounds + QStringLiteral("/Morning bells of the old town square.wav"));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        settings().alarm = QFileInfo(sound).fileName();
    }

    // Plans and checklist entries of the longest names, one of each kind of node.
    void storeLongPlans() {
        const QString title =
            longestName(QStringLiteral("Passport, tickets and travel insurance "));
        CChecklistDb node;
        ASSERT_TRUE(node.OpenOrCreate());
        for (int i = 1; i <= 3; ++i) {
            node.nodeId = 100 + i;
            node.parentId = i == 1 ? 0 : 101;
            node.image = i == 1 ? 1 : 2;
            node.title =
                i == 3 ? longestName(QStringLiteral("護照機票旅遊保險")).left(kMaxNameLength / 2)
                       : title;
            ASSERT_TRUE(node.WriteNew());
        }
        CScheduleDb plan;
        ASSERT_TRUE(plan.OpenOrCreate());
        plan.planId = 1;
        plan.date = QStringLiteral("2003/05/07");
        plan.time = QStringLiteral("23:59");
        plan.kind = 0;
        plan.subject = longestName(QStringLiteral("Wine Tasting Weekend "));
        ASSERT_TRUE(plan.WriteNew());
    }

    // The city of the widest name in the names the settings choose.
    static int widestCity() {
        int widest = 0;
        const QFontMetrics fm(QApplication::font());
        for (int city = 0; city < kCityCount; ++city) {
            if (fm.horizontalAdvance(CityDisplayName(city)) >
                fm.horizontalAdvance(CityDisplayName(widest)))
                widest = city;
        }
        return widest;
    }

    void noteClipped(const QString& what, QWidget* window) {
        settle();
        // The command bar's trip list and the expense list have room for usual names, not
        // for the longest a trip or an item may have: those are measured with usual names.
        QList<const QWidget*> unmeasured;
        if (m_longestNames && shellWidgets().pageViews[4])
            unmeasured = {shellWidgets().tripCombo.data(),
                          shellWidgets().pageViews[4]->findChild<QTreeView*>()};
        for (const QString& line : clipped(window, unmeasured))
            m_failures << what + m_mode + QStringLiteral(": ") + line;
    }

    // The window as a user meets it: each page shown through the page bar's frame, the city
    // lists opened by a tap, every unit category chosen in the command bar.
    void checkPages(const Mode& mode) {
        setWindowScale(mode.scale);
        m_mode = QStringLiteral(" (%1)").arg(describe(mode));
        settings().CurrencyDisp = mode.currencyNames ? 0 : 1;
        settings().UseCCity = mode.chineseCities ? 1 : 0;
        const int city = widestCity();
        settings().city1 = settings().city2 = settings().city3 = settings().city4 =
            settings().city5 = city;
        settings().lastUINT = kCurrencyCategory;
        settings().lastTrip = expenseSelection().currentTripId;
        ASSERT_TRUE(CTravelUtil().Save());
        CRoamApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.frame();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        const QStringList pages = {"Home clocks", "World city", "Converter", "Planner", "Expenses"};
        for (int page = 0; page < kPageCount; ++page) {
            frame->ShowPage(page);
            // The trip of the longest expense, chosen in the command bar.
            if (QComboBox* trips = page == 4 ? shellWidgets().tripCombo.data() : nullptr) {
                const int trip = trips->findText(m_trip);
                ASSERT_GE(trip, 0);
                trips->setCurrentIndex(trip);
                emit trips->activated(trip);
            }
            noteClipped(pages[page], frame);
            // The planner's tree and the expense list hold the long names.
            if (page >= 3) {
                auto* list = frame->GetActiveView()->findChild<QTreeView*>();
                ASSERT_TRUE(list && list->model());
                EXPECT_GE(list->model()->rowCount(), 1) << page;
            }
        }
        frame->ShowPage(0);
        // A tap on each clock's name row opens the list of cities over it.
        const QPoint nameRows[] = {{20, 15}, {20, 112}, {20, 165}, {140, 165}, {140, 112}};
        for (const QPoint& row : nameRows) {
            QTest::mouseClick(frame->GetActiveView(), Qt::LeftButton, {}, row);
            EXPECT_TRUE(static_cast<CRoamView*>(frame->GetActiveView())->cityCombo()->isVisible());
            noteClipped(QStringLiteral("Home clocks, city list at %1,%2").arg(row.x()).arg(row.y()),
                        frame);
        }
        frame->ShowPage(1);
        QTest::mouseClick(frame->GetActiveView(), Qt::LeftButton, {}, QPoint(50, 132));
        EXPECT_TRUE(static_cast<CWorldCityView*>(frame->GetActiveView())->cityCombo()->isVisible());
        noteClipped(QStringLiteral("World city, city list"), frame);
        frame->ShowPage(2);
        QComboBox* categories = shellWidgets().unitCategoryCombo;
        ASSERT_TRUE(categories);
        for (int category = 0; category < categories->count(); ++category) {
            categories->setCurrentIndex(category);
            emit categories->activated(category);
            noteClipped(QStringLiteral("Converter, ") + categories->itemText(category), frame);
        }
        ++m_pageRuns;
    }

    void TearDown() override {
        setWindowScale(1);
        StoreFixture::TearDown();
    }

    static QString widestCurrency() {
        QString widest;
        const QFontMetrics fm(QApplication::font());
        for (int i = 0; i < currencyTable().count; ++i) {
            const QString& code = currencyTable().entries[i].code;
            if (fm.horizontalAdvance(code) > fm.horizontalAdvance(widest))
                widest = code;
        }
        return widest;
    }

    // With ROAMWISE_DIALOG_SHOTS naming a folder, the dialogs at scale 2 with codes and English
    // names are saved there as pictures, to be looked at.
    void keepPicture(QWidget* window, const QString& name) const {
        const QString folder = qEnvironmentVariable("ROAMWISE_DIALOG_SHOTS");
        if (folder.isEmpty() || !m_picturesWanted)
            return;
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    // Runs dialog, and sees what clips while it is up.
    void check(const QString& what, Dialog& dialog, const std::function<void(Dialog*)>& fill = {}) {
        ui.answerModal([&](QDialog*) {
            if (fill)
                fill(&dialog);
            settle();
            for (const QString& line : clipped(&dialog))
                m_failures << what + m_mode + QStringLiteral(": ") + line;
            keepPicture(&dialog, what);
        });
        dialog.doModal();
    }

    void checkSheet(const QString& what, const QList<PropertyPage*>& pages) {
        PropertySheet sheet(QStringLiteral("Option"));
        for (PropertyPage* page : pages)
            sheet.addPage(page);
        ui.answerModal([&](QDialog*) {
            for (int i = 0; i < sheet.pageCount(); ++i) {
                sheet.setActivePage(i);
                settle();
                for (const QString& line : clipped(&sheet))
                    m_failures << QStringLiteral("%1 page %2%3: %4")
                                      .arg(what, sheet.page(i)->caption(), m_mode, line);
                keepPicture(&sheet, what + QLatin1Char(' ') + sheet.page(i)->caption());
            }
        });
        sheet.doModal();
    }

    void checkEverything(const Mode& mode) {
        setWindowScale(mode.scale);
        settings().CurrencyDisp = mode.currencyNames ? 0 : 1;
        settings().UseCCity = mode.chineseCities ? 1 : 0;
        m_mode = QStringLiteral(" (%1)").arg(describe(mode));
        {
            CAboutDlg about;
            check(QStringLiteral("About"), about);
        }
        {
            CAlarmDialog alarm;
            check(QStringLiteral("Alarm"), alarm);
        }
        {
            CExpenseEntryDlg entry(nullptr, m_expense);
            check(QStringLiteral("Expense entry"), entry);
        }
        {
            CExpenseEntryDlg entry(nullptr, -1);
            check(QStringLiteral("New expense"), entry);
        }
        {
            CExportDlg exportDialog(m_trip);
            // Its labels are controls, measured as the others are.
            check(QStringLiteral("Export"), exportDialog, [](Dialog* dialog) {
                QStringList labels;
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    labels << label->text();
                for (const char* text : {"File Name:", "Type:", "Location:", "Currency:"})
                    EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
            });
        }
        {
            expenseSelection().selectedName = m_trip;
            CRenameDlg rename;
            check(QStringLiteral("Rename"), rename);
        }
        {
            QWidget owner;
            CPlanDlg plan(&owner, -1);
            check(QStringLiteral("Plan"), plan,
                  [this](Dialog* dialog) { dialog->setItemText(ctl::PlanSubject, m_item); });
        }
        checkSheet(QStringLiteral("Settings"), {new CCityOption, new CWeightOption});
        checkSheet(QStringLiteral("Expense settings"), {new CNewTrip, new CExpItem, new CExpField});
        checkSummary();
    }

    // The summary's box, as the window shows it.
    void checkSummary() {
        WidgetUiService boxes;
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            settle();
            for (const QString& line : clipped(box))
                m_failures << QStringLiteral("Summary") + m_mode + QStringLiteral(": ") + line;
            keepPicture(box, QStringLiteral("Summary"));
            ++m_summaries;
            box->button(QMessageBox::Ok)->click();
        });
        boxes.messageBox(
            nullptr,
            SummaryText(SummariseTrip(expenseSelection().currentTripId, HomeCurrencyCode())),
            QStringLiteral("Summary"), mb::Ok | mb::IconInformation);
    }

    QString m_trip, m_item;
    qint32 m_expense = -1;
    QStringList m_failures;
    QString m_mode;
    bool m_picturesWanted = false;
    bool m_longestNames = false;
    int m_summaries = 0;
    int m_pageRuns = 0;
};

TEST_F(DialogFitTest, EveryTextOfEveryDialogAndSheetPageShowsWhole) {
    storeLongestTexts();
    for (int scale = 1; scale <= 4; ++scale) {
        checkEverything({scale, false, false});
        checkEverything({scale, true, true});
    }
    EXPECT_EQ(m_summaries, 8);
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.unanswered(), 0);
}

TEST_F(DialogFitTest, EveryTextOfEveryPageShowsWhole) {
    storeLongestTexts();
    storeLongPlans();
    for (int scale = 1; scale <= 4; ++scale) {
        for (const bool names : {false, true}) {
            checkPages({scale, names, false});
            checkPages({scale, names, true});
        }
    }
    EXPECT_EQ(m_pageRuns, 16);
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.unanswered(), 0);
}

// A usual trip at twice the size: the pictures of the help page are taken from this one.
TEST_F(DialogFitTest, AUsualTripShowsWholeAtTwiceTheSize) {
    storeTrip(QStringLiteral("Lisbon 2026"), QStringLiteral("Food"), QStringLiteral("Dinner"),
              42500, QStringLiteral("EUR"));
    ExpenseEntry taxi{0,
                      expenseSelection().currentTripId,
                      QStringLiteral("Taxi"),
                      QStringLiteral("2003/05/08"),
                      0,
                      18000,
                      QStringLiteral("EUR"),
                      QString(),
                      QStringLiteral("Traffic"),
                      0};
    ASSERT_TRUE(WriteExpense(taxi, -1));
    m_picturesWanted = true;
    checkEverything({2, false, false});
    for (int scale = 1; scale <= 4; ++scale)
        checkPages({scale, false, false});
    EXPECT_EQ(m_pageRuns, 4);
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.unanswered(), 0);
}

} // namespace
