/*
 * Registers a sink that words each store report by its kind, then puts it in a message box or, for
 * a wait, on standard error.
 */
#include "app/StoreMessages.h"

#include "platform/ObjectStore.h"
#include "platform/UiService.h"
#include "resources/Strings.h"

#include <cstdio>

namespace {

QString storeMessage(const StoreReport& report) {
    switch (report.kind) {
    case StoreReport::Kind::WriteFailed:
        // One arg() call with both texts fills the places in a single pass, so a "%2" inside the
        // path stays as it is.
        return loadString(strid::StoreWriteFailed).arg(report.path, report.reason);
    case StoreReport::Kind::MovedAside:
        return loadString(strid::StoreDamaged).arg(report.path, report.reason, report.aside);
    case StoreReport::Kind::DamagedKept:
        return loadString(strid::StoreDamagedKept).arg(report.path, report.reason);
    case StoreReport::Kind::Unreadable:
        return loadString(strid::StoreUnreadable).arg(report.path, report.reason);
    case StoreReport::Kind::Waiting:
        return loadString(strid::StoreWaiting).arg(report.path).arg(ObjectStore::kWriteWaitSeconds);
    }
    // The switch has no default, so a compiler can warn about a kind without a text.
    return QString();
}

} // namespace

void showStoreReports() {
    ObjectStore::setReportSink([](const StoreReport& report) {
        if (report.kind == StoreReport::Kind::Waiting)
            std::fprintf(stderr, "roamwise: %s\n", qPrintable(storeMessage(report)));
        else
            messageBox(nullptr, storeMessage(report), mb::Ok | mb::IconExclamation);
    });
}
