// The installer job's second step: after the program is built, the installer is written where
// the author chooses: the installer stub this program carries, followed by the payload of the
// Release folder.
#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "authoring/project/binary_resource_ids.h"
#include "authoring/project/binary_resources.h"
#include "authoring/project/installer_build.h"
#include "authoring/project/working_dialog.h"
#include "authoring/shell/language_table.h"
#include "framework/common_dialogs.h"
#include "framework/message_box.h"
#include "runtime/engine/runtime_engine.h"
#include "setup/install_paths.h"

BuildResult CWorkingDlg::WriteSetupProgram()
{
    const std::string picture = FindSetupPicture(project_);
    if (picture.empty()) {
        ShowMessageBox(GetHwnd(), LanguageLookup("MSG", "SETUP_IMAGE"), "ZTX", MB_ICONINFORMATION);
        return BuildResult::Failed;
    }
    // Refused before anything is written: the installer shows only a bitmap.
    if (!IsBitmapPicture(picture)) {
        Report("SETUP_IMAGE_UNREADABLE", picture);
        return BuildResult::Failed;
    }
    // The installer refuses a shortcut that would leave the Programs folder, and makes none
    // whose name the system refuses.
    const std::string& shortcut = project_.StartMenuShortcut;
    if (!shortcut.empty()) {
        switch (ClassifyRelativeName(shortcut)) {
        case RelativeName::LeavesFolder:
            Report("SETUP_SHORTCUT_PATH", shortcut);
            return BuildResult::Failed;
        case RelativeName::NotAFileName: Report("SETUP_SHORTCUT_NAME", shortcut); break;
        case RelativeName::Safe: break;
        }
    }
    FileDialogOptions options;
    options.owner = GetHwnd();
    options.filter = LanguageLookup("FILE_FILTER", "EXECUTABLE");
    options.defaultExtension = "exe";
    options.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    std::vector<std::string> chosen;
    if (!ChooseFilesToSave(options, chosen) || chosen.empty()) return BuildResult::Cancelled;
    const std::string& installer = chosen.front();

    ShowWindow(GetHwnd(), SW_SHOW);
    SetTitle("SETUP_GENERATE");
    SetProgressRange(3);
    SetProgress(1);
    if (!ExtractBinaryResource(installer, SETUP_STUB_RESOURCE)) {
        DeleteFileA(installer.c_str());
        Report("SETUP_FAILED", installer);
        return BuildResult::Failed;
    }
    SetProgress(2);

    SetupTexts texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = LanguageLookup("SETUP", SetupTextKeys[i]);
    // On failure PackSetup has removed the installer, which could install nothing.
    if (!PackSetup(project_, installer, texts, ListReleaseFiles(project_))) {
        Report("SETUP_FAILED", installer);
        return BuildResult::Failed;
    }
    SetProgress(3);
    installerPath_ = installer;
    return BuildResult::Built;
}
