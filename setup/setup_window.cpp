// The installer program: a maximised backdrop with the application's name, and over it the
// panel that asks for the install folder, installs and reports how it went.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "framework/app.h"
#include "framework/com_scope.h"
#include "framework/gdi.h"
#include "framework/message_box.h"
#include "framework/window.h"
#include "runtime/engine/shell_utils.h"
#include "setup/setup_install.h"
#include "setup/setup_payload.h"
#include "setup/setup_picture.h"

namespace {

constexpr char SetupClassName[] = "ZENTRIXSETUP";
constexpr char FallbackCaption[] = "Setup";
constexpr int IconId = 101;
constexpr int BackdropBitmapId = 102;
// PaintBackdrop takes exactly this area of the bitmap as its source and never asks the bitmap for
// its size, so a resource of other dimensions needs these changed too.
constexpr int BackdropBitmapWidth = 320, BackdropBitmapHeight = 234;
constexpr int PanelWidth = 500, PanelHeight = 400;
constexpr int RuleY = 330;   // the etched line above the buttons
constexpr int PanelFontPoints = 12, NameFontPoints = 35;

enum ControlId : int { FolderBoxId = 3600, BrowseId = 3601, InstallId = 3602, QuitId = 3603 };

// State shared by the backdrop, the panel and the functions below. Both windows keep a pointer to
// it in their user data, so it must outlive them or be detached first, as RunSetup does at its
// end. The control handles are null until CreatePanel has made the controls, and most become null
// again in ShowOutcome.
struct SetupSession {
    std::string ownPath;
    SetupPayload payload;
    std::string title;
    CSetupPicture picture;
    CFontHandle panelFont;
    CFontHandle nameFont;
    CBitmapHandle backdropBitmap;
    SIZE backdropSize{};
    HWND backdrop = nullptr;
    HWND panel = nullptr;
    HWND heading = nullptr;
    HWND upperText = nullptr;
    HWND lowerText = nullptr;
    HWND folderBox = nullptr;
    HWND browseButton = nullptr;
    HWND installButton = nullptr;
    HWND quitButton = nullptr;
    HWND progressBar = nullptr;
    int ruleY = RuleY;

    const std::string& Text(SetupHeaderField field) const { return payload.header[field]; }
};

// One row of the panel's table. The member pointer slot does two jobs: it names the session field
// that receives the window handle, and it tells ControlText which text the control shows.
struct PanelControl {
    const char* className;
    int id;
    int x, y, width, height;
    DWORD style;
    DWORD exStyle;
    HWND SetupSession::*slot;
};

// PlacePanelControls and CreatePanel walk this table by the same index, so a place always belongs
// to the row of its number. The y values also decide what moves when a text grows, so a new row
// needs its true design position here.
const PanelControl PanelControls[] = {
    {"STATIC", 0, 150, 30, 335, 40, SS_CENTER, 0, &SetupSession::heading},
    {"STATIC", 0, 150, 90, 335, 40, SS_CENTER, 0, &SetupSession::upperText},
    {"STATIC", 0, 150, 260, 335, 60, SS_CENTER, 0, &SetupSession::lowerText},
    {"EDIT", FolderBoxId, 150, 140, 300, 23, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
     &SetupSession::folderBox},
    {"BUTTON", BrowseId, 455, 140, 30, 23, BS_PUSHBUTTON | WS_TABSTOP, 0,
     &SetupSession::browseButton},
    {"BUTTON", InstallId, 290, 340, 90, 25, BS_PUSHBUTTON | WS_TABSTOP, 0,
     &SetupSession::installButton},
    {"BUTTON", QuitId, 390, 340, 90, 25, BS_PUSHBUTTON | WS_TABSTOP, 0, &SetupSession::quitButton},
    {PROGRESS_CLASSA, 0, 150, 170, 335, 20, 0, 0, &SetupSession::progressBar},
};

CFontHandle MakeArialFont(int points, int weight, bool italic)
{
    CClientDc screen(nullptr);
    LOGFONTA font{};
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 12 points give 12 * 96 / 72 = 16, so lfHeight is -16.
    font.lfHeight = -MulDiv(points, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    font.lfWeight = weight;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "arial", LF_FACESIZE);
    return CFontHandle(CreateFontIndirectA(&font));
}

// The last part brings its own space, so an empty HeaderText4 leaves no blank at the end that
// would shift the centred line.
std::string HeadingText(const SetupSession& s)
{
    std::string heading = s.Text(HeaderText3) + " " + s.Text(HeaderAppName);
    if (!s.Text(HeaderText4).empty()) heading += " " + s.Text(HeaderText4);
    return heading;
}

// Used both for measuring in PlacePanelControls and for creating in CreatePanel, so the height is
// computed for the very text that is shown. The progress bar matches no case and gets an empty
// text.
std::string ControlText(const SetupSession& s, HWND SetupSession::*slot)
{
    if (slot == &SetupSession::heading) return HeadingText(s);
    if (slot == &SetupSession::upperText) return s.Text(HeaderText1);
    if (slot == &SetupSession::lowerText) return s.Text(HeaderText2);
    if (slot == &SetupSession::folderBox) return s.Text(HeaderInstallFolder);
    if (slot == &SetupSession::browseButton) return "...";
    if (slot == &SetupSession::installButton) return s.Text(HeaderButton1);
    if (slot == &SetupSession::quitButton) return s.Text(HeaderButton2);
    return "";
}

// The height a static text needs in the font at this width, wrapped as the static wraps it.
int TextHeight(HFONT font, int width, const std::string& text)
{
    CClientDc screen(nullptr);
    CSelectScope select(screen.Get(), font);
    RECT measured = {0, 0, width, 0};
    // DT_CALCRECT draws nothing: it keeps the given width for wrapped text and extends bottom to
    // the height of the lines.
    DrawTextA(screen.Get(), text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return static_cast<int>(measured.bottom);
}

// The panel's places are the least each control gets: a text longer than its place (a long
// application name, a language whose sentences run longer) grows its static, and whatever lies
// below it moves down by as much, the panel with it.
struct PanelPlaces {
    std::array<RECT, std::size(PanelControls)> controls{};
    int ruleY = RuleY;
    int height = PanelHeight;
};

// Works in two passes: first how much each static must grow, then where each control lands once
// the growth above it is added. If the heading needs 60 pixels instead of 40, growth is 20: the
// upper text moves from 90 to 110, the folder box from 140 to 160, the rule from 330 to 350, and
// the panel height becomes 420. The panel font must exist before this is called.
PanelPlaces PlacePanelControls(const SetupSession& s)
{
    std::array<int, std::size(PanelControls)> growth{};
    for (size_t i = 0; i < growth.size(); ++i) {
        const PanelControl& control = PanelControls[i];
        if (std::string(control.className) != "STATIC") continue;
        const int needed = TextHeight(s.panelFont.Get(), control.width, ControlText(s, control.slot));
        growth[i] = std::max(0, needed - control.height);
    }
    // Sums the growth of the rows that start above y. The strict comparison keeps a control from
    // being pushed by its own growth, and lets the folder box and the browse button, both at 140,
    // move together.
    const auto pushedDown = [&growth](int y) {
        int by = 0;
        for (size_t i = 0; i < growth.size(); ++i)
            if (PanelControls[i].y < y) by += growth[i];
        return by;
    };
    PanelPlaces places;
    for (size_t i = 0; i < growth.size(); ++i) {
        const PanelControl& control = PanelControls[i];
        const int top = control.y + pushedDown(control.y);
        places.controls[i] = {control.x, top, control.x + control.width,
                              top + control.height + growth[i]};
    }
    places.ruleY = RuleY + pushedDown(RuleY);
    // The statics all start above the rule, so its shift is the whole growth; the buttons below it
    // move by the same amount and keep their distance to the lower edge.
    places.height = PanelHeight + pushedDown(RuleY);
    return places;
}

// InstallFiles switches these off on entry. Each way out of it that leaves the panel in use must
// switch them on again, or the user could neither retry nor quit.
void EnableInputs(const SetupSession& s, bool enable)
{
    for (HWND control : {s.browseButton, s.installButton, s.quitButton, s.folderBox})
        EnableWindow(control, enable ? TRUE : FALSE);
}

// Any entry besides "." and ".."; a folder that does not exist holds none.
bool FolderHoldsEntries(const std::string& folder)
{
    // The folder must already end with a backslash: "C:\App\" gives the pattern "C:\App\*.*",
    // while "C:\App" would search the parent for names beginning with App.
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool any = false;
    do {
        std::string name = found.cFileName;
        // The search ends at the first real entry, so a folder with thousands of files costs no
        // more than one with a few.
        any = name != "." && name != "..";
    } while (!any && FindNextFileA(find, &found));
    FindClose(find);
    return any;
}

void BrowseTargetFolder(const SetupSession& s, HWND owner)
{
    std::string folder = BrowseForFolder(owner, s.Text(HeaderText5));
    // An empty result leaves the folder box as it was, so the default or typed folder is kept.
    if (!folder.empty()) SetWindowTextA(s.folderBox, folder.c_str());
}

// Turns the panel into its final state: the heading takes the result, and of the controls only it
// and the quit button remain. The loop goes over the addresses of the session's fields so that
// each handle is cleared with its window; the click handler in SetupWndProc relies on folderBox
// being null from then on.
void ShowOutcome(SetupSession& s, bool complete)
{
    for (HWND* control : {&s.browseButton, &s.installButton, &s.folderBox, &s.progressBar,
                          &s.upperText, &s.lowerText}) {
        DestroyWindow(*control);
        *control = nullptr;
    }
    SetWindowTextA(s.heading, s.Text(complete ? HeaderText8 : HeaderText9).c_str());
    // InstallFiles had disabled this button together with the inputs, and it is now the one
    // control left to press.
    EnableWindow(s.quitButton, TRUE);
}

// Runs from the button's WM_COMMAND and returns when the installation is over, so the message loop
// in RunSetup stands still while files are written. An empty folder or a refused question returns
// to the panel for another try; after the installation has started, the way leads to ShowOutcome,
// whether it succeeded or not.
void InstallFiles(SetupSession& s)
{
    EnableInputs(s, false);
    std::string folder = GetWindowTextString(s.folderBox);
    // An empty box would mean the root of the current drive: wait for a folder instead.
    if (folder.empty()) {
        EnableInputs(s, true);
        SetFocus(s.folderBox);
        return;
    }
    // "D:\App" becomes "D:\App\", which FolderHoldsEntries needs for its pattern.
    if (folder.back() != '\\') folder += '\\';
    if (FolderHoldsEntries(folder) &&
        ShowMessageBox(s.panel, s.Text(HeaderText7), s.Text(HeaderText6),
                       MB_ICONQUESTION | MB_YESNO) != IDYES) {
        EnableInputs(s, true);
        return;
    }
    // The cast cannot lose anything, because ReadSetupHeader refuses a file count above INT32_MAX.
    const int fileCount = static_cast<int>(s.payload.files.size());
    // One step of the bar is one file, whatever its size. The 32-bit message is used because the
    // older range message holds just 16 bits for each limit.
    SendMessageA(s.progressBar, PBM_SETRANGE32, 0, fileCount);
    InstallOutcome outcome = InstallPayloadFiles(
        s.ownPath, s.payload, folder,
        [&s](int installed) { SendMessageA(s.progressBar, PBM_SETPOS, installed, 0); });
    if (!outcome.problem.empty())
        ShowMessageBox(s.panel, outcome.problem, s.title, MB_ICONEXCLAMATION | MB_OK);
    // Files installed before a failure stay, and the shortcut leads to them.
    if (outcome.installed > 0 || fileCount == 0) MakeStartMenuShortcut(s.payload, folder);
    // The final heading depends on the files alone: a shortcut that could not be made does not
    // change it.
    ShowOutcome(s, outcome.problem.empty() && outcome.installed == fileCount);
}

// Draws the stretched bitmap first and the name over it. It relies on backdropSize, which
// CreateBackdrop measures before it asks for the first painting.
void PaintBackdrop(const SetupSession& s, HDC dc)
{
    CMemoryDc memory(dc);
    {
        CSelectScope bitmap(memory.Get(), s.backdropBitmap.Get());
        // The mode belongs to the destination context, where StretchBlt looks for it. With
        // COLORONCOLOR, lines dropped in shrinking are left out instead of being combined with
        // their neighbours.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, s.backdropSize.cx, s.backdropSize.cy, memory.Get(), 0, 0,
                   BackdropBitmapWidth, BackdropBitmapHeight, SRCCOPY);
    }
    CSelectScope font(dc, s.nameFont.Get());
    SetBkMode(dc, TRANSPARENT);
    const std::string& name = s.Text(HeaderAppName);
    // The black copy lies 5 pixels to the right of and below the white one and is drawn first, so
    // the white text covers it where they overlap.
    RECT shadow = {15, 15, s.backdropSize.cx, s.backdropSize.cy};
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &shadow, 0);
    RECT text = {10, 10, s.backdropSize.cx, s.backdropSize.cy};
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &text, 0);
}

void PaintPanel(const SetupSession& s, HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    // The shared window class has a different background colour, so the panel fills itself here.
    // WS_CLIPCHILDREN keeps this fill from painting over the controls.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // BF_TOP draws the upper edge alone, so a rectangle without height is enough.
    RECT line = {10, s.ruleY, 480, s.ruleY};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    s.picture.Paint(dc);
}

// Serves both windows. CreateWindowExA passes the session along, and WM_NCCREATE stores it in the
// window's user data. Messages that arrive before that, or after RunSetup has cleared the pointer,
// go straight to the default procedure.
LRESULT CALLBACK SetupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* s = reinterpret_cast<SetupSession*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (s == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        CPaintDc paint(window);
        // The backdrop field is filled when CreateWindowExA returns. The windows are created
        // hidden and shown later, so the comparison is valid by the time they paint.
        if (window == s->backdrop) PaintBackdrop(*s, paint.Get());
        else PaintPanel(*s, window, paint.Get());
        return 0;
    }
    case WM_COMMAND:
        // Notifications of the edit box also come through here with its own id; they match no case
        // and go on to the default procedure.
        switch (LOWORD(wParam)) {
        case BrowseId: BrowseTargetFolder(*s, window); return 0;
        case InstallId: InstallFiles(*s); return 0;
        case QuitId: PostQuitMessage(0); return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // A click on the bare surface of either window gives the focus back to the folder box, as
        // long as that exists.
        if (s->folderBox) SetFocus(s->folderBox);
        return 0;
    case WM_DESTROY:
        // Reached when either window is destroyed, so closing one of them ends the message loop
        // and with it the program.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSetupClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SetupWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IconId));
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IconId),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour stands in for a brush as its index plus one, so that index 0 is not taken
    // for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
    windowClass.lpszClassName = SetupClassName;
    return RegisterClassExA(&windowClass) != 0;
}

// The client area is measured after maximising, since the default size would be too small.
// UpdateWindow comes last because it paints at once and needs the bitmap and the size in place.
bool CreateBackdrop(SetupSession& s, HINSTANCE instance)
{
    s.backdrop = CreateWindowExA(0, SetupClassName, s.title.c_str(),
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 instance, &s);
    if (!s.backdrop) return false;
    s.backdropBitmap.Reset(static_cast<HBITMAP>(
        LoadImageA(instance, MAKEINTRESOURCEA(BackdropBitmapId), IMAGE_BITMAP, 0, 0, 0)));
    ShowWindow(s.backdrop, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(s.backdrop, &client);
    s.backdropSize = {client.right, client.bottom};
    UpdateWindow(s.backdrop);
    return true;
}

// Needs the backdrop, whose size sets the position, and the panel font, with which the texts are
// measured. The panel's width and height are outer sizes: caption and frame are taken from them,
// so the client area is somewhat smaller.
bool CreatePanel(SetupSession& s, HINSTANCE instance)
{
    const PanelPlaces places = PlacePanelControls(s);
    RECT backdrop;
    GetWindowRect(s.backdrop, &backdrop);
    const int x = (backdrop.right - backdrop.left) / 2 - PanelWidth / 2;
    const int y = (backdrop.bottom - backdrop.top) / 2 - places.height / 2;
    // Without WS_CHILD the backdrop is the owner, not the parent: the panel stays above it, has
    // screen coordinates, and is destroyed along with it.
    s.panel = CreateWindowExA(0, SetupClassName, s.title.c_str(), WS_CAPTION | WS_CLIPCHILDREN,
                              x, y, PanelWidth, places.height, s.backdrop, nullptr, instance, &s);
    if (!s.panel) return false;
    // Must be set before UpdateWindow below, or the first painting would draw the rule at its
    // design position instead of the moved one.
    s.ruleY = places.ruleY;
    for (size_t i = 0; i < std::size(PanelControls); ++i) {
        const PanelControl& control = PanelControls[i];
        const RECT& place = places.controls[i];
        HWND window = CreateWindowExA(control.exStyle, control.className,
                                      ControlText(s, control.slot).c_str(),
                                      WS_CHILD | WS_VISIBLE | control.style, place.left, place.top,
                                      place.right - place.left, place.bottom - place.top, s.panel,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                      instance, nullptr);
        s.*control.slot = window;
        if (control.slot != &SetupSession::browseButton)   // "..." keeps the system font
            SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(s.panelFont.Get()), FALSE);
    }
    SetFocus(s.folderBox);
    ShowWindow(s.panel, SW_SHOW);
    UpdateWindow(s.panel);
    return true;
}

// The payload comes first because the title, the panel's texts and its layout are made from it.
// Returns 1 when it cannot be read or a window cannot be made, and 0 once the message loop has
// ended.
int RunSetup(HINSTANCE instance)
{
    SetupSession s;
    s.ownPath = ModuleFilePath();
    std::string problem;
    switch (ReadSetupHeader(s.ownPath, s.payload, problem)) {
    case PayloadStatus::NotOpened:
        return 1;
    case PayloadStatus::Damaged:
        // A damaged payload keeps what was read before the fault, so the application's name may be
        // there. If reading stopped before it, the name is empty and the fallback serves as
        // caption.
        ShowMessageBox(nullptr, problem,
                       s.Text(HeaderAppName).empty() ? FallbackCaption : s.Text(HeaderAppName),
                       MB_ICONEXCLAMATION | MB_OK);
        return 1;
    case PayloadStatus::Read:
        break;
    }
    // The result may be ignored: without a usable picture Paint returns at once, and the panel
    // works with that place left blank.
    s.picture.Load(s.payload.picture);
    s.title = s.Text(HeaderAppName) + " " + s.Text(HeaderText10) + " " + s.Text(HeaderAuthorName);

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    // Registers the progress bar's class, which must exist before CreatePanel creates the control.
    InitCommonControlsEx(&controls);
    RegisterSetupClass(instance);
    s.panelFont = MakeArialFont(PanelFontPoints, FW_NORMAL, false);
    s.nameFont = MakeArialFont(NameFontPoints, FW_BOLD, true);
    if (!CreateBackdrop(s, instance) || !CreatePanel(s, instance)) return 1;

    MSG msg;
    // GetMessageA returns 0 for WM_QUIT and -1 on an error; the comparison ends the loop for both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The windows go before the session they point to.
    SetWindowLongPtrA(s.panel, GWLP_USERDATA, 0);
    SetWindowLongPtrA(s.backdrop, GWLP_USERDATA, 0);
    // Takes the owned panel and its controls with it. If the user has already closed the backdrop,
    // the handles are no longer valid and these calls fail without effect.
    DestroyWindow(s.backdrop);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Declared before the call so that COM stays available until RunSetup has returned.
    ComScope com;
    return RunSetup(instance);
}
