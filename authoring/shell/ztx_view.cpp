/*
 * Turns window messages, menu commands, painting and printing into calls on the editor of the
 * current view mode. A message enters at WindowProc, is reduced to one input bit, and RouteInput
 * passes it on only if the mode's row in the Routing table has that bit. Commands come in by
 * OnCommand instead and are sorted by id range. The mode is asked for afresh on each paint, input
 * and print call, so nothing here has to be updated when it changes.
 */
#include "authoring/shell/ztx_view.h"

#include <windowsx.h>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/eventeditor/event_editor.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/ztx_app.h"
#include "framework/gdi.h"
#include "runtime/services/owner_draw_menu.h"

namespace {

// Serves both as the step between tiles and as the size copied from the bitmap, so it has to match
// IDB_BACKGROUND_TILE. A client area 800 wide gets tiles at x = 0, 337 and 674.
constexpr int TileSize = 337;

// What each mode's editor receives: one bit per input below.
enum Input : unsigned {
    // Each value is a separate bit so that a row can join several: HScroll | VScroll | Wheel is 16
    // + 32 + 64 = 112.
    LeftDown = 1, RightUp = 2, DoubleClick = 4, MouseMove = 8, HScroll = 16, VScroll = 32,
    Wheel = 64, KeyDown = 128,
};
struct ModeInputs {
    int mode;
    unsigned inputs;
};
// A mode without a row gets no input. The event editor's row leaves out MouseMove, which also
// spares it the full redraw that RouteInput does after its other mouse input.
constexpr ModeInputs Routing[] = {
    {ViewDialogEditor, LeftDown | RightUp | DoubleClick | MouseMove | HScroll | VScroll | Wheel | KeyDown},
    {ViewEventEditor, LeftDown | RightUp | DoubleClick | HScroll | VScroll | Wheel | KeyDown},
    {ViewImage, LeftDown | RightUp | MouseMove | HScroll | VScroll | Wheel},
    {ViewSound, LeftDown},
    {ViewHex, HScroll | VScroll | Wheel},
};

// Zero means that the message is no editor input, and WindowProc relies on that. A new input needs
// a bit, a case here, a case in RouteInput and a place in the rows.
unsigned InputOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: return LeftDown;
    case WM_RBUTTONUP: return RightUp;
    case WM_LBUTTONDBLCLK: return DoubleClick;
    case WM_MOUSEMOVE: return MouseMove;
    case WM_HSCROLL: return HScroll;
    case WM_VSCROLL: return VScroll;
    case WM_MOUSEWHEEL: return Wheel;
    case WM_KEYDOWN: return KeyDown;
    default: return 0;
    }
}

// For a mouse move in the event editor the row holds 247 and 247 & 8 is 0, so the answer is false.
bool ModeTakes(int mode, unsigned input)
{
    for (const ModeInputs& row : Routing)
        if (row.mode == mode) return (row.inputs & input) != 0;
    return false;
}

}  // namespace

// RDW_UPDATENOW has the window painted before the call returns, instead of when the queue runs
// empty.
void RedrawNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

CZtxView::CZtxView() : m_pApp(&theApp) {}

void CZtxView::OnDraw(HDC dc)
{
    CDialogEditor& dialogEditor = *m_pApp->m_pDialogEditor;
    const int mode = m_pApp->GetViewMode();
    // A change away from the dialog editor is noticed here, at the next paint, not at the moment
    // of the switch. The test on the id skips the call when no dialog is loaded.
    if (mode != ViewDialogEditor && dialogEditor.DialogId() >= 0) dialogEditor.LoadDialog(-1);
    if (mode == ViewNone || mode == ViewObjectProperties) {
        DrawBackground(dc);
        return;
    }
    if (CViewEditor* editor = m_pApp->ActiveEditor()) editor->Draw(dc);
}

void CZtxView::DrawBackground(HDC dc)
{
    const RECT client = ClientRect();
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return;
    // A project depth of 0 or less falls back to the colour depth of the device being drawn on.
    const int depth = m_pApp->m_pProject->m_screenDepth > 0 ? m_pApp->m_pProject->m_screenDepth
                                                             : GetDeviceCaps(dc, BITSPIXEL);
    CBitmapHandle offscreen(CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr));
    CBitmapHandle tile(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(IDB_BACKGROUND_TILE)));
    CMemoryDc target(dc), source(dc);
    if (!offscreen || !tile || !target.Get() || !source.Get()) return;
    // Declared after the bitmaps and memory DCs, so both scopes end before those are destroyed;
    // GDI does not delete a bitmap that is still selected.
    CSelectScope selectTarget(target.Get(), offscreen.Get());
    CSelectScope selectSource(source.Get(), tile.Get());
    for (int x = 0; x < width; x += TileSize)
        for (int y = 0; y < height; y += TileSize)
            BitBlt(target.Get(), x, y, TileSize, TileSize, source.Get(), 0, 0, SRCCOPY);
    // The tiles reach the window in a single copy, so the background is not seen building up.
    // Tiles running past the right or bottom edge were already cut off by the offscreen bitmap.
    BitBlt(dc, 0, 0, width, height, target.Get(), 0, 0, SRCCOPY);
}

bool CZtxView::RouteInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int mode = m_pApp->GetViewMode();
    const unsigned input = InputOf(message);
    CViewEditor* editor = m_pApp->ActiveEditor();
    if (!editor || !ModeTakes(mode, input)) return false;
    // Holds a position only for the button and move messages; the scroll, wheel and key cases do
    // not use it.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const UINT keys = static_cast<UINT>(wParam);
    const bool eventEditor = mode == ViewEventEditor;
    switch (message) {
    case WM_LBUTTONDOWN: editor->OnLButtonDown(keys, point); break;
    case WM_RBUTTONUP:
        editor->OnRButtonUp(keys, point);
        if (eventEditor) {
            // Painted before the menu opens, so that the window already shows the effect of the
            // click while the menu is up.
            RedrawNow(GetHwnd());
            POINT screen = point;
            ClientToScreen(GetHwnd(), &screen);
            m_pApp->m_pEventEditor->ShowPopupMenu(screen);
        }
        break;
    case WM_LBUTTONDBLCLK: editor->OnLButtonDblClk(keys, point); break;
    case WM_MOUSEMOVE: editor->OnMouseMove(keys, point); break;
    case WM_HSCROLL: editor->OnHScroll(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_VSCROLL: editor->OnVScroll(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_MOUSEWHEEL:
        // Only the sign of the delta counts: -120 pages down once, 120 pages up once, and a larger
        // delta still moves a single page.
        editor->OnVScroll(GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
        break;
    case WM_KEYDOWN:
        // A key redraws the event editor only when OnKeyDown returns true; the return below skips
        // the unconditional redraw that the other inputs get.
        if (editor->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)) && eventEditor)
            RedrawNow(GetHwnd());
        return true;
    }
    if (eventEditor && message != WM_RBUTTONUP) RedrawNow(GetHwnd());
    return true;
}

// The two popup ranges run their editor and then still return false, so routing goes on to the
// next target. Tree and print commands return true and end it, the tree commands even when there
// is no main frame.
bool CZtxView::OnCommand(UINT id)
{
    if (id >= ID_DIALOG_POPUP_FIRST && id <= ID_DIALOG_POPUP_LAST) {
        m_pApp->m_pDialogEditor->OnPopupCommand(id);
    } else if (id >= ID_EVENT_POPUP_FIRST && id <= ID_EVENT_POPUP_LAST) {
        m_pApp->m_pEventEditor->OnPopupCommand(id);
        RedrawNow(GetHwnd());
    } else if (id >= ID_TREE_NEW_RESOURCE && id <= ID_TREE_REFRESH) {
        if (CMainFrame* frame = m_pApp->MainFrame()) frame->OnTreeCommand(id);
        return true;
    } else if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT) {
        FilePrint(id == ID_FILE_PRINT_DIRECT);
        return true;
    } else if (id == ID_FILE_PRINT_PREVIEW) {
        FilePrintPreview();
        return true;
    }
    return false;
}

// PreparePages yields the page count for this printer's printable area and resolution; OnPrint
// later asks the same editor for single pages by number.
bool CZtxView::OnBeginPrinting(HDC printer, CPrintInfo& info)
{
    // The dialog editor and the other modes print an empty page.
    info.pageCount = m_pApp->GetViewMode() == ViewEventEditor
                         ? m_pApp->m_pEventEditor->PreparePages(printer, info.printable, info.dpi)
                         : 1;
    return true;
}

void CZtxView::OnPrint(HDC dc, const CPrintInfo& info)
{
    if (m_pApp->GetViewMode() == ViewEventEditor) m_pApp->m_pEventEditor->PrintPage(dc, info.page);
}

CPrintTexts CZtxView::PrintTexts() const
{
    CPrintTexts texts;
    const auto text = [](const char* key) { return LanguageLookup("DIALOG_PRINT_PREVIEW", key); };
    texts.preview = text("TITLE");
    texts.print = text("PRINT");
    texts.previous = text("PREVIOUS");
    texts.next = text("NEXT");
    texts.close = text("CLOSE");
    texts.page = text("PAGE");
    texts.of = text("OF");
    texts.noPrinter = LanguageLookup("MSG", "NO_PRINTER");
    texts.failed = LanguageLookup("MSG", "PRINT_FAILED");
    texts.boxTitle = "ZTX";
    return texts;
}

LRESULT CZtxView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return DefWindowProcA(GetHwnd(), message, wParam, lParam);
    // Windows cannot match a typed key to an owner-drawn item by itself, so the menu object is
    // asked. A result of 0 leaves the message to CView.
    if (message == WM_MENUCHAR)   // the popups tracked with the view as owner
        if (const COwnerDrawMenu* menu = FindOwnerDrawMenu(reinterpret_cast<HMENU>(lParam)))
            if (const LRESULT found = menu->MenuChar(static_cast<char>(LOWORD(wParam)))) return found;
    if (InputOf(message)) {
        // Key messages go to the window with the focus, so a click takes it before the editor sees
        // the click, whatever the mode.
        if (message == WM_LBUTTONDOWN && GetFocus() != GetHwnd()) SetFocus(GetHwnd());
        RouteInput(message, wParam, lParam);
        // CView also sees input that an editor took. The wheel stops here, because default
        // handling would pass it on to the parent window.
        return message == WM_MOUSEWHEEL ? 0 : CView::WindowProc(message, wParam, lParam);
    }
    return CView::WindowProc(message, wParam, lParam);
}
