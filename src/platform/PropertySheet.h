#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

class QTabWidget;

// One page of a property sheet, on its own dialog template; the template's caption is the
// tab text. The hooks run in the handheld's order: onInitDialog the first time the page
// is shown, onSetActive each time it becomes the current page, onKillActive when it stops
// being current or the sheet's OK is pressed (false keeps it current and the sheet open),
// then onOK or onCancel for every page that was shown, and onDestroy when the sheet ends.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(int templateId, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    QWidget* item(int controlId) const { return m_items.value(controlId); }

    virtual void onInitDialog() {}
    virtual void onSetActive() {}
    virtual bool onKillActive() { return true; }
    virtual void onOK() {}
    virtual void onCancel() {}
    virtual void onDestroy() {}

private:
    friend class PropertySheet;
    QString m_caption;
    QHash<int, QWidget*> m_items;
    bool m_initialised = false;
};

// A modal sheet of pages with OK and Cancel, run through the UI service. Pages are not
// owned until added.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(const QString& caption, QWidget* parent = nullptr);

    void addPage(PropertyPage* page);
    void setActivePage(int index);
    int pageCount() const { return m_pages.size(); }
    PropertyPage* page(int index) const { return m_pages.value(index); }
    QTabWidget* tabs() const { return m_tabs; }

    // Runs the sheet; id::Ok or id::Cancel.
    int doModal();

    void accept() override;
    void reject() override;

private:
    void activate(int index);
    void finish(int result);

    QTabWidget* m_tabs;
    QList<PropertyPage*> m_pages;
    int m_current = -1;
    bool m_switching = false;
};
