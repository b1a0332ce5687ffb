/*
 * Hands work to the Windows shell: launching a target, writing a shortcut file through COM and
 * running a folder picker. The functions keep no state between calls and need no order; a failure
 * shows at most as false or an empty text.
 */
#include "runtime/engine/shell_utils.h"

#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include "framework/com_scope.h"
#include "framework/common_dialogs.h"

namespace {

std::string FolderOfTarget(const std::string& target)
{
    // A backslash anywhere wins over a slash, and the separator stays in the result:
    // "C:\Apps\run.exe" gives "C:\Apps\".
    size_t separator = target.rfind('\\');
    if (separator == std::string::npos) separator = target.rfind('/');
    return separator == std::string::npos ? target : target.substr(0, separator + 1);
}

bool ToWidePath(const std::string& path, WCHAR (&wide)[MAX_PATH])
{
    // Empty text would convert to its lone terminator, a length of 1, and pass for success.
    if (path.empty()) return false;
    int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    return length > 0;  // 0 also when the path does not fit
}

}  // namespace

void ShellOpen(const std::string& target)
{
    ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW);
}

bool CreateShellLink(const std::string& target, const std::string& linkFile,
                     const std::string& description)
{
    WCHAR widePath[MAX_PATH];
    if (target.size() >= MAX_PATH || !ToWidePath(linkFile, widePath)) return false;
    // Declared before both ComPtr objects, so their destructors run while it is still alive.
    ComScope com;
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.ReceiveVoid())))
        return false;
    if (FAILED(link->SetPath(target.c_str())) ||
        FAILED(link->SetWorkingDirectory(FolderOfTarget(target).c_str())) ||
        FAILED(link->SetDescription(description.c_str())))
        return false;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return false;
    return SUCCEEDED(file->Save(widePath, TRUE));
}

std::string BrowseForFolder(HWND owner, const std::string& title)
{
    std::string folder = ChooseFolder(owner, title, BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS);
    if (folder.size() > 3) folder += '\\';
    return folder;
}
