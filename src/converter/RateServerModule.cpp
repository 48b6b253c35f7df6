#include "converter/RateServerModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

std::optional<int> runRateServerCommand(const QStringList& arguments, QTextStream& out,
                                        QTextStream& err) {
    if (arguments.isEmpty() || arguments[0] != u"serve-rates")
        return std::nullopt;
    // Beside the program in the build folder; installed, in the library folder (given
    // relative to the program's folder, so that a moved installation still finds it).
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QStringList candidates = {programDir.filePath(QLatin1String(ROAMWISE_RATE_SERVER_MODULE)),
                                    QDir::cleanPath(programDir.filePath(QLatin1String(
                                        ROAMWISE_MODULE_DIR "/" ROAMWISE_RATE_SERVER_MODULE)))};
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const QString& path) { return QFileInfo(path).isFile(); });
    if (found == candidates.end()) {
        err << "roamwise: serve-rates cannot run: its module is missing (" << candidates.join(u", ")
            << ")\n";
        err.flush();
        return 1;
    }
    QLibrary module(*found);
    const auto entry = reinterpret_cast<ServeRatesEntry>(module.resolve(kServeRatesEntry));
    if (!entry) {
        err << "roamwise: serve-rates cannot run: " << module.errorString().simplified() << '\n';
        err.flush();
        return 1;
    }
    return entry(arguments, out, err);
}
