/*
 * Gives the wizard's buttons their pictures by subclassing the dialog's controls, so Dress must
 * run once those controls exist. Repaint then redraws whichever were attached.
 */
#include "authoring/eventeditor/wizard_buttons.h"

#include <memory>

#include "authoring/shell/shell_resource_ids.h"

namespace {

struct ButtonLook {
    int id;
    int bitmap;
    COLORREF transparent;
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
// Row k describes buttons_[k], so the table needs a row for each element of that array.
constexpr ButtonLook Looks[] = {
    {IDOK, IDB_BUTTON_OK, White},
    {IDCANCEL, IDB_BUTTON_CANCEL, White},
    {IDC_PARAMETER_HELP, IDB_BUTTON_HELP, Red},
    {IDC_CALL_FUNCTION, IDB_BUTTON_CALL, Red},
};

}  // namespace

void CWizardButtons::Dress(HWND dialog)
{
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const HWND item = GetDlgItem(dialog, Looks[k].id);
        // A dialog lacking one of the controls just leaves that button undressed.
        if (!item || !buttons_[k].Subclass(item)) continue;
        auto image = std::make_unique<CImageBitmap>();
        if (image->LoadFromResourceId(Looks[k].bitmap))
            buttons_[k].SetImages(std::move(image), Looks[k].transparent, nullptr, 0);
    }
}

void CWizardButtons::Repaint() const
{
    for (const CImageButton& button : buttons_)
        if (button.GetHwnd()) RedrawWindow(button.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
