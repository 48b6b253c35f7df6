#pragma once

#include <QList>

class PropertyPage;
class QWidget;

// Runs a settings sheet on pages (which it owns) the way both Tools sheets run: the
// command bar empty while it is up; then the settings saved when saveSettings, dataChanged
// set, the bar rebuilt for the current page and, on the expense page, a dialog that ends
// at once, so that the page is activated again. Returns id::Ok or id::Cancel.
int RunSettingsSheet(QWidget* parent, const QList<PropertyPage*>& pages, bool saveSettings);
