#include "runtime/actions/commondialog_actions.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/common_dialogs.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/shell_utils.h"

namespace {

constexpr char AllFilesFilter[] = "All Files (*.*)|*.*||";
constexpr size_t OpenNamesBuffer = 1000000;   // room for a multiple selection of many files

// A chosen path, or null outside the kept ones.
const std::string* ChosenPath(const ActionCall& call)
{
    const int index = call.ReadInt();
    const std::vector<std::string>& paths = call.object.m_strings;
    return index >= 0 && index < static_cast<int>(paths.size()) ? &paths[static_cast<size_t>(index)] : nullptr;
}

// The part of the path from the last occurrence of the character (or from after it); the whole
// path when it has none.
std::string PartFrom(const std::string& path, char mark, bool afterMark)
{
    const int at = FindLastCharacter(path, mark);
    if (at < 0) return path;
    return path.substr(static_cast<size_t>(at) + (afterMark ? 1 : 0));
}

FileDialogOptions FileOptions(const ActionCall& call, std::string initialName, std::string filter,
                              const std::string& mode, DWORD flags)
{
    FileDialogOptions options;
    options.owner = call.dialog.GetHwnd();
    options.initialName = std::move(initialName);
    options.filter = filter.empty() ? AllFilesFilter : std::move(filter);
    options.flags = flags | (mode == "MULTISELECT" ? OFN_ALLOWMULTISELECT : 0);
    return options;
}

// The paths chosen replace the kept ones; a cancel leaves none.
void KeepChoice(const ActionCall& call, bool chosen, std::vector<std::string>& paths)
{
    call.object.m_strings = chosen ? std::move(paths) : std::vector<std::string>{};
    call.SetResult(chosen ? "1" : "0");
}

}  // namespace

void CommonDialog_ChooseColor(const ActionCall& call)
{
    const int initial = call.ReadInt();
    CColorDialogBox box(static_cast<COLORREF>(initial), CC_FULLOPEN | CC_PREVENTFULLOPEN);
    if (box.DoModal(call.dialog.GetHwnd()) == IDOK) call.SetResultInt(static_cast<int>(box.GetColor()));
    else call.SetResult("-1");
}

void CommonDialog_BrowseFolder(const ActionCall& call)
{
    std::string title;
    call.Read(title);
    call.SetResult(BrowseForFolder(call.dialog.GetHwnd(), title));
}

// The Font object's font is replaced by the choice; a font the system cannot make leaves it
// without one, as it would be after a release.
void CommonDialog_ChooseFont(const ActionCall& call)
{
    const int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* font = call.engine.FindObject(&call.dialog, id);
    ChosenFont chosen;
    if (!font || font->m_type != TypeFont || !ChooseFontDialog(call.dialog.GetHwnd(), chosen)) return;
    font->m_pFont.reset();
    CFontHandle made = CreateFontEx(chosen.face, chosen.pointSizeTenths / 10, chosen.bold ? FW_BOLD : FW_NORMAL,
                                    chosen.italic, chosen.strikeOut, chosen.underline, true);
    if (made) font->m_pFont = std::make_shared<CFontHandle>(std::move(made));
    call.SetResult("1");
}

void CommonDialog_GetFileExtension(const ActionCall& call)
{
    if (const std::string* path = ChosenPath(call)) call.SetResult(PartFrom(*path, '.', false));
}

void CommonDialog_GetFileName(const ActionCall& call)
{
    if (const std::string* path = ChosenPath(call)) call.SetResult(PartFrom(*path, '\\', true));
}

void CommonDialog_GetFilePath(const ActionCall& call)
{
    if (const std::string* path = ChosenPath(call)) call.SetResult(*path);
}

void CommonDialog_OpenFile(const ActionCall& call)
{
    std::string initialName, filter, mode;
    call.Read(initialName);
    call.Read(filter);
    call.Read(mode);
    FileDialogOptions options = FileOptions(call, std::move(initialName), std::move(filter), mode,
                                            OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT);
    options.bufferSize = OpenNamesBuffer;
    std::vector<std::string> paths;
    const bool chosen = ChooseFilesToOpen(options, paths);
    KeepChoice(call, chosen, paths);
}

// The default extension may be given with or without its dot.
void CommonDialog_SaveFile(const ActionCall& call)
{
    std::string initialName, extension, filter, mode;
    call.Read(initialName);
    call.Read(extension);
    call.Read(filter);
    call.Read(mode);
    FileDialogOptions options = FileOptions(call, std::move(initialName), std::move(filter), mode,
                                            OFN_ENABLESIZING | OFN_OVERWRITEPROMPT);
    options.defaultExtension = !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
    std::vector<std::string> paths;
    const bool chosen = ChooseFilesToSave(options, paths);
    KeepChoice(call, chosen, paths);
}
