#pragma once

#include "platform/Dialog.h"

// The About box: icon, version line, logo.
class CAboutDlg : public Dialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void onInitDialog() override;
};
