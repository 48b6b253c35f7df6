#pragma once

#include <QString>

// The user's notes on cities, one record per city in the cityinfo database. A database that
// cannot be opened reads as though no city had a note, and keeps nothing.

// The note of city; found tells whether it has one.
QString ReadCityNote(int city, bool* found = nullptr);
bool CityHasNote(int city);
// What the note dialog's closing means for city: result 1 stores text as its note; any other
// result deletes the note when text is blank (only newlines, tabs and carriage returns).
void FinishCityNote(int city, int result, const QString& text);
bool IsBlankNote(const QString& text);
