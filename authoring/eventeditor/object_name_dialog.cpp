/*
 * Asks for an object's name, starting from the default the caller puts in m_strDefaultName.
 * Opening and cancelling both show that default, fully selected for overtyping, and OK leaves the
 * accepted text in m_strName.
 */
#include "authoring/eventeditor/object_name_dialog.h"

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/runtime_engine.h"

CObjectNameDlg::CObjectNameDlg() : CDialogBox(IDD_OBJECT_NAME) {}

void CObjectNameDlg::ShowName(const std::string& name)
{
    const HWND edit = Item(IDC_OBJECT_NAME_EDIT);
    SetWindowTextA(edit, name.c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
}

bool CObjectNameDlg::OnInitDialog()
{
    SetText(LanguageLookup("DIALOG_EVENT_OBJECTNAME", "TITLE"));
    SetItemText(IDCANCEL, LanguageLookup("DIALOG_EVENT_OBJECTNAME", "DEFAULT"));
    ShowName(m_strDefaultName);
    return false;
}

void CObjectNameDlg::OnOK()
{
    m_strName = ItemText(IDC_OBJECT_NAME_EDIT);
    // An unchanged default skips the lookup, so it is taken even without an engine.
    if (m_strName != m_strDefaultName) {
        // Only a valid name that no object of the dialog has yet is taken.
        if (!m_pEngine || !m_pDialogRecord) return;
        // Only -3 lets a typed name through; any other result keeps the dialog open.
        if (m_pEngine->FindObjectIdByName(m_pDialogRecord->m_id, m_strName) != -3) return;
    }
    EndDialog(IDOK);
}

void CObjectNameDlg::OnCancel()
{
    m_strName = m_strDefaultName;
    ShowName(m_strDefaultName);
}
