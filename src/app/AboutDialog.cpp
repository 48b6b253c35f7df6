#include "app/AboutDialog.h"

#include "app/Version.h"

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(100, parent) {}

void CAboutDlg::onInitDialog() {
    setItemText(1037, QString::fromLatin1(kVersionLine));
    setItemText(1038, QString());
}
