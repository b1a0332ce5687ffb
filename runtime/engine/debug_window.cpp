/*
 * Shows the state of a stepped run in a window of its own, drawn from texts and flags kept in the
 * engine. CDebugWindowScope creates the window and stores its handle in the engine; the painting
 * functions read it there and do nothing while it is null. PaintDebugStatus does the drawing, both
 * for WM_PAINT and directly after F12 switches stepping on or off. RedrawDebugStatus reaches it by
 * forcing a WM_PAINT.
 */
#include "runtime/engine/debug_window.h"

#include "framework/gdi.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr char DebugClassName[] = "ZENTRIXDEBUG";
constexpr int DebugWindowHeight = 120;
// The text boxes in PaintDebugStatus use fixed offsets that match this height, so change them
// together.
constexpr int BandHeight = 20;

void PaintBand(HDC dc, RECT band, COLORREF colour)
{
    FillSolidRect(dc, band, colour);
    DrawEdge(dc, &band, BDR_RAISEDOUTER, BF_RECT);
}

// While stepping is off only the resume key is offered. While it is on, the next key appears only
// once there is an instruction to step from.
std::string KeyHints(const RuntimeEngine& engine)
{
    const auto& texts = engine.DebugTexts;
    if (!engine.DebuggerActive) return texts.resume;
    if (!engine.DebugInstructionText.empty()) return texts.next + "\n" + texts.stop;
    return texts.stop;
}

void DrawLine(HDC dc, const std::string& text, RECT box, UINT format)
{
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
}

}  // namespace

ATOM RegisterDebugClass(HINSTANCE instance)
{
    return RegisterProgramClass(instance, DebugClassName, CS_HREDRAW | CS_VREDRAW, DebugWndProc);
}

void PaintDebugStatus()
{
    const RuntimeEngine& engine = theRunEngine;
    HWND window = engine.DebugWindow;
    if (!window) return;
    CClientDc dc(window);
    if (!dc.Get()) return;
    RECT client;
    GetClientRect(window, &client);
    // The text is drawn with a transparent background, so the old text must be wiped first.
    FillRect(dc.Get(), &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    CFontHandle font(CreateFontA(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "fixedsys"));
    // Declared after the font so that it ends first: a font should not be deleted while selected.
    // The stock font steps in when creation fails.
    CSelectScope fontScope(dc.Get(), font ? font.Get() : GetStockObject(SYSTEM_FIXED_FONT));

    const LONG left = client.left, top = client.top, right = client.right;
    PaintBand(dc.Get(), {left, top, right, top + BandHeight}, RGB(159, 207, 167));
    PaintBand(dc.Get(), {left, top + BandHeight, right, top + 2 * BandHeight}, RGB(159, 183, 207));
    constexpr UINT lineFormat = DT_SINGLELINE | DT_NOPREFIX;
    // With the client area starting at 0, this text takes rows 2 to 20 of the first band and the
    // next one rows 22 to 40, inside the second.
    DrawLine(dc.Get(), engine.DebugEventText, {left + 3, top + 2, right - 3, top + 20}, lineFormat);
    DrawLine(dc.Get(), engine.DebugInstructionText, {left + 3, top + 22, right - 3, top + 40},
             lineFormat);
    // No single-line flag here, because KeyHints may return two lines.
    DrawLine(dc.Get(), KeyHints(engine), {left + 3, top + 52, right - 3, top + 100}, 0);
}

void RedrawDebugStatus()
{
    if (HWND window = theRunEngine.DebugWindow)
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

LRESULT CALLBACK DebugWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    RuntimeEngine& engine = theRunEngine;
    switch (message) {
    case WM_PAINT: {
        // Not drawn on, but needed: it marks the window as painted, or Windows would keep sending
        // WM_PAINT.
        CPaintDc paint(window);
        PaintDebugStatus();
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_F12) {
            // With both texts empty, KeyHints shows just resume or just stop until a new
            // instruction is noted.
            engine.DebugEventText.clear();
            engine.DebugInstructionText.clear();
            engine.DebuggerActive = engine.DebuggerActive ? 0 : 1;
            PaintDebugStatus();
        }
        return 0;
    case WM_CLOSE: {
        // The window goes when the application ends: closing it asks "MAIN" to close.
        DialogRecord* main = engine.FindDialogByName("MAIN");
        HWND mainWindow = main ? main->GetHwnd() : nullptr;
        // A -1 from the main window is handed back to the sender. Neither path reaches
        // DefWindowProcA, which would destroy this window.
        if (engine.m_running && mainWindow && SendMessageA(mainWindow, WM_CLOSE, 0, 0) == -1)
            return -1;
        return 0;
    }
    case WM_DESTROY:
        // Clears the handle so that later painting, and the scope's destructor, do not use a dead
        // window.
        if (engine.DebugWindow == window) engine.DebugWindow = nullptr;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

CDebugWindowScope::CDebugWindowScope()
{
    RuntimeEngine& engine = theRunEngine;
    engine.DebuggerActive = engine.DebugEnabled;
    engine.DebugWindow = nullptr;
    if (!engine.DebugEnabled) return;
    // The result is not checked: on a later run the class is already registered, and creating the
    // window still works.
    RegisterDebugClass(engine.m_hInstance);
    engine.DebugWindow = CreateWindowExA(0, DebugClassName, engine.DebugTexts.title.c_str(),
                                         WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0,
                                         GetSystemMetrics(SM_CXSCREEN), DebugWindowHeight, nullptr,
                                         nullptr, engine.m_hInstance, nullptr);
    // Stays true when the debug flag is off, since no window was asked for.
    ready_ = engine.DebugWindow != nullptr;
}

CDebugWindowScope::~CDebugWindowScope()
{
    // DestroyWindow works only on the thread that created the window, so the scope must end on the
    // thread that began it.
    if (HWND window = theRunEngine.DebugWindow) DestroyWindow(window);
    theRunEngine.DebugWindow = nullptr;
}
