#pragma once

#include <QString>

// The per-user registry of the device, kept as one file under the data root
// ("<root>/<company>/<profile>.reg"). Integers are stored as DWORDs and texts as strings,
// each with its type, so that a text stored where an integer is expected reads as the
// default, as the device's profile calls did.
class Registry {
public:
    static void setCompanyKey(const QString& company);
    static void setProfileName(const QString& profile);
    static QString filePath();

    static int readInt(const QString& section, const QString& name, int defaultValue);
    static QString readString(const QString& section, const QString& name,
                              const QString& defaultValue);
    static void writeInt(const QString& section, const QString& name, int value);
    static void writeString(const QString& section, const QString& name, const QString& value);
    // Writes pending changes to the file now.
    static void flush();
    // Forgets the open file, for example after the data root changed.
    static void reopen();
};
