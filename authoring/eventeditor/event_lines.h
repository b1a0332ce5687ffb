// The block structure of an event's lines as the event editor shows them. A line is a comment
// ("$..."), a structure line (If, Else, End If of the condition object, loop head and loop end
// of the loop object: objects 0 and 1 of every dialog) or an instruction. Blocks nest by their
// heads and closers; an Else directly followed by its End If is hidden: it takes no row.
//
// These functions look only at the lines' texts, so they serve the editor, the HTML writer and
// the tests alike. Rows count visible lines from firstRow, the rows scrolled off the top.
#pragma once
#include <string>
#include <vector>

enum class LineKind { Comment, If, Else, EndIf, LoopHead, LoopEnd, Instruction };

using EventLines = std::vector<std::string>;

LineKind KindOfLine(const std::string& line);
inline bool IsBlockOpener(LineKind kind) { return kind == LineKind::If || kind == LineKind::LoopHead; }
inline bool IsBlockCloser(LineKind kind) { return kind == LineKind::EndIf || kind == LineKind::LoopEnd; }
inline bool IsStructureLine(LineKind kind)
{
    return kind != LineKind::Comment && kind != LineKind::Instruction;
}

// The If or loop head whose block holds line i, or the Else of that If when line i lies after
// the Else (skipElse ignores Else lines); -1 at the top level or outside the lines.
int BlockHead(const EventLines& lines, int i, bool skipElse);
// The last line of the block that line i opens: the End If of an If or an Else, the loop end of
// a loop head; a line that opens nothing is its own block. -1 when the closer is missing or i
// lies outside the lines.
int BlockEnd(const EventLines& lines, int i);
// An Else whose very next line is an End If.
bool IsHiddenLine(const EventLines& lines, int i);

// The line index shown at a visible row. Not checked against the count; the row of an End If
// that follows a hidden Else gives the index of that Else. -1 gives -1.
int LineFromRow(const EventLines& lines, int row, int firstRow);
// The visible row of a line index (a hidden Else shares the row of its End If). -1 gives -1.
int RowFromLine(const EventLines& lines, int i, int firstRow);

// How a line moves the block depth while lines are drawn from depth `depth`: the depth it is
// drawn at, and the depth the next line starts from.
struct LineDepth {
    int drawn;
    int next;
};
LineDepth DepthOfLine(LineKind kind, int depth);
