#include "framework/print.h"

#include <algorithm>

#include "framework/global_memory.h"

namespace {

void FreeBlock(HGLOBAL& block)
{
    if (block) GlobalFree(block);
    block = nullptr;
}

}  // namespace

CPrintInfo CPrintInfo::Of(HDC printer)
{
    CPrintInfo info;
    info.printable = SIZE{GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    info.dpi = SIZE{std::max(1, GetDeviceCaps(printer, LOGPIXELSX)), std::max(1, GetDeviceCaps(printer, LOGPIXELSY))};
    return info;
}

CPrinterChoice::~CPrinterChoice()
{
    FreeBlock(devMode_);
    FreeBlock(devNames_);
}

bool CPrinterChoice::Run(PRINTDLGA& dialog)
{
    dialog.lStructSize = sizeof dialog;
    dialog.hDevMode = devMode_;
    dialog.hDevNames = devNames_;
    const bool chosen = PrintDlgA(&dialog) != FALSE;
    // The dialog may have freed the blocks it was given and made new ones: what it hands back is
    // the choice, whatever the answer.
    devMode_ = dialog.hDevMode;
    devNames_ = dialog.hDevNames;
    return chosen;
}

bool CPrinterChoice::Setup(HWND owner)
{
    PRINTDLGA dialog{};
    dialog.hwndOwner = owner;
    dialog.Flags = PD_PRINTSETUP;
    return Run(dialog);
}

HDC CPrinterChoice::PrintDialog(HWND owner)
{
    PRINTDLGA dialog{};
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    if (Run(dialog)) return dialog.hDC;
    if (dialog.hDC) DeleteDC(dialog.hDC);
    return nullptr;
}

HDC CPrinterChoice::CreatePrinterDc()
{
    if (!devNames_) {   // nothing chosen yet: the system's default printer
        FreeBlock(devMode_);
        PRINTDLGA defaults{};
        defaults.Flags = PD_RETURNDEFAULT;
        if (!Run(defaults)) return nullptr;
    }
    const CGlobalLock names(devNames_);
    const DEVNAMES* offsets = names.As<DEVNAMES>();
    if (!offsets) return nullptr;
    const char* base = static_cast<const char*>(names.Data());
    const CGlobalLock mode(devMode_);
    return CreateDCA(base + offsets->wDriverOffset, base + offsets->wDeviceOffset, nullptr, mode.As<DEVMODEA>());
}
