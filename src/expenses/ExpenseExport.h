#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A trip's expenses as a file that a spreadsheet opens: a line per expense with its amount
// converted into a target currency, and a sum formula under the converted column. Two
// formats: a tab-separated UTF-16 text file, and a spreadsheet workbook (.xlsx) with the
// same lines as numbers, dates and texts and the sum as a live formula.
enum class ExportFormat { Text, Workbook };
// ".txt" or ".xlsx".
QString ExportSuffix(ExportFormat format);

// What is wrong with a typed file name (no folder, no extension), empty when it may be
// used: the file must stay a visible file of the documents folder.
QString ExportNameProblem(const QString& name, ExportFormat format = ExportFormat::Text);
// The folder every export goes to, as this computer names it (the data root's "My
// Documents", or where a link of that name leads).
QString ExportFolder();
// The device path of the file for a name: "\My Documents\<name>.txt".
QString ExportDevicePath(const QString& name, ExportFormat format = ExportFormat::Text);
// The host file of a name that ExportNameProblem accepts; nullopt when it does not map.
std::optional<QString> ExportHostPath(const QString& name,
                                      ExportFormat format = ExportFormat::Text);
// How the target currency list shows table entry index: "USD : US Dollar".
QString ExportCurrencyText(int index);

// The text file's bytes for the trip named tripName, converted into table entry
// targetIndex; nullopt when there is no such trip.
std::optional<QByteArray> BuildExportFile(const QString& tripName, int targetIndex);

// Why the file at hostPath may not be replaced by an export (it is a link, which is never
// written through, or no plain file, or one that may not be written); empty when it may be
// or when there is none.
QString ExportTargetProblem(const QString& hostPath);

enum class ExportOutcome { Written, TripNotFound, WriteFailed };
// Builds the file and replaces hostPath with it in one step, through a new file renamed into
// place: a failure leaves whatever was there before and puts the system's reason in why.
ExportOutcome ExportTrip(const QString& tripName, int targetIndex, const QString& hostPath,
                         QString* why = nullptr, ExportFormat format = ExportFormat::Text);
