#include "authoring/eventeditor/wizard_dialogs.h"

#include "authoring/eventeditor/event_editor.h"
#include "authoring/eventeditor/instruction_dialog.h"
#include "authoring/eventeditor/object_choosers.h"
#include "authoring/eventeditor/object_name_dialog.h"

namespace {

// A dialog that ends before it ever showed leaves no window active: the main window takes
// the keyboard back, so the author's next key goes where it would after any other dialog.
void ActivateMainWindow(HWND view)
{
    const HWND main = view ? GetAncestor(view, GA_ROOT) : nullptr;
    if (main && GetForegroundWindow() != main) SetForegroundWindow(main);
}

class WizardDialogs : public EventEditorDialogs {
public:
    INT_PTR RunInstructionDialog(CEventEditor& editor) override
    {
        if (!editor.m_pProject) return IDCANCEL;
        CInstructionDlg dialog(editor);
        const INT_PTR result = dialog.DoModal(editor.View());
        ActivateMainWindow(editor.View());
        return result;
    }

    INT_PTR RunNewObjectDialog(CEventEditor& editor) override
    {
        if (!editor.m_pProject) return IDCANCEL;
        CNewObjectDlg dialog(editor);
        return dialog.DoModal(editor.View());
    }

    std::string RunObjectNameDialog(CEventEditor& editor, DialogRecord& dialog, const std::string& initialName) override
    {
        CObjectNameDlg names;
        names.m_pEngine = editor.m_pProject;
        names.m_pDialogRecord = &dialog;
        names.m_strDefaultName = initialName;
        names.m_strName = initialName;
        if (names.DoModal(editor.View()) != IDOK) return initialName;
        return names.m_strName;
    }
};

}  // namespace

std::unique_ptr<EventEditorDialogs> MakeWizardDialogs()
{
    return std::make_unique<WizardDialogs>();
}
