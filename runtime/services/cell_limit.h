// How many cells a grid or a table holds at most, counted as rows times columns (a side of none
// counting as one): more than any window shows, and few enough that neither a small file
// claiming a great width nor a loop in a project can make one take memory without end.
#pragma once
#include <algorithm>

constexpr long long MaxCells = 4000000;

inline bool CanHoldCells(int rows, int columns)
{
    return rows >= 0 && columns >= 0 &&
           static_cast<long long>(std::max(rows, 1)) * std::max(columns, 1) <= MaxCells;
}
