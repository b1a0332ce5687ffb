// The event editor's one undo step. Undoing a command does its inverse and records the
// inverse's own step, so a second Undo redoes the command and a third undoes it again.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"

namespace {

int CountOf(const EventLines& lines)
{
    return static_cast<int>(lines.size());
}

}  // namespace

void CEventEditor::SaveUndoInserted(int first, int count)
{
    m_undo.Set(EventUndoRecord::Inserted);
    // UndoInsertedLines accepts only a record of three entries; two lines inserted at 4 give {4,
    // 2, 6}.
    m_undo.m_arrIndex = {first, count, first + count};
}

void CEventEditor::SaveUndoRemoved(int first, const std::vector<std::string>& lines)
{
    m_undo.Set(EventUndoRecord::Removed);
    m_undo.m_arrIndex = {first};
    m_undo.m_arrText = lines;
}

void CEventEditor::SaveUndoMoved(int from, const std::vector<std::string>& lines, int to)
{
    m_undo.Set(EventUndoRecord::Moved);
    // The first entry is where the block goes back to on Undo, the second where it stands after
    // the move, with -1 for the end of the list.
    m_undo.m_arrIndex = {from, to};
    m_undo.m_arrText = lines;
}

void CEventEditor::SaveUndoCommented(int start, int end, const std::vector<std::string>& before)
{
    m_undo.Set(EventUndoRecord::Commented);
    m_undo.m_arrIndex = {start, end};
    m_undo.m_arrText = before;
}

void CEventEditor::SaveUndoUncommented(int start, int end, const std::vector<std::string>& before)
{
    m_undo.Set(EventUndoRecord::Uncommented);
    m_undo.m_arrIndex = {start, end};
    m_undo.m_arrText = before;
}

void CEventEditor::Undo()
{
    if (!Lines()) return;
    switch (m_undo.m_nKind) {
    case EventUndoRecord::Inserted: UndoInsertedLines(); break;
    case EventUndoRecord::Removed: UndoRemovedLines(); break;
    case EventUndoRecord::Moved: UndoMovedLines(); break;
    case EventUndoRecord::Commented: UndoCommentChange(EventUndoRecord::Uncommented); break;
    case EventUndoRecord::Uncommented: UndoCommentChange(EventUndoRecord::Commented); break;
    default: break;
    }
}

void CEventEditor::UndoInsertedLines()
{
    if (m_undo.m_arrIndex.size() != 3) return;
    const int first = m_undo.m_arrIndex[0], count = m_undo.m_arrIndex[1];
    // A record that no longer fits the lines is dropped here, before the selection or the text is
    // touched.
    if (first < 0 || count < 0 || first + count > CountOf(*Lines())) return;
    m_nSelFirst = m_nSelEnd = -1;
    // The lines are taken out first, as the argument, and their texts become the record from which
    // a second Undo puts them back.
    SaveUndoRemoved(first, TakeLines(first, first + count));
}

void CEventEditor::UndoRemovedLines()
{
    if (m_undo.m_arrIndex.size() != 1 || m_undo.m_arrText.empty()) return;
    const int first = m_undo.m_arrIndex[0];
    // An index equal to the line count is allowed: the lines then go back at the end.
    if (first < 0 || first > CountOf(*Lines())) return;
    SelectLine(-1, false, false);
    const std::vector<std::string> texts = m_undo.m_arrText;
    InsertLines(first, texts);
    SaveUndoInserted(first, static_cast<int>(texts.size()));
}

void CEventEditor::UndoMovedLines()
{
    if (m_undo.m_arrIndex.size() != 2 || m_undo.m_arrText.empty()) return;
    const int from = m_undo.m_arrIndex[0], to = m_undo.m_arrIndex[1];
    // A copy, so the texts do not depend on m_undo while the lines change and the record is
    // replaced.
    const std::vector<std::string> texts = m_undo.m_arrText;
    const int n = static_cast<int>(texts.size());
    const int at = to == -1 ? CountOf(*Lines()) - n : to;
    // The bound on from leaves out the block's own n lines, because the insertion happens after
    // they are taken out.
    if (at < 0 || at + n > CountOf(*Lines()) || from < 0 || from > CountOf(*Lines()) - n) return;
    m_nSelFirst = m_nSelEnd = -1;
    TakeLines(at, at + n);
    InsertLines(from, texts);
    // The two places swap for the next Undo. When A of A, B, C, D was moved to the end, from is 0
    // and to is -1, so at is 3; A returns to 0 and the new record holds {3, 0}.
    SaveUndoMoved(at, texts, from);
}

// Comment and Uncomment are undone by putting back exactly the texts the range held before, so
// a line that was a comment before the command stays one.
void CEventEditor::UndoCommentChange(int redoKind)
{
    if (m_undo.m_arrIndex.size() != 2) return;
    const int start = m_undo.m_arrIndex[0], end = m_undo.m_arrIndex[1];
    const std::vector<std::string> before = m_undo.m_arrText;
    EventLines& lines = *Lines();
    // The range excludes end, and the texts overwrite it in place, so their number must equal its
    // length or the copy would run into other lines.
    if (start < 0 || end < start || end > CountOf(lines) || static_cast<int>(before.size()) != end - start)
        return;
    SelectLine(-1, false, false);
    // Must be read before the copy below overwrites the range: these are the texts the next Undo
    // restores.
    const std::vector<std::string> after(lines.begin() + start, lines.begin() + end);
    std::copy(before.begin(), before.end(), lines.begin() + start);
    m_undo.Set(redoKind);
    m_undo.m_arrIndex = {start, end};
    m_undo.m_arrText = after;
}
