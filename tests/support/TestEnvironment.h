#pragma once

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Pins the process to the zone, locale and platform every test expects. Called by the
// test mains before anything else runs; ctest sets the same values in the environment.
void pinTestProcess();

// Puts the program-wide state back as a fresh process has it, through the reset of each
// object that owns a part of it.
void resetProgramState();
// Has resetProgramState (and resetWidgets, the widget state of a test with a window) run
// before every test case, so that no case depends on the order the cases run in (the suite
// also runs shuffled). Called by the test mains.
void startEveryTestFresh(void (*resetWidgets)() = nullptr);

// A fresh, empty data root for one test, with the registry reopened on it and the device
// clock pinned to 2003-01-15 10:00 local time unless the test pins another.
class FreshDataRoot : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return m_dir.path(); }
    // Host path of a device path, asserting that it maps.
    QString host(const QString& devicePath) const;

private:
    QTemporaryDir m_dir;
};
