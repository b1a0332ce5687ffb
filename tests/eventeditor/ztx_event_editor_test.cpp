// The event editor in the real ztx.exe, driven from outside as an author drives it: the event is
// opened from the project tree with the keyboard, rows are clicked, dragged and right-clicked,
// the popup's commands chosen with the keys, Undo pressed, and the project saved and read back.
#include <gtest/gtest.h>

#include <cstdio>

#include <windows.h>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "runtime/engine/clipboard_utils.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/eventeditor/event_fixture.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::TempFolder;

namespace {

constexpr char FrameClass[] = "ZtxFrame128";
constexpr DWORD Patience = 20000;
constexpr int Row = CEventEditor::LineHeight;
constexpr COLORREF Instruction = RGB(210, 200, 170);
constexpr COLORREF Structure = RGB(170, 183, 210);
constexpr COLORREF Comment = RGB(170, 210, 174);

// Positions of the popup's commands for the arrow keys (separators are skipped).
enum PopupStep {
    StepEdit = 1, StepDuplicate = 4, StepComment = 6, StepUncomment = 7, StepCopyAsImage = 8, StepCopyAsHtml = 9
};

COLORREF ScreenPixel(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, client.x, client.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

class ZtxEventEditor : public ::testing::Test {
protected:
    // MAIN holds an edit box AaEdit (listed first among the objects) whose first event holds
    // the lines; Label1 is there for the lines to call.
    void Open(const std::vector<std::string>& typed)
    {
        DialogRecord* main = project.AddDialog("MAIN", "Events");
        ObjectRecord* edit = project.AddObject(main, TypeEditBox, "AaEdit");
        project.AddObject(main, TypeEditBox, "Label1");
        project.AddObject(main, TypeTextVar, "Text1");
        project.SetEvent(main, edit, 0, typed);
        project.Save();
        expected = edit->m_events[0].lines;

        ASSERT_TRUE(ztx.Start(ProgramPath("ztx.exe"), "\"" + project.path + "\""));
        frame = probe::WaitForWindow(FrameClass, "", Patience, ztx.Id());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(frame).rfind("demo", 0) == 0; }, Patience));
        view = probe::FindChildByClass(frame, "ZtxView");
        ASSERT_NE(view, nullptr);
        // The splash stays on top of everything for its two seconds: clicks would land on it.
        ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("ZENTRIXSPLASH", "", ztx.Id()); }, Patience));
        OpenFirstEvent();
    }

    // The Event tab, then MAIN, its AaEdit and AaEdit's first event, as the keys reach them.
    void OpenFirstEvent()
    {
        HWND tab = probe::FindChild(frame, 2000);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(probe::ClickAt(tab, POINT{12, 10}));
        probe::PressKey(VK_RIGHT);
        HWND tree = probe::FindChild(frame, 2002);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(tree) != FALSE; }, Patience));
        RECT area{};
        GetClientRect(tree, &area);
        ASSERT_TRUE(probe::ClickAt(tree, POINT{area.right - 10, area.bottom - 10}));   // below the items
        for (UINT key : {VK_HOME, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}) probe::PressKey(key);
        const auto showsRow = [&] {
            const COLORREF colour = ScreenPixel(view, POINT{250, 10});
            return colour == Instruction || colour == Structure;
        };
        ASSERT_TRUE(probe::WaitUntil(showsRow, Patience)) << "the event editor does not show the event";
    }

    POINT AtRow(int row) const { return POINT{120, row * Row + Row / 2}; }
    void ClickRow(int row, std::initializer_list<UINT> held = {}) { ASSERT_TRUE(probe::ClickAt(view, AtRow(row), held)); }

    // Right-clicks the row and runs the popup's command that many steps down.
    void PopupCommand(int row, int steps)
    {
        ASSERT_TRUE(probe::RightClickAt(view, AtRow(row)));
        ASSERT_NE(probe::WaitForWindow("#32768", "", Patience, ztx.Id()), nullptr);
        for (int i = 0; i < steps; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("#32768", "", ztx.Id()); }, Patience));
    }

    // Ctrl+S, and the event's lines as the saved project holds them. The file is written beside
    // and moved into place: once it is there again, it is whole.
    EventLines Saved()
    {
        DeleteFileA(project.path.c_str());
        probe::PressKey('S', {VK_CONTROL});
        EXPECT_TRUE(probe::WaitUntil([&] { return GetFileAttributesA(project.path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                     Patience));
        RuntimeEngine reread;
        ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
        if (!LoadProjectScript(reread, project.path)) return {};
        const DialogRecord* main = reread.DialogAt(0);
        const int id = reread.FindObjectIdInDialog(main->m_id, "AaEdit");
        return reread.FindObjectInDialog(main->m_id, id)->m_events[0].lines;
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "demo"};
    probe::Process ztx;
    HWND frame = nullptr;
    HWND view = nullptr;
    EventLines expected;
};

TEST_F(ZtxEventEditor, CommentOverAnIfChangesNothingAndUndoRedoOfComment)
{
    Open({"#IfBlock.If<\"a\", \"=\", \"b\">", "#Label1.Clear<>", "#IfBlock.EndIf<>", "#Text1.Set<\"x\">"});
    // The If's block (rows 0 to 2, with the row of its hidden Else) and the line after it.
    ClickRow(0);
    ClickRow(3, {VK_SHIFT});
    PopupCommand(3, StepComment);
    EXPECT_EQ(Saved(), expected);

    // The last line alone is commented (a click below the rows ends the selection, for a click
    // inside it keeps it); Undo takes it back, a second Undo comments it again.
    ClickRow(8);
    ClickRow(3);
    PopupCommand(3, StepComment);
    EventLines commented = expected;
    commented[3] = "$#Text1.Set<\"x\">";
    EXPECT_EQ(Saved(), commented);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), expected);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), commented);
}

// Uncomment brings back a comment that reads whole as a call; one with a second call after its
// first stays a comment rather than lose the second.
TEST_F(ZtxEventEditor, UncommentKeepsACommentThatHoldsMoreThanOneCall)
{
    Open({"#Text1.Set<\"d\">", "$#Text1.Set<\"a\">#Text1.Set<\"b\">", "$#Text1.Set<\"c\">"});
    ClickRow(1);
    ClickRow(2, {VK_SHIFT});
    PopupCommand(2, StepUncomment);
    std::string call;
    ASSERT_TRUE(EncodeInstructionLine(project.engine, 0, "#Text1.Set<\"c\">", call, false));
    EXPECT_EQ(Saved(), (EventLines{expected[0], expected[1], call}));
}

TEST_F(ZtxEventEditor, ADragMovesABlockAndUndoMovesItBackAndForth)
{
    Open({"#Text1.Set<\"a\">", "#IfBlock.If<\"a\", \"=\", \"b\">", "#Label1.Clear<>", "#IfBlock.EndIf<>",
          "#Text1.Set<\"c\">"});
    // The If's block dragged below the last row goes to the end. The editor follows the held
    // button: the row under the cursor shows inverted while the block is over it.
    const COLORREF marked = RGB(255 - 210, 255 - 200, 255 - 170);
    ASSERT_TRUE(probe::PressMouseAt(view, AtRow(1)));
    ASSERT_TRUE(probe::MoveMouseTo(view, AtRow(4)));
    ASSERT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, POINT{250, 4 * Row + 10}) == marked; }, Patience));
    ASSERT_TRUE(probe::MoveMouseTo(view, AtRow(7)));
    ASSERT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, POINT{250, 4 * Row + 10}) == Instruction; }, Patience));
    ASSERT_TRUE(probe::ReleaseMouseAt(view, AtRow(7)));
    const EventLines moved = {expected[0], expected[4], expected[1], expected[2], expected[3]};
    EXPECT_EQ(Saved(), moved);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), expected);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), moved);
}

TEST_F(ZtxEventEditor, TheHalvesOfAnEndIfRowDropIntoEitherPartOfTheIf)
{
    // Rows: 0 the line to move, 1 If, 2 End If (its Else is hidden), 3 the last line.
    Open({"#Text1.Set<\"a\">", "#IfBlock.If<\"a\", \"=\", \"b\">", "#IfBlock.Else<>", "#IfBlock.EndIf<>",
          "#Text1.Set<\"c\">"});
    const COLORREF marked = RGB(255 - 170, 255 - 183, 255 - 210);
    // Each press somewhere else along the row: two presses on one spot in quick succession
    // would make a double click.
    int pressX = 120;
    const auto dropAt = [&](int y, int markedY, int plainY) {
        pressX -= 40;
        ASSERT_TRUE(probe::PressMouseAt(view, POINT{pressX, Row / 2}));
        ASSERT_TRUE(probe::MoveMouseTo(view, POINT{120, y}));
        ASSERT_TRUE(probe::WaitUntil([&] {
            return ScreenPixel(view, POINT{250, markedY}) == marked && ScreenPixel(view, POINT{250, plainY}) == Structure;
        }, Patience)) << "only the half under the cursor is marked";
        ASSERT_TRUE(probe::ReleaseMouseAt(view, POINT{120, y}));
    };
    dropAt(2 * Row + 15, 2 * Row + 15, 2 * Row + 5);   // the lower half: into the Else part
    const EventLines intoElse = {expected[1], expected[2], expected[0], expected[3], expected[4]};
    EXPECT_EQ(Saved(), intoElse);

    // Now rows: 0 If, 1 Else, 2 the line, 3 End If. Back to the top, then the upper half of the
    // End If row of a fresh hidden Else.
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), expected);
    dropAt(2 * Row + 5, 2 * Row + 5, 2 * Row + 15);     // the upper half: the end of the If part
    const EventLines intoIf = {expected[1], expected[0], expected[2], expected[3], expected[4]};
    EXPECT_EQ(Saved(), intoIf);
}

TEST_F(ZtxEventEditor, UndoAndRedoOfAnInsertion)
{
    Open({"#Text1.Set<\"a\">", "#Label1.Clear<>"});
    PopupCommand(1, StepDuplicate);   // the right click selects the row
    const EventLines duplicated = {expected[0], expected[1], expected[1]};
    EXPECT_EQ(Saved(), duplicated);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), expected);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), duplicated);
}

TEST_F(ZtxEventEditor, CopyAsHtmlGivesTheRowsAndShowsALiteralAsText)
{
    Open({"#Label1.Clear<>", "#Text1.Set<\"<script>alert(1)</script>\">"});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ClickRow(0);
    ClickRow(1, {VK_SHIFT});
    PopupCommand(1, StepCopyAsHtml);
    std::string html;
    ASSERT_TRUE(probe::WaitUntil([&] { return !(html = GetClipboardText()).empty(); }, Patience));
    EXPECT_NE(html.find("<TR><TD COLSPAN=32 BGCOLOR=#d2c8aa><FONT SIZE=2 FACE=FIXEDSYS><FONT COLOR=#e6e600>#</FONT>"
                        "<FONT COLOR=#000000>Label1.</FONT><FONT COLOR=#0000c0>Clear<></FONT></FONT></TR>\r\n"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << html;
}

TEST_F(ZtxEventEditor, ArrowsStepIntoABlockDeleteRemovesTheLineAndUndoPutsItBack)
{
    Open({"#Text1.Set<\"a\">", "#IfBlock.If<\"a\", \"=\", \"b\">", "#Label1.Clear<>", "#IfBlock.EndIf<>",
          "#Text1.Set<\"c\">"});
    ClickRow(0);
    probe::PressKey(VK_DOWN);   // the If with its whole block
    probe::PressKey(VK_DOWN);   // the line inside it
    probe::PressKey(VK_DELETE);
    const EventLines removed = {expected[0], expected[1], expected[3], expected[4]};
    EXPECT_EQ(Saved(), removed);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(Saved(), expected);

    // Up from the line after the block steps over the End If to the line inside, then to the If:
    // Delete takes the whole block.
    ClickRow(4);
    probe::PressKey(VK_UP);
    probe::PressKey(VK_UP);
    probe::PressKey(VK_DELETE);
    EXPECT_EQ(Saved(), (EventLines{expected[0], expected[4]}));
}

TEST_F(ZtxEventEditor, CopyAsImageGivesTheRowsOfTheSelectionFromDepthZero)
{
    Open({"#IfBlock.If<\"a\", \"=\", \"b\">", "#Label1.Clear<>", "#IfBlock.EndIf<>"});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    PopupCommand(1, StepCopyAsImage);   // the line inside the If, drawn alone at depth 0
    BITMAP shape{};
    std::vector<COLORREF> left;   // pixels left of where a row one level in would start
    const auto copied = [&] {
        if (!OpenClipboard(nullptr)) return false;
        HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        const bool there = bitmap && GetObjectA(bitmap, sizeof shape, &shape) == sizeof shape;
        if (there) {
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            HGDIOBJ old = SelectObject(memory, bitmap);
            left = {GetPixel(memory, 2, 10), GetPixel(memory, 8, 17)};
            SelectObject(memory, old);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
        }
        CloseClipboard();
        return there;
    };
    ASSERT_TRUE(probe::WaitUntil(copied, Patience));
    EXPECT_EQ(shape.bmHeight, Row);
    EXPECT_GT(shape.bmWidth, 100);
    EXPECT_LT(shape.bmWidth, CEventEditor::BitmapWidth);
    EXPECT_EQ(left, (std::vector<COLORREF>{Instruction, Instruction}));
}

TEST_F(ZtxEventEditor, TheWheelScrollsAnEventOfFiveThousandLinesByFiveRows)
{
    std::vector<std::string> typed(5000, "#Label1.Clear<>");
    for (size_t k = 5; k < typed.size(); k += 10) typed[k] = "$every tenth line";
    Open(typed);
    ClickRow(0);
    const auto topRowIs = [&](COLORREF colour) {
        return probe::WaitUntil([&] { return ScreenPixel(view, POINT{250, 10}) == colour; }, Patience);
    };
    const DWORD start = GetTickCount();
    ASSERT_TRUE(probe::WheelAt(view, AtRow(2), -1));   // backward: a page of five rows down
    ASSERT_TRUE(topRowIs(Comment));
    std::printf("5,000 lines: a wheel notch shown after %lu ms\n", GetTickCount() - start);
    ASSERT_TRUE(probe::WheelAt(view, AtRow(2), 1));
    ASSERT_TRUE(topRowIs(Instruction));
}

}  // namespace
