/*
 * Sorts event lines into kinds by their text and works out from the kinds where blocks begin and
 * end, which visible row a line takes and how deep it is drawn. Nothing is cached: a search
 * classifies the lines again as it goes, so its answer follows the list as it stands. The running
 * depth is kept by the caller.
 */
#include "authoring/eventeditor/event_lines.h"

#include <algorithm>

#include "runtime/engine/call_token.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/object_type.h"

namespace {

int Count(const EventLines& lines)
{
    return static_cast<int>(lines.size());
}

LineKind KindAt(const EventLines& lines, int i)
{
    return KindOfLine(lines[static_cast<size_t>(i)]);
}

}  // namespace

LineKind KindOfLine(const std::string& line)
{
    if (!line.empty() && line[0] == InstructionCodes::CommentMark) return LineKind::Comment;
    const CallTokenParts call = SplitCallToken(line);
    if (!call.valid) return LineKind::Instruction;
    // Only the actions the two built-in objects have are structure; any other number is an
    // instruction that names nothing, drawn as such.
    if (call.objectId == TypeIfBlock) {
        constexpr LineKind ifActions[] = {LineKind::If, LineKind::Else, LineKind::EndIf};
        // The action comes from the line's text, so it is range-checked before it indexes the
        // table.
        if (call.action >= 0 && call.action < 3) return ifActions[call.action];
    } else if (call.objectId == TypeWhileBlock) {
        if (call.action == 0) return LineKind::LoopHead;
        if (call.action == 1) return LineKind::LoopEnd;
    }
    return LineKind::Instruction;
}

int BlockHead(const EventLines& lines, int i, bool skipElse)
{
    if (i < 0 || i >= Count(lines)) return -1;
    int open = 1;
    for (int j = i - 1; j >= 0; --j) {
        const LineKind kind = KindAt(lines, j);
        // Going up, a closer raises the count and its opener lowers it, so an Else met at 1
        // belongs to the block around line i; one inside a nested If is met at 2 or more and
        // passed over.
        if (!skipElse && open == 1 && kind == LineKind::Else) return j;
        if (IsBlockCloser(kind)) ++open;
        if (IsBlockOpener(kind) && --open == 0) return j;
    }
    return -1;
}

int BlockEnd(const EventLines& lines, int i)
{
    if (i < 0 || i >= Count(lines)) return -1;
    const LineKind kind = KindAt(lines, i);
    if (!IsBlockOpener(kind) && kind != LineKind::Else) return i;
    int open = 1;
    for (int j = i + 1; j < Count(lines); ++j) {
        const LineKind inner = KindAt(lines, j);
        if (IsBlockOpener(inner)) ++open;
        if (IsBlockCloser(inner) && --open == 0) return j;
    }
    return -1;
}

bool IsHiddenLine(const EventLines& lines, int i)
{
    return i >= 0 && i + 1 < Count(lines) && KindAt(lines, i) == LineKind::Else &&
           KindAt(lines, i + 1) == LineKind::EndIf;
}

int LineFromRow(const EventLines& lines, int row, int firstRow)
{
    if (row == -1) return -1;
    int t = row + firstRow;
    // The bound moves as the loop runs, since a hidden Else pushes the target one line down. With
    // If, Else, End If, X and firstRow 0, row 2 starts as t = 2, the Else at 1 makes it 3, and X
    // is the answer.
    for (int j = 0; j < Count(lines) && j < t; ++j)
        if (IsHiddenLine(lines, j)) ++t;
    return t;
}

int RowFromLine(const EventLines& lines, int i, int firstRow)
{
    if (i == -1) return -1;
    int hidden = 0;
    for (int j = 0; j < std::min(i, Count(lines)); ++j)
        if (IsHiddenLine(lines, j)) ++hidden;
    return i - firstRow - hidden;
}

LineDepth DepthOfLine(LineKind kind, int depth)
{
    // Lines a project file left unbalanced never push a row left of the margin.
    switch (kind) {
    case LineKind::If:
    case LineKind::LoopHead: return {depth, depth + 1};
    // Drawn level with its If but leaving the depth alone: from depth 1 this gives {0, 1}, so the
    // lines after it stay indented.
    case LineKind::Else: return {std::max(0, depth - 1), depth};
    case LineKind::EndIf:
    case LineKind::LoopEnd: return {std::max(0, depth - 1), std::max(0, depth - 1)};
    default: return {depth, depth};
    }
}
