#include "pagekit/CommandBar.h"

#include "base/Settings.h"
#include "base/UnitTables.h"
#include "platform/Accessible.h"
#include "platform/CommandAction.h"
#include "platform/TemplateFit.h"
#include "resources/Bitmaps.h"
#include "resources/ControlIds.h"
#include "resources/MenuIds.h"
#include "resources/Menus.h"
#include "resources/ToolbarIds.h"

#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

ShellWidgets& shellWidgets() {
    static ShellWidgets widgets;
    return widgets;
}

namespace {
constexpr int kButtonWidth = 24;
constexpr int kComboListHeight = 250; // pixels of drop-down list under the combo box

// The bar is rebuilt on every page switch: each toolbar's strip is cut into icons once per
// pixel ratio, so a switch reuses them instead of filling the pixmap cache with copies.
const QList<QIcon>& toolbarIcons(int toolbarId, int count) {
    static QHash<QString, QList<QIcon>> cache;
    const qreal ratio = loadToolbarBitmap(toolbarId).devicePixelRatio();
    const QString key = QString::number(toolbarId) + QLatin1Char('@') + QString::number(ratio);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QList<QIcon> icons;
        for (int i = 0; i < count; ++i)
            icons.append(QIcon(loadToolbarImage(toolbarId, i)));
        it = cache.insert(key, icons);
    }
    return it.value();
}
} // namespace

CCommandBar::CCommandBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCommandBar::RemoveAllItems() {
    // Later, not now: the bar is emptied from handlers of its own combo boxes (the trip
    // list's "< NEW >" opens a settings sheet), which must not lose their sender mid-signal.
    for (QWidget* item : std::as_const(m_items)) {
        if (item == shellWidgets().unitCategoryCombo)
            shellWidgets().unitCategoryCombo = nullptr;
        if (item == shellWidgets().tripCombo)
            shellWidgets().tripCombo = nullptr;
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_buttons.clear();
    m_menuButton = nullptr;
    m_menu = nullptr;
    m_nextX = 0;
}

void CCommandBar::place(QWidget* item, int width) {
    item->setGeometry(m_nextX, 1, width, kHeight - 3);
    item->show();
    m_nextX += width;
    m_items.append(item);
}

bool CCommandBar::InsertMenuBar(int menuId) {
    const MenuResource* resource = findMenu(menuId);
    if (!resource)
        return false;
    m_menuButton = new QToolButton(this);
    m_menuButton->setText(resource->title);
    m_menuButton->setToolTip(resource->title); // until a page gives its own tips
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setAutoRaise(true);
    m_menu = new QMenu(m_menuButton);
    for (const MenuEntry& entry : resource->entries) {
        if (entry.command == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = makeCommandAction(m_menu, entry.command, entry.text);
        connect(action, &QAction::triggered, this,
                [this, id = entry.command] { emit command(id); });
        m_menu->addAction(action);
    }
    m_menuButton->setMenu(m_menu);
    if (!resource->title.isEmpty()) {
        // Alt and the title's first letter open the menu, as a menu bar's would.
        m_menuButton->setToolTip(resource->title +
                                 QStringLiteral(" (Alt+%1)").arg(resource->title.left(1)));
        auto* key = new QShortcut(
            QKeySequence(Qt::ALT | QKeySequence(resource->title.left(1))[0].key()), m_menuButton);
        connect(key, &QShortcut::activated, m_menuButton, &QToolButton::showMenu);
    }
    place(m_menuButton, m_menuButton->sizeHint().width() + 4);
    return true;
}

QComboBox* CCommandBar::InsertComboBox(int width, int controlId, const QStringList& items) {
    accessible::installFactory();
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("combo%1").arg(controlId));
    // As wide as its longest item needs with the desktop's face and arrow, never narrower
    // than width.
    combo->setMinimumWidth(width);
    combo->addItems(items);
    place(combo, width);
    combo->hide();
    const QRect rect = combo->geometry();
    combo->setGeometry(rect.x(), rect.y() + 2, rect.width(), rect.height() - 2);
    FitComboBox(combo);
    combo->setMaxVisibleItems(
        qMax(1, kComboListHeight / qMax(1, combo->fontMetrics().height() + 2)));
    combo->show();
    connect(combo, &QComboBox::activated, this,
            [this, controlId](int index) { emit comboSelectionChanged(controlId, index); });
    connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
    return combo;
}

void CCommandBar::FitComboBox(QComboBox* combo) {
    // No wider than the bar leaves beside its other items: a longer name is cut, and the
    // tip gives the chosen one whole.
    const int least = combo->minimumWidth();
    const int others = m_nextX - combo->width();
    const int before = combo->width();
    // Measured as the dialogs' fit measures a combo box: from the least width, by how much
    // its widest entry overflows it.
    combo->resize(least, combo->height());
    int wanted = least;
    for (const TextOverflow& overflow : textOverflows(combo))
        wanted = std::max(wanted, least + overflow.width);
    if (width() > others)
        wanted = std::min(wanted, width() - others);
    combo->resize(wanted, combo->height());
    const int shift = wanted - before;
    for (qsizetype i = m_items.indexOf(combo) + 1; i < m_items.size(); ++i)
        m_items[i]->move(m_items[i]->x() + shift, m_items[i]->y());
    m_nextX += shift;
}

void CCommandBar::InsertSeparator(int width) {
    m_nextX += width;
}

bool CCommandBar::LoadToolBar(int toolbarId) {
    const ToolbarResource* resource = findToolbar(toolbarId);
    if (!resource)
        return false;
    const QList<QIcon>& icons = toolbarIcons(toolbarId, resource->commands.size());
    for (int i = 0; i < resource->commands.size(); ++i) {
        const int id = resource->commands[i];
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("command%1").arg(id));
        button->setIcon(icons[i]);
        button->setIconSize(QSize(16, 16));
        connect(button, &QToolButton::clicked, this, [this, id] { emit command(id); });
        place(button, kButtonWidth);
        m_buttons.append(button);
    }
    return true;
}

// The first tip was the handheld's bar's own and was never shown: the menu button keeps its
// own tip. A picture button is named by its tip, as it shows no text.
void CCommandBar::AddToolTips(const QStringList& tips) {
    for (int i = 1; i < tips.size(); ++i) {
        if (QToolButton* button = m_buttons.value(i - 1)) {
            button->setToolTip(tips[i]);
            button->setAccessibleName(tips[i]);
        }
    }
}

void CCommandBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void BuildPageCommandBar(int index) {
    if (index < 0 || index > 4 || !shellWidgets().commandBar)
        return;
    shellWidgets().commandBar->RemoveAllItems();
    shellWidgets().commandBar->InsertMenuBar(menu::Main);
    switch (index) {
    case 2: {
        QStringList categories;
        for (int i = 0; i < kUnitCategoryCount; ++i)
            categories << UnitCategoryName(i);
        shellWidgets().unitCategoryCombo =
            shellWidgets().commandBar->InsertComboBox(70, ctl::BarUnitCategory, categories);
        shellWidgets().unitCategoryCombo->setAccessibleName(QStringLiteral("Unit category"));
        shellWidgets().commandBar->InsertSeparator(3);
        shellWidgets().unitCategoryCombo->setCurrentIndex(settings().lastUINT);
        shellWidgets().commandBar->LoadToolBar(toolbar::Converter);
        shellWidgets().commandBar->AddToolTips({QStringLiteral("Trip"), QStringLiteral("Swap")});
        break;
    }
    case 3:
        shellWidgets().commandBar->LoadToolBar(toolbar::Planner);
        // The second button has no action: it is shown as unavailable and Tab passes it, but
        // a button without a tip reads as broken.
        shellWidgets().commandBar->AddToolTips(
            {QStringLiteral("Trip"), QStringLiteral("New"), QStringLiteral("Not in use")});
        shellWidgets().commandBar->toolButtons()[1]->setEnabled(false);
        break;
    case 4:
        shellWidgets().tripCombo = shellWidgets().commandBar->InsertComboBox(80, ctl::BarTrip);
        shellWidgets().tripCombo->setAccessibleName(QStringLiteral("Trip"));
        shellWidgets().tripCombo->setCurrentIndex(0);
        shellWidgets().commandBar->LoadToolBar(toolbar::Expenses);
        shellWidgets().commandBar->AddToolTips(
            {QStringLiteral("Trip"), QStringLiteral("New"), QStringLiteral("Summary")});
        break;
    default:
        break;
    }
}

void EmptyCommandBar() {
    if (!shellWidgets().commandBar)
        return;
    shellWidgets().commandBar->RemoveAllItems();
    shellWidgets().commandBar->InsertMenuBar(menu::Empty);
}
