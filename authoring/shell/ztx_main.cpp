// The authoring program's entry point.
#include <windows.h>

#include "authoring/shell/ztx_app.h"

CZtxApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
