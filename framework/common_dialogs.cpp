/*
 * Fills the system's dialog structures from plain arguments, runs each dialog modally and turns
 * its answer into strings, a colour or a font. Both file functions share ChooseFiles, where the
 * dialog writes into a buffer that ChosenPaths then splits. The colour dialog is an object,
 * because its window is bound to a CWindow while it runs. A click on its OK goes through
 * WindowProc first and may then reach Hook, and okAnswered_ carries the answer from one to the
 * other.
 */
#include "framework/common_dialogs.h"

#include <colordlg.h>
#include <dlgs.h>

#include <algorithm>
#include <utility>

#include "framework/com_scope.h"

namespace {

// "a|b|c|d||" becomes "a\0b\0c\0d\0\0", as the file dialogs want it.
std::string FilterForDialog(std::string filter)
{
    std::replace(filter.begin(), filter.end(), '|', '\0');
    // The dialog reads on until it meets an empty string, so the two extra NULs end the list even
    // for a filter such as "a|b" that lacks its closing bars.
    filter.append(2, '\0');
    return filter;
}

// The buffer holds one full path, or (a multiple selection) the folder and then every name,
// each ended by a NUL, the list by a second one.
std::vector<std::string> ChosenPaths(const std::vector<char>& buffer)
{
    std::vector<std::string> parts;
    // An empty part or the buffer's end stops the scan. "C:\Dir", "a.txt" and "b.txt" give three
    // parts and so two paths, C:\Dir\a.txt and C:\Dir\b.txt.
    for (size_t at = 0; at < buffer.size() && buffer[at];) {
        size_t end = std::find(buffer.begin() + static_cast<ptrdiff_t>(at), buffer.end(), '\0') -
                     buffer.begin();
        parts.emplace_back(buffer.data() + at, end - at);
        at = end + 1;
    }
    if (parts.size() <= 1) return parts;
    std::string folder = parts.front();
    // A drive's root such as "C:\" brings its own backslash.
    if (folder.back() != '\\') folder += '\\';
    std::vector<std::string> paths;
    for (size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
    return paths;
}

bool ChooseFiles(const FileDialogOptions& options, bool save, std::vector<std::string>& paths)
{
    paths.clear();
    // The dialog is told of two characters fewer than there are, so the last two stay NUL and end
    // any list. With a bufferSize of 260 the buffer has 262, nMaxFile is 260 and the initial name
    // is cut to 259, which leaves room for its NUL.
    std::vector<char> buffer(std::max<size_t>(options.bufferSize, MAX_PATH) + 2, '\0');
    size_t nameLength = std::min(options.initialName.size(), buffer.size() - 3);
    options.initialName.copy(buffer.data(), nameLength);
    std::string filter = options.filter.empty() ? std::string() : FilterForDialog(options.filter);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = options.owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(std::min<size_t>(buffer.size() - 2, MAXDWORD));
    dialog.lpstrTitle = options.title.empty() ? nullptr : options.title.c_str();
    if (!options.defaultExtension.empty()) dialog.lpstrDefExt = options.defaultExtension.c_str();
    // In the explorer style several names come separated by NULs, the form ChosenPaths splits; the
    // old style puts spaces between them.
    dialog.Flags = options.flags | OFN_EXPLORER;
    BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen) return false;
    paths = ChosenPaths(buffer);
    return !paths.empty();
}

}  // namespace

bool ChooseFilesToOpen(const FileDialogOptions& options, std::vector<std::string>& paths)
{
    return ChooseFiles(options, false, paths);
}

bool ChooseFilesToSave(const FileDialogOptions& options, std::vector<std::string>& paths)
{
    return ChooseFiles(options, true, paths);
}

CColorDialogBox::CColorDialogBox(COLORREF initial, DWORD flags)
{
    std::fill(std::begin(customColors_), std::end(customColors_), RGB(255, 255, 255));
    chooser_.lStructSize = sizeof(chooser_);
    chooser_.rgbResult = initial;
    // The dialog writes the user's custom colours into this object's own array, so they are still
    // there at the next DoModal.
    chooser_.lpCustColors = customColors_;
    chooser_.Flags = flags | CC_RGBINIT | CC_ENABLEHOOK;
    chooser_.lpfnHook = Hook;
}

INT_PTR CColorDialogBox::DoModal(HWND owner)
{
    if (GetHwnd()) return IDCANCEL;
    chooser_.hwndOwner = owner;
    // A run on a system that never tells Hook leaves the flag set, and the next run must not start
    // with it.
    okAnswered_ = false;
    BOOL chosen = FALSE;
    BindFirstWindowOf([&] { chosen = ChooseColorA(&chooser_); });
    if (GetHwnd()) Detach();  // only when the system kept the window after returning
    return chosen ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CColorDialogBox::Hook(HWND dialog, UINT message, WPARAM, LPARAM)
{
    static const UINT colorOk = RegisterWindowMessageA(COLOROKSTRINGA);
    auto* self = static_cast<CColorDialogBox*>(FromHandle(dialog));
    if (!self) return 0;
    if (message == WM_INITDIALOG) return self->OnInitDialog() ? TRUE : FALSE;
    if (message == colorOk) {
        // WindowProc has asked OnColorOK about this click already, so the flag is used up here and
        // the question is not put twice. Any nonzero answer to this message keeps the dialog open.
        if (std::exchange(self->okAnswered_, false)) return FALSE;
        return self->OnColorOK() ? TRUE : FALSE;
    }
    return 0;
}

LRESULT CColorDialogBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        // Stored before the question, so that GetColor gives OnColorOK the new colour and not the
        // one the dialog started with.
        chooser_.rgbResult = ShownColor();
        if (OnColorOK()) return 0;
        okAnswered_ = true;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

// The colour in the dialog's red, green and blue boxes, which always show the current choice.
COLORREF CColorDialogBox::ShownColor() const
{
    const int boxes[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
    int values[3];
    for (int i = 0; i < 3; ++i) {
        BOOL read = FALSE;
        values[i] = static_cast<int>(GetDlgItemInt(GetHwnd(), boxes[i], &read, FALSE));
        if (!read || values[i] > 255) return chooser_.rgbResult;
    }
    return RGB(values[0], values[1], values[2]);
}

namespace {

// The effects without the colour box, for callers that have nowhere to keep a colour.
UINT_PTR CALLBACK HideColourChoice(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG) return 0;
    for (int id : {stc4, cmb4}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    return TRUE;   // the dialog sets its usual focus
}

}  // namespace

bool ChooseFontFor(HWND owner, DWORD flags, LOGFONTA& font, int& pointSizeTenths, bool offerColour)
{
    CHOOSEFONTA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpLogFont = &font;
    dialog.Flags = flags;
    // CF_EFFECTS brings strike-out, underline and colour together, so the colour part has to be
    // hidden by a hook once the dialog exists.
    if ((flags & CF_EFFECTS) && !offerColour) {
        dialog.Flags |= CF_ENABLEHOOK;
        dialog.lpfnHook = HideColourChoice;
    }
    if (!ChooseFontA(&dialog)) return false;
    pointSizeTenths = dialog.iPointSize;
    return true;
}

std::string ChooseFolder(HWND owner, const std::string& title, UINT flags)
{
    ComScope com;
    char displayName[MAX_PATH] = "";
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = flags;
    std::string path;
    if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse)) {
        char buffer[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, buffer)) path = buffer;
        // The item list belongs to the caller, and is freed whether or not it had a path.
        CoTaskMemFree(chosen);
    }
    return path;
}
