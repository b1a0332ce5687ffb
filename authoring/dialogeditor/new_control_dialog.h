// The "New Control" dialog: one row per window control type; OK makes a control of the chosen
// type in the dialog edited, at the dialog editor's insertion point with the type's default
// size, and saves it for the editor's undo. A right click or F1 on a row opens its help page.
#pragma once
#include <windows.h>

#include <memory>

#include "framework/controls.h"
#include "framework/dialog.h"

class CDialogEditor;
class RuntimeEngine;

// The size a new control of the type starts with; (0, 0) keeps the engine's default.
SIZE NewControlSize(int type);

class CNewControlDlg : public CDialogBox {
public:
    CNewControlDlg(CDialogEditor& editor, RuntimeEngine& project, int dialogId);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct MenuCloser {
        void operator()(HMENU menu) const { DestroyMenu(menu); }
    };

    void LayOut();
    int ChosenRow() const;
    void OnListRightClick();

    CDialogEditor& m_editor;
    RuntimeEngine& m_project;
    int m_nDlgId;
    CImageListHandle m_imageList;
    std::unique_ptr<std::remove_pointer_t<HMENU>, MenuCloser> m_helpMenu;
    bool m_bInitialized = false;
};
