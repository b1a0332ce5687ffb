/*
 * Lets the author start from the default or from one of the template projects found under a
 * folder. OnInitDialog fills the icon list and entries_ side by side, so that a list index also
 * finds the stored path. OnOK turns the marked entry into the answer, and a double click on the
 * list takes the same way.
 */
#include "authoring/shell/template_dialog.h"

#include <commctrl.h>

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "framework/gdi.h"
#include "runtime/engine/folder_utils.h"

namespace {

constexpr char DefaultChoice[] = "Default";

void AddItem(HWND list, int index, const std::string& text)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = 0;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::string> ListTemplateProjects(const std::string& folder)
{
    std::vector<std::string> files;
    // The pattern is joined directly, so the folder has to end in a backslash.
    ListFolderRecursive(folder + "*.*", files, true, false, true);
    SortStringsNoCase(files);
    std::vector<std::string> projects;
    for (const std::string& path : files) {
        const std::string name = FileNameOf(path);
        const size_t dot = name.rfind('.');
        // Only the last extension counts: "shop.ztx" is listed, "shop.ztx.bak" is not.
        if (dot != std::string::npos && name.substr(dot) == ".ztx") projects.push_back(path);
    }
    return projects;
}

CTemplateDlg::CTemplateDlg(std::string& choice)
    : CDialogBox(IDD_TEMPLATES), folder_(choice), choice_(choice)
{
    // The value passed in serves as the folder to list. The answer is emptied here and filled by
    // OnOK, so it stays empty after a cancel.
    choice_.clear();
}

bool CTemplateDlg::OnInitDialog()
{
    const HWND list = Item(IDC_TEMPLATE_LIST);
    if (images_.Create(32, 32, ILC_COLORDDB, 1, 1)) {
        CBitmapHandle icon(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(IDB_TEMPLATE)));
        // The image list copies the bitmap, so the handle may be released at the end of this
        // block. If no image list can be created, the entries still appear as text.
        if (icon) ImageList_Add(images_.Get(), icon.Get(), nullptr);
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images_.Get()));
    }
    AddItem(list, 0, LanguageLookup("DIALOG_TEMPLATE", "DEFAULT"));   // shown in the interface language
    entries_ = {DefaultChoice};
    for (const std::string& path : ListTemplateProjects(folder_)) {
        AddItem(list, static_cast<int>(entries_.size()), FileNameOf(path));
        entries_.push_back(path);
    }
    // OnOK reads the selection mark and not the selected state, so both are set; confirming at
    // once then picks the default.
    SendMessageA(list, LVM_SETSELECTIONMARK, 0, 0);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SetText(LanguageLookup("DIALOG_TEMPLATE", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("GENERAL", "CANCEL"));
    return true;
}

void CTemplateDlg::OnOK()
{
    const int mark = static_cast<int>(SendMessageA(Item(IDC_TEMPLATE_LIST), LVM_GETSELECTIONMARK, 0, 0));
    if (mark < 0 || mark >= static_cast<int>(entries_.size())) {
        OnCancel();
        return;
    }
    const std::string& entry = entries_[mark];
    // A template gives its folder with the closing backslash: "C:\T\Shop\shop.ztx" becomes
    // "C:\T\Shop\". The test for index 0 keeps the default apart from listed paths.
    choice_ = entry == DefaultChoice && mark == 0 ? entry : entry.substr(0, entry.rfind('\\') + 1);
    EndDialog(IDOK);
}

LRESULT CTemplateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_TEMPLATE_LIST && header->code == NM_DBLCLK) {
            OnOK();
            return TRUE;
        }
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
