// Data objects in a generated program: files, buffers, lists and tables used as a project uses
// them, checked from outside through the files the program writes and the texts it shows.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The most memory the program has had in its working set so far, in bytes.
double PeakMemory(const probe::Process& program)
{
    PROCESS_MEMORY_COUNTERS counters{};
    EXPECT_TRUE(GetProcessMemoryInfo(program.Handle(), &counters, sizeof counters));
    return static_cast<double>(counters.PeakWorkingSetSize);
}

std::string Id(const ObjectRecord* object)
{
    std::string quoted = std::to_string(object->m_id);
    quoted.insert(quoted.begin(), '"');
    return quoted + '"';
}

}  // namespace

// The program builds a table from a sorted string list, saves it, loads it back, passes it
// through a buffer, round-trips a text through Base64 and the cipher, writes every answer with
// the File object and ends itself.
TEST(DataObjects, ProgramWritesItsResultsThroughTheFileObjectAndEnds)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeNumberVar, "I");
    project.AddObject(main, TypeStringList, "Names");
    project.AddObject(main, TypeStringList, "Lines");
    project.AddObject(main, TypeTable, "Stock");
    project.AddObject(main, TypeTable, "Copy");
    ObjectRecord* buf = project.AddObject(main, TypeDataBuffer, "Buf");
    ObjectRecord* key = project.AddObject(main, TypeDataBuffer, "Key");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Names.Add<"pear">)",
        R"(#Names.Add<"apple">)",
        R"(#Names.Add<"fig">)",
        R"(#Names.Sort<>)",
        R"(#Stock.Create<>)",
        R"(#Stock.InsertColumn<"name", "-1">)",
        R"(#Stock.InsertColumn<"qty", "-1">)",
        R"(#I.Set<0>)",
        R"(#WhileBlock.While<#I.Get<>, "<", #Names.GetCount<>>)",
        R"(#Stock.InsertRow<"-1">)",
        R"(#Stock.SetCell<"name", #I.Get<>, #Names.Get<#I.Get<>>>)",
        R"(#I.AddOne<>)",
        R"(#WhileBlock.EndWhile<>)",
        R"(#Stock.SetCell<"qty", "0", "5">)",
        R"(#Stock.SetCell<"qty", "1", "12">)",
        R"(#Stock.SetCell<"1", "2", "say ""7""; ok">)",
        "#Stock.SaveFile<" + Beside("stock.csv") + R"(, "CSV">)",

        "#Log.Open<" + Beside("results.txt") + R"(, "WRITE">)",
        R"(#Copy.Create<>)",
        "#Log.WriteLine<#Copy.LoadFile<" + Beside("stock.csv") + R"(, "CSV">>)",
        R"(#Log.WriteLine<#Copy.GetRowCount<> & " " & #Copy.GetColumnName<"1">>)",
        R"(#Log.WriteLine<#Copy.GetCell<"qty", "2">>)",
        // Numbers compare as numbers: 12 is above 6.
        R"(#Log.WriteLine<#Copy.Find<"qty", ">", "6">>)",
        R"(#Log.WriteLine<#Copy.GetCell<"name", #Copy.FindRow<"qty", "12">>>)",
        "#Buf.Reset<>",
        "#Copy.SaveToBuffer<" + Id(buf) + R"(, "LINES">)",
        "#Lines.LoadFromBuffer<" + Id(buf) + ">",
        R"(#Log.WriteLine<#Lines.GetCount<> & " " & #Lines.Get<"0"> & " " & #Lines.Get<"8">>)",

        "#Buf.Reset<>",
        R"(#Buf.WriteText<"Hello, data">)",
        "#Buf.ToBase64<>",
        R"(#Log.WriteLine<#Buf.ReadText<"-1">>)",
        "#Buf.FromBase64<>",
        R"(#Log.WriteLine<#Buf.ReadText<"-1">>)",

        "#Key.Reset<>",
        R"(#Key.WriteText<"k3y">)",
        "#Buf.Encrypt<" + Id(key) + ">",
        "#Log.WriteLine<#Buf.SaveFile<" + Beside("secret.bin") + ">>",
        "#Buf.Close<>",
        "#Buf.LoadFile<" + Beside("secret.bin") + ">",
        "#Buf.Decrypt<" + Id(key) + ">",
        R"(#Log.WriteLine<#Buf.ReadText<"-1">>)",
        R"(#Log.WriteText<"end">)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    EXPECT_EQ(program.Wait(10000), 0u);

    EXPECT_EQ(ReadFileBytes(folder.File("stock.csv")),
              "\"name\";\"qty\"\r\n\"apple\";\"5\"\r\n\"fig\";\"12\"\r\n\"pear\";\"say \"\"7\"\"; ok\"\r\n");
    EXPECT_EQ(ReadFileBytes(folder.File("results.txt")),
              "1\r\n"
              "3 qty\r\n"
              "say \"7\"; ok\r\n"
              "1,\r\n"
              "fig\r\n"
              "9 2 say \"7\"; ok\r\n"
              "SGVsbG8sIGRhdGE=\r\n"
              "Hello, data\r\n"
              "1\r\n"
              "Hello, data\r\n"
              "end");
    std::string secret = ReadFileBytes(folder.File("secret.bin"));
    EXPECT_EQ(secret.size(), 11u);
    EXPECT_NE(secret, "Hello, data");
}

// A table file 10,000 fields wide over 1,000 short lines (13 KB), from disk, from a buffer and
// carried in the program: each load answers "0" without taking the memory ten million cells
// would, and the program goes on to load a proper file and end.
TEST(DataObjects, ATableFileOfMoreCellsThanATableHoldsFailsToLoad)
{
    std::string wide(9999, ';');
    wide += "\r\n";
    for (int line = 0; line < 1000; ++line) wide += "a\r\n";
    TestProject project;
    project.Embed("table/wide.csv", wide);
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeTable, "Data");
    ObjectRecord* buf = project.AddObject(main, TypeDataBuffer, "Buf");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("results.txt") + R"(, "WRITE">)",
        R"(#Data.Create<>)",
        "#Log.WriteLine<#Data.LoadFile<" + Beside("wide.csv") + R"(, "CSV">>)",
        "#Buf.LoadFile<" + Beside("wide.csv") + ">",
        "#Log.WriteLine<#Data.LoadFromBuffer<" + Id(buf) + R"(, "CSV">>)",
        R"(#Log.WriteLine<#Data.LoadEmbedded<"table/wide.csv", "CSV">>)",
        "#Log.WriteLine<#Data.LoadFile<" + Beside("small.csv") + R"(, "CSV">>)",
        R"(#Log.WriteText<#Data.GetColumnCount<> & " " & #Data.GetCell<"B", "0">>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("wide.csv"), wide));
    ASSERT_TRUE(WriteFileBytes(folder.File("small.csv"), "A;B\r\n1;2\r\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    EXPECT_EQ(program.Wait(20000), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File("results.txt")), "0\r\n0\r\n0\r\n1\r\n2 2");
}

// A table file whose one field is 1.6 million doubled quotes (3.2 MB) loads in moments, and the
// same text splits as fast in a text variable: undoing doubled quotes once took 48 s for each.
TEST(DataObjects, AFieldOfManyDoubledQuotesLoadsAndSplitsInMoments)
{
    const size_t quotes = 1600000;
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeTable, "Data");
    project.AddObject(main, TypeDataBuffer, "Buf");
    project.AddObject(main, TypeTextVar, "Line");
    ObjectRecord* parts = project.AddObject(main, TypeStringList, "Parts");
    project.AddObject(main, TypeTextVar, "Part");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("results.txt") + R"(, "WRITE">)",
        "#Data.Create<>",
        "#Log.WriteLine<#Data.LoadFile<" + Beside("quotes.csv") + R"(, "CSV">>)",
        R"(#Part.Set<#Data.GetColumnName<"0">>)",
        "#Log.WriteLine<#Part.GetLength<>>",
        "#Buf.LoadFile<" + Beside("quotes.csv") + ">",
        R"(#Line.Set<#Buf.ReadText<"-1">>)",
        "#Line.Split<" + Id(parts) + R"(, ";", """", "0", "0">)",
        R"(#Part.Set<#Parts.Get<"0">>)",
        R"(#Log.WriteText<#Parts.GetCount<> & " " & #Part.GetLength<>>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("quotes.csv"), "\"" + std::string(2 * quotes, '"') + "\""));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    EXPECT_EQ(program.Wait(20000), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File("results.txt")), "1\r\n1600000\r\n1 1600000");
}

// A table file of 20 million ';' takes memory after its size, not after its separators: as the
// line of column names (more than a table holds: the load fails) and as a row of a table of
// two columns (the fields beyond them are dropped). Each once took more than 1 GB.
TEST(DataObjects, ATableLoadTakesMemoryAfterTheFileNotAfterItsFields)
{
    const std::string separators(20000000, ';');
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeTable, "Data");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        R"(#MsgBox.Show<"Table", "ready", "OK", "INFORMATION">)",
        "#Log.Open<" + Beside("results.txt") + R"(, "WRITE">)",
        "#Data.Create<>",
        "#Log.WriteLine<#Data.LoadFile<" + Beside("names.csv") + R"(, "CSV">>)",
        "#Log.WriteLine<#Data.LoadFile<" + Beside("row.csv") + R"(, "CSV">>)",
        R"(#Log.WriteText<#Data.GetColumnCount<> & " " & #Data.GetRowCount<> & " " & #Data.GetCell<"1", "0">>)",
        "#Log.Close<>",
        R"(#MsgBox.Show<"Table", "loaded", "OK", "INFORMATION">)",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("names.csv"), separators + "\r\n"));
    ASSERT_TRUE(WriteFileBytes(folder.File("row.csv"), "A;B\r\n1;2" + separators + "\r\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));

    SeenBox ready = WaitForMessageBox(program.Id());
    ASSERT_EQ(ready.text, "ready");
    const double before = PeakMemory(program);
    Answer(ready);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(ready.window); }, 10000));
    SeenBox loaded = WaitForMessageBox(program.Id(), 60000);
    ASSERT_EQ(loaded.text, "loaded");
    const double grown = PeakMemory(program) - before;
    Answer(loaded);
    EXPECT_EQ(program.Wait(10000), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File("results.txt")), "0\r\n1\r\n2 1 2");
    std::printf("loading 20 MB of separators raised the peak by %.0f MB\n", grown / 1e6);
    EXPECT_LT(grown, 4 * 20e6);
}

// Data from outside (a table file made by hand, a list carried in the program) fills the window
// through an object list and an object reference; each click appends the box's text to a log
// file the user keeps.
TEST(DataObjects, DataFromOutsideFillsTheWindowAndClicksAppendToALog)
{
    TestProject project;
    project.Embed("text/colours.txt", "red\r\ngreen\r\nblue");
    DialogRecord* main = project.AddDialog("MAIN", 320, 200);
    ObjectRecord* boxes[3];
    for (int i = 0; i < 3; ++i)
        boxes[i] = project.AddObject(main, TypeEditBox, "Box" + std::to_string(i),
                                     {10, 10 + 30 * i, 150, 35 + 30 * i});
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Save", {170, 10, 250, 35});
    project.AddObject(main, TypeNumberVar, "I");
    project.AddObject(main, TypeStringList, "Colours");
    project.AddObject(main, TypeObjectList, "Boxes");
    project.AddObject(main, TypeObjectRef, "Ref");
    project.AddObject(main, TypeTable, "Stock");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Colours.LoadEmbedded<"text/colours.txt">)",
        R"(#Colours.Sort<>)",
        R"(#Boxes.Add<"MAIN", "Box0">)",
        R"(#Boxes.Add<"MAIN", "Box1">)",
        R"(#Boxes.Add<"MAIN", "Box2">)",
        R"(#I.Set<0>)",
        R"(#WhileBlock.While<#I.Get<>, "<", #Boxes.GetCount<>>)",
        R"(#Boxes.Run<#I.Get<>, "SetText", #Colours.Get<#I.Get<>>>)",
        R"(#I.AddOne<>)",
        R"(#WhileBlock.EndWhile<>)",
        R"(#Ref.Set<"MAIN", "Save">)",
        R"(#Ref.Run<"SetText", "Save " & #Ref.Run<"GetText"> & " to log">)",
        R"(#Stock.Create<>)",
        "#I.Set<#Stock.LoadFile<" + Beside("stock.txt") + R"(, "LINES">>)",
        R"(#MAIN.SetText<#I.Get<> & ": " & #Stock.GetRowCount<> & " rows, " & )"
        R"(#Stock.GetCell<"name", #Stock.FindRow<"qty", "7">> & ", low " & #Stock.Find<"qty", "<", "10">>)",
    });
    project.SetEvent(button, 0, {
        "#Log.Open<" + Beside("log.txt") + R"(, "ADD">)",
        "#Log.WriteLine<#Box1.GetText<>>",
        "#Log.Close<>",
    });

    TempFolder folder;
    std::string path = project.Build(folder.Path());
    // Made by hand: the last cell has no line end.
    ASSERT_TRUE(WriteFileBytes(folder.File("stock.txt"),
                               "2\r\nname\r\nqty\r\napple\r\n5\r\nfig\r\n12\r\npear\r\n7"));
    ASSERT_TRUE(WriteFileBytes(folder.File("log.txt"), "kept\r\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    HWND window = WaitForDialog(program, "1: 3 rows, pear, low 0,2,");
    ASSERT_NE(window, nullptr) << "caption seen: "
                               << probe::TextOf(probe::WaitForWindow("ZENTRIX", "", 1000, program.Id()));
    const char* expected[] = {"blue", "green", "red"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(probe::TextOf(probe::FindChild(window, boxes[i]->m_id + 3000)), expected[i]);

    HWND box1 = probe::FindChild(window, boxes[1]->m_id + 3000);
    HWND save = probe::FindChild(window, button->m_id + 3000);
    EXPECT_EQ(probe::TextOf(save), "Save Save to log");
    std::string log;
    auto logBecomes = [&](const std::string& text) {
        probe::WaitUntil([&] { return (log = ReadFileBytes(folder.File("log.txt"))) == text; }, 5000);
        return log;
    };
    probe::Click(save);
    EXPECT_EQ(logBecomes("kept\r\ngreen\r\n"), "kept\r\ngreen\r\n");
    probe::Send(box1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed by the user"));
    probe::Click(save);
    EXPECT_EQ(logBecomes("kept\r\ngreen\r\ntyped by the user\r\n"), "kept\r\ngreen\r\ntyped by the user\r\n");

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
