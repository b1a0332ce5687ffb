#include "runtime/engine/dialog_window.h"

#include <mmsystem.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/file.h"
#include "framework/gdi.h"
#include "framework/window.h"
#include "runtime/engine/control_layout.h"
#include "runtime/engine/dialog_window_proc.h"
#include "runtime/engine/object_factory.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"

namespace {

struct FlagStyle {
    DWORD flag;
    DWORD style;
};

// The dialog flag word's bits and the window styles they give. The caption and frame bits are
// the project's own; the three boxes follow the system's bits.
constexpr FlagStyle FlagStyles[] = {
    {0x08000000, WS_DISABLED},
    {0x00000001, WS_CAPTION | WS_THICKFRAME},
    {0x00000002, WS_CAPTION},
    {0x00000004, WS_BORDER},
    {0x00020000, WS_MINIMIZEBOX},
    {0x00010000, WS_MAXIMIZEBOX},
    {0x00080000, WS_SYSMENU},
};

constexpr double DefaultSettings[DialogSettingCount] = {-1, -1, -1, -1, 1, 10, 1, 10};

// The procedure a suspended window had, kept with the window itself.
const char ResumeProcedureProperty[] = "ZtxResumeProcedure";

WNDPROC RestoreProcedure(HWND window)
{
    auto procedure = reinterpret_cast<WNDPROC>(RemovePropA(window, ResumeProcedureProperty));
    if (procedure) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return procedure;
}

LRESULT CALLBACK EmptyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDc paint(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window keeps its own copy of the region: the system takes ownership of what it is given,
// while the record keeps the original to give again after every resize.
void ApplyRegion(HWND window, HRGN region)
{
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (!copy) return;
    if (CombineRgn(copy, region, nullptr, RGN_COPY) == ERROR) {
        DeleteObject(copy);
        return;
    }
    if (!SetWindowRgn(window, copy, TRUE)) DeleteObject(copy);
}

// Draws the "Image" property's picture over the background, tiled, stretched or at its
// natural size from the top left. False when there is no readable picture.
bool DrawBackgroundImage(HDC dc, const ObjectRecord& self, int width, int height)
{
    std::string name = GetPropertyValue(self.m_properties, "Image");
    if (name.empty() || name == "None") return false;
    CMemoryFile* file = theRunEngine.OpenEmbeddedFile(name);
    CImageBitmap picture;
    if (!file || !picture.LoadBmpFromStream(file)) return false;
    SIZE size = picture.GetSize();
    if (size.cx <= 0 || size.cy <= 0) return false;
    std::string mode = GetPropertyValue(self.m_properties, "Image Mode");
    if (mode == "Tile") {
        for (int x = 0; x < width; x += size.cx)
            for (int y = 0; y < height; y += size.cy) picture.Draw(dc, x, y, size.cx, size.cy, false);
    } else {
        picture.Draw(dc, 0, 0, width, height, mode == "Stretch");
    }
    return true;
}

// Makes the background bitmap for the current client size: the back colour, then the picture.
// A shaped dialog also gets its region when asked.
void BuildBackground(ObjectRecord& self, HWND window, bool makeRegion)
{
    RECT client;
    GetClientRect(window, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    self.m_pImage = std::make_unique<CImageBitmap>();
    self.m_pImage->CreateBitmap(width, height, 1, theRunEngine.m_screenDepth, nullptr);
    bool shaped = false;
    {
        CMemoryDc dc(nullptr);
        CSelectScope select(dc.Get(), self.m_pImage->GetHandle());
        COLORREF colour = self.m_color1 == -1 ? GetSysColor(COLOR_BTNFACE)
                                              : static_cast<COLORREF>(self.m_color1);
        CBrushHandle brush(CreateSolidBrush(colour));
        FillRect(dc.Get(), &client, brush.Get());
        if (DrawBackgroundImage(dc.Get(), self, width, height))
            shaped = GetPropertyValue(self.m_properties, "Image") == ShapedDialogImage;
    }
    if (!makeRegion || !shaped) return;
    HRGN region = self.m_pImage->CreateRegion(RGB(255, 0, 255));
    if (self.m_hRegion) DeleteObject(self.m_hRegion);
    self.m_hRegion = region;
    if (region) ApplyRegion(window, region);
}

// The MdiClient object (its id is the mode) in the parent dialog that receives an MDI child.
HWND MdiClientWindow(const DialogRecord* parent, int mode)
{
    ObjectRecord* client = theRunEngine.FindObject(parent, mode);
    return client ? client->GetHwnd() : nullptr;
}

// The system gives an MDI child every frame box: take away those the dialog does not ask for.
void CorrectMdiChildStyle(HWND window, DWORD wanted)
{
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    for (DWORD bit : {DWORD(WS_SYSMENU), DWORD(WS_MINIMIZEBOX), DWORD(WS_MAXIMIZEBOX),
                      DWORD(WS_THICKFRAME)})
        if (!(wanted & bit)) style ^= bit;
    if (!(wanted & WS_DLGFRAME)) style ^= WS_DLGFRAME | WS_SYSMENU;
    if (!(wanted & WS_BORDER)) style ^= WS_BORDER;
    SetWindowLongPtrA(window, GWL_STYLE, style);
}

// A tool window keeps a system menu whose size commands follow the dialog's boxes.
void MatchToolWindowMenu(HWND window, DWORD style)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | (style & WS_MINIMIZEBOX ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | (style & WS_MAXIMIZEBOX ? MF_ENABLED : MF_GRAYED));
}

// The dialog font: the face before byte 0xA4 of the text, the point size after it; an empty
// text means the default GUI font (no font of our own).
void MakeDialogFont(ObjectRecord& self)
{
    self.m_pFont.reset();
    if (self.m_text.empty()) return;
    size_t mark = self.m_text.find(PropertySeparator);
    std::string face = self.m_text.substr(0, mark);
    int points = mark == std::string::npos ? 0 : std::atoi(self.m_text.c_str() + mark + 1);
    self.m_pFont = std::make_unique<CFontHandle>(CreatePointFontHandle(points * 10, face.c_str()));
}

void SizeToClient(HWND window, int clientWidth, int clientHeight)
{
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int width = (outer.right - outer.left) - (client.right - client.left) + clientWidth;
    int height = (outer.bottom - outer.top) - (client.bottom - client.top) + clientHeight;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

ATOM RegisterProgramClass(HINSTANCE instance, const char* name, UINT style, WNDPROC procedure,
                          int background)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(ProgramIconResource));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    windowClass.lpszClassName = name;
    return RegisterClassExA(&windowClass);  // a second registration fails harmlessly
}

void RegisterDialogClass(HINSTANCE instance)
{
    RegisterProgramClass(instance, "ZENTRIX", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, DialogWndProc);
}

void RegisterNoCloseDialogClass(HINSTANCE instance)
{
    RegisterProgramClass(instance, "ZENTRIXNOCLOSE", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_NOCLOSE,
                  DialogWndProc);
}

void RegisterEmptyClass(HINSTANCE instance)
{
    RegisterProgramClass(instance, "ZENTRIXEMPTY", CS_HREDRAW | CS_VREDRAW, EmptyWndProc);
}

DWORD DialogStyleFromFlags(DWORD flags)
{
    DWORD style = WS_CLIPCHILDREN;
    for (const FlagStyle& entry : FlagStyles)
        if (flags & entry.flag) style |= entry.style;
    return style;
}

void CreateDialogWindow(int dialogId, int parentDialogId, int mode)
{
    RuntimeEngine& engine = theRunEngine;
    DialogRecord* dialog = engine.FindDialog(dialogId);
    ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    if (!self || self->m_pWindow) return;
    if (self->m_numbers.empty())
        self->m_numbers.assign(std::begin(DefaultSettings), std::end(DefaultSettings));

    DWORD style = DialogStyleFromFlags(self->m_style);
    if (parentDialogId == -1) style |= WS_POPUP;
    DialogRecord* parent = engine.FindDialog(parentDialogId);
    HWND parentWindow = parent ? parent->GetHwnd() : nullptr;
    if (parentWindow) style |= mode != 0 ? WS_POPUP : WS_CHILD;
    const char* className = (self->m_typeStyle1 & 1) ? "ZENTRIXNOCLOSE" : "ZENTRIX";

    HWND window = nullptr;
    if (mode >= 2) {
        HWND client = MdiClientWindow(parent, mode);
        if (!client) return;
        window = CreateWindowExA(self->m_exStyle | WS_EX_MDICHILD, className,
                                 self->m_caption.c_str(), 1, 0, 0, 100, 100, client, nullptr,
                                 engine.m_hInstance, nullptr);
        if (!window) return;
        self->m_runState2 = reinterpret_cast<intptr_t>(client);
        CorrectMdiChildStyle(window, style);
    } else {
        self->m_runState2 = 0;
        window = CreateWindowExA(self->m_exStyle, className, self->m_caption.c_str(), style, 0, 0,
                                 100, 100, parentWindow, nullptr, engine.m_hInstance, nullptr);
        if (!window) return;
    }
    if (self->m_exStyle & WS_EX_TOOLWINDOW) MatchToolWindowMenu(window, style);

    self->m_pWindow = std::make_unique<CWindow>();
    self->m_pWindow->Attach(window);
    MakeDialogFont(*self);

    // Tooltips last: every control they name must exist already.
    for (int pass = 0; pass < 2; ++pass) {
        for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
            ObjectRecord* object = dialog->Slot(slot);
            if ((object->m_type == TypeToolTip) == (pass == 1))
                CreateObjectWindow(dialog->m_id, object, self->m_pWindow.get());
        }
    }

    SizeToClient(window, self->m_width, self->m_height);
    CenterWindowOver(window);
    BuildBackground(*self, window, true);
    dialog->m_openTime = timeGetTime();
    dialog->m_eventsSuspended = 0;
}

void PaintDialogBackground(DialogRecord* dialog)
{
    ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    HWND window = dialog ? dialog->GetHwnd() : nullptr;
    if (!self || !window) return;
    if (self->m_hRegion) ApplyRegion(window, self->m_hRegion);
    RECT client;
    GetClientRect(window, &client);
    if (!self->m_pImage || IsRectEmpty(&client) || !theRunEngine.m_running) return;
    SIZE size = self->m_pImage->GetSize();
    if (size.cx == client.right - client.left && size.cy == client.bottom - client.top) return;
    BuildBackground(*self, window, false);
}

void SuspendDialogEvents(DialogRecord& dialog)
{
    HWND window = dialog.GetHwnd();
    if (dialog.m_eventsSuspended || !window) return;
    LONG_PTR current = GetWindowLongPtrA(window, GWLP_WNDPROC);
    SetPropA(window, ResumeProcedureProperty, reinterpret_cast<HANDLE>(current));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SuspendedDialogWndProc));
    dialog.m_eventsSuspended = 1;
}

void ResumeDialogEvents(DialogRecord& dialog)
{
    if (!dialog.m_eventsSuspended) return;
    dialog.m_eventsSuspended = 0;
    if (HWND window = dialog.GetHwnd()) RestoreProcedure(window);
}

LRESULT CALLBACK SuspendedDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecord* dialog = theRunEngine.FindDialogByWindow(window);
    switch (message) {
    case WM_SIZE:
    case WM_SIZING:
        PaintDialogBackground(dialog);
        ApplyAnchors(dialog);
        return 0;
    case WM_CLOSE:
        if (dialog) dialog->m_eventsSuspended = 0;
        if (WNDPROC procedure = RestoreProcedure(window))
            CallWindowProcA(procedure, window, message, wParam, lParam);
        return 0;
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Destroyed while suspended: the dialog still releases its objects and its opener.
        if (dialog) dialog->m_eventsSuspended = 0;
        if (WNDPROC procedure = RestoreProcedure(window))
            return CallWindowProcA(procedure, window, message, wParam, lParam);
        break;
    default:
        break;
    }
    return DialogDefaultProc(window, message, wParam, lParam);
}
