/*
 * Lays a one-line edit box over a grid cell and turns its closing keys into calls on the grid.
 * Return, Tab, Up, Down and loss of focus end the edit with true, Escape with false; Tab and the
 * arrows then move the grid's focus.
 */
#include "runtime/services/grid_cell_edit.h"

#include "runtime/services/grid_ctrl.h"

bool CGridCellEdit::Open(const RECT& rect, const std::string& text, HFONT font, bool selectAll)
{
    // Inside the grid lines, so that the cell keeps its frame.
    if (!Create(0, "EDIT", text, WS_CHILD | ES_AUTOHSCROLL, rect.left + 1, rect.top + 1,
                rect.right - rect.left - 2, rect.bottom - rect.top - 2, grid_.GetHwnd(), 1))
        return false;
    HWND edit = GetHwnd();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(CGridCtrl::CellMargin - 1, CGridCtrl::CellMargin - 1));
    int length = static_cast<int>(text.size());
    // For "abc" this selects 0 to 3, or puts the caret at 3 with nothing selected.
    SendMessageA(edit, EM_SETSEL, selectAll ? 0 : length, length);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    return true;
}

LRESULT CGridCellEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Keeps a surrounding dialog from using Tab, Return, Escape and the arrows itself.
        return DLGC_WANTALLKEYS | CWindow::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN: {
        // Read before EndEditing, which may change them, as the move starts from the edited cell.
        int row = grid_.editRow_, column = grid_.editColumn_;
        switch (wParam) {
        case VK_RETURN: grid_.EndEditing(true); return 0;
        case VK_ESCAPE: grid_.EndEditing(false); return 0;
        case VK_TAB:
            grid_.EndEditing(true);
            grid_.MoveFocusTo(row, column + (GetKeyState(VK_SHIFT) < 0 ? -1 : 1), false);
            return 0;
        case VK_UP:
        case VK_DOWN:
            grid_.EndEditing(true);
            grid_.MoveFocusTo(row + (wParam == VK_UP ? -1 : 1), column, false);
            return 0;
        default: break;
        }
        break;
    }
    case WM_CHAR:
        // The keys that end the edit would only beep in a one-line box.
        if (wParam == '\r' || wParam == '\t' || wParam == 27) return 0;
        break;
    case WM_KILLFOCUS: {
        // The box finishes its own focus handling before the grid ends the edit.
        LRESULT result = CWindow::WindowProc(message, wParam, lParam);
        grid_.EndEditing(true);
        return result;
    }
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
