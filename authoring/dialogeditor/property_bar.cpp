/*
 * Shows one object's properties as rows and writes the author's edits back into its record.
 * FillPropertyGrid builds the rows; when a cell changes, the list calls OnRowChanged, which
 * applies the difference through ApplyPropertyChange and then refreshes the preview or the tree,
 * depending on the view mode. m_rows is the baseline: a row counts as changed when its cell
 * differs from the value kept there. Attach has to run before an object can be shown, and the
 * object is borrowed, so it must be cleared here before it is deleted.
 */
#include "authoring/dialogeditor/property_bar.h"

#include <commctrl.h>

#include <cstdlib>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/shell/main_frame.h"
#include "authoring/shell/ztx_app.h"
#include "authoring/shell/ztx_doc.h"
#include "framework/message_box.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

// The text of a tree item, the selected one of the tree.
void SetSelectedTreeText(HWND tree, const std::string& text)
{
    // Only the selected item is renamed, so callers rely on the selection being the object shown.
    // Without a tree or a selection nothing happens.
    HTREEITEM item = tree ? TreeView_GetSelection(tree) : nullptr;
    if (!item) return;
    TVITEMA change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = const_cast<char*>(text.c_str());
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

}  // namespace

// Keeps plain pointers that the application owns; they are not refreshed if it replaces the editor
// or the project later.
void CPropertyBar::Attach(CZtxApp& app)
{
    m_pApp = &app;
    m_pDialogEditor = app.m_pDialogEditor.get();
    m_pProject = app.m_pProject.get();
}

void CPropertyBar::SetColumnTitle(int column, const std::string& title)
{
    // The mask maps any number to 0 or 1, so the array cannot be overrun; column 3, for example,
    // sets title 1.
    m_strColumn[column & 1] = title.substr(0, 63);
    ApplyColumnTitles();
}

void CPropertyBar::ApplyColumnTitles()
{
    // Titles set before the list exists are only stored; OnCreate inserts the columns with them.
    if (!m_list.GetHwnd()) return;
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNA change{};
        change.mask = LVCF_TEXT;
        change.pszText = const_cast<char*>(m_strColumn[column].c_str());
        SendMessageA(m_list.GetHwnd(), LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&change));
    }
}

bool CPropertyBar::ClearObject(bool commit)
{
    if (!m_bCreated || !m_pObject) return false;
    // Has to come before the id and the object are dropped, because the write-back needs both. A
    // refused change does not stop the clearing.
    if (commit) ApplyPropertyChange();
    m_nDialogId = -1;
    m_pObject = nullptr;
    m_rows.clear();
    m_list.DeleteAllRows();
    return true;
}

void CPropertyBar::FillPropertyGrid(int dialogId, ObjectRecord* object)
{
    if (!m_bCreated || !object || !m_pProject) return;
    // The old object's edits are written back while the rows still describe it.
    ClearObject(true);
    m_nDialogId = dialogId;
    m_pObject = object;
    m_rows = BuildPropertyRows(*m_pProject, dialogId, *object);
    // Drawing is off while the rows go in, so the list is painted once instead of after each row.
    SendMessageA(m_list.GetHwnd(), WM_SETREDRAW, FALSE, 0);
    for (const PropertyRow& row : m_rows) m_list.AddRow(row.title, row.value, row.kind, row.choices);
    SendMessageA(m_list.GetHwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list.GetHwnd(), nullptr, TRUE);
}

void CPropertyBar::CommitOpenEdit()
{
    if (m_bCreated) m_list.OpenEditor(-1, true);
}

// Reads the value column of every row, compares it with m_rows and hands all values over when at
// least one differs. Nothing changed counts as success. On a refusal m_rows keeps the old values,
// so the same difference would be found again unless the cell is put back.
bool CPropertyBar::ApplyPropertyChange()
{
    if (!m_bCreated || !m_pObject || !m_pProject) return false;
    // This can come back here through OnRowChanged. The inner call finds the editor already
    // closed, applies the edit and updates m_rows, so the outer call then sees no difference and
    // returns true.
    m_list.OpenEditor(-1, true);   // a pending edit goes through the change callback first
    // The callback ran foreign code, so the object is checked again before it is used.
    if (!m_pObject) return false;
    std::vector<std::string> values;
    bool changed = false;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        values.push_back(m_list.GetCellText(static_cast<int>(row), 1));
        changed = changed || values.back() != m_rows[row].value;
    }
    if (!changed) return true;
    const std::string refusal = ApplyChangedRows(*m_pProject, m_nDialogId, *m_pObject, m_rows, values);
    if (!refusal.empty()) {
        ShowMessageBox(GetHwnd(), refusal, "Error", MB_ICONINFORMATION);
        return false;
    }
    // The written values become the new baseline, or the next call would apply them a second time.
    for (size_t row = 0; row < m_rows.size(); ++row) m_rows[row].value = values[row];
    if (m_pApp && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
    return true;
}

// Called by the list after a cell has its new text. Anything but 0 makes the list put the old text
// back, which is how a refused name disappears from the grid.
int CPropertyBar::OnRowChanged(CPropertyListCtrl* list, int)
{
    auto* bar = dynamic_cast<CPropertyBar*>(CWindow::FromHandle(GetParent(list->GetHwnd())));
    if (!bar || !bar->m_pObject) return -1;
    // A copy, because applying the change may overwrite the name it is compared with below.
    const std::string oldName = bar->m_pObject->m_name;
    if (!bar->ApplyPropertyChange()) return -1;
    const int mode = bar->m_pApp ? bar->m_pApp->GetViewMode() : ViewNone;
    if (mode == ViewDialogEditor && bar->m_pDialogEditor) {
        bar->m_pDialogEditor->ResetUndo(UndoNone);
        bar->RefreshObject(oldName != bar->m_pObject->m_name);
    } else if (mode == ViewObjectProperties) {
        bar->RenameTreeItem();
    }
    return 0;
}

// Brings the editor's view in line with the changed record. A dialog's own object changes the
// preview font, the selected tree item and the scroll bars; another object has its preview window
// destroyed and made again from the record.
void CPropertyBar::RefreshObject(bool nameChanged)
{
    CDialogEditor* editor = m_pDialogEditor;
    if (!editor || !m_pObject) return;
    if (nameChanged && m_pApp) m_pApp->SetTreeRefresh(false, true, true);
    if (m_pObject->m_type == TypeDialog) {
        const std::string& font = m_pObject->m_text;
        // The text holds the face name, the separator and the size: "Arial", the separator and
        // "10" give the face Arial at size 10. Without a separator the preview font is reset.
        const size_t mark = font.find(PropertySeparator);
        if (!font.empty() && mark != std::string::npos)
            editor->SetPreviewFont(font.substr(0, mark).c_str(), std::atoi(font.c_str() + mark + 1));
        else
            editor->SetPreviewFont(nullptr, 0);
        if (nameChanged && m_pApp) SetSelectedTreeText(m_pApp->m_hResourceTree, m_pObject->m_name);
        editor->UpdateVScrollBar();
        editor->UpdateHScrollBar();
    } else {
        editor->DestroyPreviewWindow(m_pObject);
        editor->CreatePreviewControl(m_pObject);
        // A picture that takes its image's size has just been sized by its new preview.
        ShowRecordSize();
    }
    if (HWND view = editor->View()) RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Changes the baseline along with the cell. With the cell alone, the next ApplyPropertyChange
// would take the new size for an edit by the author.
void CPropertyBar::ShowRecordSize()
{
    const std::pair<const char*, int> sizes[] = {{"Width", m_pObject->m_width}, {"Height", m_pObject->m_height}};
    for (const auto& [title, value] : sizes) {
        for (size_t row = 0; row < m_rows.size(); ++row) {
            if (m_rows[row].title != title) continue;
            m_rows[row].value = IntToText(value);
            m_list.SetValue(title, m_rows[row].value);
        }
    }
}

void CPropertyBar::RenameTreeItem()
{
    CMainFrame* frame = m_pApp ? m_pApp->MainFrame() : nullptr;
    if (!frame || !m_pObject) return;
    SetSelectedTreeText(frame->Tree(2), m_pObject->m_name);
    if (m_pApp->m_pTreeFlags) m_pApp->m_pTreeFlags->events = 1;
}

bool CPropertyBar::OnCreate()
{
    InitCommonControlClasses();
    const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER;
    if (m_list.Create("", style, RECT{}, GetHwnd(), ListId, WS_EX_CLIENTEDGE)) {
        // The widths are provisional; the list shares out its own width among the columns on
        // WM_SIZE.
        m_list.InsertColumn(0, m_strColumn[0], 10);
        m_list.InsertColumn(1, m_strColumn[1], 10);
    }
    m_list.m_pfnChange = &CPropertyBar::OnRowChanged;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!font) {
        m_ownFont = CreatePointFontHandle(80, "MS Sans Serif");
        font = m_ownFont.Get();
    }
    // A missing font makes the bar's WM_CREATE fail.
    if (!font) return false;
    if (m_list.GetHwnd()) SendMessageA(m_list.GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return true;
}

LRESULT CPropertyBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CSizingBar::WindowProc(message, wParam, lParam) == -1 || !OnCreate()) return -1;
        // Set only after everything is built; most methods here do nothing until then.
        m_bCreated = true;
        return 0;
    case WM_SIZE: {
        const LRESULT result = CSizingBar::WindowProc(message, wParam, lParam);
        // A row being edited is committed before the list moves under it.
        if (m_list.OpenKind() != 0) m_list.OpenEditor(-1, true);
        if (m_list.GetHwnd()) {
            const RECT client = ClientRect();
            MoveWindow(m_list.GetHwnd(), 0, 0, client.right, client.bottom, TRUE);
        }
        return result;
    }
    case WM_DESTROY:
        // The bar gets WM_DESTROY before its children. When the list then commits an open editor,
        // OnRowChanged finds no object and refuses, so the record is not touched while the window
        // goes.
        m_bCreated = false;
        m_pObject = nullptr;
        m_rows.clear();
        break;
    default:
        break;
    }
    return CSizingBar::WindowProc(message, wParam, lParam);
}
