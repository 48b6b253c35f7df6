#include "platform/UiService.h"

#include "resources/Strings.h"

#include <cstdio>

namespace {

// Without widgets there is nobody to ask: the text goes to stderr and the box takes its
// first button, which is always the safe one for the callers (OK, or Yes only when asked).
class ConsoleUiService final : public UiService {
public:
    int messageBox(QObject*, const QString& text, const QString& caption, int type) override {
        return tellOnStandardError(text, caption, type);
    }
    int popupMenu(QMenu*, QPoint) override { return 0; }
    int execModal(QDialog*) override { return 0; }
};

ConsoleUiService consoleService;
UiService* current = &consoleService;
std::function<void()> modalEndedListener;

} // namespace

UiService& UiService::instance() {
    return *current;
}

void UiService::setModalEndedListener(std::function<void()> listener) {
    modalEndedListener = std::move(listener);
}

void UiService::notifyModalEnded() {
    if (modalEndedListener)
        modalEndedListener();
}

void UiService::install(UiService* service) {
    current = service ? service : &consoleService;
}

int safeAnswer(int type) {
    switch (type & mb::ButtonMask) {
    case mb::OkCancel:
        return id::Cancel;
    case mb::YesNo:
        return id::No;
    default:
        return id::Ok;
    }
}

int tellOnStandardError(const QString& text, const QString& caption, int type) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return safeAnswer(type);
}

int messageBox(QObject* parent, const QString& text, int type) {
    return UiService::instance().messageBox(parent, text, loadString(strid::AppName), type);
}

int messageBox(QObject* parent, const QString& text, const QString& caption, int type) {
    return UiService::instance().messageBox(parent, text, caption, type);
}
