/*
 * Shows the alarm dialog and the city option page one after the other and saves a picture of each
 * for viewing by eye.
 */
#include "home/AlarmDialog.h"
#include "home/CityOption.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"
#include <QFile>
#include "platform/DeviceFonts.h"
#include <QTest>
using G = FreshDataRoot;
TEST_F(G, Grab) { installDeviceFonts();
    QFile f(host("\\Windows\\alarm4.wav")); f.open(QIODevice::WriteOnly); f.close();
    ScriptedUiService ui;
    // Queued before doModal, which blocks; the short wait runs the event loop so the dialog can be
    // painted before it is grabbed.
    ui.answerModal([](QDialog* d) { QTest::qWait(50); d->grab().save("/tmp/alarm.png"); d->reject(); });
    { CAlarmDialog dialog; dialog.doModal(); }
    PropertySheet sheet("Option"); sheet.addPage(new CCityOption);
    ui.answerModal([](QDialog* d) { QTest::qWait(50); d->grab().save("/tmp/city.png"); d->reject(); });
    sheet.doModal();
}
