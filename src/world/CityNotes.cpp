/*
 * Reads, stores and deletes city notes, opening and closing the database within each call, so no
 * connection is kept between calls.
 */
#include "world/CityNotes.h"

#include "storage/CityInfoDb.h"

QString ReadCityNote(int city, bool* found) {
    CCityInfoDb db;
    bool has = false;
    if (db.OpenOrCreate()) {
        db.cityIndex = city;
        // ReadCurrent runs only once Find has succeeded.
        has = db.Find() && db.ReadCurrent();
        db.Close();
    }
    if (found)
        *found = has;
    return has ? db.text : QString();
}

bool CityHasNote(int city) {
    bool found = false;
    ReadCityNote(city, &found);
    return found;
}

bool IsBlankNote(const QString& text) {
    for (const QChar c : text) {
        if (c != u'\n' && c != u'\t' && c != u'\r')
            return false;
    }
    return true;
}

void FinishCityNote(int city, int result, const QString& text) {
    CCityInfoDb db;
    if (!db.OpenOrCreate())
        return;
    db.cityIndex = city;
    // Result 1 stores even blank text; another result leaves the record alone unless the text is
    // blank.
    if (result == 1) {
        db.text = text;
        db.Store();
    } else if (IsBlankNote(text)) {
        db.Delete();
    }
    db.Close();
}
