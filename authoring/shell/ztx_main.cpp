// The authoring program's entry point; the application object is theApp (ztx_app.cpp).
#include <windows.h>

#include "authoring/shell/ztx_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
