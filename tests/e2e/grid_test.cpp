// A Grid object in a generated program: filled from a Table, clicked and edited in place with
// the real mouse and keyboard, the program reading back what the user did.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

constexpr int Rows = 1000, Columns = 20;
constexpr int CellWidth = 60, CellHeight = 20;

// A table file of quoted fields: a line of column names, then the rows; cell r,c is "r.c".
std::string TableFile()
{
    std::string file;
    for (int c = 0; c < Columns; ++c) file += (c ? ";\"col" : "\"col") + std::to_string(c) + "\"";
    file += "\r\n";
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            file += c ? ";\"" : "\"";
            file += std::to_string(r);
            file += '.';
            file += std::to_string(c);
            file += '"';
        }
        file += "\r\n";
    }
    return file;
}

// The middle of a cell while the grid is scrolled to its start (client coordinates).
POINT CellCentre(int row, int column)
{
    return {column * CellWidth + CellWidth / 2, row * CellHeight + CellHeight / 2};
}

}  // namespace

TEST(GridProgram, FillsFromATableReportsClicksAndKeepsOrDropsEdits)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 620, 420);
    ObjectRecord* grid = project.AddObject(main, TypeGrid, "G", {10, 10, 610, 410},
                                           WS_CHILD | WS_VISIBLE | WS_BORDER);
    project.AddObject(main, TypeTable, "T");
    project.AddObject(main, TypeNumberVar, "R");
    project.AddObject(main, TypeNumberVar, "C");
    project.AddObject(main, TypeNumberVar, "Started");
    project.SetEvent(main->DialogObject(), 16, {
        "#T.Create<>",
        R"(#T.LoadFile<#Application.GetExeFolder<> & "cells.csv", "CSV">)",
        "#Started.Set<#Time.GetTickCount<>>",
        "#C.Set<0>",
        R"(#WhileBlock.While<#C.Get<>, "<", #T.GetColumnCount<>>)",
        "#G.InsertColumn<#T.GetColumnName<#C.Get<>>, -1>",
        "#C.AddOne<>",
        "#WhileBlock.EndWhile<>",
        "#R.Set<0>",
        R"(#WhileBlock.While<#R.Get<>, "<", #T.GetRowCount<>>)",
        R"(#G.InsertRow<"", -1>)",
        "#C.Set<0>",
        R"(#WhileBlock.While<#C.Get<>, "<", 20>)",
        "#G.SetCellText<#C.Get<>, #R.Get<> + 1, #T.GetCell<#C.Get<>, #R.Get<>>>",
        "#C.AddOne<>",
        "#WhileBlock.EndWhile<>",
        "#R.AddOne<>",
        "#WhileBlock.EndWhile<>",
        "#G.SetFixedRowCount<1>",
        "#Started.Set<#Time.GetTickCount<> - #Started.Get<>>",
        R"(#MAIN.SetText<"filled " & #G.GetRowCount<> & "x" & #G.GetColumnCount<> & " in " & #Started.Get<>>)",
        "#G.SetColumnWidth<-1, 60>",
        "#G.SetRowHeight<-1, 20>",
    });
    project.SetEvent(grid, 0, {
        R"(#MAIN.SetText<"click " & #G.GetFocusRow<> & "," & #G.GetFocusColumn<> & " " & #G.GetCellText<#G.GetFocusColumn<>, #G.GetFocusRow<>>>)",
    });

    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("cells.csv"), TableFile()));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND mainWindow = nullptr;
    ASSERT_TRUE(probe::WaitUntil([&] {
        for (HWND top : probe::TopWindowsOf(program.Id()))
            if (probe::TextOf(top).rfind("filled ", 0) == 0) mainWindow = top;
        return mainWindow != nullptr;
    }, 30000));
    std::string filled = probe::TextOf(mainWindow);
    ASSERT_EQ(filled.substr(0, 17), "filled 1001x20 in") << filled;
    int milliseconds = std::atoi(filled.c_str() + 18);
    std::printf("grid of %d x %d cells filled from a table in %d ms\n", Rows, Columns, milliseconds);
    EXPECT_LT(milliseconds, 1000);

    HWND gridWindow = probe::FindChild(mainWindow, grid->m_id + 3000);
    ASSERT_NE(gridWindow, nullptr);

    // A click on a cell: the event reads the cell it landed on.
    ASSERT_TRUE(probe::ClickAt(gridWindow, CellCentre(3, 2)));
    EXPECT_TRUE(WaitForText(mainWindow, "click 3,2 2.2"));

    // A double-click edits; typing replaces the text; Enter keeps it.
    ASSERT_TRUE(probe::DoubleClickAt(gridWindow, CellCentre(4, 1)));
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::FindChildByClass(gridWindow, "Edit") != nullptr; }, 5000));
    probe::TypeText("Kept 1");
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::FindChildByClass(gridWindow, "Edit") == nullptr; }, 5000));
    ASSERT_TRUE(probe::ClickAt(gridWindow, CellCentre(4, 1)));
    EXPECT_TRUE(WaitForText(mainWindow, "click 4,1 Kept 1"));

    // Typing on the focus cell edits it too; Escape drops the text.
    ASSERT_TRUE(probe::ClickAt(gridWindow, CellCentre(5, 3)));
    EXPECT_TRUE(WaitForText(mainWindow, "click 5,3 4.3"));
    probe::TypeText("dropped");
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::FindChildByClass(gridWindow, "Edit") != nullptr; }, 5000));
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::FindChildByClass(gridWindow, "Edit") == nullptr; }, 5000));
    ASSERT_TRUE(probe::ClickAt(gridWindow, CellCentre(6, 3)));
    EXPECT_TRUE(WaitForText(mainWindow, "click 6,3 5.3"));
    ASSERT_TRUE(probe::ClickAt(gridWindow, CellCentre(5, 3)));
    EXPECT_TRUE(WaitForText(mainWindow, "click 5,3 4.3"));

    probe::Send(mainWindow, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

// Memory running out while a grid file loads (a program that may hold 40 MB, a cell text of
// 24 MB) fails the load and leaves the grid empty; the program goes on and loads the next file.
TEST(GridProgram, AGridFileTheMemoryCannotHoldFailsToLoadAndTheProgramGoesOn)
{
    const std::string counts = "2\x01" "1\x01" "0\x01" "0\x01";
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 320, 240);
    project.AddObject(main, TypeGrid, "G", {10, 10, 300, 200}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        "#G.LoadFile<" + Beside("small.grid") + ">",
        "#G.LoadFile<" + Beside("large.grid") + ">",
        "#Log.Open<" + Beside("results.txt") + R"(, "WRITE">)",
        R"(#Log.WriteLine<#G.GetColumnCount<> & " " & #G.GetRowCount<>>)",
        "#G.LoadFile<" + Beside("small.grid") + ">",
        R"(#Log.WriteText<#G.GetColumnCount<> & " " & #G.GetCellText<1, 0>>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("small.grid"), counts + "a\x01" "b\x01"));
    ASSERT_TRUE(WriteFileBytes(folder.File("large.grid"),
                               counts + std::string(24 << 20, 'x') + "\x01" "b\x01"));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path(), "program.exe", "ZtxExe_memcap.exe")));
    EXPECT_EQ(program.Wait(20000), 0u);
    EXPECT_EQ(testing_support::ReadFileBytes(folder.File("results.txt")), "0 0\r\n2 b");
}
