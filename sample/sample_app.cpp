// The sample program: one small dialog on the framework, ended by OK, Cancel or its close box.
#include <windows.h>

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/minimised_icon.h"
#include "sample/sample_resource_ids.h"

namespace {

class CSampleDlg : public CDialogBox {
public:
    CSampleDlg()
        : CDialogBox(IDD_SAMPLE_DIALOG),
          m_hIcon(LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(IDR_SAMPLE_ICON)))
    {
    }

private:
    bool OnInitDialog() override
    {
        SendMessageA(GetHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessageA(GetHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
        return true;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT && IsIconic(GetHwnd())) {
            PaintIconCentred(GetHwnd(), m_hIcon);
            return 0;
        }
        if (message == WM_QUERYDRAGICON) return reinterpret_cast<LRESULT>(m_hIcon);
        return CDialogBox::WindowProc(message, wParam, lParam);
    }

    HICON m_hIcon;  // a shared resource icon: not destroyed
};

class CSampleApp : public CApplication {
public:
    bool InitInstance() override
    {
        CSampleDlg dialog;
        SetMainWindow(&dialog);
        dialog.DoModal();
        SetMainWindow(nullptr);
        return false;  // the program ends with its dialog, whichever button closed it
    }
};

CSampleApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
