// Projects written into a copy of a real program image and read back by the runtime's loader.
#include "authoring/project/file_copy.h"
#include "authoring/project/packed_file_records.h"
#include "authoring/project/project_data_writer.h"

#include "framework/app.h"
#include "framework/file.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Checks that the runtime's loader gets back what the project writer stored. A test fills a
// RuntimeEngine, WriteProgram turns it into a program file with its Packed items, and a second
// engine loads that file so that ExpectReadBack can compare the two by dialog, object and event.
// WriteSubApplication makes a file that is itself packed into a program. The later tests also
// check what the loader adds behind the written dialogs: clones, and the dialogs, exports and
// files of a sub-application.
struct Packed {
    std::string source;
    std::string name;
    int kind;
};

int64_t FileLength(const std::string& path)
{
    return static_cast<int64_t>(ReadFileBytes(path).size());
}

// What the build does: the image, the project data, the records and, for a program, the
// trailer.
bool WriteProgram(const RuntimeEngine& engine, const std::string& path, const std::vector<Packed>& items)
{
    if (!CopyFileTo(ModuleFilePath(), path, true)) return false;
    // The length of the bare image is the place where the project data will start, so it has to be
    // taken before anything is appended. An image of 500000 bytes leads to a trailer of 00500000.
    int64_t offset = FileLength(path);
    if (!WriteProjectData(engine, path, true) || !AppendPackedFileCount(path, static_cast<int>(items.size())))
        return false;
    for (const Packed& item : items)
        if (!AppendPackedFile(path, item.source, item.name, item.kind)) return false;
    // The trailer has a fixed size and goes last, so it can be found from the end of the file
    // whatever the length of the data and records.
    return AppendOffsetTrailer(path, offset);
}

bool WriteSubApplication(const RuntimeEngine& engine, const std::string& path, const std::vector<Packed>& items)
{
    // The file is made empty first because the steps after it append. The project data then starts
    // at byte 0, so no trailer is needed to find it.
    if (!WriteFileBytes(path, "")) return false;
    if (!WriteProjectData(engine, path, false) || !AppendPackedFileCount(path, static_cast<int>(items.size())))
        return false;
    for (const Packed& item : items)
        if (!AppendPackedFile(path, item.source, item.name, item.kind)) return false;
    return true;
}

// The writer leaves comments out, so the written engine still holds lines that the read one lacks,
// and both sides pass through this filter. Empty lines are kept, as the writer keeps them: "$a",
// "", "plain" gives "", "plain".
std::vector<std::string> CodeLines(const EventRecord& event)
{
    std::vector<std::string> lines;
    for (const std::string& line : event.lines)
        if (line.empty() || line[0] != InstructionCodes::CommentMark) lines.push_back(line);
    return lines;
}

// The trace adds the object's name to failure messages. A failed ASSERT in here leaves this
// function but not the test, so the objects after it are still compared.
void ExpectSameObject(const ObjectRecord& a, const ObjectRecord& b)
{
    SCOPED_TRACE(a.m_name);
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_caption, b.m_caption);
    EXPECT_EQ(a.m_x, b.m_x);
    EXPECT_EQ(a.m_y, b.m_y);
    EXPECT_EQ(a.m_width, b.m_width);
    EXPECT_EQ(a.m_height, b.m_height);
    EXPECT_EQ(a.m_style, b.m_style);
    EXPECT_EQ(a.m_exStyle, b.m_exStyle);
    EXPECT_EQ(a.m_typeStyle1, b.m_typeStyle1);
    EXPECT_EQ(a.m_typeStyle2, b.m_typeStyle2);
    EXPECT_EQ(a.m_flags, b.m_flags);
    EXPECT_EQ(a.m_anchor, b.m_anchor);
    EXPECT_EQ(a.m_color1, b.m_color1);
    EXPECT_EQ(a.m_color2, b.m_color2);
    EXPECT_EQ(a.m_text, b.m_text);
    EXPECT_EQ(a.m_properties, b.m_properties);
    // The counts have to agree first, because the loop indexes both lists by the count of a.
    ASSERT_EQ(a.EventCount(), b.EventCount());
    for (int e = 0; e < a.EventCount(); ++e) EXPECT_EQ(CodeLines(a.m_events[e]), CodeLines(b.m_events[e])) << e;
}

void ExpectSameDialog(const DialogRecord& a, const DialogRecord& b)
{
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_functionNames, b.m_functionNames);
    ASSERT_EQ(a.ObjectCount(), b.ObjectCount());
    // Slots are compared by index, so an object that comes back in another slot fails even if its
    // contents agree.
    for (int i = 0; i < a.ObjectCount(); ++i) ExpectSameObject(*a.Slot(i), *b.Slot(i));
}

// The written project, read back: every dialog the writer had, in order, then whatever the
// loader adds (clones, sub-applications).
void ExpectReadBack(const RuntimeEngine& written, const RuntimeEngine& read)
{
    EXPECT_EQ(read.AppName, written.AppName);
    EXPECT_EQ(read.AuthorName, written.AuthorName);
    EXPECT_EQ(read.ActionNames, written.ActionNames);
    EXPECT_EQ(read.DebugEnabled, 0);
    ASSERT_GE(read.DialogCount(), written.DialogCount());
    for (int d = 0; d < written.DialogCount(); ++d) ExpectSameDialog(*written.DialogAt(d), *read.DialogAt(d));
}

// The parameters go in as they are, so the caller supplies the \x05 that ends a parameter, and a
// nested call is the result of another Call inside that text. Call(0, 3, 7, "\"x\"\x05") gives
// \x01 0 \x02 3 \x03 7 \x04 "x" \x05 \x06, without the spaces.
std::string Call(int dialogId, int objectId, int action = 0, const std::string& parameters = "")
{
    std::string call = "\x01";
    call += std::to_string(dialogId);
    call += '\x02';
    call += std::to_string(objectId);
    call += '\x03';
    call += std::to_string(action);
    call += '\x04';
    call += parameters;
    call += '\x06';
    return call;
}

DialogRecord* NamedDialog(RuntimeEngine& engine, const std::string& name)
{
    DialogRecord* dialog = engine.NewDialogRecord();
    dialog->DialogObject()->m_name = name;
    return dialog;
}

void EmptyDialog(RuntimeEngine& engine)
{
    NamedDialog(engine, "MAIN");
}

// Fills the fields with values at the edges of their ranges: empty, zero, negative, the largest
// and smallest int, and bytes above 0x7F.
void AllFieldKinds(RuntimeEngine& engine)
{
    engine.AppName = "Field \xE9preuve";
    // An empty name still needs a field of its own, or the fields after it would be read one place
    // too early.
    engine.AuthorName = "";
    engine.ActionNames[46] = {"SetCaption", "GetCaption"};
    engine.ActionNames[0] = {"If"};
    DialogRecord* main = NamedDialog(engine, "MAIN");
    main->DialogObject()->m_text = "Arial\xA4" "12";
    main->DialogObject()->m_style = 0x90CF0001u;
    ObjectRecord* button = engine.NewObjectRecord(main->m_id, 46);
    button->m_name = "m_ButtonOk";
    button->m_caption = "O&K \xC4\xFF";
    button->m_x = -5;
    button->m_y = 2147483647;
    button->m_width = 0;
    // The smallest int is written as a difference because the literal 2147483648 does not fit an
    // int.
    button->m_height = -2147483647 - 1;
    // Style words with the top bit set are stored as signed text and must come back with the same
    // bits: this one is written as -1.
    button->m_style = 0xFFFFFFFFu;
    button->m_exStyle = 0x80000000u;
    button->m_typeStyle1 = 0x12345678u;
    button->m_typeStyle2 = 0xFEDCBA98u;
    button->m_flags = 0x10000001;
    button->m_anchor = 15;
    button->m_color1 = 0x00FF00FF;
    button->m_color2 = 0;
    button->m_text = "";
    // Operators, nested calls, an empty line, a line that is only text.
    std::string nested = Call(0, 3, 7, "\"x\"\x05");
    // The nested call stands whole inside a parameter of the outer one, with its own \x01 and
    // \x06, so a reader must not end the outer call at the first \x06. The literals are split
    // where a digit follows a hex escape.
    button->m_events[0].lines = {
        Call(0, 12, 0, "1\x09" "2\x0D" "3\x0A" "4\x0E" "5\x0F" + nested + "\x05"),
        "$ a comment",
        "",
        "plain",
    };
    // Events 1 to 4 are empty but still have to be stored, or this line would come back under a
    // lower index.
    button->m_events[5].lines = {Call(0, 3, 1)};
    engine.NewObjectRecord(main->m_id, 73)->m_name = "video";   // 11 events, all empty
    engine.NewObjectRecord(main->m_id, 12)->m_name = "bytes";   // no events
}

void PropertiesWithSeparatorBytes(RuntimeEngine& engine)
{
    DialogRecord* main = NamedDialog(engine, "MAIN");
    main->DialogObject()->m_properties = {"Image\xA4image/back.bmp", "Tile\xA4" "1"};
    ObjectRecord* list = engine.NewObjectRecord(main->m_id, 58);
    // Properties are compared as whole strings, so entries without \xA4, with nothing after it or
    // with nothing before it must come back unchanged. \x01, which starts a call in code lines, is
    // plain content here, and so is the text END.
    list->m_properties = {
        "Items\xA4one\xA4two\xA4three", "Empty\xA4", "List\xA4" "a\x01" "b\x01", "no separator", "\xA4value only",
        "END", "END\xA4x",
    };
}

void HundredFunctionNames(RuntimeEngine& engine)
{
    DialogRecord* main = NamedDialog(engine, "MAIN");
    // The names run from Compute_0 to Compute_693, each with a byte above 0x7F at its end.
    for (int n = 0; n < 100; ++n) main->m_functionNames[n] = "Compute_" + std::to_string(n * 7) + "\xE4";
    // Code in event 99 and a call with action 99 both use the last of the hundred indexes.
    main->Slot(2)->m_events[99].lines = {Call(0, 2, 99)};
    DialogRecord* other = NamedDialog(engine, "Other");
    other->m_functionNames[0] = "";
    // The text stands at index 50 behind an empty name, so it comes back equal only if the places
    // before it are kept.
    other->m_functionNames[50] = "Middle";
}

void ManyDialogs(RuntimeEngine& engine)
{
    EmptyDialog(engine);
    for (int d = 1; d < 5; ++d) {
        DialogRecord* dialog = NamedDialog(engine, "Form" + std::to_string(d));
        ObjectRecord* edit = engine.NewObjectRecord(dialog->m_id, 51);
        // The forms get ids 1 to 4, and each calls the dialog before it and then itself: Form1
        // holds Call(0, 3, 1) and Call(1, 12, 2). A program keeps its MAIN in the file, so these
        // ids have to come back as they were.
        edit->m_events[0].lines = {Call(d - 1, 3, 1), Call(d, 12, 2)};
    }
}

}  // namespace

TEST(ProjectRoundTrip, ProjectsReadBackEqual)
{
    struct Case { const char* name; std::function<void(RuntimeEngine&)> build; };
    const Case cases[] = {
        {"empty dialog", EmptyDialog},
        {"all field kinds", AllFieldKinds},
        {"properties with separator bytes", PropertiesWithSeparatorBytes},
        {"100 function names", HundredFunctionNames},
        {"several dialogs calling each other", ManyDialogs},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeEngine written;
        c.build(written);
        // The cases share one path, so the copy made by WriteProgram has to replace the program of
        // the case before.
        std::string program = temp.File("round.exe");
        ASSERT_TRUE(WriteProgram(written, program, {}));
        RuntimeEngine read;
        ASSERT_TRUE(read.LoadProject(program));
        ExpectReadBack(written, read);
        // ExpectReadBack lets the loader add dialogs. These projects have neither clones nor
        // sub-applications, so here the counts must be equal.
        EXPECT_EQ(read.DialogCount(), written.DialogCount());
        EXPECT_TRUE(read.EmbeddedFiles.empty());
    }
}

TEST(ProjectRoundTrip, ClonesFollowTheLoadedDialogs)
{
    RuntimeEngine written;
    EmptyDialog(written);
    DialogRecord* form = NamedDialog(written, "Main2");
    form->DialogObject()->m_properties = {"Clone Count\xA4" "2"};
    ObjectRecord* button = written.NewObjectRecord(form->m_id, 46);
    // The form has id 1. The first line calls the form with a call to MAIN nested in its
    // parameter, and the second calls the form again.
    button->m_events[0].lines = {Call(1, 12, 0, Call(0, 3, 4) + "\x05"), Call(1, 3, 2)};

    TempFolder temp;
    std::string program = temp.File("clones.exe");
    ASSERT_TRUE(WriteProgram(written, program, {}));
    RuntimeEngine read;
    ASSERT_TRUE(read.LoadProject(program));
    ExpectReadBack(written, read);
    // Dialogs 0 and 1 were written, and a clone count of 2 adds ids 2 and 3.
    ASSERT_EQ(read.DialogCount(), 4);
    for (int j = 0; j < 2; ++j) {
        const DialogRecord& clone = *read.DialogAt(2 + j);
        EXPECT_EQ(clone.m_id, 2 + j);
        EXPECT_EQ(clone.DialogObject()->m_name, "Main2" + std::to_string(j));
        EXPECT_EQ(read.FindDialogIdByName("Main2" + std::to_string(j)), 2 + j);
        // Calls to the original's id 1 now name the clone itself, while the nested call to MAIN
        // stays at 0. For j = 1 the clone is Main21 with id 3, and Call(1, 3, 2) becomes Call(3,
        // 3, 2). The original keeps its own calls, which ExpectReadBack has already compared.
        EXPECT_EQ(clone.Slot(12)->m_events[0].lines,
                  (std::vector<std::string>{Call(2 + j, 12, 0, Call(0, 3, 4) + "\x05"), Call(2 + j, 3, 2)}));
    }
}

TEST(ProjectRoundTrip, SubApplicationBetweenTwoImages)
{
    TempFolder temp;
    std::string imageA = temp.File("a.bmp"), imageB = temp.File("b.bmp"), dll = temp.File("helper.dll");
    std::string bytesA(333, '\0'), bytesB = "BM" + std::string(1000, '\xA4');
    // Steps of 7 reach all 256 byte values within the first 256 bytes, because 7 and 256 share no
    // factor.
    for (size_t i = 0; i < bytesA.size(); ++i) bytesA[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFileBytes(imageA, bytesA));
    ASSERT_TRUE(WriteFileBytes(imageB, bytesB));
    ASSERT_TRUE(WriteFileBytes(dll, "MZ fake library"));

    // The sub-application: "MAIN" (left out of the file), "Tools" and "Panel" calling each
    // other, two exports, and an item of its own.
    RuntimeEngine sub;
    DialogRecord* tools = NamedDialog(sub, "Tools");
    NamedDialog(sub, "MAIN");
    DialogRecord* panel = NamedDialog(sub, "Panel");
    // Here Tools is 0, MAIN 1 and Panel 2, so the lines call Panel, Tools itself and the MAIN that
    // is left out.
    sub.NewObjectRecord(tools->m_id, 46)->m_events[0].lines = {Call(2, 3, 1), Call(0, 12, 0), Call(1, 3, 5)};
    sub.NewObjectRecord(panel->m_id, 46)->m_events[0].lines = {Call(0, 12, 3)};
    sub.ExportNames = {"Open", "Count"};
    sub.ExportTargets = {"Tools:Open", "Panel:Count"};
    sub.ExportReturnKinds = {"None", "Number"};
    sub.ExportParameters = {{"path\xA4" "3"}, {}};
    std::string app = temp.File("sub.app");
    // The library is an item of the sub-application, so the program can find it only if the loader
    // also reads the records nested in that file.
    ASSERT_TRUE(WriteSubApplication(sub, app, {{dll, "DLL/Helper.dll", 2}}));

    RuntimeEngine written;
    EmptyDialog(written);
    NamedDialog(written, "Second");
    std::string program = temp.File("nested.exe");
    // With the application between the images, B comes back with the right bytes only if the
    // loader goes on exactly behind the nested file.
    ASSERT_TRUE(WriteProgram(written, program,
                             {{imageA, "Image/A.bmp", 0}, {app, "Application/Sub.app", 3}, {imageB, "Image/B.BMP", 0}}));

    RuntimeEngine read;
    ASSERT_TRUE(read.LoadProject(program));
    ExpectReadBack(written, read);
    ASSERT_EQ(read.DialogCount(), 4);
    // MAIN and Second hold ids 0 and 1, so the two added dialogs get 2 and 3. The name MAIN still
    // leads to the program's own dialog.
    EXPECT_EQ(read.FindDialogIdByName("Tools"), 2);
    EXPECT_EQ(read.FindDialogIdByName("Panel"), 3);
    EXPECT_EQ(read.FindDialogIdByName("MAIN"), 0);
    // Each dialog's calls reach the dialog they named in the sub-application; the call to its
    // "MAIN" cannot be placed and addresses the calling dialog.
    EXPECT_EQ(read.DialogAt(2)->Slot(12)->m_events[0].lines,
              (std::vector<std::string>{Call(3, 3, 1), Call(2, 12, 0), Call(2, 3, 5)}));
    // Tools was at position 0 of the sub-application and is now dialog 2, so Panel's call to 0
    // becomes a call to 2.
    EXPECT_EQ(read.DialogAt(3)->Slot(12)->m_events[0].lines, std::vector<std::string>{Call(2, 12, 3)});

    // The program sets no exports itself, so the ones found after loading come from the
    // sub-application.
    EXPECT_EQ(read.ExportNames, sub.ExportNames);
    EXPECT_EQ(read.ExportTargets, sub.ExportTargets);
    EXPECT_EQ(read.ExportReturnKinds, sub.ExportReturnKinds);
    EXPECT_EQ(read.ExportParameters, sub.ExportParameters);

    // Names are found without regard to case: the items were packed as Image/A.bmp and
    // Image/B.BMP.
    CMemoryFile* a = read.OpenEmbeddedFile("image/a.bmp");
    CMemoryFile* b = read.OpenEmbeddedFile("IMAGE/b.bmp");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The length is passed because the content may hold zero bytes. bytesA starts with one, so a
    // plain C string would come out empty.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->Data()), static_cast<size_t>(a->GetLength())), bytesA);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b->Data()), static_cast<size_t>(b->GetLength())), bytesB);
    // The loader takes the sub-application apart, so it cannot be opened as a file like the images
    // around it.
    EXPECT_EQ(read.OpenEmbeddedFile("application/sub.app"), nullptr);

    // The result is used as an index into EmbeddedFiles, so a negative one has to end the test
    // first.
    int helper = read.FindEmbeddedFile("dll/helper.dll");
    ASSERT_GE(helper, 0);
    // The path is copied out because it is needed after UnloadProject, when the entry can no
    // longer be relied on.
    std::string tempCopy = read.EmbeddedFiles[helper].tempPath;
    EXPECT_EQ(ReadFileBytes(tempCopy), "MZ fake library");
    read.UnloadProject();
    // The library exists as a real file while the project is loaded, and unloading has to delete
    // that file.
    EXPECT_EQ(GetFileAttributesA(tempCopy.c_str()), INVALID_FILE_ATTRIBUTES);
}
