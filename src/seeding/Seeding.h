#pragma once

#include <QString>

// Where the program keeps the copies of the two import files that an installation puts
// into the data root (the program's resources).
inline const QString kShippedImportFiles = QStringLiteral(":/files");

// The record start-up of the home page's first update, in its order: install the import
// files for databases that do not exist yet, create and seed the missing databases, load
// currencyTable() and adjust the unit names.
void RunRecordStartup(const QString& shippedFolder = kShippedImportFiles);

// Copies currency.txt and checklist.txt from shippedFolder into "<root>/Import", a folder
// only the program writes, for each of QF_currency and QF_checklist that does not exist
// yet; a file already there (one kept from an earlier start whose import failed) is kept.
// A file of such a name elsewhere, such as the user's own checklist.txt in "\My Documents",
// is never imported or deleted.
void InstallImportFiles(const QString& shippedFolder);
// Creates the missing record databases: currencies and checklist nodes from the import
// files (deleted afterwards), a first trip, category and two items from constants.
void SeedDatabases();
// Fills currencyTable() from QF_currency in code order, at most its capacity.
void LoadCurrencyTable();
