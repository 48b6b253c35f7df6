#pragma once

#include "platform/PropertySheet.h"
#include "support/ScriptedUiService.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Runs a settings sheet holding page (which the sheet takes over) through the scripted UI
// service; act is the user's part, done while the sheet is the active window.
template <typename Page>
void runSheetWithPage(ScriptedUiService& ui, Page* page,
                      const std::function<void(PropertySheet*, Page*)>& act) {
    PropertySheet sheet(QStringLiteral("Option"));
    sheet.addPage(page);
    ui.answerModal([&](QDialog*) {
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        act(&sheet, page);
    });
    sheet.doModal();
}

// A tap on the sheet's OK or Cancel.
inline void pressSheetButton(PropertySheet* sheet, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}
