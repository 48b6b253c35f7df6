#pragma once

class CCurrencyDb;

// Writes entry index of the currency table over its record in the currency database, found
// by code (name and rate in hundredths); false when the code has no record.
bool UpdateCurrencyRecord(CCurrencyDb& db, int index);
// Every table entry written over its record, in table order.
void UpdateCurrencyDatabase();
