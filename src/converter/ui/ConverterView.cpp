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
#include "pagekit/TextSpot.h"
#include "platform/Accessible.h"
#include "platform/CommandAction.h"
#include "platform/Dialog.h"
#include "platform/SoundService.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/BitmapIds.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "resources/ControlNames.h"
#include "resources/DialogTemplates.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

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
#include <algorithm>
#include <utility>

namespace {

const QColor kEraseColour(230, 230, 230);
const QColor kResultBackground(149, 174, 255);
const QColor kDisplayBackground(123, 154, 255);
const QColor kMarkColour(10, 10, 10);
// The keypad is 5 keys of 40 pixels, with 20 pixels each side: the page's width.
constexpr int kPageWidth = 240;
constexpr int kRowGap = 2;
const QString kDefaultSound = QStringLiteral("\\windows\\default.wav");
constexpr int kKeyFlashMs = 100;

// Label bitmap of each key id; the grid is 40 pixels across and 32 down from the keypad's
// top left corner (20 pixels in).
constexpr int kLabelBitmaps[CCalculator::kKeyCount] = {bmp::KeyMemoryClear, bmp::KeyMemoryRecall,
                                                       bmp::KeyReciprocal,  bmp::KeyPercent,
                                                       bmp::KeyBackspace,   bmp::KeyMemoryAdd,
                                                       bmp::Key7,           bmp::Key8,
                                                       bmp::Key9,           bmp::KeyDivide,
                                                       bmp::KeyNegate,      bmp::Key4,
                                                       bmp::Key5,           bmp::Key6,
                                                       bmp::KeyTimes,       bmp::KeyClearEntry,
                                                       bmp::Key1,           bmp::Key2,
                                                       bmp::Key3,           bmp::KeyMinus,
                                                       bmp::KeyClear,       bmp::Key0,
                                                       bmp::KeyPoint,       bmp::KeyEquals,
                                                       bmp::KeyPlus};

// What each key does, as screen readers name it.
const char* const kKeyNames[CCalculator::kKeyCount] = {
    "memory clear", "memory recall", "reciprocal", "percent", "backspace",
    "memory add",   "seven",         "eight",      "nine",    "divide",
    "change sign",  "four",          "five",       "six",     "times",
    "clear entry",  "one",           "two",        "three",   "minus",
    "clear",        "zero",          "point",      "equals",  "plus"};

QPoint keyPosition(int id, int keypadTop) {
    return QPoint(20 + 40 * (id % 5), keypadTop + 32 * (id / 5));
}

// The handheld's 8-pixel mark at the very edge is hard to read on a desktop screen: a bold
// letter of the keypad's size, centred in the margin left of the first key row.
const QFont& markFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(12);
        f.setBold(true);
        return f;
    }();
    return font;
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
      m_sourceCombo(new QComboBox(this)),
      m_memorySpot(new CTextSpot(this, QAccessible::StaticText)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    accessible::installFactory();
    // The page takes the keys when it is shown; Tab passes it for its own controls.
    setFocusPolicy(Qt::ClickFocus);
    const DialogTemplate* page = findDialogTemplate(tmpl::Converter);
    const QFont dialogFont = templateFont(*page);
    const QHash<int, QWidget*> controls = {{ctl::ConverterSource, m_sourceCombo},
                                           {ctl::ConverterTarget, m_targetCombo},
                                           {ctl::ConverterResult, m_resultField},
                                           {ctl::ConverterDisplay, m_displayField}};
    for (const DialogControl& control : page->controls) {
        QWidget* widget = controls.value(control.id);
        if (!widget)
            continue;
        widget->setGeometry(dialogUnitsToPixels(control.rect));
        widget->setFont(dialogFont);
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    }
    LayOutRows();
    m_resultField->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_displayField->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QComboBox* combo : {m_targetCombo, m_sourceCombo})
        combo->setAccessibleName(controlName(
            tmpl::Converter, combo == m_targetCombo ? ctl::ConverterTarget : ctl::ConverterSource));
    for (CColorStatic* field : {m_resultField, m_displayField})
        accessible::setRole(field, QAccessible::StaticText);
    m_memorySpot->setGeometry(markRect());
    m_memorySpot->hide();
    for (QComboBox* combo : {m_sourceCombo, m_targetCombo}) {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this,
                [this, combo] { OnUnitChange(combo, combo == m_sourceCombo); });
    }
}

// Beside its value a unit list has a third of the page, too little for a currency's name:
// each list takes the page's width and its value the row below it, as tall as the
// template's field, and the keypad starts below them.
void CConverterView::LayOutRows() {
    int y = m_targetCombo->y();
    const int left = m_targetCombo->x();
    const int width = kPageWidth - 2 * left;
    for (const auto& [combo, field] :
         {std::pair<QComboBox*, CColorStatic*>{m_targetCombo, m_resultField},
          {m_sourceCombo, m_displayField}}) {
        const int comboHeight = std::max(combo->height(), combo->sizeHint().height());
        combo->setGeometry(left, y, width, comboHeight);
        y += comboHeight + 1;
        field->setGeometry(left, y, width, field->height());
        y += field->height() + kRowGap;
    }
    m_keypadTop = y;
}

QRect CConverterView::markRect() const {
    return QRect(2, m_keypadTop + 7, 16, 15); // centred on the first row's keys
}

CBmpButton* CConverterView::key(int id) const {
    return id >= 0 && id < CCalculator::kKeyCount ? m_keys[id] : nullptr;
}

void CConverterView::OnInitialUpdate() {
    ChooseCategory(ChosenCategory()); // a stored index past the table is not kept
    if (shellWidgets().unitCategoryCombo) {
        shellWidgets().unitCategoryCombo->clear();
        for (int i = 0; i < kUnitCategoryCount; ++i)
            shellWidgets().unitCategoryCombo->addItem(UnitCategoryName(i));
        shellWidgets().unitCategoryCombo->setCurrentIndex(ChosenCategory());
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
        const QPoint at = keyPosition(id, m_keypadTop);
        button->CreateButton(this, at.x(), at.y(), id, CBmpButton::Push);
        button->LoadImages(bmp::KeyFace, kLabelBitmaps[id], 0);
        button->setAccessibleName(QString::fromLatin1(kKeyNames[id]));
        m_keys[id] = button;
    }
    // Both fields start at "0"; converting it at once keeps a temperature page from showing
    // 0 degrees as 0 in the other scale until the first key.
    RefreshResult();
}

void CConverterView::FillUnitCombos(bool keepShown) {
    const int category = ChosenCategory();
    UnitList list = BuildUnitList(category);
    if (keepShown) {
        // The units the lists show stay chosen, so that a swap outlives a refill; the stored
        // choices remain those the user made.
        list.source = ShownPosition(category, list, m_sourceCombo->currentIndex(),
                                    m_sourceCombo->currentText(), list.source);
        list.target = ShownPosition(category, list, m_targetCombo->currentIndex(),
                                    m_targetCombo->currentText(), list.target);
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
    if (ChosenCategory() == kCurrencyCategory || shellState().dataChanged) {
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
    const int category = ChosenCategory();
    m_calculator.SetCurrencyMode(category == kCurrencyCategory, CurrencyWithSeparators(category));
    m_calculator.SetDisplay(CNumberText().RemoveCommas(m_calculator.display()));
}

void CConverterView::OnComboSelChange(int comboId, int index) {
    if (comboId != ctl::BarUnitCategory || !ChooseCategory(index))
        return;
    ShowGrouping();
    FillUnitCombos();
    RefreshResult();
}

void CConverterView::OnUnitChange(QComboBox* combo, bool source) {
    const int category = ChosenCategory();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const UnitPick pick = PickUnit(category, source, items, combo->currentIndex());
    if (pick.refused) {
        combo->setCurrentIndex(pick.position);
        SoundService::play(kDefaultSound);
    }
    if (pick.favouritesChanged)
        FillUnitCombos(true);
    StoreUnitPosition(category, source, combo->currentIndex());
    RefreshResult();
}

void CConverterView::RefreshResult() {
    const int category = ChosenCategory();
    const UnitPair units =
        ConversionUnits(category, m_sourceCombo->currentIndex(), m_sourceCombo->currentText(),
                        m_targetCombo->currentIndex(), m_targetCombo->currentText());
    m_strResult = ConvertDisplay(category, units.from, units.to, m_calculator.display());
    m_resultField->SetWindowText(m_strResult);
    m_displayField->SetWindowText(m_calculator.display());
    ShowFieldNames();
}

// Both values with their units, read anew after every key.
void CConverterView::ShowFieldNames() {
    accessible::setName(m_displayField,
                        m_calculator.display() + QLatin1Char(' ') + m_sourceCombo->currentText());
    accessible::setName(m_resultField,
                        m_strResult + QLatin1Char(' ') + m_targetCombo->currentText());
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
    ShowFieldNames();
}

bool CConverterView::OnCommand(int commandId) {
    switch (commandId) {
    case cmd::ConverterSwap:
        Swap();
        return true;
    case cmd::CopyNumber:
        CopyField(m_nCopyTarget);
        return true;
    case cmd::EditCopy: // Ctrl+C: the converted value
        CopyField(1);
        return true;
    case cmd::EditPaste:
        PasteNumber();
        return true;
    case cmd::CopyCancel:
        return true;
    default:
        return false;
    }
}

void CConverterView::OnKey(int id) {
    if (id < 0 || id >= CCalculator::kKeyCount)
        return;
    int category = ChosenCategory();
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
    const QString memory = m_calculator.memory();
    m_memorySpot->setText(QStringLiteral("M, memory holds ") + memory);
    m_memorySpot->setVisible(!memory.isEmpty());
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
    painter.drawText(mark, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("M"));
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
        menu.addAction(makeCommandAction(&menu, cmd::CopyNumber, loadString(strid::CopyNumber)));
        menu.addSeparator();
        menu.addAction(makeCommandAction(&menu, cmd::CopyCancel, loadString(strid::CopyCancel)));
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
