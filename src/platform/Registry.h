#pragma once

#include <QString>

// The per-user registry of the device, kept as one file under the data root
// ("<root>/<company>/<profile>.reg"). Integers are stored as DWORDs and texts as strings,
// each with its type, so that a text stored where an integer is expected reads as the
// default, as the device's profile calls did. A file with a byte-order mark is read as
// UTF-16; one with lines that cannot be read or values that cannot be used is kept in a copy
// beside it ("<profile>.reg.damaged-<date>-<time>") before anything is saved over it, and the
// user is told once a reading.
class Registry {
public:
    static void setCompanyKey(const QString& company);
    static void setProfileName(const QString& profile);
    static QString filePath();

    static int readInt(const QString& section, const QString& name, int defaultValue);
    static QString readString(const QString& section, const QString& name,
                              const QString& defaultValue);
    // A value read from the file that its reader cannot use (out of its range): the line
    // counts as damaged, so the file is kept in a copy and the user told, as for a line
    // that cannot be read. A value stored with the other type than read is one already.
    static void reportDamaged(const QString& section, const QString& name);
    static void writeInt(const QString& section, const QString& name, int value);
    static void writeString(const QString& section, const QString& name, const QString& value);
    // Writes the values to the file now. False when they could not be written; the user
    // is told once (until a save succeeds again), with the cause.
    static bool flush();
    // Saves pending changes and forgets the open file, for example after the data root
    // changed.
    static void reopen();
};
