/*
 * Builds the caption from the resource's own text before the base class initialises.
 */
#include "authoring/shell/about_dialog.h"

#include "authoring/shell/shell_resource_ids.h"

CAboutDlg::CAboutDlg() : CDialogBox(IDD_ABOUT) {}

bool CAboutDlg::OnInitDialog()
{
    SetText("Zentrix VELL " + GetText());
    return CDialogBox::OnInitDialog();
}
