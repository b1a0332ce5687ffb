// The Printer object in a generated program: a new printer's margins and margins set one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

// Builds small projects whose MAIN dialog does its work in event 16, runs them as separate
// processes and compares the log.txt left beside the executable with the exact bytes expected. The
// scripts open the log, write what the calls on Paper answer, close it and end the application
// themselves, so no window has to be driven from outside. The log is read only once the process
// has ended.
TEST(PrinterProgram, MarginsStartAtTwoAndAHalfAndAreSetOneByOne)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    project.AddObject(main, TypePrinter, "Other");
    project.AddObject(main, TypeFile, "Log");
    // Reads left, top, right and bottom in that order, and is spliced into two WriteLine calls to
    // take the same reading before and after the setters.
    const std::string margins =
        R"(#Paper.GetLeftMargin<> & " " & #Paper.GetTopMargin<> & " " & )"
        R"(#Paper.GetRightMargin<> & " " & #Paper.GetBottomMargin<>)";
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Log.Open<#Application.GetExeFolder<> & "log.txt", "WRITE">)",
        "#Log.WriteLine<" + margins + ">",
        R"(#Paper.SetLeftMargin<"1.5">)",
        R"(#Paper.SetTopMargin<"0">)",
        R"(#Paper.SetRightMargin<"3.25">)",
        R"(#Paper.SetBottomMargin<"word">)",
        "#Log.WriteLine<" + margins + ">",
        R"(#Log.WriteLine<#Other.GetLeftMargin<>>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    EXPECT_EQ(program.Wait(10000), 0u);
    // In the second line "1.5", "0" and "3.25" come back as set, while "word", which is no number,
    // reads back as 0. The third shows Other still at 2.5 after Paper has changed.
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")),
              "2.5 2.5 2.5 2.5\r\n"
              "1.5 0 3.25 0\r\n"
              "2.5\r\n");
}

// Printing what is not there answers 0 at once, without showing the print dialog (the program
// would wait on it and not end): an object of another type, a missing object, an image without
// a picture, a buffer without contents, a file that does not open.
TEST(PrinterProgram, PrintingWhatIsNotThereAnswersZeroWithoutADialog)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    ObjectRecord* font = project.AddObject(main, TypeFont, "Fnt");
    ObjectRecord* picture = project.AddObject(main, TypeImage, "Pic");
    ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    project.AddObject(main, TypeFile, "Log");
    // Ends both PrintImage calls, closing bracket included, so they differ only in the object id.
    const std::string box = R"(, "1", "1", "5", "5", "0", "0", "10", "10">)";
    const std::vector<std::string> prints = {
        "#Paper.PrintRichEdit<" + std::to_string(font->m_id) + ">",
        "#Paper.PrintRichEdit<9999>",
        "#Paper.PrintImage<" + std::to_string(picture->m_id) + box,
        "#Paper.PrintImage<" + std::to_string(buffer->m_id) + box,
        "#Paper.PrintTextFromBuffer<" + std::to_string(buffer->m_id) + ">",
        "#Paper.PrintTextFromBuffer<" + std::to_string(picture->m_id) + ">",
        R"(#Paper.PrintTextFile<#Application.GetExeFolder<> & "missing.txt">)",
    };
    std::string answers;
    // Joins the calls with & into one expression, so seven answers of 0 are logged as "0000000".
    for (const std::string& print : prints) answers += (answers.empty() ? "" : " & ") + print;
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Log.Open<#Application.GetExeFolder<> & "log.txt", "WRITE">)",
        "#Log.WriteText<" + answers + ">",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    EXPECT_EQ(program.Wait(10000), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), std::string(prints.size(), '0'));
}
