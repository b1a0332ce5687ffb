// The status window of a single-step test run: across the top of the screen, it names the event
// being stepped and the instruction last run, and tells which keys step and stop. Only a run
// with the debug flag set opens it, which only the authoring program's test run does.
#pragma once
#include <windows.h>

ATOM RegisterDebugClass(HINSTANCE instance);
LRESULT CALLBACK DebugWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Paints both status lines and the key hints into the engine's debug window, if it has one.
void PaintDebugStatus();
// Repaints the window at once: a step waits without pumping messages.
void RedrawDebugStatus();

// The engine's debug window for one run: opened when the debug flag is set, destroyed at the end.
class CDebugWindowScope {
public:
    CDebugWindowScope();
    ~CDebugWindowScope();
    CDebugWindowScope(const CDebugWindowScope&) = delete;
    CDebugWindowScope& operator=(const CDebugWindowScope&) = delete;

    // False when the debug flag asked for the window and it could not be created.
    bool Ready() const { return ready_; }

private:
    bool ready_ = true;
};
