#pragma once

#include <QString>

// Why a new file cannot be written at path, in the system's own words ("No space left on
// device", "Permission denied", "Read-only file system"); empty when one can be. Used when a
// library only says that it failed, so the user hears the real cause.
QString whyCannotCreate(const QString& path);
