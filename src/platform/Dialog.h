#pragma once

#include <QDialog>
#include <QHash>

struct DialogTemplate;

// Builds the controls of a dialog template onto host, placed in pixels, keyed by control
// id (controls with id -1 are built but not keyed).
QHash<int, QWidget*> buildTemplateControls(QWidget* host, const DialogTemplate& dialogTemplate);
// The font of a template: its face (mapped to an installed one) at its point size.
QFont templateFont(const DialogTemplate& dialogTemplate);

// A modal dialog on a template, run the way the handheld ran them: the controls exist from
// construction, onInitDialog runs when the run starts and may already end the dialog, and
// OK and Cancel (control ids 1 and 2, Enter, Escape, the close button) reach onOK and
// onCancel.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(int templateId, QWidget* parent = nullptr);

    // Runs the dialog through the UI service and returns its result.
    int doModal();
    void endDialog(int result);

    QWidget* item(int controlId) const { return m_items.value(controlId); }
    void setItemText(int controlId, const QString& text);
    QString itemText(int controlId) const;

protected:
    virtual void onInitDialog() {}
    virtual void onOK();
    virtual void onCancel();

    void accept() override { onOK(); }
    void reject() override { onCancel(); }

private:
    QHash<int, QWidget*> m_items;
    bool m_ended = false;
};
