#pragma once

#include "platform/UiService.h"

// The UI service of the running program: real message boxes, menus and modal loops.
class WidgetUiService final : public UiService {
public:
    int messageBox(QObject* parent, const QString& text, const QString& caption, int type) override;
    int popupMenu(QMenu* menu, QPoint globalPos) override;
    int execModal(QDialog* dialog) override;
};
