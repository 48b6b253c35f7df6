/*
 * Prints text with a closing line break, and selects the data root before the settings registry is
 * put to use.
 */
#include "app/ProgramStart.h"

#include "base/TravelUtil.h"
#include "platform/DataRoot.h"

void print(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

bool openDataRoot(const QString& home) {
    const QString root = DataRoot::resolve(home);
    QString problem;
    if (!DataRoot::set(root, &problem)) {
        print(stderr,
              QStringLiteral("roamwise: cannot use the data folder %1: %2.").arg(root, problem));
        return false;
    }
    // Reached only once the root is accepted; a refused folder returns above.
    CTravelUtil::UseProgramRegistry();
    return true;
}
