// The pictured buttons of the wizard's dialogs: OK and Cancel, Help and Call Function, each
// with its image beside its text.
#pragma once
#include <windows.h>

#include <array>

#include "runtime/services/image_button.h"

class CWizardButtons {
public:
    // Takes over whichever of the four buttons the dialog has.
    void Dress(HWND dialog);
    // Shows the buttons' new state at once, before the command that changed it runs on.
    void Repaint() const;

private:
    std::array<CImageButton, 4> buttons_;
};
