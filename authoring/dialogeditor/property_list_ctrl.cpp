/*
 * Implements a two-column list whose value cells are edited in place by a text box, a list box or
 * a pair of buttons, chosen by the row's kind. OpenEditor is the centre: it closes the open
 * editor, commits its value if asked, and opens the next one, so at most one row is being edited.
 * A new value goes into the cell first and is then offered to the m_pfnChange callback, which can
 * have it taken back. Editors ask to be closed with a posted UM_CLOSE_EDITOR, and clicks,
 * scrolling and destruction close them directly.
 */
#include "authoring/dialogeditor/property_list_ctrl.h"

#include <windowsx.h>

#include <algorithm>

#include "authoring/dialogeditor/property_rows.h"
#include "authoring/shell/color_text.h"
#include "framework/common_dialogs.h"
#include "runtime/engine/text_number.h"

namespace {

// Posted to the list by its editors: close the open editor, committing when wParam is set. An
// editor never destroys itself inside its own message.
constexpr UINT UM_CLOSE_EDITOR = WM_APP + 1;

// The edit box of a text row: Enter commits, Escape cancels, and the keys it is typed with reach
// it rather than the frame's shortcuts (Ctrl+C copies the text, not the controls).
class CPropertyEdit : public CEditControl {
public:
    // Sends key messages for this box straight to it and reports them as handled, so no later
    // accelerator lookup sees them. Other messages take the normal path.
    bool PreTranslateMessage(MSG& message) override
    {
        if (message.hwnd != GetHwnd() || message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
            return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            // Posted rather than sent, because closing deletes this object, which is still running
            // its own message handler. wParam is 1 for Enter and 0 for Escape.
            PostMessageA(GetParent(GetHwnd()), UM_CLOSE_EDITOR, wParam == VK_RETURN, 0);
            return 0;
        }
        // TranslateMessage still produces a character for both keys, and a single-line edit box
        // would beep at it.
        if (message == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;   // no beep
        return CEditControl::WindowProc(message, wParam, lParam);
    }
};

// Null means the window uses the system font; passing that on with WM_SETFONT has the same
// meaning.
HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

void GiveFont(HWND window, HFONT font)
{
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

// Swallows the mouse messages the header would use for dragging a divider or showing its cursor,
// so the columns keep the widths SizeColumns gives them. A press only commits the open editor.
LRESULT CPropertyHeader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        list_.OpenEditor(-1, true);
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_SETCURSOR:
        return 0;
    default:
        return CWindow::WindowProc(message, wParam, lParam);
    }
}

CPropertyListCtrl::CPropertyListCtrl() = default;

// The editors go first, without a commit. The header is detached so that its window no longer
// leads to an object about to be deleted.
CPropertyListCtrl::~CPropertyListCtrl()
{
    m_pEditor.reset();
    m_pClearButton.reset();
    if (m_pHeader) m_pHeader->Detach();
}

// Appends a row and returns its index, or -1 when the insertion fails. The kind travels in the
// item's lParam, where RowKind finds it, and the choices lie in m_arrChoices under the same index,
// so rows must not be sorted or removed one by one.
int CPropertyListCtrl::AddRow(const std::string& title, const std::string& value, int kind,
                              std::vector<std::string> choices)
{
    const int row = InsertItem(RowCount(), title);
    if (row < 0) return -1;
    SetItemText(row, 1, value);
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = kind;
    SendMessageA(GetHwnd(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (kind != RowChoice) choices.clear();
    // Grows the table to cover this row and never shrinks it: the first row makes it 1 long, the
    // fourth at least 4.
    m_arrChoices.resize(std::max<size_t>(m_arrChoices.size(), row + 1));
    m_arrChoices[row] = std::move(choices);
    return row;
}

void CPropertyListCtrl::DeleteAllRows()
{
    // Closes without a commit, since the row the value belongs to is about to go.
    OpenEditor(-1, false);
    m_arrChoices.clear();
    if (GetHwnd()) SendMessageA(GetHwnd(), LVM_DELETEALLITEMS, 0, 0);
}

int CPropertyListCtrl::RowCount() const
{
    return GetHwnd() ? static_cast<int>(SendMessageA(GetHwnd(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

int CPropertyListCtrl::RowKind(int row) const
{
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A row that cannot be read counts as read-only, so no editor opens on it.
    if (!SendMessageA(GetHwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return RowReadOnly;
    return static_cast<int>(item.lParam);
}

std::string CPropertyListCtrl::GetCellText(int row, int column) const
{
    return GetItemText(row, column);
}

// Compares titles exactly and takes the first match. An unknown title and an empty value both give
// "".
std::string CPropertyListCtrl::GetValue(const std::string& title) const
{
    for (int row = 0; row < RowCount(); ++row)
        if (GetCellText(row, 0) == title) return GetCellText(row, 1);
    return "";
}

// Writes the cell of the first row with the title without calling the change callback, so the
// owner can update the grid without setting off another write-back.
void CPropertyListCtrl::SetValue(const std::string& title, const std::string& value)
{
    for (int row = 0; row < RowCount(); ++row) {
        if (GetCellText(row, 0) == title) {
            SetCellValue(row, value);
            return;
        }
    }
}

void CPropertyListCtrl::SetCellValue(int row, const std::string& value)
{
    SetItemText(row, 1, value);
}

// The cell already holds the new value here, because the callback reads it from the list. A result
// other than 0 restores the old text; without a callback the new one stays.
void CPropertyListCtrl::OfferChange(int row, const std::string& old)
{
    if (m_pfnChange && m_pfnChange(this, row) != 0) SetCellValue(row, old);
}

// Pass -1 to close only. The work runs in three steps: read the value, drop the editor and its
// state, then store and offer the value, before the requested row is opened.
void CPropertyListCtrl::OpenEditor(int row, bool commit)
{
    const int openRow = m_nOpenRow;
    std::string newValue;
    bool read = false;
    if (commit && m_pEditor && openRow >= 0) {
        if (m_nOpenKind == RowEdit) {
            newValue = m_pEditor->GetText();
            read = true;
        } else if (m_nOpenKind == RowTrueFalse || m_nOpenKind == RowChoice) {
            const int selected = static_cast<int>(SendMessageA(m_pEditor->GetHwnd(), LB_GETCURSEL, 0, 0));
            // With no line selected, as when the cell's value is not among the choices, nothing is
            // read and the cell keeps its text.
            if (selected != LB_ERR) {
                newValue = static_cast<CListBoxControl*>(m_pEditor.get())->GetString(selected);
                read = true;
            }
        }
    }
    // The editor and the open row are cleared before the callback runs. The callback may call
    // OpenEditor again, and that call must find nothing open or it would commit the same value
    // twice.
    m_pEditor.reset();
    m_pClearButton.reset();
    m_nOpenKind = 0;
    m_nOpenRow = -1;
    if (read) {
        const std::string old = GetCellText(openRow, 1);
        // An unchanged value is not offered, so merely opening and closing a row causes no
        // write-back.
        if (newValue != old) {
            SetCellValue(openRow, newValue);
            OfferChange(openRow, old);
        }
    }
    // Checked only now, because the callback may have changed the number of rows.
    if (row < 0 || row >= RowCount()) return;
    RECT cell{};
    if (!ValueCell(row, cell)) return;
    SendMessageA(GetHwnd(), LVM_SETSELECTIONMARK, 0, row);
    const int kind = RowKind(row);
    switch (kind) {
    case RowTrueFalse: OpenChoiceList(row, cell, {"TRUE", "FALSE"}, false); break;
    case RowColor: OpenButtons(cell, ".."); break;
    case RowEdit: OpenEdit(row, cell); break;
    case RowFont: OpenButtons(cell, "..."); break;
    case RowChoice:
        OpenChoiceList(row, cell, row < static_cast<int>(m_arrChoices.size()) ? m_arrChoices[row]
                                                                              : std::vector<std::string>{},
                       true);
        break;
    // Read-only and unknown kinds open nothing, and the open row stays -1.
    default: return;
    }
    m_nOpenKind = kind;
    m_nOpenRow = row;
}

// For this message the rectangle is also the input: top carries the column number and left the
// part wanted. The answer overwrites both with the cell's bounds.
bool CPropertyListCtrl::ValueCell(int row, RECT& cell) const
{
    cell = RECT{};
    cell.top = 1;   // the column
    cell.left = LVIR_BOUNDS;
    return SendMessageA(GetHwnd(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell)) != 0;
}

void CPropertyListCtrl::OpenChoiceList(int row, const RECT& cell, const std::vector<std::string>& items,
                                       bool scroll)
{
    auto list = std::make_unique<CListBoxControl>();
    const DWORD style = WS_CHILD | WS_BORDER | LBS_NOTIFY | (scroll ? WS_VSCROLL : 0);
    RECT place = cell;
    // The list drops up to 200 pixels from the cell's top but not past the client area: with the
    // top at 300 and a client height of 420 it ends at 420, not 500.
    if (scroll) place.bottom = std::min(cell.top + 200, ClientRect().bottom);
    if (!list->Create("", style, place, GetHwnd(), ListId)) return;
    HWND box = list->GetHwnd();
    GiveFont(box, FontOf(GetHwnd()));
    for (const std::string& item : items)
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // The row's own value is selected: closing the list unchanged commits nothing.
    const std::string value = GetCellText(row, 1);
    const auto found = std::find(items.begin(), items.end(), value);
    // Setting the selection by message sends no LBN_SELCHANGE, so this does not close the list at
    // once. The index fits because the box is created without sorting.
    if (found != items.end()) SendMessageA(box, LB_SETCURSEL, found - items.begin(), 0);
    // The two-line list is sized after the font is set, since the line height follows from it.
    // Lines of 13 pixels make it 39 high, the third line's worth leaving room for the border.
    if (!scroll) {
        const int itemHeight = static_cast<int>(SendMessageA(box, LB_GETITEMHEIGHT, 0, 0));
        SetWindowPos(box, nullptr, 0, 0, cell.right - cell.left, itemHeight * 3,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    m_pEditor = std::move(list);
}

// Places two square buttons at the right end of the cell, two pixels apart. In a cell 18 high that
// ends at 200, the chooser covers 182 to 200 and the clearing button 162 to 180.
void CPropertyListCtrl::OpenButtons(const RECT& cell, const char* text)
{
    const int h = cell.bottom - cell.top;
    auto button = std::make_unique<CButtonControl>();
    auto clear = std::make_unique<CButtonControl>();
    const RECT buttonPlace{cell.right - h, cell.top, cell.right, cell.bottom};
    const RECT clearPlace{cell.right - 2 * h - 2, cell.top, cell.right - h - 2, cell.bottom};
    // If either button fails, both are destroyed on return and no editor is kept.
    if (!button->Create(text, WS_CHILD | BS_PUSHBUTTON, buttonPlace, GetHwnd(), ButtonId) ||
        !clear->Create("X", WS_CHILD | BS_PUSHBUTTON, clearPlace, GetHwnd(), ClearButtonId))
        return;
    for (CButtonControl* b : {button.get(), clear.get()}) {
        GiveFont(b->GetHwnd(), FontOf(GetHwnd()));
        ShowWindow(b->GetHwnd(), SW_SHOW);
    }
    SetFocus(button->GetHwnd());
    m_pEditor = std::move(button);
    m_pClearButton = std::move(clear);
}

void CPropertyListCtrl::OpenEdit(int row, const RECT& cell)
{
    auto edit = std::make_unique<CPropertyEdit>();
    const RECT place{cell.left + 1, cell.top, cell.right, cell.bottom - 1};
    if (!edit->Create(GetCellText(row, 1), WS_CHILD | ES_AUTOHSCROLL, place, GetHwnd(), EditId)) return;
    HWND box = edit->GetHwnd();
    GiveFont(box, FontOf(GetHwnd()));
    // Selects the whole text, so typing replaces the old value.
    SendMessageA(box, EM_SETSEL, 0, -1);
    SendMessageA(box, EM_SCROLLCARET, 0, 0);
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    m_pEditor = std::move(edit);
}

// Runs the colour or font chooser for the open row. Cancelling leaves chosen equal to old, and
// nothing is written. The buttons stay open afterwards, since the value goes straight into the
// cell and not through OpenEditor's commit.
void CPropertyListCtrl::OnButton()
{
    const int row = m_nOpenRow;
    if (row < 0) return;
    const std::string old = GetCellText(row, 1);
    std::string chosen = old;
    if (m_nOpenKind == RowColor) {
        const COLORREF initial = ParseColorText(old);
        // A cell without a colour starts the chooser at black, because NoColor is no colour it
        // could show.
        CColorDialogBox dialog(initial == NoColor ? 0 : initial, CC_FULLOPEN | CC_PREVENTFULLOPEN);
        if (dialog.DoModal(GetHwnd()) == IDOK) chosen = FormatColorTriple(dialog.GetColor());
    } else if (m_nOpenKind == RowFont) {
        LOGFONTA font{};
        int tenths = 0;
        if (ChooseFontFor(GetHwnd(), CF_SCREENFONTS, font, tenths) && font.lfFaceName[0])
            chosen = std::string(font.lfFaceName) + ", " + IntToText(tenths / 10);
    }
    if (chosen == old) return;
    SetCellValue(row, chosen);
    OfferChange(row, old);
}

void CPropertyListCtrl::OnClear()
{
    const int row = m_nOpenRow;
    if (row < 0) return;
    const std::string old = GetCellText(row, 1);
    // A cleared colour is written as "-1", a cleared font as an empty text.
    const std::string cleared = m_nOpenKind == RowColor ? "-1" : "";
    if (cleared == old) return;
    SetCellValue(row, cleared);
    OfferChange(row, old);
}

// Looks for the row whose full bounds hold the point, so a click on the title opens the value's
// editor too. A click below the last row just commits what is open.
bool CPropertyListCtrl::OnLButtonDown(POINT point)
{
    for (int row = 0; row < RowCount(); ++row) {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        if (SendMessageA(GetHwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds)) &&
            PtInRect(&bounds, point)) {
            OpenEditor(row, true);
            return true;
        }
    }
    OpenEditor(-1, true);
    return false;
}

// The second column gets 60 percent, rounded down, and the first the rest, so the two fill the
// width exactly: 301 pixels become 180 and 121.
void CPropertyListCtrl::SizeColumns()
{
    const int width = ClientRect().right;
    const int value = width * 60 / 100;
    SendMessageA(GetHwnd(), LVM_SETCOLUMNWIDTH, 1, value);
    SendMessageA(GetHwnd(), LVM_SETCOLUMNWIDTH, 0, width - value);
}

LRESULT CPropertyListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CListViewControl::WindowProc(message, wParam, lParam);
        if (result != 0) return result;
        SendMessageA(GetHwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
        HWND header = reinterpret_cast<HWND>(SendMessageA(GetHwnd(), LVM_GETHEADER, 0, 0));
        // The header is subclassed once the list's own creation has made it.
        if (header && !m_pHeader) {
            m_pHeader = std::make_unique<CPropertyHeader>(*this);
            m_pHeader->Subclass(header);
        }
        return 0;
    }
    case WM_DESTROY:
        // The open value is committed while the rows still exist; then the header is released and
        // the rows are deleted.
        OpenEditor(-1, true);
        if (m_pHeader) m_pHeader->Detach();
        m_pHeader.reset();
        DeleteAllRows();
        break;
    // The editors are children of the list, so their notifications arrive here and are not passed
    // on.
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == ButtonId && HIWORD(wParam) == BN_CLICKED) OnButton();
        else if (id == ClearButtonId && HIWORD(wParam) == BN_CLICKED) OnClear();
        else if (id == ListId && HIWORD(wParam) == LBN_SELCHANGE &&
                 (m_nOpenKind == RowTrueFalse || m_nOpenKind == RowChoice))
            PostMessageA(GetHwnd(), UM_CLOSE_EDITOR, TRUE, 0);   // a choice commits at once
        return 0;
    }
    case UM_CLOSE_EDITOR:
        OpenEditor(-1, wParam != 0);
        // The editor had the focus and is gone, so the list takes it back.
        SetFocus(GetHwnd());
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click on a row stops here, so the list view does not run its own click handling after
        // the editor has taken the focus.
        if (OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return 0;
        break;
    case WM_RBUTTONDOWN:
        return 0;
    // Scrolling moves the rows but not the editor window, so the edit is committed before the list
    // view acts on the message.
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
    case WM_VSCROLL:
    case WM_HSCROLL:
        OpenEditor(-1, true);
        break;
    case WM_SIZE: {
        const LRESULT result = CListViewControl::WindowProc(message, wParam, lParam);
        SizeColumns();
        return result;
    }
    default:
        break;
    }
    return CListViewControl::WindowProc(message, wParam, lParam);
}
