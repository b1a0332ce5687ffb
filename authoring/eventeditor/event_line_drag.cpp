// Moving the selected block with the mouse: while the left button is held, the row under the
// cursor is marked by inverting it on the view; on release the block goes just before the line
// that row shows. The drag polls the mouse on the user-interface thread without dispatching
// messages, so nothing else changes the lines meanwhile.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "framework/gdi.h"

namespace {

constexpr int WholeRow = -1;
constexpr int HalfRow = CEventEditor::LineHeight / 2;
enum Half { Whole = 0, Upper = 1, Lower = 2 };

bool ButtonDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

}  // namespace

void CEventEditor::InvertRowBand(int row, int height, int offset) const
{
    if (row < 0 || !m_hView) return;
    if (height == WholeRow) {
        height = LineHeight;
        offset = 0;
    }
    RECT client{};
    GetClientRect(m_hView, &client);
    const RECT band{0, row * LineHeight + offset, client.right, row * LineHeight + offset + height};
    CClientDc dc(m_hView);
    if (dc.Get()) InvertRect(dc.Get(), &band);
}

bool CEventEditor::DragLines(int x0, int y0, int first)
{
    EventLines* lines = Lines();
    if (first == -1 || !lines || !m_hView) return false;
    RedrawWindow(m_hView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetCursor(LoadCursor(nullptr, IDC_UPARROW));

    const auto selected = [this](int line) { return line >= m_nSelFirst && line < m_nSelEnd; };
    const auto unmark = [this](int row, int half) {
        if (half == Whole)
            InvertRowBand(row, WholeRow, 0);
        else
            InvertRowBand(row, HalfRow, half == Upper ? 0 : HalfRow);
    };
    const int count = static_cast<int>(lines->size());
    int previous = -1, half = Whole;
    for (bool firstPass = true; firstPass || ButtonDown(VK_LBUTTON); firstPass = false) {
        POINT cursor{x0, y0};
        if (!firstPass) {
            GetCursorPos(&cursor);
            ScreenToClient(m_hView, &cursor);
        }
        const int row = cursor.y >= 0 ? cursor.y / LineHeight : -1;
        const int line = LineFromRow(row);
        const int r = line >= 0 && line < count ? row : -1;
        if (r != RowFromLine(m_nDropLine)) {
            m_nDropLine = r == -1 ? -1 : LineFromRow(r);
            if (previous != -1 && !selected(LineFromRow(previous))) unmark(previous, half);
            if (m_nDropLine != -1 && !selected(m_nDropLine)) InvertRowBand(r, WholeRow, 0);
            previous = r;
            half = Whole;
        } else if (m_nDropLine != -1 && IsHiddenLine(m_nDropLine)) {
            // The row shows the End If after a hidden Else: its halves drop on either side.
            const int h = cursor.y >= row * LineHeight + HalfRow ? Lower : Upper;
            if (h != half) {
                if (previous != -1 && !selected(LineFromRow(previous))) unmark(previous, half);
                if (!selected(m_nDropLine)) InvertRowBand(r, HalfRow, h == Upper ? 0 : HalfRow);
                previous = r;
                half = h;
            }
        }
        if (ButtonDown(VK_ESCAPE)) {
            m_nDropLine = -1;
            return false;
        }
        if (!firstPass) Sleep(5);   // a poll, not a busy spin
    }

    if (m_nDropLine != -1 && half == Lower) ++m_nDropLine;   // into the Else part
    if (m_nDropLine != -1 && m_nDropLine > m_nSelFirst) --m_nDropLine;
    if (m_nDropLine != -1 && selected(m_nDropLine)) {
        m_nDropLine = -1;   // onto itself or the line right after it: nothing moves
        return false;
    }
    if (m_nDropLine >= m_nSelEnd) m_nDropLine = m_nDropLine + 1 - (m_nSelEnd - m_nSelFirst);

    const std::vector<std::string> moved = TakeLines(m_nSelFirst, m_nSelEnd);
    InsertLines(m_nDropLine == -1 ? static_cast<int>(Lines()->size()) : m_nDropLine, moved);
    SaveUndoMoved(m_nSelFirst, moved, m_nDropLine);
    m_nSelFirst = m_nSelEnd = m_nDropLine = -1;
    return true;
}
