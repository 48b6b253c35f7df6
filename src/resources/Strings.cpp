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
        {strid::StoreDamaged,
         QStringLiteral("The record store %1 is damaged (%2). It was kept as %3 and a new, "
                        "empty store was started.")},
        {strid::StoreDamagedKept,
         QStringLiteral("The record store %1 is damaged (%2) and could not be moved aside. "
                        "Records cannot be read or saved until the file is repaired or "
                        "moved.")},
        {strid::StoreUnreadable,
         QStringLiteral("The record store %1 cannot be opened (%2). Records cannot be read or "
                        "saved in this session.")},
        {strid::StoreWriteFailed,
         QStringLiteral("A change could not be saved in the record store %1 (%2). The change "
                        "is lost.")},
        {strid::StoreNotAFile, QStringLiteral("it is not a file")},
        {strid::StoreForeignFile, QStringLiteral("it is not a Roamwise record store")},
        {strid::StoreDatabaseClosed, QStringLiteral("the database could not be opened")},
        {strid::StoreRecordGone, QStringLiteral("the record no longer exists")},
        {strid::StoreBadProperty, QStringLiteral("a property has a type the store does not keep")},
        {strid::StoreFull, QStringLiteral("the store has run out of record numbers")},
        {strid::StoreReadOnly, QStringLiteral("the store file is read-only")},
        {strid::ImportNothing,
         QStringLiteral("Nothing could be imported from %1 (%2). The file is kept and read "
                        "again at the next start.")},
        {strid::ImportNotAFile, QStringLiteral("it is not a file")},
        {strid::ImportNoLines,
         QStringLiteral("no line of it holds the fields expected; the file must be 16-bit "
                        "Unicode text, UTF-16 little-endian")},
        {strid::RegistrySaveFailed, QStringLiteral("The settings could not be saved to %1 (%2).")},
        {strid::RegistryDamaged,
         QStringLiteral("Some lines of the settings file %1 could not be read and were left "
                        "out. The file as it was is kept as %2.")},
        {strid::RegistryDamagedKept,
         QStringLiteral("Some lines of the settings file %1 could not be read and were left "
                        "out; %2, so the file is not saved over in this session.")},
        {strid::RegistryNoCopy, QStringLiteral("no copy of it could be made as %1: %2")},
        {strid::RegistryLocked, QStringLiteral("another program keeps its lock file %1")},
    };
    return strings;
}

} // namespace

QString loadString(int id) {
    return table().value(id);
}
