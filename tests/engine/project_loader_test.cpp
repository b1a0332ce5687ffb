// Reading the project appended to a program: the trailer, the fields, the records they make,
// sub-applications read in place, clones, and what bad or cut data does.
#include "runtime/engine/runtime_engine.h"

#include "framework/file.h"
#include "runtime/engine/field_source.h"
#include "runtime/services/image_bitmap.h"
#include "tests/engine/project_data_builder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>


using testing_support::TempFolder;
using testing_support::WriteFileBytes;
using test_data::CallLine;
using test_data::ProgramWith;
using test_data::ProjectFields;

namespace {

// Reads project data from memory, starting at the first byte, so neither a program image nor a
// trailer is needed. Tests of the trailer, the paths or items fetched later go through LoadProject
// with a real file instead.
bool ReadData(RuntimeEngine& engine, const std::string& bytes, bool topLevel = true)
{
    CFieldSource in(bytes);
    return engine.ReadProjectData(in, topLevel);
}

// A null file gives a marker text, so a failed lookup shows up as a failed comparison and not as a
// crash. The bytes are taken from the buffer, which leaves the file's position alone.
std::string Contents(CMemoryFile* file)
{
    if (!file) return "<none>";
    return std::string(reinterpret_cast<const char*>(file->Data()), static_cast<size_t>(file->GetLength()));
}

// Two dialogs, an extra object with a line in the first, no items.
ProjectFields SmallProject()
{
    ProjectFields data;
    data.ExecutableHeader().Number(2);
    // The 1 announces one extra object, so exactly one Object call has to follow the dialog
    // directly; the reader would otherwise take the next field for something else. The Number(0)
    // at the end is the item count.
    data.Dialog("MAIN", 1, CallLine(0)).Object("Greeting", TypeTextVar, {CallLine(1), "$note"});
    data.Dialog("Other", 0);
    data.Number(0);
    return data;
}

// These are the values of an engine without a project. They differ from the "App", "Me" and 0 that
// a loaded test project gives, so a load that fails halfway and leaves some of its data behind is
// noticed.
void ExpectUnloaded(const RuntimeEngine& engine)
{
    EXPECT_EQ(engine.DialogCount(), 0);
    EXPECT_EQ(engine.AppName, "ZTX Application");
    EXPECT_EQ(engine.AuthorName, "MyName");
    EXPECT_EQ(engine.DebugEnabled, 1);
    EXPECT_TRUE(engine.EmbeddedFiles.empty());
}

}  // namespace

TEST(ProjectLoader, ReadsFieldsUpToTheirTerminator)
{
    struct Case { std::string stored; char terminator; const char* text; bool whole; std::string rest; };
    // The text after a terminator stays unread for the next field. Without a terminator the field
    // gives what there was and answers false, and an empty source does the same with an empty
    // text.
    const Case cases[] = {
        {ProjectFields::Shifted("abc") + "z", 0, "abc", true, "z"},
        {ProjectFields::Shifted("ab", false), 0, "ab", false, ""},
        {"", 0, "", false, ""},
        {std::string("x\r\ny", 4), 13, "x", true, "y"},   // shift 0, CR then LF dropped
    };
    for (const auto& c : cases) {
        CFieldSource in(c.stored);
        // Old content shows that a field replaces the text and does not append to it, even when
        // nothing could be read.
        std::string out = "old";
        unsigned char shift = c.terminator == 13 ? 0 : AppendedDataShift;
        EXPECT_EQ(ReadField(out, in, c.terminator, shift), c.whole) << c.text;
        EXPECT_EQ(out, c.text);
        // The position after a read has to be the start of the next field. In the last case that
        // means beyond the LF as well, which belongs to neither field.
        EXPECT_EQ(c.stored.substr(static_cast<size_t>(in.Position())), c.rest) << c.text;
    }
}

TEST(ProjectLoader, LoadsTheProjectTheTrailerPointsAt)
{
    TempFolder temp;
    std::string path = temp.File("app.exe");
    // The builder puts 300 image bytes in front of the data and the digits 00000300 behind it, so
    // the load has to take the start of the data from the end of the file.
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(SmallProject().Bytes())));

    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));
    EXPECT_EQ(engine.ExecutablePath, path);
    // The folder keeps its closing backslash, so a file name can be appended to it as it is.
    EXPECT_EQ(engine.ExecutableFolder, temp.Path() + "\\");
    EXPECT_EQ(engine.AppName, "App");
    EXPECT_EQ(engine.AuthorName, "Me");
    EXPECT_EQ(engine.DebugEnabled, 0);
    // The header gives the push button a single action name, found at index 0, and the other types
    // empty lists.
    EXPECT_EQ(engine.FindTypeListName(TypePushButton, "Click"), 0);
    EXPECT_TRUE(engine.ActionNames[TypeTextVar].empty());

    ASSERT_EQ(engine.DialogCount(), 2);
    const DialogRecord& main = *engine.DialogAt(0);
    EXPECT_EQ(main.m_id, 0);
    EXPECT_EQ(engine.DialogAt(1)->m_id, 1);
    EXPECT_EQ(main.DialogObject()->m_name, "MAIN");
    // Twelve built-in objects come first and the extra one follows, so Greeting has both slot and
    // id 12.
    ASSERT_EQ(main.ObjectCount(), 13);
    EXPECT_EQ(main.m_functionNames.size(), 100u);
    // Function names are written from Func1 on but indexed from 0, hence Func100 at index 99.
    EXPECT_EQ(main.m_functionNames[99], "Func100");

    const ObjectRecord& greeting = *main.Slot(12);
    EXPECT_EQ(greeting.m_id, 12);
    EXPECT_EQ(greeting.m_type, TypeTextVar);
    EXPECT_EQ(greeting.m_name, "Greeting");
    EXPECT_EQ(greeting.m_caption, "Caption Greeting");
    EXPECT_EQ(greeting.m_height, 4);
    EXPECT_EQ(greeting.m_style, 0x50000000u);
    EXPECT_EQ(greeting.m_color1, -1);
    EXPECT_EQ(greeting.m_text, "text");
    EXPECT_TRUE(greeting.m_properties.empty());
    // The lines are stored as given, comments included; ids of the top level stand as written.
    EXPECT_EQ(main.DialogObject()->m_events[0].lines, std::vector<std::string>{CallLine(0)});
}

// A load that fails has to leave nothing of itself behind and also clear what the engine held
// before it.
TEST(ProjectLoader, FailedLoadsLeaveTheEngineUnloaded)
{
    TempFolder temp;
    std::string good = SmallProject().Bytes();
    std::string badMagic = good;
    badMagic[3] = static_cast<char>(badMagic[3] + 1);
    // The item count promises one item and the data ends there. A missing kind fails the load,
    // whereas data that ends in other places yields what was read so far.
    ProjectFields noKind = ProjectFields().ExecutableHeader().Number(0).Number(1);   // one item, cut

    struct Case { const char* name; std::string bytes; };
    // The trailer takes nine bytes, eight digits and a terminator, so eight bytes cannot even hold
    // it, and nine bytes that are no trailer lead nowhere. The shortened program keeps a
    // well-formed trailer whose offset lies far beyond its end.
    const Case cases[] = {
        {"empty file", ""},
        {"nine bytes", "123456789"},
        {"eight bytes", "12345678"},
        {"magic changed", ProgramWith(badMagic)},
        {"offset past the end", ProgramWith(good).substr(0, 40) + ProjectFields::Shifted("99999999")},
        {"no item kind", ProgramWith(noKind.Bytes())},
    };
    for (const auto& c : cases) {
        std::string path = temp.File("case.exe");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        RuntimeEngine engine;
        // A dialog and a changed name are put in first; without them the check would also pass if
        // the failing load touched nothing.
        engine.NewDialogRecord();
        engine.AppName = "left over";
        EXPECT_FALSE(engine.LoadProject(path)) << c.name;
        ExpectUnloaded(engine);
    }

    RuntimeEngine engine;
    EXPECT_FALSE(engine.LoadProject(""));
    EXPECT_FALSE(engine.LoadProject(temp.File("missing.exe")));
}

// For the first twelve objects the position decides the type, whatever type the data states.
TEST(ProjectLoader, BuiltInSlotsKeepTheirTypes)
{
    ProjectFields data;
    data.ExecutableHeader().Number(1).Number(12);
    for (int n = 0; n < 100; ++n) data.Field("f");
    // Each object is written with type 99 and no events. The name is taken from the data, but type
    // and event count follow from the slot, so code that indexes events by the type's count finds
    // them there.
    for (int slot = 0; slot < 12; ++slot) data.Object("slot" + std::to_string(slot), 99, {}, 0);
    data.Number(0);

    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, data.Bytes()));
    const DialogRecord& dialog = *engine.DialogAt(0);
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(dialog.Slot(slot)->m_type, slot);
        EXPECT_EQ(dialog.Slot(slot)->m_name, "slot" + std::to_string(slot));
        EXPECT_EQ(dialog.Slot(slot)->EventCount(), static_cast<int>(EventCountByType[slot]));
    }
}

// The table has 74 types, so 74 is the first number past its end. Unlike a built-in slot, an extra
// object has nothing but its stored type to go by, and the load fails as a whole.
TEST(ProjectLoader, AnObjectTypeOutsideTheTableFailsTheLoad)
{
    for (int type : {74, -1, 1000}) {
        ProjectFields data;
        // The event count of 0 is given explicitly, because the builder would otherwise look it up
        // in the table with the very type that lies outside it.
        data.ExecutableHeader().Number(1).Dialog("MAIN", 1).Object("odd", type, {}, 0).Number(0);
        RuntimeEngine engine;
        EXPECT_FALSE(ReadData(engine, data.Bytes())) << type;
        ExpectUnloaded(engine);
    }
}

TEST(ProjectLoader, EventsBeyondTheTypesCountAreReadOver)
{
    // A CheckBox has 3 events; the data gives 5, each with one line, then one more object.
    ProjectFields data;
    data.ExecutableHeader().Number(1).Dialog("MAIN", 2);
    data.Field("box").Number(TypeCheckBox).Field("c");
    // Twelve numbers stand for position, size, style and the remaining numeric fields, the same
    // count the builder's Object writes. The object is written out by hand here to give it more
    // events than its type has.
    for (int i = 0; i < 12; ++i) data.Number(0);
    data.Field("t").Field(PropertyListEnd).Number(5);
    for (int e = 0; e < 5; ++e) data.Number(1).Field("line" + std::to_string(e));
    // This object proves the point: had the two surplus events been left unread, their lines would
    // be taken for its name and type.
    data.Object("after", TypeEditBox, {"kept"}).Number(0);

    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, data.Bytes()));
    const DialogRecord& dialog = *engine.DialogAt(0);
    ASSERT_EQ(dialog.ObjectCount(), 14);
    const ObjectRecord& box = *dialog.Slot(12);
    ASSERT_EQ(box.EventCount(), 3);
    EXPECT_EQ(box.m_events[2].lines, std::vector<std::string>{"line2"});
    EXPECT_EQ(dialog.Slot(13)->m_name, "after");
    EXPECT_EQ(dialog.Slot(13)->m_events[0].lines, std::vector<std::string>{"kept"});
}

// Every prefix of a small project that ends on a field boundary: the load never reads past the
// end; it fails only without "APPRUNTIME" or where an item's kind is due, and otherwise yields
// what was read whole.
TEST(ProjectLoader, DataCutAtEveryFieldBoundary)
{
    ProjectFields data = SmallProject();
    // Replace the closing item count 0 by one item, so that a cut can fall where a kind is due.
    ProjectFields withItem;
    withItem.ExecutableHeader().Number(2);
    withItem.Dialog("MAIN", 1, CallLine(0)).Object("Greeting", TypeTextVar, {CallLine(1), "$note"});
    withItem.Dialog("Other", 0);
    withItem.Number(1);
    // The number of fields before the item's kind. A cut at exactly this count leaves an item
    // announced with its kind missing.
    const size_t kindField = withItem.Count();
    withItem.Item(0, "binary/x.bin", "xyz");

    // Remembered from one cut to the next: one more field may add dialogs or objects but must not
    // make any disappear.
    int lastDialogs = 0, lastObjects = 0;
    for (size_t cut = 0; cut <= withItem.Count(); ++cut) {
        RuntimeEngine engine;
        bool loaded = ReadData(engine, withItem.Bytes(cut));
        // With no field at all the magic is missing, and at kindField the kind is. The other cuts
        // load, those inside an object or among the function names included.
        bool expected = cut >= 1 && cut != kindField;
        ASSERT_EQ(loaded, expected) << "cut after " << cut << " fields";
        if (!loaded) {
            ExpectUnloaded(engine);
            continue;
        }
        int objects = 0;
        for (int d = 0; d < engine.DialogCount(); ++d) {
            objects += engine.DialogAt(d)->ObjectCount();
            // The list has its full 100 places even when the data ends among the names, so a
            // function slot can be indexed without looking at how much was read.
            EXPECT_EQ(engine.DialogAt(d)->m_functionNames.size(), 100u);
        }
        EXPECT_GE(engine.DialogCount(), lastDialogs) << cut;
        EXPECT_GE(objects, lastObjects) << cut;
        lastDialogs = engine.DialogCount();
        lastObjects = objects;
        EXPECT_LE(engine.EmbeddedFiles.size(), 1u);
    }
    EXPECT_EQ(lastDialogs, 2);
    // 13 objects in MAIN and 12 in Other.
    EXPECT_EQ(lastObjects, 25);

    // Landmarks: the dialog count alone makes no dialog; an object count makes the dialog.
    RuntimeEngine engine;
    // One field for the magic, 75 for the action lists (74 list ends and the name "Click"), and
    // two for the program's and the author's name.
    const size_t header = 1 + 75 + 2;
    ASSERT_TRUE(ReadData(engine, withItem.Bytes(header + 1)));
    EXPECT_EQ(engine.DialogCount(), 0);
    // The second field after the header is MAIN's object count. It alone makes the dialog with its
    // twelve built-in slots, before any object has been read; the function names then exist but
    // are empty.
    ASSERT_TRUE(ReadData(engine, withItem.Bytes(header + 2)));
    EXPECT_EQ(engine.DialogCount(), 1);
    EXPECT_EQ(engine.DialogAt(0)->ObjectCount(), 12);
    EXPECT_EQ(engine.DialogAt(0)->m_functionNames[0], "");
}

TEST(ProjectLoader, SubApplicationsAreReadInPlaceBetweenItems)
{
    ProjectFields sub;
    // Sub-application data has no action lists and no program or author name. After the magic come
    // the export names, their targets and their return kinds, each entry closed by the byte 1, and
    // then one parameter field for each export. Two exports thus need two such fields, the second
    // empty here.
    sub.Field(ProjectDataMagic).Field("Run\x01Stop\x01").Field("Sub:Run\x01Sub2:Stop\x01");
    sub.Field("None\x01Number\x01").Field("a\xA4" "1\x01" "b\xA4" "3\x01").Field("");
    // Calls inside the sub-application count its dialogs from 0. Its 1 is Sub2, and 7 is a number
    // it has no dialog for, which tests both branches of the renumbering.
    sub.Number(2).Dialog("Sub", 0, CallLine(1) + CallLine(7)).Dialog("Sub2", 0, CallLine(0));
    sub.Number(1).Item(2, "DLL/Inner.dll", "inner");

    ProjectFields data;
    data.ExecutableHeader().Number(2).Dialog("MAIN", 0).Dialog("Other", 0, CallLine(0));
    // The sub-application stands between two pictures so that an error in its length or in the
    // position after it spoils the second one.
    data.Number(3).Item(0, "Image/A.bmp", "AAAA").Item(3, "Application/sub.app", sub.Bytes());
    data.Item(0, "Image/B.bmp", "BBBBB");

    TempFolder temp;
    std::string path = temp.File("app.exe");
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));

    ASSERT_EQ(engine.DialogCount(), 4);
    // The program's two dialogs hold the ids 0 and 1, so those of the sub-application go on from
    // 2.
    EXPECT_EQ(engine.FindDialogIdByName("Sub"), 2);
    EXPECT_EQ(engine.FindDialogIdByName("Sub2"), 3);
    EXPECT_EQ(engine.ExportNames, (std::vector<std::string>{"Run", "Stop"}));
    EXPECT_EQ(engine.ExportTargets, (std::vector<std::string>{"Sub:Run", "Sub2:Stop"}));
    EXPECT_EQ(engine.ExportReturnKinds, (std::vector<std::string>{"None", "Number"}));
    ASSERT_EQ(engine.ExportParameters.size(), 2u);
    EXPECT_EQ(engine.ExportParameters[0], (std::vector<std::string>{"a\xA4" "1", "b\xA4" "3"}));
    EXPECT_TRUE(engine.ExportParameters[1].empty());

    // Calls between the sub-application's dialogs reach the ids they were given here; an id
    // the file does not hold addresses the dialog itself; the top level keeps its ids.
    EXPECT_EQ(engine.DialogAt(2)->DialogObject()->m_events[0].lines[0], CallLine(3) + CallLine(2));
    EXPECT_EQ(engine.DialogAt(3)->DialogObject()->m_events[0].lines[0], CallLine(2));
    EXPECT_EQ(engine.DialogAt(1)->DialogObject()->m_events[0].lines[0], CallLine(0));

    // Items around the sub-application keep their places in the program file.
    EXPECT_EQ(Contents(engine.OpenEmbeddedFile("image/a.bmp")), "AAAA");
    EXPECT_EQ(Contents(engine.OpenEmbeddedFile("Image/B.BMP")), "BBBBB");
    // The sub-application leaves no item of its own. Its DLL joins the program's list at the place
    // where it was met, between the two pictures.
    EXPECT_EQ(engine.FindEmbeddedFile("application/sub.app"), -1);
    EXPECT_EQ(engine.EmbeddedFiles.size(), 3u);
    EXPECT_EQ(engine.EmbeddedFiles[1].name, "dll/inner.dll");
}

// The program has MAIN and Tools; "My Sub.app" has Tools and Panel and carries "inner.app",
// which has Tools and Deep.
ProjectFields ProgramWithNestedSubApplications()
{
    // No exports, so the three list fields are empty and no parameter fields follow; the next
    // field is already the dialog count.
    ProjectFields inner;
    inner.Field(ProjectDataMagic).Field("").Field("").Field("").Number(2);
    inner.Dialog("Tools", 0).Dialog("Deep", 0).Number(0);
    ProjectFields sub;
    // The second export names the dialog Deep, which lives in the inner sub-application and not in
    // this one. The two empty fields after the return kinds are the parameter lists of the two
    // exports.
    sub.Field(ProjectDataMagic).Field("Open\x01" "Dig\x01").Field("Tools:Open\x01" "Deep:Dig\x01");
    sub.Field("None\x01None\x01").Field("").Field("");
    sub.Number(2).Dialog("Tools", 0).Dialog("Panel", 0);
    sub.Number(1).Item(3, "Application/inner.app", inner.Bytes());
    ProjectFields data;
    // Both the program and the two sub-applications have a dialog Tools. The ids follow the order
    // of reading: 0 and 1 for the program, 2 and 3 for "My Sub.app", 4 and 5 for "inner.app".
    data.ExecutableHeader().Number(2).Dialog("MAIN", 0).Dialog("Tools", 0);
    data.Number(1).Item(3, "Application/My Sub.app", sub.Bytes());
    return data;
}

TEST(ProjectLoader, ASubApplicationsDialogIsNamedThroughItsFileName)
{
    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, ProgramWithNestedSubApplications().Bytes()));
    ASSERT_EQ(engine.DialogCount(), 6);   // MAIN, Tools; Tools, Panel; Tools, Deep

    struct Case { const char* name; int id; };
    // The part before the slash is the item's file name without folder and extension, so
    // "Application/My Sub.app" is addressed as "My Sub". It reaches just the dialogs of that one
    // sub-application, not those nested in it and not the program's, and an empty part on either
    // side finds nothing.
    const Case cases[] = {
        {"Tools", 1},             // a plain name: the first dialog of the name
        {"My Sub/Tools", 2},
        {"my sub/Tools", 2},      // a file name: its letter case does not count
        {"My Sub/Panel", 3},
        {"inner/Tools", 4},
        {"inner/Deep", 5},
        {"My Sub/Deep", -1},      // a dialog of the sub-application it carries
        {"My Sub/tools", -1},     // dialog names are exact
        {"My Sub/MAIN", -1},
        {"Other/Tools", -1},
        {"/Tools", -1},
        {"My Sub/", -1},
        {"My Sub", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.FindDialogIdByName(c.name), c.id) << c.name;
}

TEST(ProjectLoader, AnExportIsLookedUpAmongTheDialogsOfItsSubApplication)
{
    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, ProgramWithNestedSubApplications().Bytes()));
    // Both exports belong to sub-application 1, even the one whose dialog lies in the inner one,
    // because the sub-application that declares an export owns it.
    ASSERT_EQ(engine.ExportSubApplications, (std::vector<int>{1, 1}));
    ASSERT_EQ(engine.SubApplications.size(), 2u);
    // Numbers count from 1, as 0 means the program, while the vector counts from 0. Entry 1 is
    // therefore sub-application 2, "inner", and its parent 1 is "My Sub".
    EXPECT_EQ(engine.SubApplications[1].parent, 1);

    struct Case { int subApplication; const char* name; int id; };
    // The search goes inward only: first the dialogs of the given sub-application, then those it
    // carries. Number 1 therefore finds Deep but not MAIN, and number 2 does not find the Panel of
    // the one around it.
    const Case cases[] = {
        {1, "Tools", 2},    // its own, not the program's
        {1, "Deep", 5},     // one of the sub-application it carries
        {1, "MAIN", -1},    // the program's only
        {2, "Tools", 4},
        {2, "Panel", -1},   // of the sub-application that carries it
        {0, "Tools", 1},    // the program: its own first
        {0, "Deep", 5},
    };
    for (const Case& c : cases) {
        const DialogRecord* found = engine.FindSubApplicationDialog(c.subApplication, c.name);
        EXPECT_EQ(found ? found->m_id : -1, c.id) << c.subApplication << " " << c.name;
    }

    // The program forgets its sub-applications with its project.
    engine.UnloadProject();
    EXPECT_TRUE(engine.SubApplications.empty());
    EXPECT_TRUE(engine.ExportSubApplications.empty());
}

// A name in an event of a sub-application means its own dialog first, then one of the project
// that carries it, outward; the program's events keep finding the first dialog of the name.
TEST(ProjectLoader, ANameInAnEventOfASubApplicationMeansItsOwnDialogFirst)
{
    ProjectFields inner;
    inner.Field(ProjectDataMagic).Field("").Field("").Field("").Number(2);
    inner.Dialog("Tools", 0).Dialog("Deep", 0).Number(0);
    ProjectFields sub;
    sub.Field(ProjectDataMagic).Field("").Field("").Field("");
    sub.Number(2).Dialog("Tools", 0).Dialog("Panel", 0);
    sub.Number(1).Item(3, "Application/inner.app", inner.Bytes());
    ProjectFields data;
    // The program has a Panel too, unlike in the nested project above. Without it, the lookup of
    // Panel from the innermost dialog could not show that the nearer one wins.
    data.ExecutableHeader().Number(3).Dialog("MAIN", 0).Dialog("Tools", 0).Dialog("Panel", 0);
    data.Number(1).Item(3, "Application/My Sub.app", sub.Bytes());
    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, data.Bytes()));
    ASSERT_EQ(engine.DialogCount(), 7);   // MAIN, Tools, Panel; Tools, Panel; Tools, Deep

    struct Case { int from; const char* name; int id; };
    // From dialog 6, Tools is found in its own project as 5, Panel one step outward as 4, and MAIN
    // two steps outward as 0. A name given with its file name skips this order and reaches dialog
    // 3 directly. Names that are not found answer different negative ids.
    const Case cases[] = {
        {0, "Tools", 1}, {1, "Panel", 2},   // the program's events
        {3, "Tools", 3}, {4, "Tools", 3},   // the sub-application's own
        {4, "MAIN", 0},                     // the program's, which it has none of
        {4, "Deep", 6},                     // then any
        {6, "Tools", 5},
        {6, "Panel", 4},                    // the sub-application that carries it, before the program
        {6, "MAIN", 0},
        {6, "My Sub/Tools", 3},
        {6, "Nobody", -3}, {6, "no body", -1}, {6, "", -1},
    };
    for (const Case& c : cases) {
        const DialogRecord* from = engine.FindDialog(c.from);
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(engine.FindDialogIdByName(c.name, *from), c.id) << c.from << " " << c.name;
        // The lookup by pointer must agree with the one by id; every negative id, -1 or -3, means
        // no record here.
        const DialogRecord* found = engine.FindDialogByName(c.name, *from);
        EXPECT_EQ(found ? found->m_id : -1, c.id < 0 ? -1 : c.id) << c.from << " " << c.name;
    }
}

TEST(ProjectLoader, SubApplicationsNestedTooDeeplyFailTheLoad)
{
    // Built from the inside out: the innermost project has no dialogs and no items, and each pass
    // wraps the data so far into one more project as its only item.
    std::string nested = ProjectFields().Field(ProjectDataMagic).Field("").Field("").Field("")
                             .Number(0).Number(0).Bytes();
    // With these 40 layers the program carries 41 sub-applications inside each other. Each layer
    // is well formed on its own, so depth is the one thing the load can fail on.
    for (int level = 0; level < 40; ++level) {
        ProjectFields outer;
        outer.Field(ProjectDataMagic).Field("").Field("").Field("").Number(0).Number(1);
        outer.Item(3, "Application/n.app", nested);
        nested = outer.Bytes();
    }
    ProjectFields data;
    data.ExecutableHeader().Number(0).Number(1).Item(3, "Application/deep.app", nested);
    RuntimeEngine engine;
    EXPECT_FALSE(ReadData(engine, data.Bytes()));
    ExpectUnloaded(engine);
}

TEST(ProjectLoader, LinesNestedDeeperThanAnAuthorCanWriteAreLeftOut)
{
    // Calls of action 0 of object 12, each the one parameter of the one around it.
    auto nested = [](int levels) {
        std::string line;
        for (int level = 0; level < levels; ++level) line += "\x01" "0\x02" "12\x03" "0\x04";
        line += "x";
        for (int level = 0; level < levels; ++level) line += "\x05\x06";
        return line;
    };
    // 64 levels are the most that is kept; the 65 levels used below are the first too many, which
    // fixes the limit from both sides.
    const std::string deepest = nested(64);
    const std::string tooDeep = nested(10000);
    // A line starting with "$" is a comment. It is kept whole at the same depth at which a line of
    // calls is dropped, as the expected list shows.
    const std::string comment = "$" + tooDeep;

    ProjectFields data;
    data.ExecutableHeader().Number(1).Dialog("MAIN", 1);
    data.Object("Button", TypePushButton,
                {CallLine(0), nested(65), deepest, comment, tooDeep, CallLine(0, 3)});
    data.Number(0);
    RuntimeEngine engine;
    ASSERT_TRUE(ReadData(engine, data.Bytes()));
    // The lines dropped leave no gap and do not fail the load, and the last line shows that
    // reading goes on normally after them.
    EXPECT_EQ(engine.DialogAt(0)->Slot(12)->m_events[0].lines,
              (std::vector<std::string>{CallLine(0), deepest, comment, CallLine(0, 3)}));
}

TEST(ProjectLoader, ClonesAddressThemselvesAndKeepCallsToOthers)
{
    // Dialog 1 "Main2" asks for two clones; its line calls itself and dialog 0.
    ProjectFields data;
    data.ExecutableHeader().Number(2).Dialog("MAIN", 0);
    // The property gives name and value with the byte A4 between them. The dialog's own line calls
    // dialog 1, which is itself, and dialog 0, so the clones have to tell the two apart.
    data.Dialog("Main2", 1, CallLine(1) + CallLine(0), {"Clone Count\xA4" "2"});
    // The first line has a call of the dialog inside the parameter of another such call. The
    // second is a comment holding the start of a call, which must not be rewritten. The literals
    // are split because a hex escape takes in all hex digits after it: an unsplit 1 behind the
    // byte 1 would become part of it.
    data.Object("Inner", TypePushButton, {"\x01" "1\x02" "12\x03" "0\x04" "\x01" "1\x02" "3\x03" "1\x04\x05\x06" "\x05\x06", "$keep \x01" "1\x02"});
    data.Number(0);

    TempFolder temp;
    std::string path = temp.File("clones.exe");
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));

    // The two dialogs read from the data keep their places, and the clones come after them with
    // ids 2 and 3.
    ASSERT_EQ(engine.DialogCount(), 4);
    for (int j = 0; j < 2; ++j) {
        const DialogRecord& clone = *engine.DialogAt(2 + j);
        EXPECT_EQ(clone.m_id, 2 + j);
        // A clone's name is the original's with its index appended, counted from 0: "Main20" and
        // "Main21". The objects inside keep their names and ids.
        EXPECT_EQ(clone.DialogObject()->m_name, "Main2" + std::to_string(j));
        ASSERT_EQ(clone.ObjectCount(), 13);
        EXPECT_EQ(clone.Slot(12)->m_id, 12);
        EXPECT_EQ(clone.Slot(12)->m_name, "Inner");
        std::string id = std::to_string(2 + j);
        // The call of dialog 1 now goes to the clone, while the one to dialog 0 stays, so a clone
        // works on its own objects and still shares the rest of the program.
        EXPECT_EQ(clone.DialogObject()->m_events[0].lines[0], CallLine(2 + j) + CallLine(0));
        EXPECT_EQ(clone.Slot(12)->m_events[0].lines[0],
                  "\x01" + id + "\x02" "12\x03" "0\x04" "\x01" + id + "\x02" "3\x03" "1\x04\x05\x06" "\x05\x06");
        EXPECT_EQ(clone.Slot(12)->m_events[0].lines[1], "$keep \x01" "1\x02");
    }
    // Making clones must leave the lines of the original as they were, so its call of dialog 1
    // still reaches dialog 1.
    EXPECT_EQ(engine.DialogAt(1)->DialogObject()->m_events[0].lines[0], CallLine(1) + CallLine(0));
}

TEST(ProjectLoader, ACloneCountBeyondReasonFailsTheLoad)
{
    struct Case { const char* count; int dialogs; };
    // 1000 clones are the most allowed and give 1001 dialogs with the original. A negative count
    // or one that is no number makes no clones and still loads. From 1001 on the load fails, also
    // for a count too large for an int.
    const Case cases[] = {
        {"1000", 1001}, {"-3", 1}, {"many", 1},
        {"1001", 0}, {"100000", 0}, {"2147483647", 0}, {"99999999999", 0},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        // Adds the count to each failure below, those reported from within ExpectUnloaded
        // included, where the case would otherwise not show.
        SCOPED_TRACE(c.count);
        ProjectFields data;
        data.ExecutableHeader().Number(1).Dialog("MAIN", 0, "", {std::string("Clone Count\xA4") + c.count});
        data.Number(0);
        const std::string path = temp.File("clones.exe");
        ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
        RuntimeEngine engine;
        EXPECT_EQ(engine.LoadProject(path), c.dialogs > 0);
        EXPECT_EQ(engine.DialogCount(), c.dialogs);
        if (c.dialogs == 0) ExpectUnloaded(engine);
    }
}

TEST(ProjectLoader, RebindingAddressesEveryCallToTheDialogItself)
{
    RuntimeEngine engine;
    // Takes id 0, so that the dialog under test gets id 1 and a call of dialog 0 is really one of
    // another dialog.
    engine.NewDialogRecord();
    DialogRecord* dialog = engine.NewDialogRecord();
    ObjectRecord* button = engine.NewObjectRecord(dialog->m_id, TypePushButton);
    button->m_events[0].lines = {CallLine(0) + CallLine(9, 3), "$" + CallLine(0)};
    engine.RebindDialogId(dialog);
    // Unlike in the clones above, calls of other dialogs are redirected as well: 0 and 9 both
    // become 1. Just the dialog number changes; the object number 3 stays, and so does the comment
    // line.
    EXPECT_EQ(button->m_events[0].lines[0], CallLine(1) + CallLine(1, 3));
    EXPECT_EQ(button->m_events[0].lines[1], "$" + CallLine(0));
}

TEST(EmbeddedFiles, ServedByLowerCaseNameFromMemory)
{
    ProjectFields data;
    data.ExecutableHeader().Number(0).Number(4);
    data.Item(0, "Image/Logo.PNG.bmp", "BMdata").Item(0, "Binary/photo.jpg", "\xFF\xD8jpeg");
    // The length is passed along because the content has a zero byte in it, at which a plain
    // literal would end.
    data.Item(0, "Sound/empty.wav", "").Item(2, "DLL/Helper.dll", std::string("MZ\0\x01dll", 7));

    TempFolder temp;
    std::string path = temp.File("items.exe");
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));
    ASSERT_EQ(engine.EmbeddedFiles.size(), 4u);
    EXPECT_EQ(engine.EmbeddedFiles[0].name, "image/logo.png.bmp");

    CMemoryFile* first = engine.OpenEmbeddedFile("IMAGE/logo.png.BMP");
    ASSERT_NE(first, nullptr);
    // Moved away from the start on purpose: opening the item again answers the same object and
    // sets it back to 0. Two users of one item therefore share one position, and opening it a
    // second time moves it for the first.
    first->Seek(3, CStreamFile::FromBegin);
    EXPECT_EQ(engine.OpenEmbeddedFile("image/logo.png.bmp"), first);
    EXPECT_EQ(first->GetPosition(), 0);
    EXPECT_EQ(Contents(first), "BMdata");
    EXPECT_EQ(Contents(engine.OpenEmbeddedFile("binary/photo.jpg")), "\xFF\xD8jpeg");
    EXPECT_EQ(engine.OpenEmbeddedFile("image/missing.bmp"), nullptr);
    // An item without content is still found by its name, but there is nothing to write, so saving
    // it answers false.
    EXPECT_EQ(engine.FindEmbeddedFile("sound/empty.wav"), 2);
    EXPECT_FALSE(engine.SaveEmbeddedFile(engine.EmbeddedFiles[2].file.get(), temp.File("e.wav")));

    // The DLL was written out at load, exactly, to a fresh temporary file; unloading deletes it.
    const std::string dllPath = engine.EmbeddedFiles[3].tempPath;
    ASSERT_FALSE(dllPath.empty());
    EXPECT_NE(dllPath.find("~ztxtmp"), std::string::npos);
    EXPECT_EQ(testing_support::ReadFileBytes(dllPath), std::string("MZ\0\x01dll", 7));
    // Only the DLL gets a copy on disk; the picture has no temporary path and is served from
    // memory.
    EXPECT_TRUE(engine.EmbeddedFiles[0].tempPath.empty());
    // Held until the project goes: nobody can write, rename or delete it before it is loaded.
    EXPECT_FALSE(testing_support::OpensForWriting(dllPath));
    EXPECT_FALSE(MoveFileA(dllPath.c_str(), (dllPath + ".moved").c_str()));
    EXPECT_FALSE(DeleteFileA(dllPath.c_str()));
    EXPECT_EQ(testing_support::ReadFileBytes(dllPath), std::string("MZ\0\x01dll", 7));

    EXPECT_TRUE(engine.SaveEmbeddedFile(first, temp.File("copy.bmp")));
    EXPECT_EQ(testing_support::ReadFileBytes(temp.File("copy.bmp")), "BMdata");

    // The item list is emptied here, and the pointer obtained from it above must not be used after
    // this.
    engine.UnloadProject();
    EXPECT_EQ(GetFileAttributesA(dllPath.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(engine.EmbeddedFiles.empty());
}

// An item whose size claims more bytes than the program holds holds the bytes that are there:
// no memory is taken for the rest, and a DLL's copy on disk is no longer than they are.
TEST(EmbeddedFiles, AnItemCutByTheEndOfTheFileHoldsWhatIsThere)
{
    for (int kind : {PackedOther, PackedDll}) {
        ProjectFields data;
        data.ExecutableHeader().Number(0).Number(1).Number(kind).Field("binary/long.bin");
        // The item is written field by field because the builder's Item would state the true size.
        // This one claims 100000000 bytes and is followed by three.
        data.Number(100000000);
        TempFolder temp;
        std::string path = temp.File("cut.exe");
        // The eight trailer digits and the terminator follow the content; they are not the item's.
        ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes() + ProjectFields::Shifted("abc", false))));
        RuntimeEngine engine;
        ASSERT_TRUE(engine.LoadProject(path));
        CMemoryFile* item = engine.OpenEmbeddedFile("binary/long.bin");
        ASSERT_NE(item, nullptr) << kind;
        // The size is cut to the bytes lying between the item's start and the trailer.
        EXPECT_EQ(item->GetLength(), 3) << kind;
        EXPECT_EQ(Contents(item).substr(0, 3), "abc") << kind;
        if (kind == PackedDll) {
            EXPECT_EQ(testing_support::ReadFileBytes(engine.EmbeddedFiles[0].tempPath).size(), 3u);
        }
    }
}

TEST(EmbeddedFiles, UnreadableProgramFileMeansMissingItems)
{
    ProjectFields data;
    data.ExecutableHeader().Number(0).Number(1).Item(0, "binary/a.bin", "abc");
    TempFolder temp;
    std::string path = temp.File("gone.exe");
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));
    // Deleted after the load has succeeded: the item's bytes are still to be fetched from the
    // program file, so the lookup finds its source gone and answers as it does for an unknown
    // name.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_EQ(engine.FindEmbeddedFile("binary/a.bin"), -1);
    EXPECT_EQ(engine.OpenEmbeddedFile("binary/a.bin"), nullptr);
}

namespace {

// A small picture in the given format, made with the bitmap class.
std::string EncodedPicture(bool png)
{
    const uint32_t pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    CImageBitmap image;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns a string.
    EXPECT_TRUE(image.CreateBitmap(2, 2, 1, 32, pixels));
    CMemoryFile stream;
    EXPECT_TRUE(png ? image.SavePngToStream(&stream) : image.SaveJpegToStream(&stream, 90));
    return Contents(&stream);
}

}  // namespace

TEST(EmbeddedFiles, ImagesOfTheImageFolderAreServedAsBmp)
{
    std::string jpeg = EncodedPicture(false), png = EncodedPicture(true);
    // FF D8 opens every JPEG. This makes sure that the picture really is one before the checks
    // below conclude anything from its first bytes.
    ASSERT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    ProjectFields data;
    data.ExecutableHeader().Number(0).Number(5);
    // The same JPEG is stored three times: in the image folder as .JPG, outside it, and in the
    // image folder as .jpeg. Only the first is converted; the other two come back byte for byte,
    // so both folder and extension decide.
    data.Item(0, "Image/Photo.JPG", jpeg).Item(0, "image/icon.png", png).Item(0, "Binary/photo.jpg", jpeg);
    data.Item(0, "image/broken.png", "not a png").Item(0, "image/photo.jpeg", jpeg);

    TempFolder temp;
    std::string path = temp.File("images.exe");
    ASSERT_TRUE(WriteFileBytes(path, ProgramWith(data.Bytes())));
    RuntimeEngine engine;
    ASSERT_TRUE(engine.LoadProject(path));

    for (const char* name : {"image/photo.jpg", "IMAGE/ICON.PNG"}) {
        CMemoryFile* file = engine.OpenEmbeddedFile(name);
        ASSERT_NE(file, nullptr) << name;
        // "BM" opens a BMP. The load after it shows that the whole picture was converted and not
        // just its header, and it can start right away because Contents does not move the
        // position.
        EXPECT_EQ(Contents(file).substr(0, 2), "BM") << name;
        CImageBitmap image;
        EXPECT_TRUE(image.LoadBmpFromStream(file)) << name;
        EXPECT_EQ(image.GetSize().cx, 2) << name;
    }
    EXPECT_EQ(Contents(engine.OpenEmbeddedFile("binary/photo.jpg")), jpeg);
    EXPECT_EQ(Contents(engine.OpenEmbeddedFile("image/photo.jpeg")), jpeg);
    // Asked twice, because the failed conversion leaves the entry in the list with an empty file.
    // The second lookup must report it as missing too and not serve the empty file as a picture.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(engine.FindEmbeddedFile("image/broken.png"), -1);
        EXPECT_EQ(engine.EmbeddedFiles[3].file->GetLength(), 0);
    }
}
