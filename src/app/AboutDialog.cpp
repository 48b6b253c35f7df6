/*
 * Fills two text items of the dialog once its template is set up: the program's version line and
 * the time zone database version.
 */
#include "app/AboutDialog.h"

#include "app/Version.h"
#include "platform/DeviceZone.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(tmpl::About, parent) {}

void CAboutDlg::onInitDialog() {
    setItemText(ctl::AboutVersion, QString::fromLatin1(kVersionLine));
    setItemText(ctl::AboutLine,
                loadString(strid::ZoneDataVersion).arg(DeviceZone::databaseVersion()));
}
