#include "planner/ChecklistCommand.h"

#include "planner/PlannerModel.h"

std::optional<int> runChecklistCommand(const QStringList& arguments, QTextStream& out,
                                       QTextStream& err) {
    if (arguments.isEmpty() || arguments[0] != u"checklist")
        return std::nullopt;
    std::optional<QString> folder;
    const QStringList rest = arguments.mid(1);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == u"--folder" && i + 1 < rest.size() && !folder) {
            folder = rest[++i];
        } else if (rest[i].startsWith(u"--folder=") && !folder) {
            folder = rest[i].mid(9);
        } else {
            err << "roamwise checklist: unexpected argument \"" << rest[i]
                << "\" (use: checklist [--folder NAME])\n";
            err.flush();
            return 2;
        }
    }
    PlannerModel model;
    model.load();
    const bool found = PrintPlannerTree(model, out, folder);
    out.flush();
    if (!found) {
        err << "roamwise checklist: there is no folder named \"" << *folder << "\"\n";
        err.flush();
        return 2;
    }
    return 0;
}
