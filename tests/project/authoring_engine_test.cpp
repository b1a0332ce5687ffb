// Engine operations of the authoring program: editor defaults, unique names, clearing code,
// files from the project folder.
#include "authoring/project/file_copy.h"

#include "framework/file.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

TEST(AuthoringEngine, NewObjectsTakeTheFirstFreeNumberedName)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    std::string base = ObjectTypeName(TypeEditBox);
    engine.NewObjectRecord(dialog->m_id, TypeEditBox)->m_name = base + "0";
    engine.NewObjectRecord(dialog->m_id, TypeEditBox)->m_name = base + "2";
    EXPECT_EQ(engine.MakeUniqueObjectName(dialog->m_id, TypeEditBox), base + "1");
    ObjectRecord* edit = engine.NewObjectDefaults(dialog->m_id, TypeEditBox);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_name, base + "1");
    EXPECT_EQ(edit->m_style, 0x50000000u | 0x800080u);
    EXPECT_EQ(engine.NewObjectDefaults(dialog->m_id, -1), nullptr);
    EXPECT_EQ(engine.NewObjectDefaults(99, TypeEditBox), nullptr);
}

TEST(AuthoringEngine, EditorDefaultsPerType)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();

    const ObjectRecord& self = *dialog->DialogObject();
    EXPECT_EQ(self.m_style, 0x50000000u | 0xB0001u);
    ASSERT_EQ(self.EventCount(), 18);
    for (const EventRecord& event : self.m_events) {
        ASSERT_GE(event.lines.size(), 2u);
        EXPECT_EQ(event.lines[0], std::string("$Object Type : ") + ObjectTypeName(TypeDialog));
        EXPECT_EQ(event.lines[1].rfind("$Event Name : ", 0), 0u);
    }
    const ObjectRecord& functions = *dialog->Slot(2);
    ASSERT_EQ(functions.EventCount(), 100);
    for (const EventRecord& event : functions.m_events) EXPECT_TRUE(event.lines.empty());
    EXPECT_EQ(dialog->Slot(5)->m_name, ObjectTypeName(TypeApplication));

    ObjectRecord* progress = engine.NewObjectDefaults(dialog->m_id, TypeProgressBar);
    EXPECT_EQ(progress->m_properties, (PropertyList{"Back Color\xA4-1", "Value\xA4" "50", "Min Value\xA4" "0",
                                                    "Max Value\xA4" "100"}));
    ObjectRecord* digits = engine.NewObjectDefaults(dialog->m_id, TypeDigitDisplay);
    EXPECT_EQ(digits->m_caption, "None");
    ObjectRecord* frame = engine.NewObjectDefaults(dialog->m_id, TypeFrame);
    EXPECT_EQ(frame->m_typeStyle1, 0xAu);
    EXPECT_EQ(frame->m_typeStyle2, 0xFu);
    ObjectRecord* list = engine.NewObjectDefaults(dialog->m_id, TypeListView);
    EXPECT_EQ(list->m_style, 0x50000000u | 0x800004u);
    EXPECT_EQ(list->m_typeStyle1, 0x10u);
}

TEST(AuthoringEngine, ClearingCodeKeepsTheLeadingComments)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    ObjectRecord* button = engine.NewObjectRecord(dialog->m_id, TypePushButton);
    button->m_events[0].lines = {"$a", "$b", "\x01" "0\x02" "3\x03" "1\x04\x06", "$c"};
    button->m_events[1].lines = {"$only", "$comments"};
    EXPECT_TRUE(engine.ClearEventCode(dialog->m_id, button->m_id));
    EXPECT_EQ(button->m_events[0].lines, (std::vector<std::string>{"$a", "$b"}));
    EXPECT_EQ(button->m_events[1].lines, (std::vector<std::string>{"$only", "$comments"}));
    EXPECT_FALSE(engine.ClearEventCode(dialog->m_id, 99));
    EXPECT_EQ(engine.GetEventLines(dialog->m_id, button->m_id, 0), &button->m_events[0].lines);
    EXPECT_EQ(engine.GetEventLines(dialog->m_id, button->m_id, 6), nullptr);
}

TEST(AuthoringEngine, LookupsByName)
{
    RuntimeEngine engine;
    engine.NewDialogRecord()->DialogObject()->m_name = "MAIN";
    DialogRecord* second = engine.NewDialogRecord();
    second->DialogObject()->m_name = "Second";
    engine.NewObjectRecord(second->m_id, TypeTextVar)->m_name = "Value";
    EXPECT_EQ(engine.FindDialogId("Second"), 1);
    EXPECT_EQ(engine.FindDialogId("second"), -1);
    EXPECT_EQ(engine.FindObjectIdInDialog(1, "Value"), 12);
    EXPECT_EQ(engine.FindObjectIdInDialog(1, "value"), -1);
    EXPECT_EQ(engine.FindObjectByWindowHandle(1, nullptr), nullptr);
}

TEST(AuthoringEngine, EmbeddedFilesReadFromTheProjectFolder)
{
    TempFolder temp;
    ASSERT_TRUE(WriteFileBytes(temp.File("data.bin"), std::string(450, 'd')));
    ASSERT_TRUE(WriteFileBytes(temp.File("empty.bin"), ""));
    RuntimeEngine engine;
    ASSERT_TRUE(WriteFileBytes(temp.File("fake.png"), "not a png"));
    for (const char* name : {"data.bin", "empty.bin", "missing.bin", "fake.png"}) {
        EmbeddedItem item;
        item.file = std::make_unique<CMemoryFile>(1024);
        item.name = std::string(name == std::string("fake.png") ? "image/" : "binary/") + name;
        item.diskPath = temp.File(name);
        engine.EmbeddedFiles.push_back(std::move(item));
    }
    CMemoryFile* data = engine.OpenEmbeddedFile("Binary/Data.bin");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLength(), 450);
    EXPECT_EQ(engine.FindEmbeddedFile("binary/empty.bin"), -1);
    EXPECT_EQ(engine.FindEmbeddedFile("binary/missing.bin"), -1);
    EXPECT_FALSE(engine.LoadEmbeddedFileFromDisk(3));
    EXPECT_EQ(engine.EmbeddedFiles[3].file->GetLength(), 0);
    EXPECT_FALSE(engine.LoadEmbeddedFileFromDisk(4));
}

TEST(AuthoringEngine, CopyingAFile)
{
    TempFolder temp;
    std::string source = temp.File("s.txt"), target = temp.File("t.txt");
    ASSERT_TRUE(WriteFileBytes(source, std::string(300, 's')));
    ASSERT_TRUE(WriteFileBytes(target, "keep"));
    EXPECT_FALSE(CopyFileTo(source, target, false));
    EXPECT_EQ(ReadFileBytes(target), "keep");
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(ReadFileBytes(target), std::string(300, 's'));
    EXPECT_TRUE(CopyFileTo(source, temp.File("new.txt"), false));
    EXPECT_FALSE(CopyFileTo(temp.File("missing.txt"), temp.File("x.txt"), true));
}

TEST(AuthoringEngine, EventsStartWithTheCataloguesComments)
{
    RuntimeEngine engine;
    engine.Catalogue.TypeNames.assign(ObjectTypeCount, "T");
    engine.Catalogue.TypeNames[TypeCheckBox] = "CheckBox";
    engine.Catalogue.EventNames[TypeCheckBox] = {"Click", "Focus", "Blur"};
    engine.Catalogue.EventDescriptions[TypeCheckBox] = {"a\n\nb", "first\nsecond", ""};
    DialogRecord* dialog = engine.NewDialogRecord();
    EXPECT_EQ(dialog->Slot(7)->m_name, "T");
    ObjectRecord* box = engine.NewObjectDefaults(dialog->m_id, TypeCheckBox);
    EXPECT_EQ(box->m_name, "CheckBox0");
    EXPECT_EQ(box->m_events[0].lines,
              (std::vector<std::string>{"$Object Type : CheckBox", "$Event Name : Click", "$Parameter 0 : a"}));
    EXPECT_EQ(box->m_events[1].lines,
              (std::vector<std::string>{"$Object Type : CheckBox", "$Event Name : Focus", "$Parameter 0 : first",
                                        "$Parameter 1 : second"}));
    EXPECT_EQ(box->m_events[2].lines, (std::vector<std::string>{"$Object Type : CheckBox", "$Event Name : Blur"}));
}
