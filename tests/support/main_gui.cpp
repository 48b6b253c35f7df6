/*
 * Runs tests under a QApplication. The environment is pinned first because Qt chooses its platform
 * plugin while that object is built. The listener also resets the widget state before each test.
 */
#include "app/StoreMessages.h"
#include "pagekit/CommandBar.h"
#include "platform/NoteDlg.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    pinTestProcess();
    showStoreReports(); // as the program's start-up does
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    startEveryTestFresh([] {
        shellWidgets().reset();
        noteEdit().reset();
    });
    return RUN_ALL_TESTS();
}
