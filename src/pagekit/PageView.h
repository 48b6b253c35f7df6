#pragma once

#include "base/Settings.h"

#include <QWidget>

class CRoamDoc;

// The page's name as screen readers read it on its page tab and the page, index 0..4.
QString pageTitle(int index);

// What the frame needs of every page's view.
class CPageView : public QWidget {
    Q_OBJECT
public:
    explicit CPageView(int pageIndex, QWidget* parent = nullptr);

    int pageIndex() const { return m_pageIndex; }

    // Once, right after the frame created the view.
    virtual void OnInitialUpdate() {}
    // On every switch to the page, and whenever the window is active again after a modal
    // dialog or sheet.
    virtual void OnActivateView() {}
    // A command of the menu, a toolbar button or an accelerator; true when handled.
    virtual bool OnCommand(int commandId) {
        Q_UNUSED(commandId);
        return false;
    }
    // A new selection in one of the command bar's combo boxes.
    virtual void OnComboSelChange(int comboId, int index) {
        Q_UNUSED(comboId);
        Q_UNUSED(index);
    }

    int controlId = 0;
    CRoamDoc* document = nullptr;

private:
    int m_pageIndex;
};

// A page whose content has not been built yet: an empty page of its index.
class CEmptyPageView : public CPageView {
    Q_OBJECT
public:
    using CPageView::CPageView;

protected:
    void paintEvent(QPaintEvent* event) override;
};
