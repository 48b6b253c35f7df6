#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct ExportSheet;

// A sheet as a spreadsheet workbook (.xlsx): the text file's lines in the same cells, the
// amounts as numbers with their currencies' decimals, the dates as dates, every text a text
// (never a formula) and the sum under the converted column a live formula. nullopt with the
// library's reason in why when it cannot be written (or its module cannot be loaded).
std::optional<QByteArray> BuildExportWorkbook(const ExportSheet& sheet, QString& why);

// What the workbook module exports under kExportWorkbookEntry.
using ExportWorkbookEntry = std::optional<QByteArray> (*)(const ExportSheet& sheet, QString& why);
inline constexpr char kExportWorkbookEntry[] = "roamwise_export_workbook";
