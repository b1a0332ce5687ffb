// The system's common dialogs: files to open or save, a colour, a font and a folder.
#pragma once
#include "framework/window.h"

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <string>
#include <vector>

struct FileDialogOptions {
    HWND owner = nullptr;
    // Pairs of description and pattern, each part ended by "|", the list by "||":
    // "Text (*.txt)|*.txt|All Files (*.*)|*.*||". Empty: no filter.
    std::string filter;
    std::string initialName;       // shown in the file name box; a path also picks the folder
    std::string defaultExtension;  // without its dot: added to a name typed without extension
    std::string title;             // empty: the system's own
    DWORD flags = 0;               // OFN_ flags; the explorer style is always used
    size_t bufferSize = MAX_PATH;  // characters for the names chosen (raise it for many files)
};

// The full paths of the files chosen, in the order the dialog gives them (a multiple selection is
// joined with its folder); false, with no paths, when cancelled or failed.
bool ChooseFilesToOpen(const FileDialogOptions& options, std::vector<std::string>& paths);
bool ChooseFilesToSave(const FileDialogOptions& options, std::vector<std::string>& paths);

// The colour dialog. Derived classes may add to it: OnInitDialog runs after the dialog's own
// initialisation, WindowProc sees its messages first, and OnColorOK can keep it open.
class CColorDialogBox : public CWindow {
public:
    explicit CColorDialogBox(COLORREF initial = 0, DWORD flags = 0);

    // IDOK or IDCANCEL.
    INT_PTR DoModal(HWND owner = nullptr);
    // The colour chosen (during OnColorOK: the one about to be taken).
    COLORREF GetColor() const { return chooser_.rgbResult; }

protected:
    virtual bool OnInitDialog() { return true; }
    // OK was pressed; true keeps the dialog open.
    virtual bool OnColorOK() { return false; }

    // Asks OnColorOK when OK is pressed: not every system tells the dialog's hook.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static UINT_PTR CALLBACK Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    COLORREF ShownColor() const;

    CHOOSECOLORA chooser_{};
    COLORREF customColors_[16];
    bool okAnswered_ = false;  // OnColorOK has let this OK through already
};

// The font dialog; with CF_INITTOLOGFONTSTRUCT among the flags it starts from font. Gives the
// chosen font and its size in tenths of a point; false when cancelled. With CF_EFFECTS and
// offerColour false, strike-out and underline are offered but no colour.
bool ChooseFontFor(HWND owner, DWORD flags, LOGFONTA& font, int& pointSizeTenths, bool offerColour = true);

// The shell's folder browser (BIF_ flags); the chosen folder's file-system path, or an empty
// text when cancelled or when the choice has no such path.
std::string ChooseFolder(HWND owner, const std::string& title, UINT flags = BIF_RETURNONLYFSDIRS);
