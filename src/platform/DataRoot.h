#pragma once

#include <QString>
#include <optional>

// The folder that holds everything the program keeps: settings, the object store and the
// device folders ("Windows", "My Documents"). One program instance owns it at a time.
class DataRoot {
public:
    // --home, else ROAMWISE_HOME, else the user's XDG data folder.
    static QString resolve(const QString& commandLineHome);
    // Creates the root and its device folders, private to the user (folders that exist keep
    // their modes); false when it cannot be created, with the
    // cause in problem ("/x is a file, not a folder", "no permission to write in /x").
    static bool set(const QString& path, QString* problem = nullptr);
    static QString path();

    // Maps a device path such as "\My Documents\x.txt" to a host path under the root.
    // Each component matches an existing entry case-insensitively, as the device's file
    // system did; components that do not exist yet keep their spelling. Anything that
    // could leave the root ("..", drive letters, host paths, "/") gives nothing. A device
    // folder that is a link to a folder (a "My Documents" linked to the user's documents) is
    // the user's choice of place and is followed; files are never written through a link.
    static std::optional<QString> hostPath(const QString& devicePath);
};
