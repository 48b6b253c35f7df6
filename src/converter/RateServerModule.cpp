/*
 * Loads the rate server module when the first argument is "serve-rates" and hands it the whole
 * argument list; the cast relies on the module exporting exactly the ServeRatesEntry signature.
 */
#include "converter/RateServerModule.h"

#include "platform/ProgramModules.h"

std::optional<int> runRateServerCommand(const QStringList& arguments, QTextStream& out,
                                        QTextStream& err) {
    if (arguments.isEmpty() || arguments[0] != u"serve-rates")
        return std::nullopt;
    QString why;
    const auto entry = reinterpret_cast<ServeRatesEntry>(
        modules::entry(ROAMWISE_RATE_SERVER_MODULE, kServeRatesEntry, why));
    if (!entry) {
        err << "roamwise: serve-rates cannot run: " << why << '\n';
        err.flush();
        return 1;
    }
    return entry(arguments, out, err);
}
