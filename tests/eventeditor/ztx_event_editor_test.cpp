// The event editor in the real ztx.exe, driven from outside as an author drives it: the event is
// opened from the project tree with the keyboard, rows are clicked, dragged and right-clicked,
// the popup's commands chosen with the keys, Undo pressed, and the project saved and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include <windows.h>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "runtime/engine/clipboard_utils.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/e2e/png_pixels.h"
#include "tests/eventeditor/event_fixture.h"
#include "tests/support/file_printer.h"
#include "tests/support/host_programs.h"
#include "tools/winprobe.h"

using probe::ScreenPixel;
using testing_support::FilePrinter;
using testing_support::PostScriptPageCount;
using testing_support::PrintedPagePicture;
using testing_support::PrintedText;
using testing_support::PrintedWord;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::ReadPrintedText;
using testing_support::TempFolder;
using testing_support::UnixPath;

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

class ZtxEventEditor : public ::testing::Test {
protected:
    // MAIN holds an edit box AaEdit (listed first among the objects) whose first event holds
    // the lines; Label1 is there for the lines to call.
    void Open(const std::vector<std::string>& typed)
    {
        Start(typed);
        if (!HasFatalFailure()) OpenFirstEvent();
    }

    // ztx with the project open, its splash gone.
    void Start(const std::vector<std::string>& typed)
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

    // Empties the clipboard; its change count then, for ClipboardChangedSince.
    static DWORD EmptiedClipboard()
    {
        EXPECT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        return GetClipboardSequenceNumber();
    }
    // Waits until ztx has begun to put something on the clipboard, without opening it: a test
    // that held the clipboard open at the moment ztx opens it would make ztx's copy fail.
    static bool ClipboardChangedSince(DWORD emptied)
    {
        return probe::WaitUntil([&] { return GetClipboardSequenceNumber() != emptied; }, Patience);
    }

    // Right-clicks the row and runs the popup's command that many steps down.
    void PopupCommand(int row, int steps)
    {
        ASSERT_TRUE(probe::RightClickAt(view, AtRow(row)));
        ASSERT_NE(probe::WaitForWindow("#32768", "", Patience, ztx.Id()), nullptr);
        for (int i = 0; i < steps; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("#32768", "", ztx.Id()); }, Patience));
    }

    // A command of the File menu by its key, as the menu's texts underline it.
    void FileCommand(UINT key)
    {
        ASSERT_TRUE(probe::BringToFront(frame));
        probe::PressKey('F', {VK_MENU});
        ASSERT_NE(probe::WaitForWindow("#32768", "", Patience, ztx.Id()), nullptr);
        probe::PressKey(key);
    }

    // Ctrl+S, and the event's lines as the saved project holds them. The file is written beside
    // and moved into place: once it is there again, it is whole.
    EventLines Saved()
    {
        DeleteFileA(project.path.c_str());
        // Ctrl+S goes to the window in front, which a dialog of ztx that just closed gives back
        // to the main window only a moment later.
        EXPECT_TRUE(probe::BringToFront(frame));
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
    const DWORD emptied = EmptiedClipboard();
    ClickRow(0);
    ClickRow(1, {VK_SHIFT});
    PopupCommand(1, StepCopyAsHtml);
    ASSERT_TRUE(ClipboardChangedSince(emptied));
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
    const DWORD emptied = EmptiedClipboard();
    PopupCommand(1, StepCopyAsImage);   // the line inside the If, drawn alone at depth 0
    ASSERT_TRUE(ClipboardChangedSince(emptied));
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

// ---------------------------------------------------------------- printing

// Points on paper for pixels of the editor: a pixel of the screen's inch (96 to the inch here).
constexpr double Points(double pixels)
{
    return pixels * 72 / 96;
}
constexpr double PageWidth = 595, PageHeight = 842;   // A4, in points
enum PreviewId { PreviewPrint = 100, PreviewPrevious, PreviewNext, PreviewPage };

// "stem01 stem02 ... stemN"
std::string Words(const std::string& stem, int count)
{
    std::string words;
    char word[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(word, sizeof word, "%s%s%02d", i > 1 ? " " : "", stem.c_str(), i);
        words += word;
    }
    return words;
}

// An If holding 118 one-row comments, a comment of forty words and a call with a literal as
// long, then a comment after the If. At the screen's scale an A4 page holds 56 rows standing
// and 39 lying: the short comments fill two pages standing (three lying) and the long lines,
// wrapped, go on the next.
std::vector<std::string> PrintedEvent()
{
    std::vector<std::string> typed = {"#IfBlock.If<\"a\", \"=\", \"b\">"};
    char line[16];
    for (int i = 1; i <= 118; ++i) {
        std::snprintf(line, sizeof line, "$line%03d", i);
        typed.push_back(line);
    }
    typed.push_back("$" + Words("long", 40));
    typed.push_back("#Text1.Set<\"" + Words("quoted", 40) + "\">");
    typed.push_back("#IfBlock.EndIf<>");
    typed.push_back("$after");
    return typed;
}

// ztx printing on printers of the test's own that write to files: the first is the default
// printer, the second is there to be chosen in Print Setup.
class ZtxPrinting : public ZtxEventEditor {
protected:
    HWND OpenPreview()
    {
        FileCommand('V');
        return HasFatalFailure() ? nullptr : probe::WaitForWindow("#32770", "Print Preview", Patience, ztx.Id());
    }
    static std::string PageShown(HWND preview) { return probe::TextOf(probe::FindChild(preview, PreviewPage)); }
    bool WaitForPageShown(HWND preview, const std::string& text)
    {
        return probe::WaitUntil([&] { return PageShown(preview) == text; }, Patience);
    }

    // The print dialog answered with Enter; the document the printer wrote to the output, moved
    // to a name of its own (empty when none came).
    std::string PrintThroughDialog(const std::string& output, const std::string& name)
    {
        HWND dialog = nullptr;
        if (!probe::WaitUntil([&] { return (dialog = probe::ShownTopWindow(ztx.Id(), "#32770")) != nullptr; }, Patience) ||
            !probe::BringToFront(dialog))
            return {};
        probe::PressKey(VK_RETURN);
        const std::string taken = temp.File(name);
        if (!probe::WaitUntil([&] { return ReadFileBytes(output).find("%%EOF") != std::string::npos; }, Patience) ||
            !MoveFileA(output.c_str(), taken.c_str()))
            return {};
        return taken;
    }

    std::string firstOutput = temp.File("first.ps"), secondOutput = temp.File("second.ps");
    FilePrinter first{"ZTX Event Printer A " + std::to_string(GetCurrentProcessId()), UnixPath(firstOutput)};
    FilePrinter second{"ZTX Event Printer B " + std::to_string(GetCurrentProcessId()), UnixPath(secondOutput), false};
    TempFolder work;
};

// The word of the text that holds the part, or null.
const PrintedWord* WordHolding(const PrintedText& printed, const std::string& part)
{
    for (const auto& [text, word] : printed.words)
        if (text.find(part) != std::string::npos) return &word;
    return nullptr;
}

TEST_F(ZtxPrinting, TheEventsRowsArePrintedAsTextWrappedAndPagedAtTheScreensScale)
{
    ASSERT_TRUE(first.Ready());
    Open(PrintedEvent());
    probe::PressKey('P', {VK_CONTROL});
    const std::string document = PrintThroughDialog(firstOutput, "event.ps");
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(PostScriptPageCount(document), 3);
    const PrintedText printed = ReadPrintedText(document, work);
    ASSERT_EQ(printed.pages, 3) << printed.html;
    for (int i = 1; i <= 118; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "line%03d", i);
        ASSERT_EQ(printed.words.count(name), 1u) << name << printed.html;
        // 56 rows to a page, the If's first.
        EXPECT_EQ(printed.words.find(name)->second.page, i < 56 ? 1 : i < 112 ? 2 : 3) << name;
    }
    const PrintedWord line1 = printed.words.find("line001")->second;
    // Rows 20 pixels apart; a page starts again at its top; a block's rows 10 pixels further in.
    EXPECT_NEAR(printed.words.find("line055")->second.y - line1.y, Points(20) * 54, 1);
    EXPECT_NEAR(printed.words.find("line056")->second.y, line1.y - Points(20), 1);
    EXPECT_NEAR(printed.words.find("line112")->second.y, line1.y - Points(20), 1);
    ASSERT_EQ(printed.words.count("after"), 1u);
    EXPECT_NEAR(line1.x - printed.words.find("after")->second.x, Points(10), 0.5);

    // The long lines wrap within the page: every word once, none past its edge, the rows after
    // a line's first one 20 pixels further in than the line.
    std::set<long> rows;
    double wrappedLeft = PageWidth;
    const double firstRow = printed.words.find("long01")->second.y;
    for (int i = 1; i <= 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "long%02d", i);
        ASSERT_EQ(printed.words.count(name), 1u) << name << printed.html;
        const PrintedWord& word = printed.words.find(name)->second;
        EXPECT_LE(word.right, PageWidth) << name;
        rows.insert(std::lround(word.y));
        if (word.y > firstRow + 1) wrappedLeft = std::min(wrappedLeft, word.x);
        std::snprintf(name, sizeof name, "quoted%02d", i);
        const PrintedWord* quoted = WordHolding(printed, name);
        ASSERT_NE(quoted, nullptr) << name << printed.html;
        EXPECT_LE(quoted->right, PageWidth) << name;
    }
    EXPECT_GE(rows.size(), 2u);
    EXPECT_NEAR(wrappedLeft, Points(10 + 20), 1.5);
    EXPECT_GT(WordHolding(printed, "quoted40")->y, WordHolding(printed, "quoted01")->y + 1);

    // The paper stays white around the rows: left of a block's rows and below the last one.
    const e2e::PngPixels page = e2e::PngPixels(PrintedPagePicture(document, work, 3));
    ASSERT_EQ(page.Size().cx, static_cast<int>(PageWidth));
    EXPECT_EQ(page.At(3, static_cast<int>(line1.y) + 5), RGB(255, 255, 255));
    EXPECT_EQ(page.At(300, static_cast<int>(PageHeight) - 5), RGB(255, 255, 255));
    const COLORREF row = page.At(300, static_cast<int>(printed.words.find("line112")->second.y) + 5);
    EXPECT_NEAR(GetRValue(row), GetRValue(Comment), 3);
    EXPECT_NEAR(GetGValue(row), GetGValue(Comment), 3);
    EXPECT_NEAR(GetBValue(row), GetBValue(Comment), 3);
}

// The preview shows the pages Print prints; Print Setup's printer and paper are what the
// preview and the next print take.
TEST_F(ZtxPrinting, ThePreviewShowsThePagesAndPrintSetupChoosesThePrinterAndPaper)
{
    ASSERT_TRUE(first.Ready() && second.Ready());
    Open(PrintedEvent());
    HWND preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitForPageShown(preview, "Page 1 of 3"));
    RECT area{};
    GetClientRect(preview, &area);
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::ShowsColour(preview, area, Comment); }, Patience))
        << "the rows are on the page";
    probe::PressKey(VK_NEXT);
    ASSERT_TRUE(WaitForPageShown(preview, "Page 2 of 3"));
    HWND next = probe::FindChild(preview, PreviewNext);
    RECT button{};
    GetClientRect(next, &button);
    ASSERT_TRUE(probe::ClickAt(next, POINT{button.right / 2, button.bottom / 2}));
    ASSERT_TRUE(WaitForPageShown(preview, "Page 3 of 3"));
    EXPECT_FALSE(IsWindowEnabled(next));
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(preview); }, Patience));

    // Print Setup: the second printer, lying paper.
    FileCommand('R');
    HWND setup = probe::WaitForWindow("#32770", "Print Setup", Patience, ztx.Id());
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(probe::BringToFront(setup));
    // The printer's name: as many steps down its list as the second printer lies below the
    // first; then Landscape, and OK.
    HWND printers = probe::FindChild(setup, 0x470);
    ASSERT_NE(printers, nullptr);
    const LRESULT from = probe::Send(printers, CB_GETCURSEL);
    const LRESULT to = probe::Send(printers, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(second.Name().c_str()));
    ASSERT_GE(to, from);
    probe::PressKey('N', {VK_MENU});
    for (LRESULT step = from; step < to; ++step) probe::PressKey(VK_DOWN);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(printers) == second.Name(); }, Patience));
    probe::PressKey('A', {VK_MENU});
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(setup); }, Patience));

    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitForPageShown(preview, "Page 1 of 4"));
    // Print from the preview: the print dialog comes on the chosen printer.
    HWND print = probe::FindChild(preview, PreviewPrint);
    GetClientRect(print, &button);
    ASSERT_TRUE(probe::ClickAt(print, POINT{button.right / 2, button.bottom / 2}));
    const std::string document = PrintThroughDialog(secondOutput, "lying.ps");
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(GetFileAttributesA(firstOutput.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing on the first printer";
    EXPECT_EQ(PostScriptPageCount(document), 4);
    const PrintedText printed = ReadPrintedText(document, work);
    ASSERT_EQ(printed.pages, 4) << printed.html;
    ASSERT_EQ(printed.words.count("line039"), 1u);
    EXPECT_EQ(printed.words.find("line038")->second.page, 1);
    EXPECT_EQ(printed.words.find("line039")->second.page, 2);
    // The paper lies: a row runs past the width of a standing page.
    ASSERT_EQ(printed.words.count("long16"), 1u);
    EXPECT_GT(printed.words.find("long16")->second.right, PageWidth);
}

// The dialog editor prints one blank page, and its preview shows it.
TEST_F(ZtxPrinting, TheDialogEditorPrintsOneBlankPage)
{
    ASSERT_TRUE(first.Ready());
    Start({"$a comment"});
    HWND tree = probe::FindChild(frame, 2001);
    ASSERT_NE(tree, nullptr);
    RECT area{};
    GetClientRect(tree, &area);
    ASSERT_TRUE(probe::ClickAt(tree, POINT{area.right / 2, area.bottom - 5}));   // below the items
    for (UINT key : {VK_HOME, VK_DOWN, VK_RIGHT, VK_DOWN}) probe::PressKey(key);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::FindChildByClass(view, "Button") != nullptr ||
                                              probe::FindChildByClass(view, "Edit") != nullptr; }, Patience))
        << "the dialog editor shows MAIN's controls";
    HWND preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitForPageShown(preview, "Page 1 of 1"));
    GetClientRect(preview, &area);
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::ShowsColour(preview, area, RGB(255, 255, 255)); }, Patience));
    EXPECT_FALSE(probe::ShowsColour(preview, area, Comment));
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(preview); }, Patience));
    probe::PressKey('P', {VK_CONTROL});
    const std::string document = PrintThroughDialog(firstOutput, "blank.ps");
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(PostScriptPageCount(document), 1);
    EXPECT_TRUE(ReadPrintedText(document, work).words.empty());
}

// Without a printer the preview has nothing to show, and says so.
TEST_F(ZtxEventEditor, WithoutAPrinterThePreviewSaysSo)
{
    Open({"#Label1.Clear<>"});
    FileCommand('V');
    HWND box = probe::WaitForWindow("#32770", "ZTX", Patience, ztx.Id());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(probe::FindChildByClass(box, "Static", "No printer is installed: the pages can be neither shown nor printed."),
              nullptr);
    ASSERT_TRUE(probe::BringToFront(box));
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindow(box); }, Patience));
    EXPECT_EQ(probe::FindTopWindow("#32770", "Print Preview", ztx.Id()), nullptr);
}

}  // namespace
