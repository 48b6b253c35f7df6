/*
 * Recognises the checklist command, parses its options, then loads the planner tree afresh from
 * the store and prints it. Arguments are checked before the model is loaded, so a mistyped command
 * does not touch the store.
 */
#include "planner/ChecklistCommand.h"

#include "planner/PlannerModel.h"
#include "platform/CommandOptions.h"

std::optional<int> runChecklistCommand(const QStringList& arguments, QTextStream& out,
                                       QTextStream& err) {
    if (arguments.isEmpty() || arguments[0] != u"checklist")
        return std::nullopt;
    // Shared by the error exits: the message is flushed before the exit code goes back.
    const auto refused = [&] {
        err.flush();
        return 2;
    };
    CommandOptions options;
    options.addValue(QStringLiteral("--folder"), QStringLiteral("NAME"));
    if (!options.parse(arguments.mid(1), err))
        return refused();
    if (!options.arguments().isEmpty()) {
        err << "roamwise: unexpected argument \"" << options.arguments().first()
            << "\" (usage: roamwise checklist [--folder NAME])\n";
        return refused();
    }
    const std::optional<QString> folder = options.value(QStringLiteral("--folder"));
    PlannerModel model;
    model.load();
    const bool found = PrintPlannerTree(model, out, folder);
    out.flush();
    if (!found) {
        // folder holds a value here, because PrintPlannerTree returns true when it is given none,
        // even for an empty tree.
        err << "roamwise: there is no folder named \"" << *folder << "\"\n";
        return refused();
    }
    return 0;
}
