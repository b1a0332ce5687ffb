// The About box: the product picture, and the version after the product name in its caption.
#pragma once
#include "framework/dialog.h"

class CAboutDlg : public CDialogBox {
public:
    CAboutDlg();

protected:
    // The caption becomes "Zentrix VELL " followed by the caption of the resource (the version).
    bool OnInitDialog() override;
};
