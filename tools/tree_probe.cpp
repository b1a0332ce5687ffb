#include "tools/tree_probe.h"

#include "tools/winprobe.h"

namespace probe {
namespace {

// Memory in another process, for the messages whose answers a control writes through a
// pointer; closes the process handle and frees the memory when it goes.
class LentMemory {
public:
    LentMemory(HWND window, size_t size)
    {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~LentMemory()
    {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    LentMemory(const LentMemory&) = delete;
    LentMemory& operator=(const LentMemory&) = delete;

    char* Address() const { return static_cast<char*>(address_); }
    bool Write(const void* data, size_t size, size_t offset = 0) const
    {
        return address_ && WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    bool Read(void* data, size_t size, size_t offset = 0) const
    {
        return address_ && ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

}  // namespace

std::string TreeItemText(HWND tree, HTREEITEM item)
{
    constexpr int Capacity = 260;
    if (!item) return "";
    LentMemory lent(tree, sizeof(TVITEMA) + Capacity);
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = lent.Address() + sizeof request;
    request.cchTextMax = Capacity;
    char text[Capacity] = "";
    if (!lent.Write(&request, sizeof request) ||
        !Send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(lent.Address())) ||
        !lent.Read(text, Capacity - 1, sizeof request))
        return "";
    return text;
}

std::string SelectedTreeText(HWND tree)
{
    return TreeItemText(tree, reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CARET)));
}

}  // namespace probe
