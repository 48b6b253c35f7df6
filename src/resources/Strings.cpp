#include "resources/Strings.h"

#include <QHash>

namespace {

const QHash<int, QString>& table() {
    static const QHash<int, QString> strings = {
        {strid::DocTemplate,
         QStringLiteral("Roamwise\n\nRoamwise\n\n\nRoamwise.Document\nRoamwise Document")},
        {strid::Tools, QStringLiteral("Tools")},
        {strid::AppName, QStringLiteral("Roamwise")},
        {strid::Ready, QStringLiteral("Ready")},
        {strid::QuitPrompt, QStringLiteral("Quit the application\nExit")},
        {strid::CloseWindowPrompt, QStringLiteral("Close the active window")},
        {strid::TaskListPrompt, QStringLiteral("Activate Task List")},
        {strid::AreYouSure, QStringLiteral("Are You Sure?")},
        {strid::OptionCaption, QStringLiteral("Option")},
    };
    return strings;
}

} // namespace

QString loadString(int id) { return table().value(id); }
