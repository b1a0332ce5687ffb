// The program's life: load the project appended to this executable, run it, release it.
#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

#include "framework/app.h"
#include "framework/control_host.h"
#include "framework/message_box.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"

namespace {

void Warn(const char* text, const char* caption)
{
    ShowMessageBox(nullptr, text, caption, MB_ICONWARNING);
}

class RuntimeApp : public CApplication {
public:
    // Everything happens here; the framework's own message loop never runs.
    bool InitInstance() override
    {
        RuntimeEngine& engine = theRunEngine;
        EnableControlContainer();
        srand(timeGetTime());
        // COM has to be up before LoadProject and stay up until the project has been unloaded,
        // because an interface released after CoUninitialize may belong to a server that is
        // already gone.
        CoInitialize(nullptr);
        engine.m_hInstance = Instance();
        if (!engine.LoadProject()) {
            Warn("Program Error.", "Error");
        } else {
            // Taken only after a successful load, so time counted from here leaves out the
            // loading.
            engine.m_startTime = timeGetTime();
            if (engine.DialogCount() == 0)
                Warn("No Dialog found. Please add one in your project.", "Not Found");
            else
                RunApplication();
        }
        // Reached on each path, even after a failed load, so both calls have to cope with a
        // half-filled engine.
        engine.UnloadProject();
        engine.ClearProjectTables();
        CoUninitialize();
        return false;
    }
};

// Constructed before WinMain begins, when no instance handle has been passed in yet; work that
// needs one belongs in InitInstance.
RuntimeApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
