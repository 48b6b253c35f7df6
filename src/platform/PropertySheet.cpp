/*
 * Builds pages from dialog templates and runs them as the tabs of a modal dialog. A page is
 * initialised when it is first activated, and only initialised pages get onOK, onCancel and
 * onDestroy. Changing tabs or pressing OK first asks the current page's onKillActive, which can
 * refuse; Cancel does not ask. m_switching marks tab changes made by the code, which the
 * currentChanged handler must ignore.
 */
#include "platform/PropertySheet.h"

#include "platform/Dialog.h"
#include "platform/UiService.h"
#include "resources/DialogTemplates.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

PropertyPage::PropertyPage(int templateId, QWidget* parent) : QWidget(parent) {
    const DialogTemplate* dialogTemplate = findDialogTemplate(templateId);
    Q_ASSERT_X(dialogTemplate, "PropertyPage", "no such dialog template");
    // With assertions compiled out, an unknown template leaves an empty page without a caption.
    if (!dialogTemplate)
        return;
    m_caption = dialogTemplate->caption;
    setFont(templateFont(*dialogTemplate));
    setMinimumSize(dialogUnitsToPixels(dialogTemplate->size));
    m_items = buildTemplateControls(this, *dialogTemplate);
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)) {
    setWindowTitle(caption);
    // Its tab bar takes the focus (the policy passes on to it first).
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    m_tabs->setAccessibleName(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_switching || index == m_current || index < 0)
            return;
        // The tab has already changed when the signal arrives, so a refusal switches back. If page
        // 0 refuses a click on tab 2, index 0 is set again, with m_switching keeping that second
        // signal out.
        if (m_current >= 0 && !m_pages[m_current]->onKillActive()) {
            m_switching = true;
            m_tabs->setCurrentIndex(m_current);
            m_switching = false;
            return;
        }
        activate(index);
    });
}

void PropertySheet::addPage(PropertyPage* page) {
    m_pages.append(page);
    // Adding the first tab makes it current and emits currentChanged; without the flag its page
    // would be initialised before the sheet is shown.
    m_switching = true;
    m_tabs->addTab(page, page->caption());
    m_switching = false;
}

void PropertySheet::setActivePage(int index) {
    if (index < 0 || index >= m_pages.size())
        return;
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_switching = false;
    // Called directly, because the handler is muted and no signal comes when index is already the
    // current tab.
    activate(index);
}

void PropertySheet::activate(int index) {
    m_current = index;
    PropertyPage* page = m_pages[index];
    if (!page->m_initialised) {
        // Set before the call, so that activating the page again from within onInitDialog cannot
        // initialise it twice.
        page->m_initialised = true;
        page->onInitDialog();
    }
    page->onSetActive();
}

int PropertySheet::doModal() {
    setResult(0);
    // A page chosen earlier through setActivePage stays the starting page.
    if (m_current < 0 && !m_pages.isEmpty())
        setActivePage(0);
    // Tab goes from the page tabs through each page's controls, in their reading order, and
    // only then to OK and Cancel.
    QList<QWidget*> order{m_tabs->tabBar()};
    for (PropertyPage* page : std::as_const(m_pages)) {
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->focusPolicy() != Qt::NoFocus)
                order.append(child);
        }
    }
    if (auto* box = findChild<QDialogButtonBox*>()) {
        for (QDialogButtonBox::StandardButton which :
             {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
            order.append(box->button(which));
    }
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    UiService::instance().execModal(this);
    UiService::notifyModalEnded();
    return result() == id::Ok ? id::Ok : id::Cancel;
}

void PropertySheet::accept() {
    // A refusal keeps the sheet open before any page has received onOK.
    if (m_current >= 0 && !m_pages[m_current]->onKillActive())
        return;
    for (PropertyPage* page : std::as_const(m_pages)) {
        if (page->m_initialised)
            page->onOK();
    }
    finish(id::Ok);
}

void PropertySheet::reject() {
    for (PropertyPage* page : std::as_const(m_pages)) {
        if (page->m_initialised)
            page->onCancel();
    }
    finish(id::Cancel);
}

// Pages get onDestroy while their controls still exist. done receives id::Ok or id::Cancel, which
// doModal reads back through result().
void PropertySheet::finish(int result) {
    for (PropertyPage* page : std::as_const(m_pages)) {
        if (page->m_initialised)
            page->onDestroy();
    }
    QDialog::done(result);
}
