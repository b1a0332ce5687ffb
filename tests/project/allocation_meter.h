// The bytes this test program holds through operator new, and the most it held while a meter
// looked: allocation_meter.cpp puts counting operators in place of the C++ library's own.
#pragma once
#include <cstddef>

class AllocationMeter {
public:
    AllocationMeter();
    // The most that was held at once since the meter was made, beyond what was held then.
    std::size_t PeakBeyondStart() const;

private:
    std::size_t start_;
};
