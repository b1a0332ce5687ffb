#include "runtime/engine/shell_utils.h"

#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

// COM for this thread while the scope lives; a thread that already chose a model keeps it.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT result_;
};

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (ptr_) ptr_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return ptr_; }
    T** Receive() { return &ptr_; }
    void** ReceiveVoid() { return reinterpret_cast<void**>(&ptr_); }

private:
    T* ptr_ = nullptr;
};

std::string FolderOfTarget(const std::string& target)
{
    size_t separator = target.rfind('\\');
    if (separator == std::string::npos) separator = target.rfind('/');
    return separator == std::string::npos ? target : target.substr(0, separator + 1);
}

bool ToWidePath(const std::string& path, WCHAR (&wide)[MAX_PATH])
{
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
    ComScope com;
    char displayName[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
    PIDLIST_ABSOLUTE items = SHBrowseForFolderA(&info);
    if (items == nullptr) return std::string();
    char path[MAX_PATH] = "";
    BOOL isFileSystem = SHGetPathFromIDListA(items, path);
    CoTaskMemFree(items);
    if (!isFileSystem) return std::string();
    std::string folder = path;
    if (folder.size() > 3) folder += '\\';
    return folder;
}
