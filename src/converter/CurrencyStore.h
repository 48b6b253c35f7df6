#pragma once

#include <QString>

// Writes entry index of the currency table over its record in the currency database, found
// by code (name and rate in hundredths); false when the code has no record.
bool StoreCurrencyEntry(int index);
// Every table entry written over its record, in table order, with the date of the download
// that brought the rates (none: the dates stay), all in one transaction. False when the
// store could not write them; then none was written.
bool UpdateCurrencyDatabase(const QString& downloaded = QString());
// The date the records keep of the last download, "" when none does.
QString StoredDownloadDate();
