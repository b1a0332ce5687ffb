// Selection, commands and undo of the event editor, on the engine's lines.
#include <gtest/gtest.h>

#include "tests/eventeditor/event_fixture.h"

namespace {

const std::string A = Call(12, 0, "1\x05");
const std::string B = Call(12, 0, "2\x05");
const std::string C = Call(12, 0, "3\x05");

// The Instruction dialog as an author answers it: OK with a given line.
class TypedLine : public EventEditorDialogs {
public:
    explicit TypedLine(std::string line, INT_PTR result = IDOK) : line_(std::move(line)), result_(result) {}
    INT_PTR RunInstructionDialog(CEventEditor& editor) override
    {
        seenLine = editor.m_wizard.m_strLine;
        seenComment = editor.m_wizard.m_bComment;
        editor.m_wizard.m_strLine = result_ == IDOK ? line_ : "";
        return result_;
    }
    INT_PTR RunNewObjectDialog(CEventEditor&) override { return IDCANCEL; }
    std::string RunObjectNameDialog(CEventEditor&, DialogRecord&, const std::string& name) override
    {
        return name;
    }
    std::string seenLine;
    int seenComment = -1;

private:
    std::string line_;
    INT_PTR result_;
};

class EventEditing : public EventEditorTest {
protected:
    TypedLine* Answer(const std::string& line, INT_PTR result = IDOK)
    {
        auto dialogs = std::make_unique<TypedLine>(line, result);
        TypedLine* raw = dialogs.get();
        editor.SetDialogs(std::move(dialogs));
        return raw;
    }
    std::pair<int, int> Selection() const { return {editor.m_nSelFirst, editor.m_nSelEnd}; }
};

TEST_F(EventEditing, SelectingTakesWholeBlocks)
{
    // 0 A, 1 If, 2 B, 3 Else, 4 Loop, 5 C, 6 EndLoop, 7 EndIf, 8 A
    SetLines({A, If(), B, Else(), Loop(), C, EndLoop(), EndIf(), A});
    struct Case {
        int line;
        bool extendFrom;   // extend from the selection of `from`
        int from;
        std::pair<int, int> selection;
    };
    const Case cases[] = {
        {0, false, -1, {0, 1}},   // a plain line selects itself
        {1, false, -1, {1, 8}},   // an If through its End If
        {4, false, -1, {4, 7}},   // a loop head through its loop end
        {3, false, -1, {-1, -1}}, // an Else, End If or loop end cannot be selected alone
        {7, false, -1, {-1, -1}},
        {6, false, -1, {-1, -1}},
        {8, true, 0, {0, 9}},     // extending at the same level
        {0, true, 8, {0, 9}},
        {5, true, 0, {0, 8}},     // a line inside another block climbs out to whole blocks
        {0, true, 5, {0, 8}},
        {2, true, 5, {1, 8}},     // both ends in the If: the If's body parts
    };
    for (const Case& c : cases) {
        editor.SelectLine(-1, false, true);
        if (c.extendFrom) editor.SelectLine(c.from, false, true);
        editor.SelectLine(c.line, c.extendFrom, true);
        EXPECT_EQ(Selection(), c.selection) << "line " << c.line << " from " << c.from;
    }
}

TEST_F(EventEditing, ARowOfAnEndIfAfterAHiddenElseSelectsNothing)
{
    SetLines({If(), Else(), EndIf()});
    EXPECT_TRUE(editor.SelectLine(0, false, false));
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    EXPECT_FALSE(editor.SelectLine(1, false, false));   // the End If's row
    EXPECT_EQ(editor.m_nSelFirst, -1);
}

TEST_F(EventEditing, InsertingAnIfAddsItsElseAndEndIf)
{
    SetLines({A, B});
    editor.SelectLine(1, false, true);
    TypedLine* dialog = Answer(If());
    editor.EditLine(1);
    EXPECT_EQ(dialog->seenLine, "");
    EXPECT_EQ(Lines(), (EventLines{A, If(), Else(), EndIf(), B}));
    EXPECT_EQ(editor.m_nSelFirst, -1);
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::Inserted);
    EXPECT_EQ(editor.m_undo.m_arrIndex, (std::vector<int>{1, 3, 4}));

    // Undo takes the three lines away, a second Undo puts them back, a third takes them again.
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, B}));
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::Removed);
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, If(), Else(), EndIf(), B}));
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::Inserted);
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, B}));
}

TEST_F(EventEditing, InsertWithoutSelectionAppendsAndALoopGetsItsEnd)
{
    SetLines({A});
    Answer(Loop());
    editor.EditLine(1);
    EXPECT_EQ(Lines(), (EventLines{A, Loop(), EndLoop()}));
    EXPECT_EQ(editor.m_undo.m_arrIndex, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventEditing, InsertingAComment)
{
    SetLines({A});
    TypedLine* dialog = Answer("a note");
    editor.EditLine(2);
    EXPECT_EQ(dialog->seenComment, 1);
    EXPECT_EQ(Lines(), (EventLines{A, "$a note"}));
}

TEST_F(EventEditing, ACloserTypedAloneIsNotInserted)
{
    SetLines({A});
    Answer(EndIf());
    editor.EditLine(1);
    EXPECT_EQ(Lines(), (EventLines{A}));
}

TEST_F(EventEditing, CancelledDialogChangesNothing)
{
    SetLines({A});
    editor.SelectLine(0, false, true);
    Answer(B, IDCANCEL);
    editor.EditLine(0);
    editor.EditLine(1);
    EXPECT_EQ(Lines(), (EventLines{A}));
}

TEST_F(EventEditing, EditingKeepsEachLineInItsPlaceAndEmptiesTheUndo)
{
    SetLines({If(), A, Else(), EndIf(), Comment("old")});
    struct Case {
        int line;
        std::string typed;
        std::string after;
    };
    const Case cases[] = {
        {1, B, B},                 // an instruction becomes another
        {1, If(), B},              // ... not a structure line
        {0, A, If()},              // an If does not become an instruction
        {0, Loop(), If()},         // ... nor a loop head
        {0, Call(0, 0, "x\x05=\x05y\x05"), Call(0, 0, "x\x05=\x05y\x05")},   // another If
        {4, "new", "$new"},        // a comment stays a comment
    };
    for (const Case& c : cases) {
        Answer(c.typed);
        editor.SaveUndoInserted(0, 1);
        editor.SelectLine(c.line, false, true);
        editor.EditLine(0);
        EXPECT_EQ(Lines()[c.line], c.after) << c.line;
        EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::None);
        editor.Undo();
        EXPECT_EQ(Lines()[c.line], c.after) << "undo after an edit does nothing";
    }
}

TEST_F(EventEditing, CommentOverAnIfChangesNothingAndRecordsNoUndo)
{
    SetLines({A, If(), B, EndIf()});
    editor.SaveUndoInserted(0, 1);
    editor.SelectLine(0, false, true);
    editor.SelectLine(1, true, true);
    ASSERT_EQ(Selection(), std::make_pair(0, 4));
    editor.OnPopupCommand(CEventEditor::CmdComment);
    EXPECT_EQ(Lines(), (EventLines{A, If(), B, EndIf()}));
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::Inserted);
}

TEST_F(EventEditing, CommentAndItsUndoRestoreExactlyTheLines)
{
    const std::string set = Encoded("#Text1.Set<\"hello\">");
    SetLines({A, Comment("#Label1.Clear<>"), set});
    editor.SelectLine(0, false, true);
    editor.SelectLine(2, true, true);
    editor.OnPopupCommand(CEventEditor::CmdComment);
    EXPECT_EQ(Lines()[2], "$#Text1.Set<\"hello\">");
    EXPECT_EQ(Lines()[1], Comment("#Label1.Clear<>"));
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::Commented);

    // The comment that was one before stays one; a second Undo comments again.
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, Comment("#Label1.Clear<>"), set}));
    editor.Undo();
    EXPECT_EQ(Lines()[2], "$#Text1.Set<\"hello\">");
}

TEST_F(EventEditing, UncommentTurnsBackOnlyCallsOfOrdinaryObjects)
{
    SetLines({Comment("#Label1.Clear<>"), Comment("plain words"), Comment("#IfBlock.EndIf<>"),
              Comment("$#Label1.Clear<>")});
    editor.SelectLine(0, false, true);
    editor.SelectLine(3, true, true);
    editor.OnPopupCommand(CEventEditor::CmdUncomment);
    EXPECT_EQ(Lines(), (EventLines{Encoded("#Label1.Clear<>"), Comment("plain words"),
                                   Comment("#IfBlock.EndIf<>"), Comment("$#Label1.Clear<>")}));
    editor.Undo();
    EXPECT_EQ(Lines()[0], Comment("#Label1.Clear<>"));
}

TEST_F(EventEditing, DuplicateRemoveAndTheirUndo)
{
    SetLines({A, If(), B, EndIf(), C});
    editor.SelectLine(1, false, true);
    editor.OnPopupCommand(CEventEditor::CmdDuplicate);
    EXPECT_EQ(Lines(), (EventLines{A, If(), B, EndIf(), If(), B, EndIf(), C}));
    EXPECT_EQ(Selection(), std::make_pair(1, 4));
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, If(), B, EndIf(), C}));

    editor.SelectLine(1, false, true);
    editor.OnPopupCommand(CEventEditor::CmdRemove);
    EXPECT_EQ(Lines(), (EventLines{A, C}));
    EXPECT_EQ(Selection(), std::make_pair(1, 2));   // what took the block's place
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, If(), B, EndIf(), C}));
}

TEST_F(EventEditing, UndoOfAMoveMovesBackAndForth)
{
    SetLines({A, B, C});
    // A moved below C: taken from 0, appended at the end.
    Lines() = {B, C, A};
    editor.SaveUndoMoved(0, {A}, -1);
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, B, C}));
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{B, C, A}));
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A, B, C}));
}

TEST_F(EventEditing, ARecordThatNoLongerFitsIsIgnored)
{
    SetLines({A});
    editor.SaveUndoInserted(0, 5);
    editor.Undo();
    editor.SaveUndoMoved(3, {B, C}, 0);
    editor.Undo();
    editor.SaveUndoCommented(0, 4, {A});
    editor.Undo();
    EXPECT_EQ(Lines(), (EventLines{A}));
}

TEST_F(EventEditing, ShowingAnotherEventEmptiesSelectionAndUndo)
{
    SetLines({A});
    editor.SelectLine(0, false, true);
    editor.SaveUndoInserted(0, 1);
    editor.SelectEvent(0, label->m_id, 1);
    EXPECT_EQ(editor.m_nSelFirst, -1);
    EXPECT_EQ(editor.m_undo.m_nKind, EventUndoRecord::None);
    editor.SelectEvent(-1, -1, -1);
    EXPECT_FALSE(editor.HasEvent());
}

TEST_F(EventEditing, ArrowKeysStepOverTailLines)
{
    SetLines({A, If(), B, Else(), C, EndIf(), A});
    EXPECT_TRUE(editor.OnKeyDown(VK_DOWN, 1, 0));   // without a selection: the first line
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
    editor.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(1, 6));   // the If's block
    editor.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(2, 3));   // into it
    editor.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(4, 5));   // over the Else
    editor.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(6, 7));   // over the End If
    editor.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(6, 7));   // the end: no change
    editor.OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(Selection(), std::make_pair(4, 5));
    EXPECT_FALSE(editor.OnKeyDown('A', 1, 0));
}

}  // namespace
