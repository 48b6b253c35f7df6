/*
 * Measures how far the texts of controls overrun their boxes, then enlarges and moves the controls
 * of a fixed template so that the texts fit. add records each control with its template rectangle,
 * and later changes of content post a layout request to the host, which the event filter answers
 * with fit. fit raises the needed sizes from textOverflows, and layOut works out all positions
 * again from the template rectangles. Needed sizes only grow, so a control does not shrink back
 * when its text gets shorter. Labels are aligned once, at the first fit, which takes in only the
 * controls added by then.
 */
#include "platform/TemplateFit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>
#include <algorithm>

namespace {

// Least distance in pixels to the next control on the row, kept after a label with text or a
// control that grew.
constexpr int kLeastGap = 6;

// Width and height are measured as needed minus available, so zero or less means it fits. One
// negative side counts as 0: (12, -3) is listed as 12 by 0.
void addOverflow(QList<TextOverflow>& list, const QString& text, int width, int height) {
    if (width > 0 || height > 0)
        list.append({text, std::max(0, width), std::max(0, height)});
}

// A label whose room holds one line must show its text on that line.
void labelOverflows(QLabel* label, QList<TextOverflow>& list) {
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QFontMetrics fm = label->fontMetrics();
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // A wrapping label with room for less than two lines is measured like an unwrapped one. With a
    // line spacing of 16, a room 31 high counts as one line and one 32 high as wrapped.
    if (!label->wordWrap() || room.height() < 2 * fm.lineSpacing()) {
        const QSize size = fm.size(Qt::TextExpandTabs, text);
        addOverflow(list, text, size.width() - room.width(), size.height() - room.height());
        return;
    }
    // A wrapped label breaks between words only.
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        widest = std::max(widest, fm.horizontalAdvance(word));
    // The height is that of the text wrapped at the present width, so it can change once the label
    // has been widened. fit measures again after each layout.
    addOverflow(list, text, widest - room.width(),
                label->heightForWidth(label->width()) - label->height());
}

void pushButtonOverflows(QPushButton* button, QList<TextOverflow>& list) {
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The style may keep extra room for the frame of a default button, which makes the contents
    // rectangle smaller, so both features must be set before asking for it.
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    QStyle* style = button->style();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // An icon takes its own width plus 4 pixels between it and the text.
    int iconWidth = 0;
    if (!button->icon().isNull())
        iconWidth = button->iconSize().width() + 4;
    addOverflow(list, button->text(), text.width() + iconWidth + margin - room.width(),
                text.height() - room.height());
}

// The style's own size for a check box's indicator and text.
void checkOverflows(QAbstractButton* check, QList<TextOverflow>& list) {
    const QSize need = check->sizeHint();
    addOverflow(list, check->text(), need.width() - check->width(),
                need.height() - check->height());
}

void comboOverflows(QComboBox* combo, QList<TextOverflow>& list) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QFontMetrics fm = combo->fontMetrics();
    // Asks the style for the whole size of the box around a text, arrow and frame included, so the
    // result can be compared directly with the size of the widget.
    const auto need = [&](const QString& text, const QIcon& icon) {
        int width = fm.horizontalAdvance(text);
        if (!icon.isNull())
            width += combo->iconSize().width() + 4;
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                QSize(width, fm.height()), combo);
    };
    QStringList texts;
    // Every item is measured, not just the current one, since another may be chosen without the
    // box changing size.
    for (int i = 0; i < combo->count(); ++i) {
        const QSize size = need(combo->itemText(i), combo->itemIcon(i));
        addOverflow(list, combo->itemText(i), size.width() - combo->width(),
                    size.height() - combo->height());
    }
    // Typed text that matches no item has not been measured by the loop above.
    if (combo->isEditable() && combo->findText(combo->currentText()) < 0) {
        const QSize size = need(combo->currentText(), QIcon());
        addOverflow(list, combo->currentText(), size.width() - combo->width(),
                    size.height() - combo->height());
    }
    // Without items only the height is checked, so that an empty box is still tall enough for a
    // line of its font.
    if (combo->count() == 0) {
        const QSize size = need(QString(), QIcon());
        addOverflow(list, QString(), 0, size.height() - combo->height());
    }
}

void editOverflows(QLineEdit* edit, QList<TextOverflow>& list) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QFontMetrics fm = edit->fontMetrics();
    const QMargins margins = edit->textMargins();
    constexpr int kInnerMargin = 2; // the edit's own, each side, and one for the cursor
    // An empty edit shows its placeholder, so that is the text which has to fit.
    const QString shown =
        edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
    // The inner margins and the cursor add 2 * 2 + 1 = 5 pixels: a text 100 wide without text
    // margins makes a content 105 wide, to which the style adds the frame.
    const QSize content(fm.horizontalAdvance(shown) + 2 * kInnerMargin + 1 + margins.left() +
                            margins.right(),
                        fm.height() + margins.top() + margins.bottom());
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit);
    addOverflow(list, shown, size.width() - edit->width(), size.height() - edit->height());
}

void spinOverflows(QAbstractSpinBox* spin, QList<TextOverflow>& list) {
    const QSize need = spin->sizeHint();
    addOverflow(list, spin->text(), need.width() - spin->width(), need.height() - spin->height());
}

// How wide a tree's column must be for its header and cells.
int columnNeed(QTreeView* tree, int column) {
    // Only the rows directly under the root index are measured, as in treeOverflows. A hidden
    // header asks for no width.
    int need = tree->header()->isHidden() ? 0 : tree->header()->sectionSizeHint(column);
    QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row)
        need = std::max(
            need, tree->sizeHintForIndex(model->index(row, column, tree->rootIndex())).width());
    return need;
}

void treeOverflows(QTreeView* tree, QList<TextOverflow>& list) {
    QAbstractItemModel* model = tree->model();
    if (!model)
        return;
    int total = 0;
    for (int column = 0; column < model->columnCount(tree->rootIndex()); ++column) {
        if (tree->isColumnHidden(column))
            continue;
        const int width = tree->columnWidth(column);
        // Hidden columns were skipped above, so the total holds just the widths that compete for
        // the viewport.
        total += width;
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (!tree->header()->isHidden())
            addOverflow(list, header, tree->header()->sectionSizeHint(column) - width, 0);
        for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, column, tree->rootIndex());
            addOverflow(list, index.data().toString(),
                        tree->sizeHintForIndex(index).width() - width, 0);
        }
    }
    // The columns may each fit their texts and still be wider together than the view. This entry
    // makes the tree itself grow by the difference.
    addOverflow(list, QStringLiteral("(all columns)"), total - tree->viewport()->width(), 0);
}

void listOverflows(QListView* view, QList<TextOverflow>& list) {
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, view->modelColumn(), view->rootIndex());
        addOverflow(list, index.data().toString(),
                    view->sizeHintForIndex(index).width() - view->viewport()->width(), 0);
    }
}

// A column narrower than its texts is widened first: the list itself then grows only by
// what the columns need beyond its visible width.
void widenColumns(QWidget* control) {
    auto* tree = qobject_cast<QTreeView*>(control);
    if (!tree || !tree->model())
        return;
    for (int column = 0; column < tree->model()->columnCount(tree->rootIndex()); ++column) {
        if (tree->isColumnHidden(column))
            continue;
        const int need = columnNeed(tree, column);
        // Columns are widened but not narrowed, so a column that is already wider keeps its width.
        if (need > tree->columnWidth(column))
            tree->setColumnWidth(column, need);
    }
}

// Takes the largest width and the largest height separately: overflows of 10 by 0 and 4 by 3 give
// 10 by 3, which covers both.
QSize overflowSize(const QList<TextOverflow>& list) {
    QSize size(0, 0);
    for (const TextOverflow& overflow : list)
        size = size.expandedTo(QSize(overflow.width, overflow.height));
    return size;
}

// An edit, a list or a drop-down: what may be wider than its text (a button or a check box
// would answer taps beside its text).
bool isField(QWidget* widget) {
    return !qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget);
}

// The ends are exclusive, so ranges that just touch, such as 0 to 10 and 10 to 20, do not overlap.
// Callers add 1 to QRect's bottom(), which is the last row inside the rectangle.
bool overlaps(int a0, int a1, int b0, int b1) {
    return a0 < b1 && b0 < a1;
}

bool isSingleLineLabel(QWidget* widget, const QRect& rect) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label && label->pixmap().isNull() &&
           rect.height() < 2 * label->fontMetrics().lineSpacing();
}

// Gives each of a group of values the largest among those of its group.
template <typename Get> void alignGroups(QList<int>& values, const QList<int>& members, Get key) {
    // Members belong together when their keys differ by at most 1. The keys come from the template
    // and not from the values, so a group stays a group after its members have moved: keys 60 and
    // 61 with values 60 and 86 both end at 86.
    for (int i : members) {
        for (int j : members) {
            if (std::abs(key(i) - key(j)) <= 1)
                values[i] = std::max(values[i], values[j]);
        }
    }
}

} // namespace

// Dispatches on the widget's class. A control of another kind gives an empty list, so fit does not
// enlarge it for its text.
QList<TextOverflow> textOverflows(QWidget* control) {
    QList<TextOverflow> list;
    if (auto* label = qobject_cast<QLabel*>(control))
        labelOverflows(label, list);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        pushButtonOverflows(button, list);
    else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        checkOverflows(static_cast<QAbstractButton*>(control), list);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        comboOverflows(combo, list);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        editOverflows(edit, list);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spinOverflows(spin, list);
    else if (auto* tree = qobject_cast<QTreeView*>(control))
        treeOverflows(tree, list);
    else if (auto* view = qobject_cast<QListView*>(control))
        listOverflows(view, list);
    return list;
}

// The host is the QObject parent and so deletes this object. The placed size starts as the
// template size, so the host is left alone until the layout asks for a different one.
TemplateFit::TemplateFit(QWidget* host, QSize hostSize)
    : QObject(host), m_host(host), m_hostSize(hostSize), m_placedHost(hostSize) {
    host->installEventFilter(this);
}

void TemplateFit::add(QWidget* control, const QRect& rect) {
    // The control is taken to stand at rect already: the same rectangle is recorded as its last
    // placement, and layOut does not touch a control whose result equals that.
    m_controls.append({control, rect, rect.size(), rect});
    watch(control);
}

// The signals come from the model the control has now, so a model has to be set before add. One
// that is set later is not watched.
void TemplateFit::watch(QWidget* control) {
    QAbstractItemModel* model = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        model = combo->model();
        connect(combo, &QComboBox::currentTextChanged, this, &TemplateFit::refitLater);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        model = view->model();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textChanged, this, &TemplateFit::refitLater);
    }
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &TemplateFit::refitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, &TemplateFit::refitLater);
        connect(model, &QAbstractItemModel::modelReset, this, &TemplateFit::refitLater);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TemplateFit::refitLater);
    }
}

void TemplateFit::refitLater() {
    // Layout requests of one widget are merged, so a filled list refits once.
    QCoreApplication::postEvent(m_host, new QEvent(QEvent::LayoutRequest));
}

// The event is only observed: it goes on to the host afterwards, by then with the controls already
// fitted.
bool TemplateFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TemplateFit::fit() {
    // An event that reaches the host during the work below would otherwise start a second fit over
    // the same half-updated sizes.
    if (m_fitting)
        return;
    m_fitting = true;
    if (!m_labelsAligned) {
        alignLabels();
        m_labelsAligned = true;
    }
    // A grown control can change what fits elsewhere (a scroll bar that comes or goes).
    for (int pass = 0; pass < 3; ++pass) {
        // The first pass lays out even when nothing grew, because controls may have been shown or
        // hidden since. A later pass without growth ends the loop.
        bool grown = false;
        for (Placed& control : m_controls) {
            if (control.widget->isHidden())
                continue;
            widenColumns(control.widget);
            const QSize over = overflowSize(textOverflows(control.widget));
            const QSize current = control.widget->size();
            // The overflow is relative to the present size, so the need is their sum. A button 80
            // wide that lacks 12 needs 92; once it is laid out at 92 the next pass finds no
            // overflow and the need stays.
            if (over.width() > 0 && current.width() + over.width() > control.need.width()) {
                control.need.setWidth(current.width() + over.width());
                grown = true;
            }
            if (over.height() > 0 && current.height() + over.height() > control.need.height()) {
                control.need.setHeight(current.height() + over.height());
                grown = true;
            }
        }
        if (!grown && pass > 0)
            break;
        layOut();
    }
    m_fitting = false;
}

void TemplateFit::alignLabels() {
    // A one-line label beside a field takes the field's height, centred on it, so that
    // their texts stand on one line.
    for (Placed& label : m_controls) {
        // A label with a picture or with room for two lines or more keeps its own place and
        // height.
        if (!isSingleLineLabel(label.widget, label.rect))
            continue;
        for (int i = 0; i < m_controls.size(); ++i) {
            const Placed& other = m_controls[i];
            // The partner must start at or after the label's right edge, share some of its rows
            // and be at least as high but less than twice as high. For a label 10 high, an edit of
            // 14 qualifies and a list of 40 does not.
            if (&other == &label || qobject_cast<QLabel*>(other.widget) ||
                other.rect.x() < label.rect.right() ||
                !overlaps(label.rect.top(), label.rect.bottom() + 1, other.rect.top(),
                          other.rect.bottom() + 1) ||
                other.rect.height() < label.rect.height() ||
                other.rect.height() >= 2 * label.rect.height())
                continue;
            // Of several candidates the leftmost wins, being the nearest. The field is kept as an
            // index into m_controls, which stays valid because controls are only appended.
            if (label.field < 0 || other.rect.x() < m_controls[label.field].rect.x())
                label.field = i;
        }
        if (label.field < 0)
            continue;
        auto* text = static_cast<QLabel*>(label.widget);
        // Keeps the horizontal alignment the label had and replaces only the vertical part.
        text->setAlignment((text->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        const QRect& field = m_controls[label.field].rect;
        // The template rectangle itself is changed, so every later layout treats label and field
        // as one row of equal height.
        label.rect = QRect(label.rect.x(), field.y(), label.rect.width(), field.height());
        label.need.setHeight(std::max(label.need.height(), label.rect.height()));
        label.placed = QRect(); // placed anew
    }
}

void TemplateFit::layOut() {
    // Hidden controls take no room: they neither push others nor count for the right and bottom
    // edges of the contents.
    QList<int> shown;
    int right = 0, bottom = 0;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].widget->isHidden())
            continue;
        shown.append(i);
        right = std::max(right, m_controls[i].rect.x() + m_controls[i].rect.width());
        bottom = std::max(bottom, m_controls[i].rect.y() + m_controls[i].rect.height());
    }
    const auto rectOf = [this](int i) -> const QRect& { return m_controls[i].rect; };
    // Fields of one template column (same left edge and width) grow together.
    QList<QSize> needs(m_controls.size());
    for (int i : shown) {
        needs[i] = m_controls[i].need;
        if (!isField(m_controls[i].widget))
            continue;
        // The widest need in the column applies to all its fields: of two fields at x 60 with
        // width 100, one needing 130 makes both 130. The values are read from the controls and not
        // from needs, so the order of the loop does not matter.
        for (int j : shown) {
            const QRect& a = rectOf(i);
            const QRect& b = rectOf(j);
            if (isField(m_controls[j].widget) && std::abs(a.x() - b.x()) <= 1 &&
                std::abs(a.width() - b.width()) <= 1)
                needs[i].setWidth(std::max(needs[i].width(), m_controls[j].need.width()));
        }
    }
    const auto needOf = [&needs](int i) -> const QSize& { return needs[i]; };

    // Left to right: a control starts after the grown controls left of it on its row,
    // keeping the template's gap; controls of one template column stay in one column.
    QList<int> xs(m_controls.size()), widths(m_controls.size());
    for (int i : shown)
        xs[i] = rectOf(i).x();
    // Moving one control can push the next, and aligning a column can push controls on other rows,
    // so the step repeats until nothing moves, at most 8 times. Positions start at the template's
    // and only increase.
    for (int round = 0; round < 8; ++round) {
        const QList<int> before = xs;
        for (int i : shown) {
            for (int j : shown) {
                const QRect& a = rectOf(i);
                const QRect& b = rectOf(j);
                // Being left of a control and on its row is judged by the template, with one pixel
                // of overlap allowed, so growth does not change who pushes whom.
                if (i == j || b.x() + b.width() > a.x() + 1 ||
                    !overlaps(a.top(), a.bottom() + 1, b.top(), b.bottom() + 1))
                    continue;
                // A grown control, or a label, keeps a little room from the next one.
                const bool label = qobject_cast<QLabel*>(m_controls[j].widget) &&
                                   !static_cast<QLabel*>(m_controls[j].widget)->text().isEmpty();
                const int least = needOf(j).width() > b.width() || label ? kLeastGap : 0;
                // Take a label at x 10, 50 wide, that needs 70, and a field at x 64. The template
                // gap is 4, the least gap 6, so the field moves to 10 + 70 + 6 = 86.
                const int gap = std::max(least, a.x() - (b.x() + b.width()));
                xs[i] = std::max(xs[i], xs[j] + needOf(j).width() + gap);
            }
        }
        alignGroups(xs, shown, [&](int i) { return rectOf(i).x(); });
        if (xs == before)
            break;
    }
    // The margin right of the contents follows the template within 4 to 12 pixels: a host 200 wide
    // with contents ending at 193 keeps 7, with contents ending at 150 it gets 12.
    const int marginX = std::clamp(m_hostSize.width() - right, 4, 12);
    int hostWidth = m_hostSize.width();
    for (int i : shown)
        hostWidth = std::max(hostWidth, xs[i] + needOf(i).width() + marginX);
    for (int i : shown) {
        widths[i] = needOf(i).width();
        // A field that reaches the right edge takes the width the host gained.
        const QRect& r = rectOf(i);
        // The distance to the host's edge stays as in the template. In a host grown from 200 to
        // 230, a field at x 60 that ended at 190 gets 230 - 10 - 60 = 160.
        if (r.x() + r.width() >= right - 2 && isField(m_controls[i].widget))
            widths[i] =
                std::max(widths[i], hostWidth - (m_hostSize.width() - r.x() - r.width()) - xs[i]);
    }
    // Buttons at the right end of their row (OK and Cancel) stay at the right edge.
    for (int i : shown) {
        const QRect& r = rectOf(i);
        if (!qobject_cast<QPushButton*>(m_controls[i].widget) || r.x() + r.width() < right - 2)
            continue;
        // The space between where the button ends now and where it would end at its template
        // distance from the edge. It is 0 once the row has been moved, so a second button at the
        // edge does not move the row again.
        const int shift =
            hostWidth - (m_hostSize.width() - r.x() - r.width()) - (xs[i] + widths[i]);
        if (shift <= 0)
            continue;
        // All buttons of the row move by the same shift, which keeps the gaps between them.
        // Another kind of control to the left of the button leaves the row where it is.
        QList<int> row;
        bool buttonsOnly = true;
        for (int j : shown) {
            const QRect& b = rectOf(j);
            if (!overlaps(r.top(), r.bottom() + 1, b.top(), b.bottom() + 1))
                continue;
            if (qobject_cast<QPushButton*>(m_controls[j].widget))
                row.append(j);
            else if (b.x() < r.x())
                buttonsOnly = false;
        }
        if (!buttonsOnly)
            continue;
        for (int j : row)
            xs[j] += shift;
    }

    // Top to bottom likewise, below the grown controls above that share columns with it.
    QList<int> ys(m_controls.size());
    for (int i : shown)
        ys[i] = rectOf(i).y();
    for (int round = 0; round < 8; ++round) {
        const QList<int> before = ys;
        for (int i : shown) {
            for (int j : shown) {
                const QRect& a = rectOf(i);
                const QRect& b = rectOf(j);
                // Which control is above comes from the template, but shared columns are judged by
                // the new positions and widths. A control that grew sideways over a lower one
                // therefore pushes it down, and the horizontal layout must be finished first.
                if (i == j || b.y() + b.height() > a.y() + 1 ||
                    !overlaps(xs[i], xs[i] + widths[i], xs[j], xs[j] + widths[j]))
                    continue;
                // No least gap applies here. A control at y 10, 12 high, that needs 20 moves one
                // at y 26 to 10 + 20 + 4 = 34.
                const int gap = std::max(0, a.y() - (b.y() + b.height()));
                ys[i] = std::max(ys[i], ys[j] + needOf(j).height() + gap);
            }
        }
        alignGroups(ys, shown, [&](int i) { return rectOf(i).y(); });
        if (ys == before)
            break;
    }
    QList<int> heights(m_controls.size());
    for (int i : shown) {
        heights[i] = needOf(i).height();
        const int field = m_controls[i].field;
        // A label takes the final row and height of its field, after the rounds above have settled
        // them. When the field is hidden the label keeps its own position.
        if (field >= 0 && !m_controls[field].widget->isHidden()) {
            ys[i] = ys[field];
            heights[i] = std::max(heights[i], needOf(field).height());
        }
    }
    const int marginY = std::clamp(m_hostSize.height() - bottom, 4, 12);
    int hostHeight = m_hostSize.height();
    for (int i : shown)
        hostHeight = std::max(hostHeight, ys[i] + needOf(i).height() + marginY);

    const QSize hostSize(hostWidth, hostHeight);
    // Compared with the size asked for last and not with the host's present size, so a host
    // resized since then is not set back by a layout that gives the same result.
    if (hostSize != m_placedHost) {
        m_placedHost = hostSize;
        // A window of fixed size has equal minimum and maximum and must get a new fixed size to
        // grow. Any other host gets only a new minimum and can still be made larger.
        if (m_host->isWindow() && m_host->minimumSize() == m_host->maximumSize())
            m_host->setFixedSize(hostSize);
        else
            m_host->setMinimumSize(hostSize);
    }
    for (int i : shown) {
        Placed& control = m_controls[i];
        // Compared below with the rectangle set here last time, not with where the widget stands
        // now.
        const QRect placed(xs[i], ys[i], widths[i], heights[i]);
        if (placed == control.placed)
            continue; // what the owner placed since stays
        control.placed = placed;
        control.widget->setGeometry(placed);
    }
}
