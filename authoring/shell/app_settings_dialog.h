// The Application Settings dialog: the open project's name, author, install folder, setup
// picture, Start-menu shortcut, test-run folder, debug mode and compression, read from and
// written straight into the project engine.
#pragma once
#include "framework/dialog.h"

class RuntimeEngine;

class CAppSettingsDlg : public CDialogBox {
public:
    explicit CAppSettingsDlg(RuntimeEngine& project);

    bool PreTranslateMessage(MSG& message) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void ChooseSetupPicture();

    RuntimeEngine& project_;
    HWND tooltip_ = nullptr;
};

// An install folder as it is stored: with a backslash at its end unless it is empty.
std::string InstallFolderText(const std::string& typed);
