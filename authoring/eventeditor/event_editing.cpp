// The interactive side of the event editor: the selection (always whole blocks of one level),
// the mouse, the keys, the popup menu and the commands behind it.
#include <algorithm>

#include "authoring/eventeditor/event_editor.h"
#include "authoring/project/instruction_builder.h"
#include "authoring/project/instruction_text.h"
#include "authoring/shell/ztx_app.h"
#include "authoring/shell/ztx_doc.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/clipboard_utils.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace {

int CountOf(const EventLines& lines)
{
    return static_cast<int>(lines.size());
}

// A line an author selects by itself: not the Else, End If or loop end of a block.
bool IsTailLine(LineKind kind)
{
    return kind == LineKind::Else || IsBlockCloser(kind);
}

}  // namespace

// The mouse and key handlers call this on entry, so the commands they go on to run, such as
// RemoveSelectedLines, need not.
void CEventEditor::MarkModified() const
{
    if (m_pApp && m_pApp->m_pDoc) m_pApp->m_pDoc->SetModified(true);
}

// Selects the block at row n, or at line n when byIndex is set. The selection is the range from
// m_nSelFirst up to but not including m_nSelEnd, with -1 for none. True means a new range was set;
// false means either that the selection was cleared or that the line already lay inside it.
bool CEventEditor::SelectLine(int n, bool extend, bool byIndex)
{
    const EventLines* lines = Lines();
    const int i = byIndex ? n : LineFromRow(n);
    // No line, an index outside the list or a tail line clears the selection, even when extending.
    if (n == -1 || !lines || i < 0 || i >= CountOf(*lines) ||
        IsTailLine(KindOfLine((*lines)[static_cast<size_t>(i)]))) {
        m_nSelFirst = m_nSelEnd = -1;
        return false;
    }
    // A line inside the selection leaves it as it is, so a press on any selected line can start a
    // drag of the whole range.
    if (m_nSelFirst != -1 && m_nSelFirst <= i && i < m_nSelEnd) return false;

    // A head whose closer a hand-written project left out is a block of its own line.
    const auto endAfter = [this](int line) {
        const int end = BlockEnd(line);
        return end >= line ? end + 1 : line + 1;
    };
    if (!extend || m_nSelFirst == -1) {
        m_nSelFirst = i;
        m_nSelEnd = endAfter(i);
        return true;
    }
    const int first = m_nSelFirst;
    if (BlockHead(first, false) == BlockHead(i, false)) {
        if (i < first)
            m_nSelFirst = i;
        else
            m_nSelEnd = endAfter(i);
        return true;
    }
    // Both ends climb out of inner blocks until they stand at one level.
    const int last = m_nSelEnd == -1 ? first : m_nSelEnd - 1;
    const int lo = std::min(i, first), hi = std::max(i, last);
    int newFirst = lo;
    int a = BlockHead(lo, false);
    int b = BlockHead(hi, false);
    if (BlockHead(hi, true) == first) b = BlockHead(first, false);
    while (a > b) {
        newFirst = a;
        a = BlockHead(a, false);
    }
    int h = b, e = hi;
    while (h > a) {
        e = h;
        h = BlockHead(h, true);
    }
    m_nSelFirst = newFirst;
    m_nSelEnd = endAfter(e);
    WidenToWholeBlocks();
    return true;
}

void CEventEditor::WidenToWholeBlocks()
{
    // Ends in the two parts of one If climb to the same level without taking in the If: the
    // selection would hold its Else alone. A selection never holds a tail line whose head lies
    // outside it, so that moving or removing it keeps every block whole.
    const EventLines& lines = *Lines();
    // Each pass finds the first tail line met at depth 0, whose head therefore lies before the
    // selection, and takes in that head's whole block. The wider range may hold another such line,
    // so the scan starts again.
    for (;;) {
        int depth = 0, escaped = -1;
        for (int k = m_nSelFirst; k < m_nSelEnd && k < CountOf(lines) && escaped < 0; ++k) {
            const LineKind kind = KindOfLine(lines[static_cast<size_t>(k)]);
            // An Else at depth 1 or more belongs to an If inside the range and leaves the depth
            // unchanged.
            if (IsBlockOpener(kind)) ++depth;
            else if ((IsBlockCloser(kind) || kind == LineKind::Else) && depth == 0) escaped = k;
            else if (IsBlockCloser(kind)) --depth;
        }
        const int head = escaped < 0 ? -1 : BlockHead(escaped, true);
        // Ends the loop when no tail line escapes, and also when an escaped one has no head to
        // take in.
        if (head < 0) return;
        const int end = BlockEnd(head);
        m_nSelFirst = std::min(m_nSelFirst, head);
        m_nSelEnd = std::max(m_nSelEnd, end >= head ? end + 1 : head + 1);
    }
}

void CEventEditor::SelectAll()
{
    const EventLines* lines = Lines();
    // A range of 0 to 0 would pass for a selection, since only -1 means none.
    if (!lines || lines->empty()) return;
    m_nSelFirst = 0;
    m_nSelEnd = CountOf(*lines);
}

void CEventEditor::OnLButtonDown(UINT keyFlags, POINT point)
{
    MarkModified();
    SelectLine(RowFromPoint(point.x, point.y), (keyFlags & MK_SHIFT) != 0, false);
    // The result of SelectLine is not used here: it is also false for a press inside the
    // selection, which must still start a drag.
    if (m_nSelFirst != -1) DragLines(point.x, point.y, m_nSelFirst);
}

void CEventEditor::OnRButtonUp(UINT, POINT point)
{
    MarkModified();
    // A right click inside the selection keeps all of it, so the popup commands apply to the whole
    // range.
    SelectLine(RowFromPoint(point.x, point.y), false, false);
}

void CEventEditor::OnLButtonDblClk(UINT, POINT point)
{
    MarkModified();
    const int row = RowFromPoint(point.x, point.y);
    SelectLine(row, false, false);
    // A tail line has a row but cannot be selected, so a double click on it does nothing. Row -1
    // starts an insertion, which goes to the end because nothing is selected.
    if (m_nSelFirst != -1)
        OnPopupCommand(CmdEdit);
    else if (row == -1)
        OnPopupCommand(CmdInsert);
}

// Selects the block at line k and scrolls only when its row was outside the view.
void CEventEditor::MoveSelectionTo(int k, bool down)
{
    const int row = RowFromLine(k);
    // Cleared first because SelectLine ignores a line that is already selected; otherwise Down
    // could not step from a selected If to the first line inside it.
    m_nSelFirst = -1;
    SelectLine(k, false, true);
    const int rows = ClientHeight() / LineHeight;
    if (row >= 0 && row < rows) return;
    const EventLines* lines = Lines();
    const int top = ::RowFromLine(*lines, k, 0);   // k less the hidden lines before it
    // Moving down puts the line on the last visible row: row 30 in a view of 10 rows gives a first
    // row of 21. Moving up puts it on the first row.
    m_nFirstRow = std::clamp(down ? top - rows + 1 : top, 0, CountOf(*lines));
    UpdateScrollRange();
}

bool CEventEditor::OnKeyDown(UINT key, UINT, UINT)
{
    MarkModified();
    const EventLines* lines = Lines();
    const auto isTail = [lines](int k) { return IsTailLine(KindOfLine((*lines)[static_cast<size_t>(k)])); };
    switch (key) {
    case VK_RETURN:
        if (m_nSelFirst != -1) EditLine(0);
        return true;
    case VK_DELETE:
        if (m_nSelFirst != -1) RemoveSelectedLines();
        return true;
    case VK_UP: {
        if (!lines) return true;
        int k = m_nSelFirst == -1 ? -2 : m_nSelFirst - 1;
        while (k >= 0 && isTail(k)) --k;
        if (k >= 0) MoveSelectionTo(k, false);
        return true;
    }
    case VK_DOWN: {
        if (!lines) return true;
        // Counts from the first selected line, not from the end, so Down enters a selected block
        // instead of passing it.
        int k = m_nSelFirst + 1;
        while (k < CountOf(*lines) && isTail(k)) ++k;
        if (k < CountOf(*lines)) MoveSelectionTo(k, true);
        return true;
    }
    default:
        return false;
    }
}

void CEventEditor::ShowPopupMenu(POINT screen)
{
    HMENU menu = m_popupMenu.MenuHandle();
    if (!menu || !m_hView) return;
    const bool selected = m_nSelFirst != -1;
    // Relies on consecutive command ids: the loop covers CmdEdit to CmdNewObject, and the range
    // CmdDuplicate to CmdCopyAsHtml decides which items need a selection. A new id must be placed
    // with both in mind.
    for (UINT id = CmdEdit; id <= CmdNewObject; ++id) {
        const bool needsSelection = id == CmdEdit || (id >= CmdDuplicate && id <= CmdCopyAsHtml);
        EnableMenuItem(menu, id, MF_BYCOMMAND | (needsSelection && !selected ? MF_GRAYED : MF_ENABLED));
    }
    // Without TPM_RETURNCMD the choice is not returned here but reaches m_hView as a WM_COMMAND
    // message.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hView, nullptr);
}

void CEventEditor::OnPopupCommand(UINT id)
{
    EventLines* lines = Lines();
    if (!lines) return;
    const bool selected = m_nSelFirst != -1 && m_nSelFirst < CountOf(*lines);
    switch (id) {
    case CmdEdit:
        if (selected) EditLine(0);
        break;
    case CmdInsert: EditLine(1); break;
    case CmdInsertComment: EditLine(2); break;
    case CmdDuplicate:
        if (selected) {
            const int end = std::min(m_nSelEnd, CountOf(*lines));
            // Copied out first, because a vector cannot insert a range of its own elements. A
            // selection of 2 to 4 puts the copies at 4 and stays on the originals.
            const std::vector<std::string> copies(lines->begin() + m_nSelFirst, lines->begin() + end);
            InsertLines(end, copies);
            SaveUndoInserted(end, static_cast<int>(copies.size()));
        }
        break;
    case CmdRemove:
        if (selected) RemoveSelectedLines();
        break;
    case CmdComment:
        if (selected) {
            // The old texts are taken before the change, and the undo record is set only when
            // CommentLines accepts the range.
            const std::vector<std::string> before(lines->begin() + m_nSelFirst,
                                                  lines->begin() + std::min(m_nSelEnd, CountOf(*lines)));
            if (CommentLines(m_nSelFirst, m_nSelEnd)) SaveUndoCommented(m_nSelFirst, m_nSelEnd, before);
        }
        break;
    case CmdUncomment:
        if (selected) {
            const std::vector<std::string> before(lines->begin() + m_nSelFirst,
                                                  lines->begin() + std::min(m_nSelEnd, CountOf(*lines)));
            if (UncommentLines(m_nSelFirst, m_nSelEnd)) SaveUndoUncommented(m_nSelFirst, m_nSelEnd, before);
        }
        break;
    case CmdCopyAsImage:
        if (selected) {
            CImageBitmap picture;
            RenderToBitmap(&picture);
            HBITMAP handle = nullptr;
            // On success the clipboard owns the bitmap; on failure the handle still belongs to
            // this code and is deleted.
            if (picture.CopyTo(&handle) && !SetClipboardBitmap(handle)) DeleteObject(handle);
        }
        break;
    case CmdCopyAsHtml:
        if (selected) {
            std::string html;
            SelectionToHtml(&html);
            SetClipboardText(html);
        }
        break;
    case CmdNewObject: NewObject(); break;
    default: break;
    }
}

void CEventEditor::InsertLines(int at, const std::vector<std::string>& lines)
{
    EventLines* target = Lines();
    if (!target) return;
    // An index past the end appends, and a negative one inserts at the top.
    at = std::clamp(at, 0, CountOf(*target));
    target->insert(target->begin() + at, lines.begin(), lines.end());
}

std::vector<std::string> CEventEditor::TakeLines(int first, int end)
{
    EventLines* lines = Lines();
    if (!lines) return {};
    first = std::clamp(first, 0, CountOf(*lines));
    // Limiting the end to at least first turns a reversed range into an empty one, where erase
    // would have undefined behaviour.
    end = std::clamp(end, first, CountOf(*lines));
    std::vector<std::string> taken(lines->begin() + first, lines->begin() + end);
    lines->erase(lines->begin() + first, lines->begin() + end);
    return taken;
}

void CEventEditor::RemoveSelectedLines()
{
    if (m_nSelFirst == -1 || !Lines()) return;
    const int first = m_nSelFirst;
    const std::vector<std::string> removed = TakeLines(first, m_nSelEnd);
    SaveUndoRemoved(first, removed);
    // Cleared before selecting again, or SelectLine would find the line inside the old range and
    // leave it. The line that moved up into the gap becomes selected, unless it is a tail line.
    m_nSelFirst = m_nSelEnd = -1;
    if (first < CountOf(*Lines())) SelectLine(first, false, true);
}

bool CEventEditor::CommentLines(int start, int end)
{
    EventLines* lines = Lines();
    if (!lines || !m_pProject) return false;
    const int count = CountOf(*lines);
    // Bounds outside the list fall back to its ends, so -1 and -1 stand for the whole event.
    if (start < 0 || start >= count) start = 0;
    if (end < 0 || end > count) end = count;
    // The new texts are collected apart and copied over only after the loop, so a structure line
    // anywhere in the range refuses the command with no line changed.
    std::vector<std::string> texts;
    for (int i = start; i < end; ++i) {
        const std::string& line = (*lines)[static_cast<size_t>(i)];
        const LineKind kind = KindOfLine(line);
        if (IsStructureLine(kind)) return false;   // a block cannot lose its head or closer
        if (kind == LineKind::Comment) {
            texts.push_back(line);
            continue;
        }
        std::string shown;
        FormatInstruction(*m_pProject, line, shown);
        // A text that already begins with the comment mark does not get a second one.
        texts.push_back(!shown.empty() && shown[0] == InstructionCodes::CommentMark ? shown : "$" + shown);
    }
    std::copy(texts.begin(), texts.end(), lines->begin() + start);
    return true;
}

bool CEventEditor::UncommentLines(int start, int end)
{
    EventLines* lines = Lines();
    if (!lines || !m_pProject) return false;
    const int count = CountOf(*lines);
    if (start < 0 || start >= count) start = 0;
    if (end < 0 || end > count) end = count;
    // Works line by line, unlike CommentLines: a comment that cannot be turned back stays, the
    // others are still converted, and the result is true even if none was.
    for (int i = start; i < end; ++i) {
        std::string& line = (*lines)[static_cast<size_t>(i)];
        if (KindOfLine(line) != LineKind::Comment) continue;
        std::string encoded;
        // Only a comment that reads whole as a call of an ordinary object comes back; one that
        // would make a structure line alone would break the blocks around it, and one with more
        // after its call would lose that.
        if (EncodeInstructionLine(*m_pProject, m_nEventDialog, line.substr(1), encoded, true,
                                  LineRest::Refused) &&
            KindOfLine(encoded) == LineKind::Instruction && SplitCallToken(encoded).valid)
            line = encoded;
    }
    return true;
}

// Mode 0 edits the first selected line, 1 inserts a line and 2 inserts a comment.
// m_wizard.m_strLine carries the text both ways: the old line goes in, and after IDOK the new one
// is read from it.
void CEventEditor::EditLine(int mode)
{
    EventLines* lines = Lines();
    if (!lines || (mode == 0 && (m_nSelFirst < 0 || m_nSelFirst >= CountOf(*lines)))) return;
    m_wizard.ResetLevels();
    m_wizard.m_bComment = mode == 2;
    m_wizard.m_bInsert = mode != 0;
    m_wizard.m_strLine.clear();
    int type = -1;
    if (mode == 0) {
        m_wizard.m_strLine = (*lines)[static_cast<size_t>(m_nSelFirst)];
        if (KindOfLine(m_wizard.m_strLine) == LineKind::Comment) {
            m_wizard.m_bComment = 1;
            // The wizard works on a comment without its mark, which is put back when the line is
            // stored.
            m_wizard.m_strLine.erase(0, 1);
        } else {
            const CallTokenParts call = SplitCallToken(m_wizard.m_strLine);
            const ObjectRecord* object = m_pProject->FindObjectInDialog(call.dialogId, call.objectId);
            // The type before the edit is kept for ReplaceEditedLine to compare; -1 stands for a
            // comment or an object not found.
            type = object ? object->m_type : -1;
        }
    }
    if (m_pDialogs && m_pDialogs->RunInstructionDialog(*this) == IDOK) {
        if (mode != 0)
            InsertInstruction(m_wizard.m_bComment ? "$" + m_wizard.m_strLine : m_wizard.m_strLine);
        else
            ReplaceEditedLine(type);
    }
    m_wizard.m_strLine.clear();
}

void CEventEditor::InsertInstruction(const std::string& line)
{
    EventLines* lines = Lines();
    const int first = m_nSelFirst;
    const bool atSelection = first >= 0 && first < CountOf(*lines);
    const LineKind kind = KindOfLine(line);
    // A closer typed alone would leave a block without its head.
    if (kind == LineKind::Else || IsBlockCloser(kind)) return;
    // The new line goes above the selection, or to the end without one.
    const int at = atSelection ? first : CountOf(*lines);
    InsertLines(at, {line});
    int inserted = 1;
    // Where a closer goes: after the head and what was added so far, or at the end.
    const auto addCloser = [&](int objectId, int action) {
        const int target = atSelection ? first + inserted : -1;
        BeginInstructionEdit(*m_pProject, m_nEventDialog, m_nEventObject, m_nEventIndex, target, true);
        OpenInstructionCall(*m_pProject, m_nEventDialog, objectId, action);
        CloseInstructionCall(*m_pProject);
        ++inserted;
    };
    const CallTokenParts call = SplitCallToken(line);
    // A comment is not looked up as a call, so a commented If gets no closers.
    const ObjectRecord* object = kind == LineKind::Comment
                                     ? nullptr
                                     : m_pProject->FindObjectInDialog(m_nEventDialog, call.objectId);
    if (object && object->m_type == TypeIfBlock && kind == LineKind::If) {
        addCloser(call.objectId, 1);   // Else, hidden until something goes between
        addCloser(call.objectId, 2);   // End If
    } else if (object && object->m_type == TypeWhileBlock && kind == LineKind::LoopHead) {
        addCloser(call.objectId, 1);   // loop end
    }
    // One record covers the head and its closers: 3 lines for an If, 2 for a loop, 1 for anything
    // else.
    SaveUndoInserted(at, inserted);
    // The old range no longer fits, since the lines from the insertion point on have moved down.
    m_nSelFirst = m_nSelEnd = -1;
}

void CEventEditor::ReplaceEditedLine(int type)
{
    EventLines& lines = *Lines();
    std::string& line = lines[static_cast<size_t>(m_nSelFirst)];
    if (m_wizard.m_bComment) {
        line = "$" + m_wizard.m_strLine;
    } else {
        const CallTokenParts call = SplitCallToken(m_wizard.m_strLine);
        const ObjectRecord* object = m_pProject->FindObjectInDialog(call.dialogId, call.objectId);
        const int newType = object ? object->m_type : -1;
        const auto isStructureType = [](int t) { return t == TypeIfBlock || t == TypeWhileBlock; };
        // A line keeps its place in the blocks: an instruction stays one, and a structure line
        // stays the same kind of structure line.
        const bool sameShape = isStructureType(type) || isStructureType(newType)
                                   ? newType == type && KindOfLine(m_wizard.m_strLine) == KindOfLine(line)
                                   : true;
        if (sameShape) line = m_wizard.m_strLine;
    }
    m_undo.Set(EventUndoRecord::None);   // an edit cannot be undone
}

void CEventEditor::NewObject()
{
    if (!m_pDialogs || !m_pProject) return;
    const int depth = std::clamp(m_wizard.m_nDepth, 0, WizardLevels - 1);
    // Set to -1 before the dialog runs, so that leaving it without a choice reads as no type.
    m_wizard.m_nNewObjectType[static_cast<size_t>(depth)] = -1;
    m_pDialogs->RunNewObjectDialog(*this);
    const int type = m_wizard.m_nNewObjectType[static_cast<size_t>(depth)];
    if (type == -1 || !IsValidObjectType(type)) return;
    ObjectRecord* object = m_pProject->NewObjectDefaults(m_nEventDialog, type);
    m_wizard.m_nNewObjectType[static_cast<size_t>(depth)] = -1;
    DialogRecord* dialog = m_pProject->FindDialog(m_nEventDialog);
    if (!object || !dialog) return;
    const std::string initial = object->m_name;
    const std::string chosen = m_pDialogs->RunObjectNameDialog(*this, *dialog, initial);
    // The object already exists with its default name, so an empty or unchanged answer keeps both
    // the object and that name.
    if (!chosen.empty() && chosen != initial) object->m_name = chosen;
    if (m_pApp) m_pApp->SetTreeRefresh(true, true, true);
}
