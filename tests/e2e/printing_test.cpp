// The Printer object in a generated program prints for real: the test's Wine prefix gets a
// PostScript printer whose port is a file, the print dialog is answered from outside, and the
// page is turned into text with positions (Ghostscript, then pdftotext) to see where the words
// landed.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/generated_program.h"
#include "tests/e2e/png_pixels.h"
#include "tests/support/file_printer.h"
#include "tests/support/host_programs.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::FilePrinter;
using testing_support::PostScriptPageCount;
using testing_support::PrintedPagePicture;
using testing_support::PrintedWord;
using testing_support::ReadFileBytes;
using testing_support::ReadPrintedText;
using testing_support::TempFolder;
using testing_support::UnixPath;
using testing_support::WriteFileBytes;

namespace {

constexpr double PointsPerCm = 72 / 2.54;

// Every word of the document by its text, with its top-left corner and right edge in points
// from its page's top-left corner.
std::multimap<std::string, PrintedWord> WordsOf(const std::string& postScript, const TempFolder& work)
{
    return ReadPrintedText(postScript, work).words;
}

// The first page as Ghostscript paints it, one pixel to the point.
PngPixels PageOf(const std::string& postScript, const TempFolder& work)
{
    return PngPixels(PrintedPagePicture(postScript, work));
}

// The smallest rectangle, in pixels, holding every pixel the test says yes to; empty when none.
template <typename Test>
RECT ExtentOf(const PngPixels& page, Test test)
{
    RECT extent{page.Size().cx, page.Size().cy, 0, 0};
    for (int y = 0; y < page.Size().cy; ++y)
        for (int x = 0; x < page.Size().cx; ++x)
            if (test(page.At(x, y)))
                extent = RECT{std::min<LONG>(extent.left, x), std::min<LONG>(extent.top, y),
                              std::max<LONG>(extent.right, x + 1), std::max<LONG>(extent.bottom, y + 1)};
    return extent;
}

HWND ShownSystemDialog(const probe::Process& program)
{
    return probe::ShownTopWindow(program.Id(), "#32770");
}

// A generated program printing on a printer of the test's own whose port is a file. Each print
// is started with a click on a button and the print dialog answered with Enter, as a user does;
// the printer writes every document to the same file, so each one is taken away once written.
class PrintingRun {
public:
    explicit PrintingRun(TestProject& project)
    {
        if (!printer_.Ready()) return;
        if (!program_.Start(project.Build(folder_.Path()))) return;
        window = WaitForDialog(program_, "MAIN caption");
        if (window) probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
    ~PrintingRun()
    {
        if (!window) return;
        probe::Send(window, WM_CLOSE);
        EXPECT_EQ(program_.Wait(10000), 0u);
    }

    // Escape for the key cancels the print.
    bool Print(POINT button, UINT key = VK_RETURN)
    {
        if (!probe::BringToFront(window) || !probe::ClickAt(window, button)) return false;
        HWND dialog = nullptr;
        if (!probe::WaitUntil([&] { return (dialog = ShownSystemDialog(program_)) != nullptr; }, 10000)) return false;
        if (!probe::BringToFront(dialog)) return false;
        probe::PressKey(key);
        return true;
    }
    bool Printed() const { return GetFileAttributesA(output_.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // The document printed last, moved to its own name; empty when none came.
    std::string TakeDocument(const std::string& name)
    {
        const std::string taken = work.File(name);
        if (!probe::WaitUntil([&] { return ReadFileBytes(output_).find("%%EOF") != std::string::npos; }, 10000) ||
            !MoveFileA(output_.c_str(), taken.c_str()))
            return {};
        return taken;
    }

    TempFolder work;
    HWND window = nullptr;

private:
    std::string output_ = work.File("printed.ps");
    FilePrinter printer_{"ZTX Test Printer " + std::to_string(GetCurrentProcessId()), UnixPath(output_)};
    TempFolder folder_;
    probe::Process program_;
};

constexpr double Cm(double centimetres)
{
    return centimetres * PointsPerCm;
}

// The words of the page in lines: each line's words by their left edges.
std::map<int, std::map<double, std::string>> LinesOf(const std::multimap<std::string, PrintedWord>& words)
{
    std::map<int, std::map<double, std::string>> lines;
    for (const auto& [text, word] : words) lines[static_cast<int>(std::lround(word.y))][word.x] = text;
    return lines;
}

// "wordN wordN+1 ... wordM"
std::string Sentence(int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i) text += (i > first ? " word" : "word") + std::to_string(i);
    return text;
}

}  // namespace

TEST(PrintingProgram, TextLinesLandWithinTheMarginsAndAPageWithoutRoomEnds)
{
    TempFolder files;
    const std::string text = files.File("lines.txt");
    ASSERT_TRUE(WriteFileBytes(text, "First line\r\n\r\nA\tTabbed\r\n"));

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Print", {10, 10, 110, 40});
    project.SetEvent(button, 0, {
        "#MAIN.SetText<#MAIN.GetText<> & \"printed:\" & #Paper.PrintTextFile<\"" + text + "\"> & \";\">",
        R"(#Paper.SetTopMargin<"40">)",
    });
    PrintingRun run(project);
    HWND window = run.window;
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(window, "printed:1;", 20000));
    const std::string output = run.TakeDocument("lines.ps");
    ASSERT_FALSE(output.empty());
    const auto words = WordsOf(output, run.work);
    ASSERT_EQ(words.count("First"), 1u) << ReadFileBytes(run.work.File("page.html"));
    const PrintedWord first = words.find("First")->second, tabbed = words.find("Tabbed")->second, a = words.find("A")->second;
    EXPECT_NEAR(first.x, 2.5 * PointsPerCm, 1.5);   // 2.5 cm from the left edge
    EXPECT_NEAR(first.y, 2.5 * PointsPerCm, 4);     // and from the top edge
    EXPECT_NEAR(a.x, first.x, 1.5);
    // The blank line still took a line: the third line is two line heights below the first.
    const double lineHeight = (a.y - first.y) / 2;
    EXPECT_GT(lineHeight, 8);
    EXPECT_LT(lineHeight, 20);
    EXPECT_NEAR(words.find("line")->second.y, first.y, 1);
    EXPECT_NEAR(tabbed.y, a.y, 1);
    EXPECT_GT(tabbed.x - a.x, 4 * 2.5);   // four spaces at 11 points

    // A top margin of 40 cm leaves no room on an A4 page: the printer says so instead of
    // starting page after page.
    ASSERT_TRUE(run.Print(POINT{60, 25}));
    EXPECT_TRUE(WaitForText(window, "printed:1;printed:0;", 20000));
}

// A rich edit's text of two paragraphs is laid out between the margins, the second paragraph on
// a line of its own; a second print after the text has changed prints the new text.
TEST(PrintingProgram, RichEditTextComesOutBetweenTheMargins)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 420, 240);
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* rich = project.AddObject(main, TypeRichEdit, "Rich", {120, 10, 410, 230},
                                           WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE);
    rich->m_caption = Sentence(1, 30) + "\r\n" + Sentence(31, 60);
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Print", {10, 10, 110, 40});
    project.SetEvent(button, 0, {
        R"(#Paper.SetLeftMargin<"4">)",
        R"(#Paper.SetTopMargin<"3">)",
        R"(#Paper.SetRightMargin<"9">)",
        "#MAIN.SetText<#MAIN.GetText<> & \"printed:\" & #Paper.PrintRichEdit<" + std::to_string(rich->m_id) +
            "> & \";\">",
        R"(#Rich.SetText<"Changed">)",
    });
    PrintingRun run(project);
    ASSERT_NE(run.window, nullptr);

    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1;", 20000));
    std::string document = run.TakeDocument("rich.ps");
    ASSERT_FALSE(document.empty());
    EXPECT_EQ(PostScriptPageCount(document), 1);
    const auto words = WordsOf(document, run.work);
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(words.count("word" + std::to_string(i)), 1u) << i;
    const auto lines = LinesOf(words);
    ASSERT_GE(lines.size(), 3u) << ReadFileBytes(run.work.File("page.html"));
    EXPECT_EQ(lines.begin()->second.begin()->second, "word1");
    EXPECT_NEAR(lines.begin()->first, Cm(3), 4);   // 3 cm from the top
    const double second = words.find("word31")->second.y;
    ASSERT_EQ(lines.count(static_cast<int>(std::lround(second))), 1u);
    EXPECT_EQ(lines.at(static_cast<int>(std::lround(second))).begin()->second, "word31");
    for (const auto& [y, line] : lines) {
        EXPECT_NEAR(line.begin()->first, Cm(4), 1.5) << y;   // each line 4 cm from the left
        for (const auto& [x, text] : line) EXPECT_LE(words.find(text)->second.right, Cm(21 - 9) + 1) << text;
    }

    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1;printed:1;", 20000));
    document = run.TakeDocument("changed.ps");
    ASSERT_FALSE(document.empty());
    const auto changed = WordsOf(document, run.work);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NEAR(changed.begin()->second.x, Cm(4), 1.5);
}

// Two halves of a picture, red and blue: the whole picture keeps its 2:1 shape inside a box
// taller than that, its top-left corner where asked (the margins are not added); a source
// rectangle of the blue half alone prints a blue square and nothing red.
TEST(PrintingProgram, AnImageIsPlacedWhereAskedInTheShapeOfItsSource)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* picture = project.AddObject(main, TypeImage, "Pic");
    project.AddObject(main, TypeCanvas, "Can");
        project.SetEvent(main->DialogObject(), 16, {
        "#Pic.Create<200, 100>",
        "#Can.SetTarget<" + std::to_string(picture->m_id) + ">",
        "#Can.Clear<" + std::to_string(RGB(255, 0, 0)) + ">",
        "#Can.SetColor<" + std::to_string(RGB(0, 0, 255)) + ">",
        "#Can.FillRect<100, 0, 100, 100>",
        R"(#Paper.SetLeftMargin<"7">)",
        R"(#Paper.SetTopMargin<"5">)",
    });
    const std::string id = std::to_string(picture->m_id);
    ObjectRecord* whole = project.AddObject(main, TypePushButton, "Whole", {10, 10, 110, 40});
    project.SetEvent(whole, 0, {"#MAIN.SetText<#MAIN.GetText<> & \"printed:\" & #Paper.PrintImage<" + id +
                                R"(, "3", "4", "6", "10", "0", "0", "200", "100"> & ";">)"});
    ObjectRecord* half = project.AddObject(main, TypePushButton, "Half", {10, 50, 110, 80});
    project.SetEvent(half, 0, {"#MAIN.SetText<#MAIN.GetText<> & \"printed:\" & #Paper.PrintImage<" + id +
                               R"(, "2.5", "2", "5", "8.5", "100", "0", "100", "100"> & ";">)"});
    PrintingRun run(project);
    ASSERT_NE(run.window, nullptr);
    auto red = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    auto blue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; };
    auto expectAt = [](const RECT& seen, double left, double top, double right, double bottom) {
        EXPECT_NEAR(seen.left, Cm(left), 2);
        EXPECT_NEAR(seen.top, Cm(top), 2);
        EXPECT_NEAR(seen.right, Cm(right), 2);
        EXPECT_NEAR(seen.bottom, Cm(bottom), 2);
    };

    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1;", 20000));
    PngPixels page = PageOf(run.TakeDocument("whole.ps"), run.work);
    ASSERT_EQ(page.Size().cx, 595);
    // 6 cm wide, so 3 cm high: red the left half, blue the right.
    expectAt(ExtentOf(page, red), 3, 4, 6, 7);
    expectAt(ExtentOf(page, blue), 6, 4, 9, 7);

    ASSERT_TRUE(run.Print(POINT{60, 65}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1;printed:1;", 20000));
    page = PageOf(run.TakeDocument("half.ps"), run.work);
    ASSERT_EQ(page.Size().cx, 595);
    expectAt(ExtentOf(page, blue), 2.5, 2, 7.5, 7);
    const RECT none = ExtentOf(page, red);
    EXPECT_TRUE(none.left >= none.right) << "no red on the page";
}

// A buffer's text, read from its start whatever its position, is wrapped at the right margin
// with every line starting at the left one; the buffer's position stays where it was, after a
// cancelled print too.
TEST(PrintingProgram, ABuffersTextIsWrappedAndItsPositionKept)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    project.SetEvent(main->DialogObject(), 16, {
        "#Buf.Reset<>",
        "#Buf.WriteText<\"" + Sentence(1, 40) + "\">",
        "#Buf.Seek<\"7\">",
        R"(#Paper.SetLeftMargin<"3">)",
        R"(#Paper.SetRightMargin<"11">)",
    });
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Print", {10, 10, 110, 40});
    project.SetEvent(button, 0, {
        "#MAIN.SetText<\"printed:\" & #Paper.PrintTextFromBuffer<" + std::to_string(buffer->m_id) +
            R"(> & ":" & #Buf.GetPosition<>>)",
    });
    PrintingRun run(project);
    ASSERT_NE(run.window, nullptr);

    ASSERT_TRUE(run.Print(POINT{60, 25}, VK_ESCAPE));
    ASSERT_TRUE(WaitForText(run.window, "printed:0:7", 20000));
    EXPECT_FALSE(run.Printed());
    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1:7", 20000));
    const std::string document = run.TakeDocument("buffer.ps");
    ASSERT_FALSE(document.empty());
    const auto words = WordsOf(document, run.work);
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(words.count("word" + std::to_string(i)), 1u) << i;
    const auto lines = LinesOf(words);
    ASSERT_GE(lines.size(), 4u) << ReadFileBytes(run.work.File("page.html"));
    EXPECT_EQ(lines.begin()->second.begin()->second, "word1");
    EXPECT_NEAR(lines.begin()->first, Cm(2.5), 4);
    for (const auto& [y, line] : lines) {
        EXPECT_NEAR(line.begin()->first, Cm(3), 1.5) << y;
        for (const auto& [x, text] : line) EXPECT_LE(words.find(text)->second.right, Cm(21 - 11) + 1) << text;
    }
}

// Lines that do not fit at the bottom of a page go on on the next one from their first word not
// printed, TABs before it or not: every word comes out once over several pages.
TEST(PrintingProgram, TextGoesOnFromPageToPageWithoutLosingAWord)
{
    // Three words to a TAB, written byte by byte where the TAB goes.
    std::vector<std::string> start = {"#Buf.Reset<>"};
    for (int i = 1; i <= 40; ++i) {
        if (i > 1) start.push_back(i % 3 == 0 ? "#Buf.WriteByte<9>" : "#Buf.WriteText<\" \">");
        start.push_back("#Buf.WriteText<word" + std::to_string(i) + ">");
    }
    start.insert(start.end(), {R"(#Paper.SetTopMargin<"26">)", R"(#Paper.SetRightMargin<"11">)"});
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    project.SetEvent(main->DialogObject(), 16, start);
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Print", {10, 10, 110, 40});
    project.SetEvent(button, 0, {
        "#MAIN.SetText<\"printed:\" & #Paper.PrintTextFromBuffer<" + std::to_string(buffer->m_id) + ">>",
    });
    PrintingRun run(project);
    ASSERT_NE(run.window, nullptr);

    ASSERT_TRUE(run.Print(POINT{60, 25}));
    ASSERT_TRUE(WaitForText(run.window, "printed:1", 20000));
    const std::string document = run.TakeDocument("pages.ps");
    ASSERT_FALSE(document.empty());
    EXPECT_GE(PostScriptPageCount(document), 3);
    const auto words = WordsOf(document, run.work);
    EXPECT_EQ(words.size(), 40u) << ReadFileBytes(run.work.File("page.html"));
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(words.count("word" + std::to_string(i)), 1u) << i;
}
