/*
 * Runs tests under a QCoreApplication, with the environment pinned before it is built and the
 * reset listener added before any test starts.
 */
#include "app/StoreMessages.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    pinTestProcess();
    showStoreReports(); // as the program's start-up does
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    startEveryTestFresh();
    return RUN_ALL_TESTS();
}
