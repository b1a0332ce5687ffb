// The Preferences dialog: the interface language, the event editor's colours, the dialog
// editor's step, the menus' colours and the external editors of resource files. The colours and
// paths live in the dialog until OK; OK puts them into the application, writes the language and
// the menu colours to the registry, and asks for a restart when either changed.
#pragma once
#include <windows.h>

#include <string>

#include "framework/dialog.h"

class CZtxApp;

// The language as the registry keeps it: the lower-case name that picks the language files
// and that the help viewer reads ("english", "french").
std::string StoredLanguageName(const std::string& listEntry);

class CPreferencesDlg : public CDialogBox {
public:
    explicit CPreferencesDlg(CZtxApp& app);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF Swatch(int id) const;
    void SetSwatch(int id, COLORREF color);
    void PickSwatchColor(int id);
    void ResetEventEditorColors();
    void ResetMenuColors();
    void ChooseProgram(int editId);
    bool ApplyLanguage();
    bool ApplyMenuColors();

    CZtxApp& app_;
};
