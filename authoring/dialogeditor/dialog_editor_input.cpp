// The input side of the design surface: selecting with the mouse, moving the selection,
// resizing the reference object by its handles, the rubber band, the status text and cursors,
// the keys (Tab, arrows, Delete) and scrolling. Moves, resizes and the band are modal: they
// poll the mouse until the left button comes up, dispatching no message meanwhile, and write
// nothing before the release (Esc cancels a move or a resize).
#include <algorithm>
#include <cstdlib>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/editor_geometry.h"
#include "authoring/shell/command_prompts.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/ztx_app.h"
#include "framework/status_bar.h"

namespace {

constexpr DWORD PollInterval = 10;   // milliseconds between two looks at the mouse

// The view's device context without the children clipped out: the inverted outlines of a drag
// must show over the previews too, which do not repaint while the drag lasts.
class CDragDc {
public:
    explicit CDragDc(HWND window)
        : window_(window), dc_(GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS))
    {
    }
    ~CDragDc()
    {
        if (dc_) ReleaseDC(window_, dc_);
    }
    CDragDc(const CDragDc&) = delete;
    CDragDc& operator=(const CDragDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A one-pixel outline inverted with the brush; drawing it twice leaves nothing.
void InvertOutline(HDC dc, const RECT& r, HBRUSH brush)
{
    if (!dc) return;
    CSelectScope select(dc, brush);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    PatBlt(dc, r.left, r.top, width, 1, PATINVERT);
    if (height > 1) PatBlt(dc, r.left, r.bottom - 1, width, 1, PATINVERT);
    if (height > 2) {
        PatBlt(dc, r.left, r.top + 1, 1, height - 2, PATINVERT);
        if (width > 1) PatBlt(dc, r.right - 1, r.top + 1, 1, height - 2, PATINVERT);
    }
}

// The outlines of a drag: each new set replaces the one drawn before.
class CDragOutlines {
public:
    CDragOutlines(HDC dc, HBRUSH brush) : dc_(dc), brush_(brush) {}
    void Show(const std::vector<RECT>& rects)
    {
        Erase();
        for (const RECT& r : rects) InvertOutline(dc_, r, brush_);
        shown_ = rects;
    }
    void Erase()
    {
        for (const RECT& r : shown_) InvertOutline(dc_, r, brush_);
        shown_.clear();
    }

private:
    HDC dc_;
    HBRUSH brush_;
    std::vector<RECT> shown_;
};

// Whether the left button came up, and where (view coordinates): a release waiting in the
// queue counts even when the button is down again by now (a quick second click), and its own
// point decides.
bool LeftButtonReleased(HWND view, POINT& where)
{
    MSG message;
    if (PeekMessageA(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) {
        where = message.pt;
    } else if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
        return false;
    } else {
        GetCursorPos(&where);
    }
    ScreenToClient(view, &where);
    return true;
}

// Esc while a drag lasts: held now, or a key press waiting in the queue (a quick tap can fall
// between two looks; it is taken out so that it does nothing else). The "pressed since the last
// look" bit is no help: it may tell of a press long before the drag, in another program.
bool EscapePressed()
{
    if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) return true;
    MSG message;
    if (PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
        message.wParam == VK_ESCAPE) {
        PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
        return true;
    }
    return false;
}

std::vector<RECT> Shifted(std::vector<RECT> rects, int dx, int dy)
{
    for (RECT& r : rects) OffsetRect(&r, dx, dy);
    return rects;
}

void WriteRect(ObjectRecord& object, const RECT& r)
{
    object.m_x = r.left;
    object.m_y = r.top;
    object.m_width = r.right - r.left;
    object.m_height = r.bottom - r.top;
}

bool IsLocked(const ObjectRecord& object)
{
    return (object.m_flags & 1) != 0;
}

}  // namespace

POINT CDialogEditor::CursorInView() const
{
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(View(), &cursor);
    return cursor;
}

void CDialogEditor::OnLButtonDown(UINT keyFlags, POINT point)
{
    SetModified();
    const bool control = (keyFlags & MK_CONTROL) != 0;
    if (!m_arrSelection.empty()) {
        const int handle = HandleAt(m_rcHandle, point);
        if (handle >= 0) {
            SelectObject(m_arrSelection.front(), false, true);
            DragResize(point.x, point.y, handle);
            return;
        }
    }
    int fallback = -1;
    if (ObjectRecord* hit = HitTestObject(point.x, point.y)) {
        const DialogRecord* dialog = Dialog();
        const int self = dialog->DialogObject()->m_id;
        bool add = control || IsSelected(hit->m_id);
        if (IsSelected(self) || hit->m_id == self) add = false;
        SelectObject(hit->m_id, add, true);
        if (IsControlObject(hit)) {
            if (MakeReference(hit->m_id)) RedrawView();
            if (!control) DragMove(point.x, point.y);
            return;
        }
        fallback = self;
    }
    if (!RubberBandSelect(point.x, point.y)) SelectObject(fallback, false, true);
}

bool CDialogEditor::DragMove(int px, int py)
{
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!reference || reference->m_type == TypeDialog || AnySelectedLocked()) return false;
    const std::vector<ObjectRecord*> records = SelectedRecords(false);
    std::vector<RECT> start;
    for (const ObjectRecord* object : records) {
        RECT r{};
        GetObjectRect(object, r);
        start.push_back(r);
    }
    CDragDc dc(View());
    CDragOutlines outlines(dc.Get(), m_brDrag.Get());
    SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
    auto landing = [&](POINT cursor) {
        return MovedRects(start, cursor.x - px, cursor.y - py, m_nStepX, m_nStepY);
    };
    POINT release{px, py};
    for (POINT cursor{px, py};; cursor = CursorInView()) {
        outlines.Show(Shifted(landing(cursor), -m_nScrollX, -m_nScrollY));
        if (EscapePressed()) {
            outlines.Erase();
            RedrawView();
            return false;
        }
        if (LeftButtonReleased(View(), release)) break;
        Sleep(PollInterval);
    }
    // Where the button came up decides, also when it moved since the last look.
    const std::vector<RECT> moved = landing(release);
    outlines.Erase();
    SaveUndoMoved(records);
    for (size_t i = 0; i < records.size(); ++i) WriteRect(*records[i], moved[i]);
    RedrawView();
    RefillPropertyBar(true);
    return true;
}

void CDialogEditor::DragResize(int px, int py, int handle)
{
    ObjectRecord* object = GetSelectedObject(0);
    if (!object || AnySelectedLocked()) return;
    // A picture that takes the size of its image is sized by the image alone.
    if (object->m_type == TypePicture &&
        std::atoi(GetPropertyValue(object->m_properties, "Auto Resize").c_str()) != 0)
        return;
    RECT start{};
    GetObjectRect(object, start);
    OffsetRect(&start, -m_nScrollX, -m_nScrollY);
    const bool isDialog = object->m_type == TypeDialog;
    auto resized = [&](POINT cursor) {
        RECT r = ResizedRect(start, POINT{px, py}, cursor, handle);
        if (isDialog) {
            r.left = -m_nScrollX;
            r.top = -m_nScrollY;
        } else {
            r.left = std::max(r.left, static_cast<LONG>(-m_nScrollX));
            r.top = std::max(r.top, static_cast<LONG>(-m_nScrollY));
        }
        return r;
    };
    CDragDc dc(View());
    CDragOutlines outline(dc.Get(), m_brDrag.Get());
    SetCursor(LoadCursorA(nullptr, HandleCursor(handle)));
    POINT release{px, py};
    for (POINT cursor{px, py};; cursor = CursorInView()) {
        outline.Show({resized(cursor)});
        if (EscapePressed()) {
            outline.Erase();
            RedrawView();
            return;
        }
        if (LeftButtonReleased(View(), release)) break;
        Sleep(PollInterval);
    }
    RECT last = resized(release);
    outline.Erase();
    SaveUndoMoved({object});
    OffsetRect(&last, m_nScrollX, m_nScrollY);
    WriteRect(*object, last);
    RedrawView();
    RefillPropertyBar(true);
}

bool CDialogEditor::RubberBandSelect(int px, int py)
{
    auto band = [&](POINT cursor) {
        RECT r{std::min(px, static_cast<int>(cursor.x)), std::min(py, static_cast<int>(cursor.y)),
               std::max(px, static_cast<int>(cursor.x)), std::max(py, static_cast<int>(cursor.y))};
        r.left = std::max(r.left, 0L);
        r.top = std::max(r.top, 0L);
        return r;
    };
    POINT release{px, py};
    {
        CDragDc dc(View());
        CDragOutlines outline(dc.Get(), m_brDrag.Get());
        while (!LeftButtonReleased(View(), release)) {
            outline.Show({band(CursorInView())});
            Sleep(PollInterval);
        }
        outline.Erase();
    }
    RECT chosen = band(release);
    OffsetRect(&chosen, m_nScrollX, m_nScrollY);
    ClearSelection();
    const DialogRecord* dialog = Dialog();
    for (int slot = 0; dialog && slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* object = dialog->Slot(slot);
        if (!IsControlObject(object)) continue;
        const POINT topLeft{object->m_x, object->m_y};
        const POINT bottomRight{object->m_x + object->m_width, object->m_y + object->m_height};
        if (ContainsInclusive(chosen, topLeft) && ContainsInclusive(chosen, bottomRight))
            m_arrSelection.push_back(object->m_id);
    }
    RedrawView();
    UpdateToolbarState();
    return !m_arrSelection.empty();
}

void CDialogEditor::OnLButtonDblClk(UINT, POINT point)
{
    const ObjectRecord* hit = HitTestObject(point.x, point.y);
    SelectObject(hit ? hit->m_id : -1, false, true);
    const ObjectRecord* reference = GetSelectedObject(0);
    if (!reference || reference->m_type != TypeDialog) return;
    m_ptInsert = CursorInView();
    AdjustForScroll(m_ptInsert, true);
    NewObject();
}

void CDialogEditor::OnRButtonUp(UINT, POINT point)
{
    SetModified();
    m_ptInsert = point;
    AdjustForScroll(m_ptInsert, true);
    const ObjectRecord* hit = HitTestObject(point.x, point.y);
    if (!hit) {
        SelectObject(-1, false, true);
    } else if (IsSelected(hit->m_id)) {
        MakeReference(hit->m_id);
        RedrawView();
    } else {
        SelectObject(hit->m_id, false, true);
    }
    ShowPopupMenu(point, hit);
}

void CDialogEditor::OnMouseMove(UINT, POINT point)
{
    const ObjectRecord* hit = HitTestObject(point.x, point.y);
    std::string status = IdlePrompt();
    if (hit && hit->GetHwnd())
        status = hit->m_name + " (" + TypeName(hit->m_type) + ") - " +
                 LanguageLookup("STATUS_PROMPT", IsLocked(*hit) ? "LOCKED" : "UNLOCKED");
    if (m_pApp && m_pApp->m_pStatusBar && m_pApp->m_pStatusBar->PaneText(0) != status)
        m_pApp->m_pStatusBar->SetPaneText(0, status);
    if (m_arrSelection.empty()) return;
    const int handle = HandleAt(m_rcHandle, point);
    if (handle >= 0) SetCursor(LoadCursorA(nullptr, HandleCursor(handle)));
}

bool CDialogEditor::OnKeyDown(UINT key, UINT, UINT)
{
    const DialogRecord* dialog = Dialog();
    if (!dialog || key < VK_TAB || key > VK_DELETE) return false;
    if (key == VK_TAB) {
        if (m_arrSelection.size() != 1) return false;
        const ObjectRecord* reference = GetSelectedObject(0);
        int slot = m_pProject->FindObjectIndex(m_nDialogId, reference ? reference->m_id : -1);
        if (slot < 0) return false;
        for (int step = 0; step < dialog->ObjectCount(); ++step) {
            slot = slot + 1 < dialog->ObjectCount() ? slot + 1 : BuiltInObjectCount;
            if (IsControlObject(dialog->Slot(slot))) {
                SelectObject(dialog->Slot(slot)->m_id, false, true);
                break;
            }
        }
        return false;
    }
    if (key >= VK_LEFT && key <= VK_DOWN) {
        if (m_arrSelection.empty() || AnySelectedLocked()) return false;
        const std::vector<ObjectRecord*> records = SelectedRecords(true);
        SaveUndoMoved(records);
        const int dx = key == VK_LEFT ? -m_nStepX : key == VK_RIGHT ? m_nStepX : 0;
        const int dy = key == VK_UP ? -m_nStepY : key == VK_DOWN ? m_nStepY : 0;
        for (ObjectRecord* object : records) {
            if (object->m_type == TypeDialog) continue;
            object->m_x += dx;
            object->m_y += dy;
        }
        RedrawView();
        SetModified();
        RefillPropertyBar(true);
        return false;
    }
    if (key == VK_DELETE && RemoveSelection()) {
        MarkTreeForRebuild();
        RedrawView();
        SetModified();
    }
    return false;
}

// --- scrolling

void CDialogEditor::ScrollTo(int& offset, int value, int bar)
{
    int low = 0, high = 0;
    GetScrollRange(View(), bar, &low, &high);
    offset = std::clamp(value, 0, std::max(high, 0));
    if (bar == SB_VERT) UpdateVScrollBar();
    else UpdateHScrollBar();
}

namespace {

// The offset after a scroll-bar code; the same value for codes that do not scroll.
int ScrolledOffset(int offset, UINT code, UINT position)
{
    switch (code) {
    case SB_LINEUP: return offset - 1;
    case SB_LINEDOWN: return offset + 1;
    case SB_PAGEUP: return offset - 50;
    case SB_PAGEDOWN: return offset + 50;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(position);
    default: return offset;
    }
}

}  // namespace

void CDialogEditor::OnVScroll(UINT code, UINT position)
{
    if (!View()) return;
    ScrollTo(m_nScrollY, ScrolledOffset(m_nScrollY, code, position), SB_VERT);
}

void CDialogEditor::OnHScroll(UINT code, UINT position)
{
    if (!View()) return;
    ScrollTo(m_nScrollX, ScrolledOffset(m_nScrollX, code, position), SB_HORZ);
}

void CDialogEditor::UpdateVScrollBar()
{
    if (!View()) return;
    SetScrollRange(View(), SB_VERT, 0, GetContentExtent().cy, FALSE);
    SetScrollPos(View(), SB_VERT, m_nScrollY, TRUE);
    RedrawView();
}

void CDialogEditor::UpdateHScrollBar()
{
    if (!View()) return;
    SetScrollRange(View(), SB_HORZ, 0, GetContentExtent().cx, FALSE);
    SetScrollPos(View(), SB_HORZ, m_nScrollX, TRUE);
    RedrawView();
}
