/*
 * Carries out a number list's actions directly on the vector of doubles kept in the object the
 * action was called on. A handler first takes its parameters from the instruction, in their
 * written order, then edits or searches the vector and, where the action has an answer, sets it on
 * the call. Index checks, insert positions, moves, shifts and resizing come from the shared list
 * helpers, so they follow the same rules as the object list. Clearing also has to serve that other
 * list, which keeps a second array.
 */
#include "runtime/actions/numberlist_actions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/actions/list_editing.h"
#include "runtime/engine/object_type.h"

namespace {

using List = std::vector<double>;

// Toward zero, the low 32 bits of the 64-bit result; a value beyond 64 bits (or nan) gives 0.
int TruncateToLow32(double value)
{
    // Written as a negated "less than" so that a nan, for which the comparison is false, also ends
    // here. The bound lies just under 2^63, which keeps the cast to int64_t below defined.
    if (!(std::fabs(value) < 9.2e18)) return 0;
    auto whole = static_cast<uint64_t>(static_cast<int64_t>(value));
    // 4294967301.0 is 2^32 + 5 and gives 5; -1.5 becomes -1, whose low 32 bits read as an int are
    // -1 again.
    return static_cast<int>(static_cast<uint32_t>(whole));
}

// Each element moves down past the elements greater than it; equal ones keep their order and
// a nan stays where it is, as the plain insertion sort that lists were always sorted by.
void InsertionSort(List& list)
{
    for (size_t i = 1; i < list.size(); ++i) {
        double x = list[i];
        size_t j = i;
        // Comparisons with nan are false, so a nan does not move and no later element gets past
        // it: {3, 1, nan, 0} becomes {1, 3, nan, 0}.
        for (; j > 0 && x < list[j - 1]; --j) list[j] = list[j - 1];
        list[j] = x;
    }
}

}  // namespace

void NumberList_Add(const ActionCall& call)
{
    double x = call.ReadNumber();
    call.object.m_numberList.push_back(x);
}

void NumberList_Find(const ActionCall& call)
{
    double x = call.ReadNumber();
    const List& list = call.object.m_numberList;
    // Compares with ==, so the value must match exactly, the first of several equal ones is
    // answered, and a nan is not found even if the list holds one.
    auto found = std::find(list.begin(), list.end(), x);
    call.SetResultInt(found == list.end() ? -1 : static_cast<int>(found - list.begin()));
}

void NumberList_Get(const ActionCall& call)
{
    int index = call.ReadInt();
    const List& list = call.object.m_numberList;
    if (IsListIndex(index, list.size())) call.SetResultNumber(list[static_cast<size_t>(index)]);
    else call.SetResult("0");
}

void NumberList_GetCount(const ActionCall& call)
{
    call.SetResultInt(static_cast<int>(call.object.m_numberList.size()));
}

void NumberList_GetInteger(const ActionCall& call)
{
    int index = call.ReadInt();
    const List& list = call.object.m_numberList;
    bool inside = IsListIndex(index, list.size());
    call.SetResultInt(inside ? TruncateToLow32(list[static_cast<size_t>(index)]) : 0);
}

void NumberList_Insert(const ActionCall& call)
{
    int index = call.ReadInt();
    double x = call.ReadNumber();
    List& list = call.object.m_numberList;
    size_t at = InsertPosition(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), x);
    // Answers the position really used, which need not be the index that was passed.
    call.SetResultInt(static_cast<int>(at));
}

void NumberList_Move(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    List& list = call.object.m_numberList;
    int target = MoveTarget(from, to, list.size());
    // A negative target means that nothing moves; the casts to size_t come only after that test.
    if (target >= 0) MoveElement(list, static_cast<size_t>(from), static_cast<size_t>(target));
    call.SetResultInt(target);
}

void NumberList_Shift(const ActionCall& call)
{
    int distance = call.ReadInt();
    double fill = call.ReadNumber();
    ShiftElements(call.object.m_numberList, distance, fill);
}

void NumberList_Shuffle(const ActionCall& call)
{
    List& list = call.object.m_numberList;
    Reorder(list, ShuffledOrder(list.size()));
}

void NumberList_Remove(const ActionCall& call)
{
    int index = call.ReadInt();
    List& list = call.object.m_numberList;
    if (IsListIndex(index, list.size())) list.erase(list.begin() + index);
}

void NumberList_Clear(const ActionCall& call)
{
    // Swapping with an empty temporary also gives the memory back, which clear() would not do.
    List().swap(call.object.m_numberList);
    // An object list keeps its object ids in m_texts, one for each number, so they have to go
    // together with the numbers.
    if (call.object.m_type == TypeObjectList) call.object.m_texts.clear();
}

void NumberList_Set(const ActionCall& call)
{
    int index = call.ReadInt();
    double x = call.ReadNumber();
    List& list = call.object.m_numberList;
    // This answer stands both for an index outside the list and for the fill with -1; only setting
    // a single element answers the value.
    call.SetResult("0");
    if (index == -1) {
        std::fill(list.begin(), list.end(), x);
    } else if (IsListIndex(index, list.size())) {
        list[static_cast<size_t>(index)] = x;
        call.SetResultNumber(x);
    }
}

void NumberList_SetSize(const ActionCall& call)
{
    int count = call.ReadInt();
    ResizeList(call.object.m_numberList, count, 0.0);
}

void NumberList_Sort(const ActionCall& call)
{
    List& list = call.object.m_numberList;
    // A nan breaks the strict ordering that std::stable_sort requires, which would make its
    // behaviour undefined, so such a list takes the insertion sort. Without a nan both ways give
    // the same order.
    if (std::any_of(list.begin(), list.end(), [](double x) { return std::isnan(x); }))
        InsertionSort(list);
    else
        std::stable_sort(list.begin(), list.end());
}

void NumberList_Swap(const ActionCall& call)
{
    int a = call.ReadInt();
    int b = call.ReadInt();
    List& list = call.object.m_numberList;
    call.SetResult("0");
    // Both indexes are checked before anything changes; two equal valid indexes leave the list as
    // it is and still answer "1".
    if (!IsListIndex(a, list.size()) || !IsListIndex(b, list.size())) return;
    std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    call.SetResult("1");
}
