/*
 * Runs a build job from start to end while the dialog is being initialised, and offers the job's
 * steps the means to show a title, progress and messages. OnInitDialog chooses the steps by job,
 * keeps the outcome in result_ and ends the dialog.
 */
#include "authoring/project/working_dialog.h"

#include <commctrl.h>

#include "authoring/project/binary_resource_ids.h"
#include "authoring/shell/language_table.h"
#include "framework/message_box.h"

CWorkingDlg::CWorkingDlg(BuildJob job, RuntimeEngine& project, bool projectModified)
    : CDialogBox(WORKING_DIALOG_RESOURCE), job_(job), project_(project),
      projectModified_(projectModified)
{
}

bool CWorkingDlg::OnInitDialog()
{
    CenterWindowOver(GetHwnd(), GetWindow(GetHwnd(), GW_OWNER));
    // The installer and document jobs stay hidden until their own step shows the dialog.
    if (!unattended_ && job_ != BuildJob::ExecutableAndSetup && job_ != BuildJob::HtmlDocument) {
        ShowWindow(GetHwnd(), SW_SHOW);
        // Paints at once, as the job holds up the message loop that would otherwise do it.
        UpdateWindow(GetHwnd());
    }
    switch (job_) {
    case BuildJob::Executable: result_ = BuildExecutable(true); break;
    case BuildJob::SubApplication: result_ = BuildExecutable(false); break;
    case BuildJob::ExecutableAndSetup:
        result_ = BuildExecutable(true);
        // A program built with a fault still gets its installer. Its code survives a successful
        // installer (2 stays 2), while a failed or cancelled one replaces it (2 becomes 3 on
        // cancel).
        if (result_ != BuildResult::Failed) {
            const BuildResult setup = WriteSetupProgram();
            if (setup != BuildResult::Built) result_ = setup;
        }
        break;
    case BuildJob::HtmlDocument: result_ = GenerateHtmlDocument(); break;
    }
    // IDOK comes back for failed jobs too; the caller learns the outcome from Result().
    EndDialog(IDOK);
    return true;
}

void CWorkingDlg::SetTitle(const char* key)
{
    SetText(LanguageLookup("MSG", key));
    UpdateWindow(GetHwnd());
}

void CWorkingDlg::SetProgressRange(int upper)
{
    SendMessageA(Item(WORKING_PROGRESS_CONTROL), PBM_SETRANGE32, 0, upper);
}

void CWorkingDlg::SetProgress(int position)
{
    SendMessageA(Item(WORKING_PROGRESS_CONTROL), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CWorkingDlg::AdvanceProgress()
{
    const HWND bar = Item(WORKING_PROGRESS_CONTROL);
    // The bar itself holds the count, so no member has to follow it.
    SendMessageA(bar, PBM_SETPOS, SendMessageA(bar, PBM_GETPOS, 0, 0) + 1, 0);
}

void CWorkingDlg::Report(const char* key, const std::string& detail)
{
    std::string text = LanguageLookup("MSG", key);
    if (!detail.empty()) text += "\n" + detail;
    ShowMessageBox(GetHwnd(), text, "ZTX", MB_ICONEXCLAMATION);
}
