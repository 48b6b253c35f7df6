#include "app/AboutDialog.h"

#include "app/Version.h"
#include "resources/ControlIds.h"
#include "resources/TemplateIds.h"

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(tmpl::About, parent) {}

void CAboutDlg::onInitDialog() {
    setItemText(ctl::AboutVersion, QString::fromLatin1(kVersionLine));
    setItemText(ctl::AboutLine, QString());
}
