// The help viewer program: started with a topic (a "/" and a link of the contents file), it
// shows the help pages of the interface language beside the program and ends with its window.
#include <windows.h>
#include <commctrl.h>

#include "framework/app.h"
#include "framework/com_scope.h"
#include "help/help_contents.h"
#include "help/help_viewer_dialog.h"

namespace {

// The system library that registers the rich edit class of the search box.
class CRichEditLibrary {
public:
    CRichEditLibrary() : module_(LoadLibraryA("riched32.dll")) {}
    ~CRichEditLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    CRichEditLibrary(const CRichEditLibrary&) = delete;
    CRichEditLibrary& operator=(const CRichEditLibrary&) = delete;

private:
    HMODULE module_;
};

// The folder of the running program, ending in a backslash. Taken from the program's own file
// and not from its command line, which may name it without quotes or without a folder.
std::string ProgramFolder()
{
    std::string path = ModuleFilePath();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class CHelpViewerApp : public CApplication {
public:
    bool InitInstance() override
    {
        CRichEditLibrary richEdit;
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ComScope com;
        CHelpViewerDlg dialog(ProgramFolder(), TopicFromCommandLine(GetCommandLineA()));
        SetMainWindow(&dialog);
        dialog.DoModal();
        SetMainWindow(nullptr);
        return false;  // the program ends with its window
    }
};

CHelpViewerApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
