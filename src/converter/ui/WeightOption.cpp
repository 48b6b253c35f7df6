/*
 * Lets the user edit the currency table's names and rates, the number format, the display mode and
 * the download server. Choosing a row loads its entry into m_strName and m_strRate and from there
 * into the boxes; leaving a changed box sends it back through Leave and Apply into the table, the
 * row and the store. The decimals and the comma choice wait in m_strDecimals and m_check until
 * onDestroy writes them. m_selected ties all this together, since a row's position in the list is
 * its index in the table. The flag dataChanged tells the converter page to fill its lists anew.
 */
#include "converter/ui/WeightOption.h"

#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "converter/CurrencyStore.h"
#include "converter/RateDownload.h"
#include "converter/RateExchange.h"
#include "converter/RateRecords.h"
#include "platform/UiService.h"
#include "platform/UpDownControl.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTreeWidget>
#include <algorithm>

namespace {
// Counts characters, the point included: "123.456" just fits.
constexpr int kRateLength = 7;
// The validator's pattern [0-5] and the one-character limit of the decimals box repeat this bound;
// a change here has to reach both.
constexpr int kMaxDecimals = 5;

// Labels and buttons share no setText in a common base, so the kind is tried in turn; check boxes
// count as buttons. A null widget fails both casts and is passed over.
void setLabel(QWidget* widget, int stringId) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(loadString(stringId));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(loadString(stringId));
}
} // namespace

CWeightOption::CWeightOption(QWidget* parent)
    : PropertyPage(tmpl::ExchangeRate, parent),
      m_display(qobject_cast<QComboBox*>(item(ctl::RateDisplay))),
      m_list(qobject_cast<QTreeWidget*>(item(ctl::RateList))),
      m_decimals(qobject_cast<UpDownControl*>(item(ctl::RateDecimalsUpDown))),
      m_comma(qobject_cast<QCheckBox*>(item(ctl::RateComma))),
      m_nameEdit(qobject_cast<QLineEdit*>(item(ctl::RateName))),
      m_rateEdit(qobject_cast<QLineEdit*>(item(ctl::RateValue))),
      m_decimalsEdit(qobject_cast<QLineEdit*>(item(ctl::RateDecimals))),
      m_serverEdit(qobject_cast<QLineEdit*>(item(ctl::RateServer))) {
    // The template's coordinates are in units of the 8-point face; at its 10 points the
    // texts would overrun their boxes.
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
    // The limit also cuts texts set by code, so the box may show less than m_strRate holds. Apply
    // therefore compares m_strRate, which takes the box's text in Leave only when the user edited
    // it.
    m_rateEdit->setMaxLength(kRateLength);
    // Only what the up-down can reach may be typed.
    m_decimalsEdit->setMaxLength(1);
    m_decimalsEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-5]")), m_decimalsEdit));
    auto* lastDownload = qobject_cast<QLabel*>(item(ctl::RateLastDownload));
    lastDownload->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lastDownload->setWordWrap(false);
    for (QLineEdit* edit : {m_nameEdit, m_rateEdit})
        edit->installEventFilter(this);
    // Return applies the edit while the focus stays in the box; Apply then clears the modified
    // mark, so the later loss of focus does not apply it again.
    for (QLineEdit* edit : {m_nameEdit, m_rateEdit})
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { Leave(edit); });
    connect(m_serverEdit, &QLineEdit::editingFinished, this,
            [this] { WriteRateServer(m_serverEdit->text().trimmed()); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CWeightOption::OnSelect);
    connect(m_decimals, &UpDownControl::scrolled, this, &CWeightOption::OnDecimalsScrolled);
    connect(m_display, &QComboBox::activated, this, &CWeightOption::OnDisplaySelected);
    connect(qobject_cast<QPushButton*>(item(ctl::RateDownload)), &QPushButton::clicked, this,
            &CWeightOption::OnDownload);
    auto* download = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    // The shortcut works only while the focus is on this page or one of its controls.
    download->setContext(Qt::WidgetWithChildrenShortcut);
    connect(download, &QShortcut::activated, this, &CWeightOption::OnDownload);
}

void CWeightOption::onInitDialog() {
    m_decimals->setRange(0, kMaxDecimals);
    m_decimals->setWrap(true);
    m_decimals->setPos(settings().currencydot);
    m_strDecimals = QString::number(settings().currencydot);
    m_check = settings().currencycomma;

    setLabel(item(ctl::RateTableLabel), strid::RateTableLabel);
    setLabel(item(ctl::RateComma), strid::CommaLabel);
    setLabel(item(ctl::RateDecimalLabel), strid::DecimalLabel);
    setLabel(item(ctl::RateDownload), strid::DownloadButton);
    setLabel(item(ctl::RateDisplayLabel), strid::ConverterDisplayLabel);
    setLabel(item(ctl::RateServerLabel), strid::RateServerLabel);
    qobject_cast<QLabel*>(item(ctl::RateLastDownload))->setText(LastDownloadText());
    m_serverEdit->setText(ReadRateServer());

    m_list->setHeaderLabels({loadString(strid::Currency), loadString(strid::CodeHeading),
                             loadString(strid::ExchangeRate)});
    // The client width, known from the template before the list is first laid out.
    const int unit = (m_list->width() - 2 * m_list->frameWidth()) / 24;
    // The shares 12, 5 and 7 make up the 24 units. With 238 pixels inside the frame a unit is 9,
    // the columns are 108, 45 and 63 wide, and the 22 pixels lost to rounding stay free.
    m_list->setColumnWidth(0, 12 * unit);
    m_list->setColumnWidth(1, 5 * unit);
    m_list->setColumnWidth(2, 7 * unit);
    shellState().dataChanged = 0;
    FillList();

    // Entry 0 is loaded by hand because no row has been selected yet and OnSelect has not run.
    m_selected = 0;
    m_strName = currencyTable().entries[0].name;
    m_strRate = RateText(currencyTable().entries[0].rate);

    m_display->clear();
    m_display->addItem(loadString(strid::DisplayByName));
    m_display->addItem(loadString(strid::DisplayByCode));
    // The order of the two items is the stored value: 0 for names, 1 for codes. Setting the index
    // from code does not emit activated, so OnDisplaySelected stays out of it.
    m_display->setCurrentIndex(settings().CurrencyDisp);
    m_comma->setChecked(m_check != 0);
    m_decimalsEdit->setText(m_strDecimals);
    ShowSelected();
}

// Rows are rewritten in place instead of being cleared, which keeps the user's selection across a
// download.
void CWeightOption::FillList() {
    for (int i = 0; i < currencyTable().count; ++i)
        SetRow(i, RateText(currencyTable().entries[i].rate));
    // Surplus rows go from the end, so the remaining ones keep their index. takeTopLevelItem hands
    // over ownership, hence the delete.
    while (m_list->topLevelItemCount() > currencyTable().count)
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
}

// A missing row is appended at the end, so index may be at most the present number of rows;
// FillList keeps to this by counting upwards. Sorting the list would break the match between row
// and table entry.
void CWeightOption::SetRow(int index, const QString& rateText) {
    QTreeWidgetItem* row = m_list->topLevelItem(index);
    if (!row) {
        row = new QTreeWidgetItem(m_list);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    row->setText(0, currencyTable().entries[index].name);
    row->setText(1, currencyTable().entries[index].code);
    row->setText(2, rateText);
}

// Only the texts a handler changed go to their boxes: a box the user changed without
// leaving it keeps what it shows.
void CWeightOption::ShowSelected() {
    m_nameEdit->setText(m_strName);
    m_rateEdit->setText(m_strRate);
}

void CWeightOption::OnSelect() {
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    // With the selection gone, the entry chosen last stays the one being edited.
    if (chosen.isEmpty())
        return;
    const int index = m_list->indexOfTopLevelItem(chosen.first());
    if (index < 0 || index >= currencyTable().count)
        return;
    m_selected = index;
    m_strName = currencyTable().entries[index].name;
    m_strRate = RateText(currencyTable().entries[index].rate);
    ShowSelected();
}

// Opening a popup, such as the box's own context menu, also takes the focus but does not end the
// edit, so it is left out. The event is passed on in either case, as the box needs it too.
bool CWeightOption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        (watched == m_nameEdit || watched == m_rateEdit))
        Leave(static_cast<QLineEdit*>(watched));
    return PropertyPage::eventFilter(watched, event);
}

// Only an edit the user typed in applies: one that shows what the page put there (after a
// selection or a download) writes nothing back.
void CWeightOption::Leave(QLineEdit* edit) {
    if (!edit->isModified())
        return;
    if (edit == m_nameEdit)
        m_strName = edit->text();
    else
        m_strRate = edit->text();
    Apply();
}

void CWeightOption::Apply() {
    // Cleared before anything else, so that a focus change caused by the message below cannot
    // apply the same edit twice.
    m_nameEdit->setModified(false);
    m_rateEdit->setModified(false);
    if (m_selected < 0 || m_selected >= currencyTable().count)
        return;
    CurrencyEntry& entry = currencyTable().entries[m_selected];
    QString rateText = RateText(entry.rate);
    // The rate shown unchanged keeps the rate exactly, however its text rounds it.
    if (m_strRate != rateText) {
        if (const std::optional<double> rate = ParseRate(m_strRate)) {
            entry.rate = *rate;
            rateText = m_strRate;
        } else {
            // Refused as a whole; the name still applies.
            m_strRate = rateText;
            m_rateEdit->setText(m_strRate);
            // Apply can run inside a focus event, where a modal box would start its own event
            // loop; queued, the message waits until that event is done. The text is captured by
            // value because the local is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, rateText] { messageBox(this, loadString(strid::BadRate).arg(rateText)); },
                Qt::QueuedConnection);
        }
    }
    entry.name = m_strName;
    SetRow(m_selected, rateText);
    StoreCurrencyEntry(m_selected);
    shellState().dataChanged = 1;
}

// Only the text changes here; the setting follows in onDestroy.
void CWeightOption::OnDecimalsScrolled(int pos) {
    m_strDecimals = QString::number(pos);
    m_decimalsEdit->setText(m_strDecimals);
}

void CWeightOption::OnDisplaySelected(int index) {
    // Choosing the same mode again must not make the converter refill its lists.
    if (index == settings().CurrencyDisp)
        return;
    settings().CurrencyDisp = index;
    shellState().dataChanged = 1;
}

void CWeightOption::OnDownload() {
    const QString server = m_serverEdit->text().trimmed();
    // Ctrl+D can start the download with the focus still in the server box, before editingFinished
    // has stored its text.
    WriteRateServer(server);
    RateDownloadHooks hooks;
    hooks.wait = [this](RateExchange& exchange) { WaitForExchange(exchange); };
    // The table may have changed under the page, so rows, download time and boxes are read anew,
    // and m_selected is checked against the new count. Text typed but not yet applied is replaced.
    hooks.applied = [this] {
        FillList();
        qobject_cast<QLabel*>(item(ctl::RateLastDownload))->setText(LastDownloadText());
        if (m_selected >= 0 && m_selected < currencyTable().count) {
            m_strName = currencyTable().entries[m_selected].name;
            m_strRate = RateText(currencyTable().entries[m_selected].rate);
            ShowSelected();
        }
    };
    RunRateDownload(this, server, hooks);
}

void CWeightOption::WaitForExchange(RateExchange& exchange) {
    // An exchange that is already over will not emit finished again, and the dialog would wait for
    // it without end.
    if (exchange.outcome() != RateExchange::Outcome::Running)
        return;
    const QString server = m_serverEdit->text().trimmed();
    // A busy bar until the answer says how long it is; one without a length keeps it.
    QProgressDialog progress(loadString(strid::DownloadProgress).arg(server),
                             loadString(strid::DownloadCancel), 0, 0, this);
    progress.setWindowTitle(loadString(strid::AppName));
    progress.setMinimumDuration(0);
    // The bar can reach its maximum before the exchange is over; only finished may close the
    // dialog.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // Queued: a modal progress dialog handles events in setValue, which must not happen
    // inside the exchange's reading.
    connect(
        &exchange, &RateExchange::progressed, &progress,
        [&progress, &exchange, server](qint64 bytes) {
            progress.setLabelText(loadString(strid::DownloadReceiving).arg(server).arg(bytes));
            const qint64 length = exchange.expectedLength();
            if (length <= 0)
                return;
            // For a length of 5000 and 1200 bytes received the bar shows 1200 of 5000. A length
            // above kBodyCap is cut to the cap, and the bytes never pass the maximum.
            const int maximum = int(qMin<qint64>(length, RateExchange::kBodyCap));
            progress.setMaximum(maximum);
            progress.setValue(int(qMin<qint64>(bytes, maximum)));
        },
        Qt::QueuedConnection);
    // Closing with Accepted emits neither canceled nor rejected, so a completed exchange is not
    // cancelled by the two connections below.
    connect(&exchange, &RateExchange::finished, &progress,
            [&progress] { progress.done(QDialog::Accepted); });
    connect(&progress, &QProgressDialog::canceled, &exchange, &RateExchange::cancel);
    connect(&progress, &QDialog::rejected, &exchange, &RateExchange::cancel);
    UiService::instance().execModal(&progress);
}

// A typed digit and the check box reach their members only here, so this has to run before
// onDestroy for them to count.
void CWeightOption::onOK() {
    m_check = m_comma->isChecked() ? 1 : 0;
    m_strDecimals = m_decimalsEdit->text();
    m_strName = m_nameEdit->text();
    m_strRate = m_rateEdit->text();
}

void CWeightOption::onDestroy() {
    // The integer value of the text: an emptied box gives 0.
    settings().currencydot = std::clamp(m_strDecimals.toInt(), 0, kMaxDecimals);
    // No dataChanged is needed for these two: the converter page refreshes its currency category
    // at every showing.
    settings().currencycomma = m_check;
}
