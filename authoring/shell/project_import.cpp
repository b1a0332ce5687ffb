/*
 * Loads a second project into an engine owned by the dialog and copies chosen dialogs from it into
 * the open project. OnInitDialog fills the list from ImportRows, and the list is then the record
 * of what to import: deleting a row leaves that dialog out. OnOK reads the ids back from the
 * remaining rows and passes them to ImportDialogs, which copies the records first and redirects
 * their dialog calls afterwards.
 */
#include "authoring/shell/project_import.h"

#include <commctrl.h>

#include <cstdlib>
#include <iterator>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/view_editor.h"
#include "authoring/shell/ztx_app.h"
#include "authoring/shell/ztx_doc.h"
#include "framework/message_box.h"

namespace {

constexpr char Section[] = "DIALOG_IMPORT";
// Doubles as the status shown and the value OnOK tests, so it is fixed text and not looked up in
// the language table.
constexpr char Ok[] = "OK";

struct Column {
    const char* key;
    int width;
    int format;
};
constexpr Column Columns[] = {
    {"COL1", 140, LVCFMT_LEFT}, {"COL2", 90, LVCFMT_CENTER}, {"COL3", 40, LVCFMT_CENTER}, {"COL4", 90, LVCFMT_CENTER}};

bool ProjectHasDialogNamed(const RuntimeEngine& project, const std::string& name)
{
    // Names are compared exactly, so "Main" and "MAIN" count as different here.
    for (int i = 0; i < project.DialogCount(); ++i)
        if (const ObjectRecord* object = project.DialogAt(i)->DialogObject(); object && object->m_name == name)
            return true;
    return false;
}

}  // namespace

std::vector<ImportRow> ImportRows(const RuntimeEngine& project, const RuntimeEngine& source)
{
    std::vector<ImportRow> rows;
    for (int i = 0; i < source.DialogCount(); ++i) {
        const DialogRecord& dialog = *source.DialogAt(i);
        const ObjectRecord* object = dialog.DialogObject();
        // A dialog without its own dialog object has no name to show and gets no row.
        if (!object) continue;
        rows.push_back({object->m_name, dialog.ObjectCount(), dialog.m_id, ProjectHasDialogNamed(project, object->m_name)});
    }
    return rows;
}

std::vector<int> ImportDialogs(RuntimeEngine& project, const RuntimeEngine& source,
                               const std::vector<int>& sourceIds, bool withCode)
{
    // Maps source ids to ids in the open project. Say source dialog 3, "MAIN", is left behind and
    // the open project's MAIN is 1, while dialog 5 is imported as 9: the map holds 3 to 1 and 5 to
    // 9, and calls in the copies follow it. It is filled from names before any copy is added, so a
    // name finds only dialogs the project already had.
    DialogIdMap map;
    // A dialog left behind is called in the open project by its name, when it has one there.
    for (int i = 0; i < source.DialogCount(); ++i) {
        const DialogRecord& dialog = *source.DialogAt(i);
        if (const ObjectRecord* object = dialog.DialogObject())
            if (const int here = project.FindDialogIdByName(object->m_name); here >= 0) map.ids[dialog.m_id] = here;
    }
    map.unknown = DialogIdMap::UnknownToNone;
    std::vector<DialogRecord*> added;
    for (int sourceId : sourceIds) {
        const DialogRecord* from = source.FindDialog(sourceId);
        if (!from) continue;
        DialogRecord* copy = project.NewDialogRecord();
        // When no record can be made the loop stops, but the copies made so far are still rebound
        // and returned.
        if (!copy) break;
        const int id = copy->m_id;
        project.CopyDialogRecord(*from, *copy);
        // The fresh id is put back after the copy, so the source's id cannot take its place and
        // clash with a dialog already in the project.
        copy->m_id = id;
        // Replaces any entry found by name, so calls of an imported dialog go to its copy.
        map.ids[sourceId] = id;
        added.push_back(copy);
        if (withCode) continue;
        // The events themselves stay; just their instruction lines go.
        for (auto& object : copy->m_objects)
            for (EventRecord& event : object->m_events) event.lines.clear();
    }
    std::vector<int> ids;
    // A separate pass, because a copy may call a dialog copied after it, whose new id is known
    // only once the first loop ends. The record pointers must stay valid while further records are
    // added.
    for (DialogRecord* copy : added) {
        project.RebindDialogId(copy, map);
        ids.push_back(copy->m_id);
    }
    return ids;
}

CImportDlg::CImportDlg(CZtxApp& app, const std::string& path)
    : CDialogBox(IDD_IMPORT), m_pApp(&app), m_pProject(app.m_pProject.get()), m_strPath(path)
{
    // The instruction catalogue goes into the engine here, before OnInitDialog reads the project
    // script with it.
    ParseCatalogue(m_engine, LanguageTable.CataloguePath());
}

bool CImportDlg::OnInitDialog()
{
    SetText(LanguageLookup(Section, "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    SetItemText(IDC_IMPORT_CODE, LanguageLookup(Section, "CHECKCODE"));
    CheckDlgButton(GetHwnd(), IDC_IMPORT_CODE, BST_CHECKED);
    m_strTaken = LanguageLookup(Section, "MSG1");
    ListView_SetExtendedListViewStyle(List(), LVS_EX_FULLROWSELECT);

    m_engine.UnloadProject();
    // The dialog still opens, but with an empty list, so OK answers with MSG2 and imports nothing.
    if (!LoadProjectScript(m_engine, m_strPath)) return true;   // the reader said why
    for (int i = 0; i < static_cast<int>(std::size(Columns)); ++i) {
        std::string heading = LanguageLookup(Section, Columns[i].key);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = Columns[i].format;
        column.cx = Columns[i].width;
        column.pszText = heading.data();
        ListView_InsertColumn(List(), i, &column);
    }
    int row = 0;
    for (const ImportRow& dialog : ImportRows(*m_pProject, m_engine)) {
        // The cells follow the order of Columns. OnOK reads column 2 back as the source id and
        // column 3 as the status, so moving a column means changing it there too.
        std::string cells[] = {dialog.name, std::to_string(dialog.objectCount), std::to_string(dialog.id),
                               dialog.nameTaken ? m_strTaken : Ok};
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = cells[0].data();
        ListView_InsertItem(List(), &item);
        for (int column = 1; column < 4; ++column) ListView_SetItemText(List(), row, column, cells[column].data());
        ++row;
    }
    return true;
}

std::string CImportDlg::CellText(int row, int column) const
{
    // Text beyond 255 characters is cut off.
    char buffer[256] = "";
    ListView_GetItemText(List(), row, column, buffer, sizeof buffer);
    return buffer;
}

void CImportDlg::OnListKeyDown(WORD key)
{
    if (key != VK_DELETE) return;
    // The names are collected before anything is deleted, because each deletion shifts the rows
    // below it and would make remembered row numbers wrong.
    std::vector<std::string> names;
    for (int row = ListView_GetNextItem(List(), -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(List(), row, LVNI_SELECTED))
        names.push_back(CellText(row, 0));
    for (const std::string& name : names) {
        const int count = ListView_GetItemCount(List());
        for (int row = 0; row < count; ++row) {
            if (CellText(row, 0) != name) continue;
            ListView_DeleteItem(List(), row);
            break;
        }
    }
}

void CImportDlg::OnOK()
{
    const int count = ListView_GetItemCount(List());
    if (count == 0) {
        ShowMessageBox(GetHwnd(), LanguageLookup(Section, "MSG2"), "Error", MB_ICONEXCLAMATION);
        return;
    }
    std::vector<int> ids;
    for (int row = 0; row < count; ++row) {
        // Every row is checked before the import starts, so a refused OK leaves the open project
        // unchanged and the dialog open.
        if (CellText(row, 3) != Ok) {
            ShowMessageBox(GetHwnd(), LanguageLookup(Section, "MSG3"), "Error", MB_ICONEXCLAMATION);
            return;
        }
        ids.push_back(std::atoi(CellText(row, 2).c_str()));
    }
    ImportDialogs(*m_pProject, m_engine, ids, IsDlgButtonChecked(GetHwnd(), IDC_IMPORT_CODE) == BST_CHECKED);
    // The editor state, the tree and the dialog view were built before the new dialogs existed, so
    // they are brought up to date before the document is marked as modified.
    m_pApp->ResetEditorState();
    m_pApp->UpdateProjectTree();
    if (m_pApp->m_pDialogEditor && m_pApp->m_pDialogEditor->View()) RedrawNow(m_pApp->m_pDialogEditor->View());
    if (m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
    EndDialog(IDOK);
}

LRESULT CImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The key press is passed on to the base class as well.
        if (header->idFrom == IDC_IMPORT_LIST && header->code == LVN_KEYDOWN)
            OnListKeyDown(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
