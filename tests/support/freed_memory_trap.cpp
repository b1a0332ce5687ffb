// Linked into a test copy of the runtime in place of the C++ library's operator new and delete:
// every allocation gets pages of its own, and a delete takes all access from them for good (the
// addresses are never handed out again). A use of a deleted object then ends the program with
// an access violation at once, instead of quietly reading whatever lies there by then.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <new>

namespace {

constexpr std::size_t PageSize = 4096;
constexpr std::size_t Header = 16;  // the block's size, and the alignment new must keep
// Reserved at once, committed block by block; never handed out twice.
constexpr std::size_t RegionSize = std::size_t{1} << (sizeof(void*) == 8 ? 33 : 29);

char* Region()
{
    static char* region = static_cast<char*>(VirtualAlloc(nullptr, RegionSize, MEM_RESERVE, PAGE_NOACCESS));
    return region;
}

std::atomic<std::size_t> used{0};

}  // namespace

void* operator new(std::size_t size)
{
    const std::size_t total = (size + Header + PageSize - 1) / PageSize * PageSize;
    const std::size_t offset = used.fetch_add(total);
    char* region = Region();
    if (!region || offset + total > RegionSize) throw std::bad_alloc();
    char* block = static_cast<char*>(VirtualAlloc(region + offset, total, MEM_COMMIT, PAGE_READWRITE));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = total;
    return block + Header;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer) return;
    char* block = static_cast<char*>(pointer) - Header;
    VirtualFree(block, *reinterpret_cast<std::size_t*>(block), MEM_DECOMMIT);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}
