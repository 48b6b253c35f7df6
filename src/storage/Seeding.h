#pragma once

#include <QString>

// Where the program keeps the copies of the two import files that an installation puts
// into "\My Documents" (the program's resources).
inline const QString kShippedImportFiles = QStringLiteral(":/files");

// The record start-up of the home page's first update, in its order: install the import
// files for databases that do not exist yet, create and seed the missing databases, load
// CurrencyTable and adjust the unit names.
void RunRecordStartup(const QString& shippedFolder = kShippedImportFiles);

// Copies currency.txt and checklist.txt from shippedFolder into "\My Documents" for each
// of QF_currency and QF_checklist that does not exist yet; a file already there is kept.
void InstallImportFiles(const QString& shippedFolder);
// Creates the missing record databases: currencies and checklist nodes from the import
// files (deleted afterwards), a first trip, category and two items from constants.
void SeedDatabases();
// Fills CurrencyTable from QF_currency in code order, at most its capacity.
void LoadCurrencyTable();
