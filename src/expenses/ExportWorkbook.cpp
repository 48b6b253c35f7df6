/*
 * Forwards the sheet to a builder looked up in a loadable module; a failed lookup gives nullopt.
 */
#include "expenses/ExportWorkbook.h"

#include "platform/ProgramModules.h"

std::optional<QByteArray> BuildExportWorkbook(const ExportSheet& sheet, QString& why) {
    const auto build = reinterpret_cast<ExportWorkbookEntry>(
        modules::entry(ROAMWISE_WORKBOOK_MODULE, kExportWorkbookEntry, why));
    if (!build)
        return std::nullopt;
    return build(sheet, why);
}
