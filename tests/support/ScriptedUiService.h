#pragma once

#include "platform/UiService.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers message boxes, popup menus and modal dialogs from queues the test fills, and
// records every request. An unexpected request is recorded and answered with the safe
// button (Cancel, No, OK), no menu entry, or a cancelled dialog.
class ScriptedUiService final : public UiService {
public:
    struct Box {
        QString text;
        QString caption;
        int type;
    };

    ScriptedUiService() { UiService::install(this); }
    ~ScriptedUiService() override { UiService::install(nullptr); }

    void answerBox(int answer) { m_boxAnswers.append(answer); }
    void answerMenu(int command) { m_menuAnswers.append(command); }
    // The act runs while the dialog is shown; the run returns the result it ended with.
    void answerModal(std::function<void(QDialog*)> act) { m_modalActs.append(std::move(act)); }

    const QList<Box>& boxes() const { return m_boxes; }
    const QList<QStringList>& menus() const { return m_menus; }      // entry texts of each menu
    const QList<QPoint>& menuPoints() const { return m_menuPoints; } // where each opened
    const QStringList& modalClasses() const { return m_modals; }
    int unanswered() const { return m_unanswered; }

    int messageBox(QObject* parent, const QString& text, const QString& caption, int type) override;
    int popupMenu(QMenu* menu, QPoint globalPos) override;
    int execModal(QDialog* dialog) override;

private:
    QList<int> m_boxAnswers;
    QList<int> m_menuAnswers;
    QList<std::function<void(QDialog*)>> m_modalActs;
    QList<Box> m_boxes;
    QList<QStringList> m_menus;
    QList<QPoint> m_menuPoints;
    QStringList m_modals;
    int m_unanswered = 0;
};
