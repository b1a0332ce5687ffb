/*
 * Keeps track of which event of which object is shown, and turns its instruction lines into
 * scrolled, painted rows. The event is stored as two ids and an index, and the lines are looked up
 * in the project whenever they are needed, so the row and block helpers, scrolling and drawing all
 * work on the project's current data. Rows and lines are different counts, because hidden lines
 * take no row. Scrolling only changes the first row and the horizontal offset, which Draw then
 * applies. Init has to run before the view's scroll bars, popup menu and bitmaps can be used.
 */
#include "authoring/eventeditor/event_editor.h"

#include <algorithm>

#include "authoring/shell/ztx_app.h"
#include "framework/gdi.h"
#include "framework/window.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr int SelectionMarkerBitmap = 141;
// The position is the return kind: Init loads entry k into m_bmpReturnKind[k], so the order and
// the count of four must match that array.
constexpr int ReturnKindBitmaps[] = {142, 144, 146, 251};   // VALUE, STRING, NONE, USER
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr int MarkerSize = 12;

// One popup entry; a zero bitmap makes Init append a separator and ignore the text and id.
struct PopupItem {
    const char* text;
    UINT id;
    int bitmap;   // 0: a separator
};
// The texts are the English ones; the main frame gives them the interface language's.
constexpr PopupItem PopupItems[] = {
    {"Edit", CEventEditor::CmdEdit, 240}, {"", 0, 0},
    {"Insert", CEventEditor::CmdInsert, 236}, {"Insert Comment", CEventEditor::CmdInsertComment, 236},
    {"Duplicate", CEventEditor::CmdDuplicate, 235}, {"Remove", CEventEditor::CmdRemove, 231},
    {"", 0, 0},
    {"Comment", CEventEditor::CmdComment, 262}, {"Uncomment", CEventEditor::CmdUncomment, 261},
    {"", 0, 0},
    {"Copy As Image", CEventEditor::CmdCopyAsImage, 237},
    {"Copy As Html", CEventEditor::CmdCopyAsHtml, 237},
    {"", 0, 0},
    {"New Object", CEventEditor::CmdNewObject, 236},
};

void FillRect(HDC dc, const RECT& rect, COLORREF colour)
{
    CBrushHandle brush(CreateSolidBrush(colour));
    ::FillRect(dc, &rect, brush.Get());
}

}  // namespace

// The colours are listed in EventEditorColor order, starting with BackEditor, so a reordered enum
// needs the same change here.
CEventEditor::CEventEditor()
    : m_colors{GetSysColor(COLOR_APPWORKSPACE), RGB(210, 200, 170), RGB(170, 183, 210),
               RGB(170, 210, 174), RGB(0, 0, 0), RGB(0, 0, 192), RGB(255, 255, 255)}
{
}

CEventEditor::~CEventEditor() = default;

void CEventEditor::Init(HWND view)
{
    CViewEditor::Init(view);
    m_pApp = &theApp;
    // With no project open the pointer keeps its earlier value, and ShownEvent copes with null.
    if (theApp.m_pProject) m_pProject = theApp.m_pProject.get();
    m_bmpSelection.LoadFromResourceId(SelectionMarkerBitmap);
    for (size_t k = 0; k < m_bmpReturnKind.size(); ++k) {
        m_bmpReturnKind[k].LoadFromResourceId(ReturnKindBitmaps[k]);
        m_bmpReturnKind[k].SetTransparentColour(Magenta);
    }
    m_popupMenu.CreatePopup();
    m_popupMenu.CopyItemLook(&theApp.m_menuStyle);
    for (const PopupItem& item : PopupItems) {
        if (!item.bitmap) {
            m_popupMenu.AppendItem("", 0, MF_SEPARATOR);
            continue;
        }
        CBitmapHandle image(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(item.bitmap)));
        m_popupMenu.AppendItem(item.text, item.id, MF_STRING, image.Get());
    }
}

// Resets the scroll position, selection and undo step before looking at the id, so hiding the
// event clears them too. The undo step holds line indexes, which would point at the wrong lines in
// another event.
void CEventEditor::SelectEvent(int dialogId, int objectId, int event)
{
    m_nFirstRow = m_nScrollX = 0;
    m_nEventDialog = dialogId;
    m_nEventObject = objectId;
    m_nEventIndex = event;
    m_nSelFirst = m_nSelEnd = m_nDropLine = -1;
    m_undo.Set(EventUndoRecord::None);
    if (dialogId == -1) {
        m_bShown = 0;
        return;
    }
    m_bShown = 1;
    if (m_hView) {
        ShowScrollBar(m_hView, SB_BOTH, TRUE);
        UpdateScrollRange();
        SetScrollRange(m_hView, SB_HORZ, 0, MaxScrollX, FALSE);
        SetScrollPos(m_hView, SB_HORZ, 0, TRUE);
    }
}

// Returns null when nothing is shown, there is no project, the object is not found or the index is
// outside its events. Callers must therefore test the result each time instead of keeping it.
EventRecord* CEventEditor::ShownEvent() const
{
    if (!m_bShown || !m_pProject) return nullptr;
    ObjectRecord* object = m_pProject->FindObjectInDialog(m_nEventDialog, m_nEventObject);
    if (!object || m_nEventIndex < 0 || m_nEventIndex >= object->EventCount()) return nullptr;
    return &object->m_events[static_cast<size_t>(m_nEventIndex)];
}

EventLines* CEventEditor::Lines() const
{
    EventRecord* event = ShownEvent();
    return event ? &event->lines : nullptr;
}

namespace {
// An empty list for the wrappers below to pass on when no event is shown, since the free functions
// they call take the lines by reference.
const EventLines NoLines;
}

int CEventEditor::BlockHead(int i, bool skipElse) const
{
    const EventLines* lines = Lines();
    return ::BlockHead(lines ? *lines : NoLines, i, skipElse);
}

int CEventEditor::BlockEnd(int i) const
{
    const EventLines* lines = Lines();
    return ::BlockEnd(lines ? *lines : NoLines, i);
}

bool CEventEditor::IsHiddenLine(int i) const
{
    const EventLines* lines = Lines();
    return ::IsHiddenLine(lines ? *lines : NoLines, i);
}

// The row is counted from the top of the view, so the first visible row goes along with it.
int CEventEditor::LineFromRow(int row) const
{
    const EventLines* lines = Lines();
    return ::LineFromRow(lines ? *lines : NoLines, row, m_nFirstRow);
}

int CEventEditor::RowFromLine(int i) const
{
    const EventLines* lines = Lines();
    return ::RowFromLine(lines ? *lines : NoLines, i, m_nFirstRow);
}

// With 20-pixel rows, y = 45 gives row 2. Negative y is refused first because integer division
// would turn -5 into row 0.
int CEventEditor::RowFromPoint(int, int y) const
{
    const EventLines* lines = Lines();
    if (!lines || y < 0) return -1;
    const int row = y / LineHeight;
    const int line = LineFromRow(row);
    return line >= 0 && line < static_cast<int>(lines->size()) ? row : -1;
}

int CEventEditor::ClientHeight() const
{
    RECT client{};
    if (m_hView) GetClientRect(m_hView, &client);
    return client.bottom;
}

// The range counts every line, hidden ones included, so it can be larger than the number of rows.
void CEventEditor::UpdateScrollRange()
{
    if (!m_hView) return;
    const EventLines* lines = Lines();
    SetScrollRange(m_hView, SB_VERT, 0, lines ? static_cast<int>(lines->size()) : 0, FALSE);
    SetScrollPos(m_hView, SB_VERT, m_nFirstRow, TRUE);
}

void CEventEditor::OnVScroll(UINT code, UINT position)
{
    switch (code) {
    case SB_LINEUP: m_nFirstRow -= 1; break;
    case SB_LINEDOWN: m_nFirstRow += 1; break;
    case SB_PAGEUP: m_nFirstRow -= 5; break;
    case SB_PAGEDOWN: m_nFirstRow += 5; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_nFirstRow = static_cast<int>(position); break;
    default: break;
    }
    const EventLines* lines = Lines();
    // Steps may overshoot: paging up from row 3 gives -2, which becomes 0. Without lines the only
    // position is 0.
    m_nFirstRow = std::clamp(m_nFirstRow, 0, lines ? static_cast<int>(lines->size()) : 0);
    UpdateScrollRange();
}

void CEventEditor::OnHScroll(UINT code, UINT position)
{
    switch (code) {
    case SB_LINELEFT: m_nScrollX -= 50; break;
    case SB_LINERIGHT: m_nScrollX += 50; break;
    case SB_PAGELEFT: m_nScrollX -= 300; break;
    case SB_PAGERIGHT: m_nScrollX += 300; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_nScrollX = static_cast<int>(position); break;
    default: break;
    }
    // Keeps the offset within the range set on the bar: scrolling left from 30 gives -20, which
    // becomes 0.
    m_nScrollX = std::clamp(m_nScrollX, 0, MaxScrollX);
    if (!m_hView) return;
    SetScrollRange(m_hView, SB_HORZ, 0, MaxScrollX, FALSE);
    SetScrollPos(m_hView, SB_HORZ, m_nScrollX, TRUE);
}

// Paints into an off-screen bitmap and copies it to dc in one step, so half-drawn rows never show.
// A shown event whose lines cannot be found still gets the plain background.
void CEventEditor::Draw(HDC dc)
{
    EventLines* lines = Lines();
    if (!m_bShown || !dc || !m_hView) return;
    RECT client{};
    GetClientRect(m_hView, &client);
    m_nWidth = client.right;
    const int height = client.bottom;
    if (m_nWidth <= 0 || height <= 0) return;

    // The project's screen depth takes precedence; the device's own depth is used when there is no
    // project or its depth is not positive.
    const int depthBits = m_pProject && m_pProject->m_screenDepth > 0 ? m_pProject->m_screenDepth
                                                                      : GetDeviceCaps(dc, BITSPIXEL);
    CImageBitmap canvas;
    if (!canvas.CreateBitmap(m_nWidth, height, 1, static_cast<UINT>(depthBits), nullptr)) return;
    CBitmapDc memory = canvas.GetMemoryDC(nullptr);   // also when dc is a printer
    if (!memory) return;

    m_nPosY = m_nBlockDepth = 0;
    std::vector<int> depths;   // the depth of every row drawn
    int visible = -1;
    const int count = lines ? static_cast<int>(lines->size()) : 0;
    for (int j = 0; j < count && m_nPosY < height; ++j) {
        const std::string& line = (*lines)[static_cast<size_t>(j)];
        // Counts visible lines from 0, so with m_nFirstRow at 2 the rows numbered 0 and 1 are
        // skipped.
        if (!::IsHiddenLine(*lines, j)) ++visible;
        if (visible < m_nFirstRow) {
            // Lines scrolled off the top still advance the block depth; otherwise the first row
            // drawn inside an open block would lose its indentation.
            m_nBlockDepth = DepthOfLine(KindOfLine(line), m_nBlockDepth).next;
            continue;
        }
        if (!::IsHiddenLine(*lines, j)) depths.push_back(DrawLine(memory.Get(), line, m_nScrollX, nullptr));
    }
    // Covers only the area below the last row, where the canvas has not been drawn on.
    FillRect(memory.Get(), RECT{0, m_nPosY, client.right, client.bottom}, m_colors[BackEditor]);
    // Comes after the rows so that the frames and markers lie on top of them.
    DrawSelectionFrames(memory.Get(), depths, client.right);
    BitBlt(dc, 0, 0, m_nWidth, height, memory.Get(), 0, 0, SRCCOPY);

    if (m_pApp) UpdateTreeIcons(m_pApp->m_hSelTree, m_pApp->m_hSelResourceTree, ShownEvent());
}

// Depths holds one entry per row drawn, counted from the top of the view, so the selection is cut
// to that range and its scrolled-off part is ignored.
void CEventEditor::DrawSelectionFrames(HDC dc, const std::vector<int>& depths, int width) const
{
    if (m_nSelFirst == -1) return;
    const int first = std::max(0, RowFromLine(m_nSelFirst));
    const int end = std::min(RowFromLine(m_nSelEnd), static_cast<int>(depths.size()));
    for (int r = first; r < end; ++r) {
        // Depth 3 scrolled by 10 pixels starts the frame at 3 * 10 - 10 = 20; a negative result is
        // moved to the left edge.
        RECT frame{std::max(0, depths[static_cast<size_t>(r)] * Indent - m_nScrollX), r * LineHeight,
                   m_nWidth, (r + 1) * LineHeight};
        DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        // An offset of 4 centres the 12-pixel marker in the 20-pixel row.
        m_bmpSelection.DrawStretched(dc, width - 20, r * LineHeight + 4, MarkerSize, MarkerSize, false);
    }
}

const std::array<RECT, 3> CEventEditor::DialogRects() const
{
    return {m_wizard.m_rcListDlg, m_wizard.m_rcParamDlg, m_wizard.m_rcInstructionDlg};
}

// Takes the rectangles in the order DialogRects returns them: list, parameter, instruction.
void CEventEditor::SetDialogRects(const std::array<RECT, 3>& rects)
{
    m_wizard.m_rcListDlg = rects[0];
    m_wizard.m_rcParamDlg = rects[1];
    m_wizard.m_rcInstructionDlg = rects[2];
}
