// The index rules and reorderings that the string, number and object lists share, so that the
// three types answer alike. Indexes count from 0; a list of two parallel arrays (the object
// list) applies each reordering to both.
#pragma once
#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

inline bool IsListIndex(int index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

// Where an insert goes: an index below 0 or above the count appends.
inline size_t InsertPosition(int index, size_t count)
{
    return index < 0 || static_cast<size_t>(index) > count ? count : static_cast<size_t>(index);
}

// The target of a move, with -1 standing for the last index; -1 when from or to is outside the
// list or they are equal (nothing moves).
inline int MoveTarget(int from, int to, size_t count)
{
    if (to == -1) to = static_cast<int>(count) - 1;
    if (!IsListIndex(from, count) || !IsListIndex(to, count) || from == to) return -1;
    return to;
}

// The element at from goes to to; the elements between close up.
template <typename T>
void MoveElement(std::vector<T>& list, size_t from, size_t to)
{
    if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

// Every element moves by distance (towards the end when positive); those pushed out are lost,
// the places left free get fill; the count stays.
template <typename T>
void ShiftElements(std::vector<T>& list, int distance, const T& fill)
{
    if (distance == 0 || list.empty()) return;
    size_t k = std::min(static_cast<size_t>(distance < 0 ? -static_cast<long long>(distance)
                                                         : distance),
                        list.size());
    if (distance > 0) {
        std::move_backward(list.begin(), list.end() - k, list.end());
        std::fill(list.begin(), list.begin() + k, fill);
    } else {
        std::move(list.begin() + k, list.end(), list.begin());
        std::fill(list.end() - k, list.end(), fill);
    }
}

// A random order of count indexes: each place in turn draws one of the indexes not drawn yet.
std::vector<size_t> ShuffledOrder(size_t count);

template <typename T>
void Reorder(std::vector<T>& list, const std::vector<size_t>& order)
{
    std::vector<T> reordered;
    reordered.reserve(list.size());
    for (size_t from : order) reordered.push_back(std::move(list[from]));
    list.swap(reordered);
}

// A negative count counts as 0; new places get fill. False, with the list unchanged, when the
// memory for the count cannot be had.
template <typename T>
bool ResizeList(std::vector<T>& list, int count, const T& fill)
{
    try {
        list.resize(count < 0 ? 0 : static_cast<size_t>(count), fill);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}
