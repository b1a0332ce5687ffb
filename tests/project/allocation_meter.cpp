// The C++ library's own array and no-throw forms of new and delete come through these two.
#include "tests/project/allocation_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

}  // namespace

AllocationMeter::AllocationMeter() : start_(held)
{
    // There is one peak for the whole program, so making another meter restarts the measurement of
    // an earlier one.
    peak = start_;
}

std::size_t AllocationMeter::PeakBeyondStart() const
{
    return peak > start_ ? peak - start_ : 0;
}

void* operator new(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    // Counts the size _msize reports, which operator delete can ask for again, so additions and
    // subtractions match.
    const std::size_t now = held += _msize(block);
    // A failed exchange reloads seen, so a higher peak from another thread is kept.
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block) return;
    held -= _msize(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
