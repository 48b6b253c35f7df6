#include "converter/ui/ConverterView.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/UnitTables.h"
#include "converter/ConvertCommand.h"
#include "converter/UnitChoice.h"
#include "converter/ui/ColorStatic.h"
#include "pagekit/BmpButton.h"
#include "pagekit/CommandBar.h"
#include "platform/CommandAction.h"
#include "platform/Dialog.h"
#include "platform/SoundService.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "resources/DialogTemplates.h"
#include "resources/Strings.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kTemplateId = 196;
constexpr int kFaceBitmap = 210;
const QColor kEraseColour(230, 230, 230);
const QColor kResultBackground(149, 174, 255);
const QColor kDisplayBackground(123, 154, 255);
const QColor kMarkColour(10, 10, 10);
const QPoint kMarkAt(0, 55);
const QString kDefaultSound = QStringLiteral("\\windows\\default.wav");
constexpr int kKeyFlashMs = 100;

// Label bitmap of each key id; the grid is 40 pixels across and 32 down from (20, 60).
constexpr int kLabelBitmaps[CCalculator::kKeyCount] = {165, 140, 141, 142, 143, 144, 145, 146, 147,
                                                       148, 149, 150, 151, 152, 153, 154, 155, 156,
                                                       157, 158, 159, 160, 161, 163, 164};

QPoint keyPosition(int id) {
    return QPoint(20 + 40 * (id % 5), 60 + 32 * (id / 5));
}

const QFont& markFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(8);
        return f;
    }();
    return font;
}

QRect markRect() {
    const QFontMetrics metrics(markFont());
    return QRect(kMarkAt,
                 QSize(metrics.horizontalAdvance(QStringLiteral("M")) + 1, metrics.height()));
}

int keyOfKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CCalculator::Equals;
    case Qt::Key_Backspace:
        return CCalculator::Backspace;
    case Qt::Key_Delete:
        return CCalculator::ClearEntry;
    case Qt::Key_Escape:
        return CCalculator::Clear;
    default:
        return -1;
    }
}

} // namespace

CConverterView::CConverterView(QWidget* parent)
    : CPageView(2, parent), m_resultField(new CColorStatic(this)),
      m_displayField(new CColorStatic(this)), m_targetCombo(new QComboBox(this)),
      m_sourceCombo(new QComboBox(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const DialogTemplate* page = findDialogTemplate(kTemplateId);
    const QFont dialogFont = templateFont(*page);
    const QHash<int, QWidget*> controls = {{kSourceComboId, m_sourceCombo},
                                           {kTargetComboId, m_targetCombo},
                                           {kResultFieldId, m_resultField},
                                           {kDisplayFieldId, m_displayField}};
    for (const DialogControl& control : page->controls) {
        QWidget* widget = controls.value(control.id);
        if (!widget)
            continue;
        widget->setGeometry(dialogUnitsToPixels(control.rect));
        widget->setFont(dialogFont);
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    }
    m_resultField->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_displayField->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QComboBox* combo : {m_sourceCombo, m_targetCombo}) {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this,
                [this, combo] { OnUnitChange(combo, combo == m_sourceCombo); });
    }
}

CBmpButton* CConverterView::key(int id) const {
    return id >= 0 && id < CCalculator::kKeyCount ? m_keys[id] : nullptr;
}

int CConverterView::Category() const {
    return settings().lastUINT >= 0 && settings().lastUINT < kUnitCategoryCount
               ? settings().lastUINT
               : kCurrencyCategory;
}

void CConverterView::OnInitialUpdate() {
    settings().lastUINT = Category(); // a stored index past the table means the first category
    if (shellWidgets().unitCategoryCombo) {
        shellWidgets().unitCategoryCombo->clear();
        for (int i = 0; i < kUnitCategoryCount; ++i)
            shellWidgets().unitCategoryCombo->addItem(UnitCategoryName(i));
        shellWidgets().unitCategoryCombo->setCurrentIndex(Category());
    }
    FillUnitCombos();

    QFont displayFont(QStringLiteral("Tahoma"));
    displayFont.setPixelSize(17);
    m_displayField->setFont(displayFont);
    m_resultField->SetBkColor(kResultBackground);
    m_resultField->SetTextColor(Qt::black);
    m_displayField->SetBkColor(kDisplayBackground);
    m_displayField->SetTextColor(Qt::black);

    for (int id = 0; id < CCalculator::kKeyCount; ++id) {
        auto* button = new CBmpButton(this);
        const QPoint at = keyPosition(id);
        button->CreateButton(this, at.x(), at.y(), id, CBmpButton::Push);
        button->LoadImages(kFaceBitmap, kLabelBitmaps[id], 0);
        m_keys[id] = button;
    }
    // Both fields start at "0"; converting it at once keeps a temperature page from showing
    // 0 degrees as 0 in the other scale until the first key.
    RefreshResult();
}

void CConverterView::FillUnitCombos(bool keepShown) {
    const int category = Category();
    UnitList list = BuildUnitList(category);
    if (keepShown) {
        // The units the lists show stay chosen, so that a swap outlives a refill; the stored
        // choices remain those the user made.
        const auto shownAt = [&](const QComboBox* combo, int fallback) {
            if (category != kCurrencyCategory)
                return combo->currentIndex() >= 0 && combo->currentIndex() < list.items.size()
                           ? combo->currentIndex()
                           : fallback;
            const int index = FindCurrencyByDisplayText(combo->currentText());
            const int at = index < 0 ? -1 : int(list.items.indexOf(CurrencyDisplayText(index)));
            return at >= 0 ? at : fallback;
        };
        list.source = shownAt(m_sourceCombo, list.source);
        list.target = shownAt(m_targetCombo, list.target);
    }
    for (QComboBox* combo : {m_sourceCombo, m_targetCombo}) {
        combo->clear();
        combo->addItems(list.items);
        // The lists are narrow; the open list is as wide as its longest name.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
    }
    m_sourceCombo->setCurrentIndex(list.source);
    m_targetCombo->setCurrentIndex(list.target);
}

void CConverterView::OnActivateView() {
    if (Category() == kCurrencyCategory || shellState().dataChanged) {
        // The rate screens may have changed rates, names, favourites or the display mode.
        FillUnitCombos(true);
        shellState().dataChanged = 0;
        ShowGrouping();
        RefreshResult();
    }
    // The command bar and its category list are made anew for every showing of the page.
    if (shellWidgets().unitCategoryCombo)
        shellWidgets().unitCategoryCombo->installEventFilter(this);
    setFocus();
}

// The display with separators exactly when the category and the settings ask for them.
void CConverterView::ShowGrouping() {
    const int category = Category();
    m_calculator.SetCurrencyMode(category == kCurrencyCategory, CurrencyWithSeparators(category));
    m_calculator.SetDisplay(CNumberText().RemoveCommas(m_calculator.display()));
}

void CConverterView::OnComboSelChange(int comboId, int index) {
    if (comboId != 1033 || index < 0 || index >= kUnitCategoryCount)
        return;
    settings().lastUINT = index;
    ShowGrouping();
    FillUnitCombos();
    RefreshResult();
}

void CConverterView::OnUnitChange(QComboBox* combo, bool source) {
    const int category = Category();
    if (category == kCurrencyCategory) {
        if (IsCurrencySeparator(combo->currentText())) {
            // Refused: the favourite above it is taken instead, and converted with, so that
            // the value shown always belongs to the unit shown.
            combo->setCurrentIndex(qMax(0, combo->currentIndex() - 1));
            SoundService::play(kDefaultSound);
        }
        const int index = FindCurrencyByDisplayText(combo->currentText());
        if (index >= 0) {
            const QString code = currencyTable().entries[index].code;
            (source ? settings().lastCurrency1 : settings().lastCurrency2) = code;
            if (PromoteFavourite(code))
                FillUnitCombos(true);
        }
    }
    (source ? settings().sUNIT1 : settings().sUNIT2)[category] = combo->currentIndex();
    RefreshResult();
}

void CConverterView::RefreshResult() {
    const int category = Category();
    int from = m_sourceCombo->currentIndex();
    int to = m_targetCombo->currentIndex();
    if (category == kCurrencyCategory) {
        // The lists' positions are not table positions: the text tells the currency, and
        // a text that matches none keeps the one found last time.
        const int source = FindCurrencyByDisplayText(m_sourceCombo->currentText());
        const int target = FindCurrencyByDisplayText(m_targetCombo->currentText());
        if (source >= 0)
            settings().sUNIT1[kCurrencyCategory] = source;
        if (target >= 0)
            settings().sUNIT2[kCurrencyCategory] = target;
        from = settings().sUNIT1[kCurrencyCategory];
        to = settings().sUNIT2[kCurrencyCategory];
    }
    m_strResult = ConvertDisplay(category, from, to, m_calculator.display());
    m_resultField->SetWindowText(m_strResult);
    m_displayField->SetWindowText(m_calculator.display());
}

void CConverterView::Swap() {
    const int source = m_sourceCombo->currentIndex();
    m_sourceCombo->setCurrentIndex(m_targetCombo->currentIndex());
    m_targetCombo->setCurrentIndex(source);
    const QString display = m_calculator.display();
    m_calculator.SetDisplay(m_strResult);
    m_strResult = display;
    m_resultField->SetWindowText(m_strResult);
    m_displayField->SetWindowText(m_calculator.display());
}

bool CConverterView::OnCommand(int commandId) {
    switch (commandId) {
    case cmd::ConverterSwap:
        Swap();
        return true;
    case kCopyCommand:
        CopyField(m_nCopyTarget);
        return true;
    case cmd::EditCopy: // Ctrl+C: the converted value
        CopyField(1);
        return true;
    case cmd::EditPaste:
        PasteNumber();
        return true;
    case kCancelCommand:
        return true;
    default:
        return false;
    }
}

void CConverterView::OnKey(int id) {
    if (id < 0 || id >= CCalculator::kKeyCount)
        return;
    int category = Category();
    // Backspace reads the category from the command bar, as it stands.
    if (id == CCalculator::Backspace && shellWidgets().unitCategoryCombo &&
        shellWidgets().unitCategoryCombo->currentIndex() >= 0 &&
        shellWidgets().unitCategoryCombo->currentIndex() < kUnitCategoryCount)
        category = shellWidgets().unitCategoryCombo->currentIndex();
    m_calculator.SetCurrencyMode(category == kCurrencyCategory, CurrencyWithSeparators(category));
    const CCalculator::Outcome outcome = m_calculator.Press(id);
    if (outcome.refused)
        SoundService::play(kDefaultSound);
    if (outcome.refresh)
        RefreshResult();
    if (outcome.memoryChanged)
        UpdateMemoryMark();
}

void CConverterView::UpdateMemoryMark() {
    update(markRect());
}

bool CConverterView::event(QEvent* event) {
    if (const WindowMessage* message = asMessage(event, wm::BmpButtonClick)) {
        OnKey(static_cast<int>(message->wParam));
        return true;
    }
    return CPageView::event(event);
}

void CConverterView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), kEraseColour);
    if (m_calculator.memory().isEmpty())
        return;
    const QRect mark = markRect();
    painter.fillRect(mark, Qt::white);
    painter.setFont(markFont());
    painter.setPen(kMarkColour);
    painter.drawText(mark, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("M"));
}

void CConverterView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_nCopyTarget = 0;
    // The right button too: on a desktop that is where a copy menu is looked for.
    const bool tap = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // The fields where they are drawn: the template places them, so the handheld's pixel
    // numbers for them would miss the fields and hit the background.
    if (tap && m_resultField->geometry().contains(at))
        m_nCopyTarget = 1;
    else if (tap && m_displayField->geometry().contains(at))
        m_nCopyTarget = 2;
    if (m_nCopyTarget != 0) {
        QMenu menu(this);
        menu.addAction(makeCommandAction(&menu, kCopyCommand, loadString(strid::CopyNumber)));
        menu.addSeparator();
        menu.addAction(makeCommandAction(&menu, kCancelCommand, loadString(strid::CopyCancel)));
        // The handheld added 63 to turn the page's point into a screen point: the menu
        // opens where the pen went down.
        const int command = UiService::instance().popupMenu(&menu, mapToGlobal(at));
        if (command != 0)
            OnCommand(command);
    }
    CPageView::mousePressEvent(event);
}

void CConverterView::CopyField(int target) {
    if (target != 1 && target != 2)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(target == 1 ? m_strResult : m_calculator.display());
}

// A number on the clipboard replaces the display as if it had been typed; other text is
// refused like a key that does not fit.
void CConverterView::PasteNumber() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    QString text = clipboard ? clipboard->text().trimmed() : QString();
    text.remove(QLatin1Char(','));
    QList<int> keys;
    if (!NumberKeys(text, keys)) {
        SoundService::play(kDefaultSound);
        return;
    }
    OnKey(CCalculator::ClearEntry);
    for (const int key : keys)
        OnKey(key);
}

bool CConverterView::OnKeyboard(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyField(1);
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteNumber();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    int id = keyOfKey(event->key());
    if (id < 0 && event->text().size() == 1)
        id = CCalculator::KeyOfCharacter(event->text().at(0));
    if (id < 0)
        return false;
    // The keypad shows the key as pressed for a moment, as if it had been tapped.
    CBmpButton* button = m_keys[id];
    if (button && !button->isPressed) {
        button->SetPressed(1);
        QTimer::singleShot(kKeyFlashMs, button, [button] { button->SetPressed(0); });
    }
    OnKey(id);
    return true;
}

void CConverterView::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyboard(event))
        CPageView::keyPressEvent(event);
}

// The unit and category lists keep their arrow keys; the calculator's keys reach the
// calculator, also while a list has the focus that choosing from it gave it.
bool CConverterView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == m_sourceCombo || watched == m_targetCombo ||
         (shellWidgets().unitCategoryCombo && watched == shellWidgets().unitCategoryCombo)))
        return OnKeyboard(static_cast<QKeyEvent*>(event));
    return CPageView::eventFilter(watched, event);
}
