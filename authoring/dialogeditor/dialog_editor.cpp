// The dialog editor's dialog, selection and geometry, and its links to the property bar, the
// document and the project tree.
#include "authoring/dialogeditor/dialog_editor.h"

#include <algorithm>
#include <cstdlib>

#include "authoring/dialogeditor/editor_geometry.h"
#include "authoring/dialogeditor/property_bar.h"
#include "authoring/dialogeditor/surface_objects.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/shell/ztx_app.h"
#include "authoring/shell/ztx_doc.h"

// The colours are declared before the brushes, so they are already set when the brushes are made
// from them. Keep that order in the class, or a brush would be created from an unset colour.
CDialogEditor::CDialogEditor()
    : m_clrWorkspace(GetSysColor(COLOR_APPWORKSPACE)), m_clrFace(GetSysColor(COLOR_BTNFACE)),
      m_clrHighlight(GetSysColor(COLOR_HIGHLIGHT)), m_brBlack(CreateSolidBrush(RGB(0, 0, 0))),
      m_brWorkspace(CreateSolidBrush(m_clrWorkspace)), m_brFace(CreateSolidBrush(m_clrFace)),
      m_brWhite(CreateSolidBrush(RGB(255, 255, 255))), m_brDrag(CreateSolidBrush(m_clrWorkspace)),
      m_brHighlight(CreateSolidBrush(m_clrHighlight))
{
    // The undo copies live in a dialog of their own engine, named like the editor's records.
    ParseCatalogue(m_undoEngine, "");
    m_undoEngine.UnloadProject();
    m_undoEngine.NewDialogRecord();
}

CDialogEditor::~CDialogEditor()
{
    // Loading dialog -1 removes the preview windows and empties the property bar while the members
    // they rely on still exist.
    LoadDialog(-1);
    m_undoEngine.UnloadProject();
    m_undoEngine.ClearProjectTables();
}

// The project and event editor pointers are borrowed from the application and taken once. Until
// this has run, Dialog() gives null and the property bar links do nothing.
void CDialogEditor::Init(HWND view)
{
    CViewEditor::Init(view);
    m_pApp = &theApp;
    m_pProject = theApp.m_pProject.get();
    m_pEventEditor = theApp.m_pEventEditor.get();
    BuildMenus();
}

// The record is looked up by id at each call, so no pointer to it is kept between calls. Callers
// must expect null, as when no dialog is shown.
DialogRecord* CDialogEditor::Dialog() const
{
    return m_pProject && m_nDialogId >= 0 ? m_pProject->FindDialog(m_nDialogId) : nullptr;
}

void CDialogEditor::SetCellSize(int width, int height)
{
    // A step is at least 1, because the arrow keys move by exactly this amount and a step of 0
    // would leave the selection where it is.
    m_nStepX = std::max(width, 1);
    m_nStepY = std::max(height, 1);
}

void CDialogEditor::SetPreviewFont(const char* face, int pointSize)
{
    CFontHandle font;
    if (face) font = CreatePointFontHandle(pointSize * 10, face);
    // The stock font serves both when no face is given and when the font could not be created.
    m_pPreviewFont = font ? font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The previews take the new font before the old one goes.
    const DialogRecord* dialog = m_bLoaded ? Dialog() : nullptr;
    for (int slot = BuiltInObjectCount; dialog && slot < dialog->ObjectCount(); ++slot)
        if (HWND window = dialog->Slot(slot)->GetHwnd())
            SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_pPreviewFont), TRUE);
    // A control goes on using the handle it got from WM_SETFONT, so the font must have an owner
    // for as long as the previews show it. For the stock font the owner stays empty, and
    // m_pPreviewFont alone names it.
    m_ownFont = std::move(font);
}

// The property bar and the previews are cleared while m_nDialogId still names the old dialog; only
// then does the id change. Loading the same id again leaves the bar alone but rebuilds the
// previews.
void CDialogEditor::LoadDialog(int dialogId)
{
    CPropertyBar* bar = m_pApp ? m_pApp->m_pPropertyBar : nullptr;
    if (dialogId != m_nDialogId && bar && bar->ShownObject()) bar->ClearObject(true);
    DestroyPreviewWindows();
    m_nDialogId = dialogId;
    ClearSelection();
    // An id without a record ends in the same state as -1: nothing loaded, no undo step and no
    // preview font.
    if (!Dialog()) {
        m_nDialogId = -1;
        ResetUndo(UndoNone);
        m_bLoaded = false;
        m_pPreviewFont = nullptr;
        m_ownFont.Reset();
        return;
    }
    if (View()) ShowScrollBar(View(), SB_BOTH, TRUE);
    // The dialog's font is its face name, byte 0xA4 and its size in points.
    const std::string& font = Dialog()->DialogObject()->m_text;
    if (font.empty()) {
        SetPreviewFont(nullptr, 0);
    } else {
        // A text of "Arial", the mark and "10" gives the face "Arial" at 10 points. Without a mark
        // the whole text serves as both face and size, and atoi makes 0 of a text that does not
        // begin with a number.
        const size_t mark = font.find(PropertySeparator);
        const std::string face = font.substr(0, mark);
        const std::string size = mark == std::string::npos ? font : font.substr(mark + 1);
        SetPreviewFont(face.c_str(), std::atoi(size.c_str()));
    }
    UpdateVScrollBar();
    UpdateHScrollBar();
    ResetUndo(UndoNone);
    SelectObject(DialogObjectSlot, false, false);
    // When no dialog was loaded before, Draw returns at once up to this point, so the redraws made
    // by the scroll bar updates above paint nothing.
    m_bLoaded = true;
    RecreatePreviews();
}

// The right and bottom edges are exclusive: x 10 with width 20 gives 10 to 30. A null record
// leaves rect as it was, so callers set it beforehand.
void CDialogEditor::GetObjectRect(const ObjectRecord* record, RECT& rect)
{
    if (!record) return;
    rect = {record->m_x, record->m_y, record->m_x + record->m_width, record->m_y + record->m_height};
}

// Adding turns a view point into a dialog point, subtracting does the reverse. Scrolled by 50,
// view x 10 is dialog x 60.
void CDialogEditor::AdjustForScroll(POINT& point, bool add) const
{
    const int sign = add ? 1 : -1;
    point.x += sign * m_nScrollX;
    point.y += sign * m_nScrollY;
}

ObjectRecord* CDialogEditor::HitTestObject(int x, int y) const
{
    const DialogRecord* dialog = Dialog();
    if (!dialog) return nullptr;
    POINT point{x, y};
    AdjustForScroll(point, true);
    return ObjectAt(*dialog, point);
}

// The scroll ranges come from this extent. A control that reaches past the dialog widens it, so
// that it can still be scrolled to: a dialog 300 wide with a control at 280 of width 50 gives 330.
SIZE CDialogEditor::GetContentExtent() const
{
    const DialogRecord* dialog = Dialog();
    if (!dialog) return {0, 0};
    const ObjectRecord* self = dialog->DialogObject();
    SIZE extent{self ? self->m_width : 0, self ? self->m_height : 0};
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot) {
        const ObjectRecord* object = dialog->Slot(slot);
        if (!IsControlObject(object)) continue;
        extent.cx = std::max(extent.cx, static_cast<LONG>(object->m_x + object->m_width));
        extent.cy = std::max(extent.cy, static_cast<LONG>(object->m_y + object->m_height));
    }
    return extent;
}

// --- selection

void CDialogEditor::ClearSelection()
{
    m_arrSelection.clear();
    // The rectangles in m_rcHandle stay as they were, so the mouse code looks for a handle only
    // while something is selected.
    m_pHandleRgn.Reset();
}

bool CDialogEditor::IsSelected(int id) const
{
    return std::find(m_arrSelection.begin(), m_arrSelection.end(), id) != m_arrSelection.end();
}

// Adding an id that is already selected keeps its place, so the reference object does not change
// and nothing is ever deselected this way. An id of -1 clears the selection whatever add says.
void CDialogEditor::SelectObject(int id, bool add, bool redraw)
{
    if (id == -1) {
        ClearSelection();
    } else if (!add) {
        ClearSelection();
        m_arrSelection.push_back(id);
    } else if (!IsSelected(id)) {
        m_arrSelection.push_back(id);
    }
    if (redraw) {
        RedrawView();
        UpdateToolbarState();
    }
    UpdatePropertyBar();
}

void CDialogEditor::SelectObjectRecord(const ObjectRecord* record, bool add, bool redraw)
{
    SelectObject(record ? record->m_id : -1, add, redraw);
}

bool CDialogEditor::MakeReference(int id)
{
    auto found = std::find(m_arrSelection.begin(), m_arrSelection.end(), id);
    if (found == m_arrSelection.end()) return false;
    // Moves the id to the front and keeps the order of the others: 4, 7, 9 with id 9 becomes 9, 4,
    // 7.
    std::rotate(m_arrSelection.begin(), found, found + 1);
    // The id is already in the list, so this call only brings the property bar to the new
    // reference object.
    SelectObject(id, true, false);
    return true;
}

ObjectRecord* CDialogEditor::GetSelectedObject(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_arrSelection.size()) || !m_pProject) return nullptr;
    return m_pProject->FindObject(Dialog(), m_arrSelection[index]);
}

// Bit 0 of the flags is the lock. One locked object is enough to stop a drag or an arrow-key move
// of the whole selection.
bool CDialogEditor::AnySelectedLocked() const
{
    for (size_t i = 0; i < m_arrSelection.size(); ++i) {
        const ObjectRecord* object = GetSelectedObject(static_cast<int>(i));
        if (object && (object->m_flags & 1)) return true;
    }
    return false;
}

void CDialogEditor::SelectAll()
{
    const DialogRecord* dialog = Dialog();
    if (!dialog) return;
    ClearSelection();
    // Adding without a redraw leaves one repaint for the end. The property bar is filled for the
    // first control only, since the reference object stays the same for the later ones.
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
        if (IsControlObject(dialog->Slot(slot))) SelectObjectRecord(dialog->Slot(slot), true, false);
    RedrawView();
    UpdateToolbarState();
}

// --- links to the rest of the program

void CDialogEditor::UpdatePropertyBar()
{
    CPropertyBar* bar = m_pApp ? m_pApp->m_pPropertyBar : nullptr;
    if (!bar) return;
    ObjectRecord* reference = GetSelectedObject(0);
    if (m_arrSelection.empty() || !reference) {
        if (bar->ShownObject()) bar->ClearObject(true);
    } else if (bar->ShownObject() == reference) {
        // The bar already shows this object, so it is not filled again; a changed record needs
        // RefillPropertyBar.
        bar->CommitOpenEdit();
    } else {
        bar->FillPropertyGrid(m_nDialogId, reference);
    }
}

void CDialogEditor::RefillPropertyBar(bool onlyWhenShown)
{
    CPropertyBar* bar = m_pApp ? m_pApp->m_pPropertyBar : nullptr;
    ObjectRecord* reference = GetSelectedObject(0);
    if (!bar || !reference) return;
    if (onlyWhenShown && bar->ShownObject() != reference) return;
    // Cleared first, because the bar may show this very object with the values from before the
    // change.
    bar->ClearObject(false);
    bar->FillPropertyGrid(m_nDialogId, reference);
}

void CDialogEditor::SetModified() const
{
    if (m_pApp && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
}

void CDialogEditor::MarkTreeForRebuild() const
{
    if (m_pApp) m_pApp->SetTreeRefresh(true, true, true);
}

std::string CDialogEditor::TypeName(int type) const
{
    const std::vector<std::string>& names = m_pProject->Catalogue.TypeNames;
    // The catalogue's name comes first; a type outside its list or with an empty name falls back
    // to the built-in one.
    if (type >= 0 && type < static_cast<int>(names.size()) && !names[type].empty()) return names[type];
    return ObjectTypeName(type);
}

void CDialogEditor::RedrawView() const
{
    if (View()) RedrawNow(View());
}
