// Linked into a test copy of the runtime in place of the C++ library's operator new and delete:
// the program may hold no more than MostHeld bytes through new at once, and a request beyond
// that throws std::bad_alloc, as when the address space of a process is used up. A program
// built on it meets memory running out wherever it asks for much.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t MostHeld = std::size_t{40} << 20;

std::atomic<std::size_t> held{0};

}  // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t taken = _msize(block);
    if (held.fetch_add(taken) + taken > MostHeld) {
        held.fetch_sub(taken);
        std::free(block);
        throw std::bad_alloc();
    }
    return block;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer) return;
    held.fetch_sub(_msize(pointer));
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}
