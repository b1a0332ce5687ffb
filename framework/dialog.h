// Dialogs from resource templates or from templates built in memory, modal or modeless, with
// the initialise, OK and cancel hooks and access to their controls by identifier.
#pragma once
#include "framework/window.h"

#include <windows.h>

#include <string>
#include <vector>

// A dialog template laid out in memory: the dialog, then its controls in tab order. Sizes are in
// dialog units; texts are in the code page.
class CDialogTemplateBuilder {
public:
    // DS_SETFONT is added when a font face is given.
    CDialogTemplateBuilder(const std::string& caption, DWORD style, int x, int y, int width,
                           int height, const std::string& fontFace = "MS Shell Dlg",
                           int pointSize = 8, DWORD exStyle = 0);
    // className: a registered window class; "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR"
    // and "COMBOBOX" are stored in their short form. WS_CHILD is added to the style.
    CDialogTemplateBuilder& AddControl(const std::string& className, const std::string& text,
                                       int id, DWORD style, int x, int y, int width, int height,
                                       DWORD exStyle = 0);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
    const std::vector<WORD>& Words() const { return words_; }

private:
    void AddText(const std::string& text);
    void AddDword(DWORD value);

    std::vector<WORD> words_;
};

class CDialogBox : public CWindow {
public:
    // From the dialog resource of a module (this module when none is given).
    explicit CDialogBox(int templateId, HINSTANCE module = nullptr);
    // From a template built in memory (copied, so the builder may go).
    explicit CDialogBox(const CDialogTemplateBuilder& layout);

    // Runs the dialog with its owner disabled until EndDialog; returns EndDialog's result, or -1
    // when the dialog could not be created. The dialog is shown after OnInitDialog unless that
    // already ended it.
    INT_PTR DoModal(HWND owner = nullptr);
    // Creates the dialog and returns at once; it shows when its template has WS_VISIBLE.
    bool CreateModeless(HWND owner = nullptr);
    // Ends a modal dialog with the result, or destroys a modeless one.
    void EndDialog(INT_PTR result);

    HWND Item(int id) const { return GetDlgItem(GetHwnd(), id); }
    std::string ItemText(int id) const { return GetWindowTextString(Item(id)); }
    void SetItemText(int id, const std::string& text)
    {
        SetDlgItemTextA(GetHwnd(), id, text.c_str());
    }

    // Keyboard navigation between the controls (IsDialogMessage).
    bool PreTranslateMessage(MSG& message) override;

protected:
    // Once the controls exist, before the dialog shows; true lets the system focus the first
    // control, false means the handler set the focus itself.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // WM_COMMAND; true when handled. By default the OK and Cancel buttons (and Enter, Escape and
    // the close box, which the system turns into them) call OnOK and OnCancel.
    virtual bool OnCommand(int id, int code, HWND control);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateWindowFor(HWND owner);
    static INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

    HINSTANCE module_ = nullptr;
    int templateId_ = 0;
    std::vector<WORD> layout_;
    bool modal_ = false;
    bool ended_ = false;
    INT_PTR result_ = -1;
};
