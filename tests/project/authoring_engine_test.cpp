// Engine operations of the authoring program: editor defaults, unique names, clearing code,
// files from the project folder, sub-application files read whole.
#include "authoring/project/file_copy.h"

#include "framework/file.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"
#include "tests/engine/project_data_builder.h"
#include "tests/support/bmp_file.h"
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
    // 0 and 2 are taken, so the gap at 1 is filled before 3 is tried. Asking does not reserve the
    // name: NewObjectDefaults below arrives at the same one.
    EXPECT_EQ(engine.MakeUniqueObjectName(dialog->m_id, TypeEditBox), base + "1");
    ObjectRecord* edit = engine.NewObjectDefaults(dialog->m_id, TypeEditBox);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_name, base + "1");
    EXPECT_EQ(edit->m_style, 0x50000000u | 0x800080u);
    // An unknown type or dialog id yields null, and no object.
    EXPECT_EQ(engine.NewObjectDefaults(dialog->m_id, -1), nullptr);
    EXPECT_EQ(engine.NewObjectDefaults(99, TypeEditBox), nullptr);
}

TEST(AuthoringEngine, EditorDefaultsPerType)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();

    const ObjectRecord& self = *dialog->DialogObject();
    EXPECT_EQ(self.m_style, 0x50000000u | 0xB0001u);
    // Each event of the dialog starts with two comment lines, marked by a dollar sign, naming the
    // object type and the event. The function slots below are the exception and start empty.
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
    // Name and value are joined by the byte A4. The literals are split before 50, 0 and 100
    // because a hex escape would swallow those digits; before -1 no split is needed, as the minus
    // sign ends the escape.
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
    // The third line is the first without a dollar sign. Clearing cuts from there to the end, so
    // $c goes too although it is a comment.
    button->m_events[0].lines = {"$a", "$b", "\x01" "0\x02" "3\x03" "1\x04\x06", "$c"};
    button->m_events[1].lines = {"$only", "$comments"};
    // One call clears every event of the button. An event that holds only comments comes through
    // unchanged.
    EXPECT_TRUE(engine.ClearEventCode(dialog->m_id, button->m_id));
    EXPECT_EQ(button->m_events[0].lines, (std::vector<std::string>{"$a", "$b"}));
    EXPECT_EQ(button->m_events[1].lines, (std::vector<std::string>{"$only", "$comments"}));
    EXPECT_FALSE(engine.ClearEventCode(dialog->m_id, 99));
    // The answer is the address of the event's own lines, not a copy, so a change made through it
    // changes the event.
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
    // Dialog ids count from 0, which makes the second dialog 1. Names of dialogs and objects must
    // match in case, unlike those of embedded files.
    EXPECT_EQ(engine.FindDialogId("Second"), 1);
    EXPECT_EQ(engine.FindDialogId("second"), -1);
    // The first object added to a dialog gets id 12, not 0.
    EXPECT_EQ(engine.FindObjectIdInDialog(1, "Value"), 12);
    EXPECT_EQ(engine.FindObjectIdInDialog(1, "value"), -1);
    // A null handle must match no object, even though no window has been created here.
    EXPECT_EQ(engine.FindObjectByWindowHandle(1, nullptr), nullptr);
}

TEST(AuthoringEngine, EmbeddedFilesReadFromTheProjectFolder)
{
    TempFolder temp;
    ASSERT_TRUE(WriteFileBytes(temp.File("data.bin"), std::string(450, 'd')));
    ASSERT_TRUE(WriteFileBytes(temp.File("empty.bin"), ""));
    RuntimeEngine engine;
    ASSERT_TRUE(WriteFileBytes(temp.File("fake.png"), "not a png"));
    // The order fixes the indexes used below: fake.png is item 3, and the only one in the image
    // folder. All four start with an empty memory file and get their bytes from diskPath.
    for (const char* name : {"data.bin", "empty.bin", "missing.bin", "fake.png"}) {
        EmbeddedItem item;
        item.file = std::make_unique<CMemoryFile>(1024);
        item.name = std::string(name == std::string("fake.png") ? "image/" : "binary/") + name;
        item.diskPath = temp.File(name);
        engine.EmbeddedFiles.push_back(std::move(item));
    }
    // The item is found whatever the case of the name, and its 450 bytes are there once it has
    // been opened.
    CMemoryFile* data = engine.OpenEmbeddedFile("Binary/Data.bin");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLength(), 450);
    // A file of no bytes is treated like a missing one: neither can be found.
    EXPECT_EQ(engine.FindEmbeddedFile("binary/empty.bin"), -1);
    EXPECT_EQ(engine.FindEmbeddedFile("binary/missing.bin"), -1);
    // The file exists, but its contents are no picture, so the load fails and the item stays empty
    // instead of keeping the nine bytes.
    EXPECT_FALSE(engine.LoadEmbeddedFileFromDisk(3));
    EXPECT_EQ(engine.EmbeddedFiles[3].file->GetLength(), 0);
    // Index 4 is one past the last item and is refused.
    EXPECT_FALSE(engine.LoadEmbeddedFileFromDisk(4));
}

// A file that reads short of its length is a failed read, not its length with zeros where the
// bytes would be. Such a file here: a kernel file of the host, which says it holds 4096 bytes
// and reads a few.
TEST(AuthoringEngine, AnEmbeddedFileThatReadsShortIsNotServed)
{
    const std::string path = "Z:\\sys\\devices\\system\\cpu\\online";
    const std::string contents = ReadFileBytes(path);
    // Makes sure the host's file really claims more than it yields. Without that gap the checks
    // below would show nothing about short reads.
    CDiskFile probe;
    ASSERT_TRUE(probe.Open(path, CDiskFile::ModeRead));
    ASSERT_GT(probe.GetLength(), static_cast<int64_t>(contents.size()));
    RuntimeEngine engine;
    EmbeddedItem item;
    item.file = std::make_unique<CMemoryFile>(1024);
    item.name = "binary/online.txt";
    item.diskPath = path;
    engine.EmbeddedFiles.push_back(std::move(item));

    EXPECT_EQ(engine.OpenEmbeddedFile("binary/online.txt"), nullptr);
    // The few bytes that could be read are not left behind in the item.
    EXPECT_EQ(engine.EmbeddedFiles[0].file->GetLength(), 0);
}

// A test run has no program file to read a sub-application's items from later: they are read
// at once, and pictures that are not BMP files kept as BMP files.
TEST(AuthoringEngine, SubApplicationItemsAreReadIntoMemoryAtOnce)
{
    TempFolder temp;
    CImageBitmap red;
    ASSERT_TRUE(WriteFileBytes(temp.File("red.bmp"),
                               testing_support::BmpFile(4, 2, [](int, int) { return RGB(255, 0, 0); })));
    // The PNG is made from the BMP through the bitmap class, so both files show the same red
    // picture of 4 by 2 pixels.
    ASSERT_TRUE(red.LoadBmpFromFile(temp.File("red.bmp")) && red.SavePngToFile(temp.File("red.png")));
    const std::string png = ReadFileBytes(temp.File("red.png"));
    const std::string bmp = ReadFileBytes(temp.File("red.bmp"));

    test_data::ProjectFields sub;
    sub.Field(ProjectDataMagic).Field("").Field("").Field("").Number(0).Number(5);
    sub.Item(0, "Image/Red.PNG", png).Item(0, "Image/keep.bmp", bmp).Item(0, "Image/bad.jpg", "no jpeg");
    sub.Item(2, "DLL/lib.dll", "MZ library").Item(0, "Binary/red.png", png);
    const std::string bytes = sub.Bytes();
    CFieldSource in(bytes);
    RuntimeEngine engine;
    ASSERT_TRUE(engine.ReadSubApplicationData(in, "Application/part.app"));
    engine.PreloadEmbeddedFiles();

    // The item keeps its .png name while its contents are now a BMP, which is why
    // LoadBmpFromStream can read it.
    CMemoryFile* picture = engine.OpenEmbeddedFile("image/red.png");
    ASSERT_NE(picture, nullptr);
    CImageBitmap read;
    ASSERT_TRUE(read.LoadBmpFromStream(picture));
    EXPECT_EQ(read.GetSize().cx, 4);
    CBitmapDc pixels = read.GetMemoryDC(nullptr);
    ASSERT_TRUE(pixels);
    // PNG loses nothing, so the colour must come back exactly.
    EXPECT_EQ(GetPixel(pixels.Get(), 1, 1), RGB(255, 0, 0));
    struct Case { const char* name; std::string contents; };
    // These must come through byte for byte: a picture that is a BMP already, one that cannot be
    // decoded, a library, and a PNG outside the image folder.
    const Case kept[] = {
        {"image/keep.bmp", bmp}, {"image/bad.jpg", "no jpeg"}, {"dll/lib.dll", "MZ library"},
        {"binary/red.png", png},   // pictures only in the image folder
    };
    for (const Case& c : kept) {
        const int index = engine.FindEmbeddedFile(c.name);
        ASSERT_GE(index, 0) << c.name;
        const CMemoryFile& file = *engine.EmbeddedFiles[static_cast<size_t>(index)].file;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength())),
                  c.contents) << c.name;
    }
    const EmbeddedItem& library = engine.EmbeddedFiles[static_cast<size_t>(engine.FindEmbeddedFile("dll/lib.dll"))];
    // The library is also written to a file of its own, since Windows loads a DLL from a path and
    // not from memory.
    ASSERT_FALSE(library.tempPath.empty());
    EXPECT_EQ(ReadFileBytes(library.tempPath), "MZ library");

    // Not a sub-application: nothing is left of it.
    CFieldSource wrong(std::string_view("APPRUNTIMF"));
    EXPECT_FALSE(engine.ReadSubApplicationData(wrong, "Application/wrong.app"));
    // The items read from part.app above are gone as well, not only those of the failed read.
    EXPECT_TRUE(engine.EmbeddedFiles.empty());
}

TEST(AuthoringEngine, CopyingAFile)
{
    TempFolder temp;
    std::string source = temp.File("s.txt"), target = temp.File("t.txt");
    ASSERT_TRUE(WriteFileBytes(source, std::string(300, 's')));
    ASSERT_TRUE(WriteFileBytes(target, "keep"));
    // The last argument allows overwriting. Without it an existing target stops the copy and keeps
    // its contents; a target that does not exist yet is no obstacle, as new.txt shows.
    EXPECT_FALSE(CopyFileTo(source, target, false));
    EXPECT_EQ(ReadFileBytes(target), "keep");
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(ReadFileBytes(target), std::string(300, 's'));
    EXPECT_TRUE(CopyFileTo(source, temp.File("new.txt"), false));
    // A missing source fails even when overwriting is allowed.
    EXPECT_FALSE(CopyFileTo(temp.File("missing.txt"), temp.File("x.txt"), true));
}

TEST(AuthoringEngine, EventsStartWithTheCataloguesComments)
{
    RuntimeEngine engine;
    // The catalogue is filled before the dialog is made, because names and comment lines are put
    // into objects as they are created. The dialog's own slots take their names from it too.
    engine.Catalogue.TypeNames.assign(ObjectTypeCount, "T");
    engine.Catalogue.TypeNames[TypeCheckBox] = "CheckBox";
    engine.Catalogue.EventNames[TypeCheckBox] = {"Click", "Focus", "Blur"};
    // A description becomes one numbered parameter line for each of its lines and ends at the
    // first empty one. So "a\n\nb" gives only Parameter 0 with a, "first\nsecond" gives Parameters
    // 0 and 1, and an empty description gives none.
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
