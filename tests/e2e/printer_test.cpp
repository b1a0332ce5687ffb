// The Printer object in a generated program: a new printer's margins and margins set one by one.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

TEST(PrinterProgram, MarginsStartAtTwoAndAHalfAndAreSetOneByOne)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypePrinter, "Paper");
    project.AddObject(main, TypePrinter, "Other");
    project.AddObject(main, TypeFile, "Log");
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
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")),
              "2.5 2.5 2.5 2.5\r\n"
              "1.5 0 3.25 0\r\n"
              "2.5\r\n");
}
