/*
 * Runs the list actions directly on the vector call.object.m_texts. Handlers read their parameters
 * first, in the order the action passes them, then work on the vector and write an answer into the
 * call where there is one. Indexes are tested with IsListIndex before an element is touched, or
 * turned into a usable place by InsertPosition or MoveTarget. The three loaders differ only in
 * where their bytes come from: each fetches the whole source into a local string and hands it to
 * LoadLines, which splits it with SplitLines and swaps out the old contents.
 */
#include "runtime/actions/stringlist_actions.h"

#include <algorithm>

#include "runtime/actions/data_sources.h"
#include "runtime/actions/list_editing.h"
#include "runtime/actions/wildcard_match.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/text_number.h"

namespace {

using List = std::vector<std::string>;

// The lines of a source: a CR ends a line and takes the byte after it along, whatever it is;
// the end ends the last line. So a source that ends with CR LF has no empty last line, and a
// LF without CR stays inside its line.
List SplitLines(std::string_view bytes)
{
    List lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t cr = bytes.find('\r', start);
        if (cr == std::string_view::npos) cr = bytes.size();
        lines.emplace_back(bytes.substr(start, cr - start));
        // In "ab\r\ncd" the CR is at 2, so the next line starts at 4. In "ab\r\n" the start
        // becomes 4, equal to the size, and the loop ends with one line. The start can also land
        // past the end, which the loop test covers.
        start = cr + 2;
    }
    return lines;
}

// Replaces the list by the lines of a source that exists and is not empty; "1" then, else "0"
// and the list stays.
void LoadLines(const ActionCall& call, bool found, const std::string& bytes)
{
    // Written first so that the early return needs no answer of its own; "1" replaces it once the
    // new lines are in place.
    call.SetResult("0");
    if (!found || bytes.empty()) return;
    call.object.m_texts = SplitLines(bytes);
    call.SetResult("1");
}

}  // namespace

void StringList_Add(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.object.m_texts.push_back(*text);
}

// Compares whole texts byte for byte, so case matters. Among duplicates the lowest index is the
// answer.
void StringList_Find(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    const List& list = call.object.m_texts;
    auto found = std::find(list.begin(), list.end(), *text);
    call.SetResultInt(found == list.end() ? -1 : static_cast<int>(found - list.begin()));
}

void StringList_FindPattern(const ActionCall& call)
{
    PooledText pattern(call.Texts());
    PooledText pair(call.Texts());
    call.Read(*pattern);
    call.Read(*pair);
    // The two characters of this text go to MatchWildcard one by one, so exactly two are needed;
    // with any other length nothing is searched and the result stays as it was.
    if (pair->size() != 2) return;
    const List& list = call.object.m_texts;
    std::string& result = call.Result();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!MatchWildcard(list[i], *pattern, (*pair)[0], (*pair)[1])) continue;
        // The comma goes before each index but the first, so matches at 0 and 3 give "0,3". This
        // counts on the result being empty at entry.
        if (!result.empty()) result += ',';
        result += IntToText(static_cast<int>(i));
    }
}

void StringList_Get(const ActionCall& call)
{
    int index = call.ReadInt();
    const List& list = call.object.m_texts;
    // An index outside the list leaves the result untouched instead of writing an error value.
    if (IsListIndex(index, list.size())) call.SetResult(list[static_cast<size_t>(index)]);
}

void StringList_GetCount(const ActionCall& call)
{
    call.SetResultInt(static_cast<int>(call.object.m_texts.size()));
}

void StringList_Insert(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    List& list = call.object.m_texts;
    size_t at = InsertPosition(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), *text);
    // The answer is the place really used, which InsertPosition chose from the index and the size
    // before the insertion.
    call.SetResultInt(static_cast<int>(at));
}

void StringList_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    std::string bytes;
    bool found = ReadWholeDiskFile(*path, bytes);
    LoadLines(call, found, bytes);
}

void StringList_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    std::string bytes;
    bool found = ReadWholeBuffer(call, id, bytes);
    LoadLines(call, found, bytes);
}

void StringList_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    std::string bytes;
    bool found = ReadWholeEmbedded(call, *name, bytes);
    LoadLines(call, found, bytes);
}

void StringList_Move(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    List& list = call.object.m_texts;
    int target = MoveTarget(from, to, list.size());
    // A negative target means no move, and it is also the answer. The test must come before the
    // casts, which would turn a negative index into a huge one.
    if (target >= 0) MoveElement(list, static_cast<size_t>(from), static_cast<size_t>(target));
    call.SetResultInt(target);
}

void StringList_Shift(const ActionCall& call)
{
    int distance = call.ReadInt();
    PooledText fill(call.Texts());
    call.Read(*fill);
    ShiftElements(call.object.m_texts, distance, *fill);
}

void StringList_Shuffle(const ActionCall& call)
{
    List& list = call.object.m_texts;
    // The order is made for the list's current size, so nothing may be added or removed between
    // the two calls.
    Reorder(list, ShuffledOrder(list.size()));
}

// Later texts move down by one: removing index 1 from a, b, c leaves c at index 1. An index
// outside the list does nothing.
void StringList_Remove(const ActionCall& call)
{
    int index = call.ReadInt();
    List& list = call.object.m_texts;
    if (IsListIndex(index, list.size())) list.erase(list.begin() + index);
}

void StringList_Clear(const ActionCall& call)
{
    call.object.m_texts.clear();
}

void StringList_Set(const ActionCall& call)
{
    int index = call.ReadInt();
    PooledText text(call.Texts());
    call.Read(*text);
    List& list = call.object.m_texts;
    // -1 overwrites all texts and keeps the size, so an empty list stays empty. Setting past the
    // end does not grow the list.
    if (index == -1) std::fill(list.begin(), list.end(), *text);
    else if (IsListIndex(index, list.size())) list[static_cast<size_t>(index)] = *text;
}

void StringList_SetSize(const ActionCall& call)
{
    int count = call.ReadInt();
    ResizeList(call.object.m_texts, count, std::string());
}

// Texts that CompareText ranks as equal keep their present order, because the sort is stable.
void StringList_Sort(const ActionCall& call)
{
    List& list = call.object.m_texts;
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    });
}

void StringList_Swap(const ActionCall& call)
{
    int a = call.ReadInt();
    int b = call.ReadInt();
    List& list = call.object.m_texts;
    call.SetResult("0");
    // Both indexes are tested before either is used, so a bad one leaves the list unchanged with
    // the answer "0".
    if (!IsListIndex(a, list.size()) || !IsListIndex(b, list.size())) return;
    std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    call.SetResult("1");
}
