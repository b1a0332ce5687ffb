// The project file: projects written, read back and written again; the old form; files that
// are cut short or name what the catalogue does not know; saves that must not happen.
#include "authoring/project/project_script.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/style_names.h"
#include "authoring/shell/language_table.h"
#include "framework/message_box.h"
#include "tests/project/allocation_meter.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The shipped English catalogue, read once and handed to every engine of these tests.
const RuntimeEngine& CatalogueEngine()
{
    static RuntimeEngine engine;
    static bool read = ParseCatalogue(engine, SourcePath("data/english.lan"));
    EXPECT_TRUE(read);
    return engine;
}

void GiveCatalogue(RuntimeEngine& engine)
{
    engine.Catalogue = CatalogueEngine().Catalogue;
    engine.ActionNames = CatalogueEngine().ActionNames;
}

std::string Property(const std::string& name, const std::string& value)
{
    return name + PropertySeparator + value;
}

DialogRecord* AddDialog(RuntimeEngine& engine, const std::string& name)
{
    DialogRecord* dialog = engine.NewDialogRecord();
    dialog->DialogObject()->m_name = name;
    return dialog;
}

ObjectRecord* AddObject(RuntimeEngine& engine, DialogRecord* dialog, int type,
                        const std::string& name)
{
    ObjectRecord* object = engine.NewObjectDefaults(dialog->m_id, type);
    object->m_name = name;
    return object;
}

ObjectRecord* Builtin(DialogRecord* dialog, int type) { return dialog->Slot(type); }

// Lines typed as an author types them; instructions are stored encoded.
void SetCode(RuntimeEngine& engine, DialogRecord* dialog, ObjectRecord* object, int event,
             const std::vector<std::string>& typed, bool debug = false)
{
    EventRecord& target = object->m_events.at(event);
    target.lines.clear();
    target.debugFlag = debug;
    for (const std::string& text : typed) {
        std::string token;
        EXPECT_TRUE(EncodeInstructionLine(engine, dialog->m_id, text, token, true)) << text;
        target.lines.push_back(token);
    }
}

// Style words as a file can hold them: what a save and a read make of them.
void KeepNamedStyleBits(RuntimeEngine& engine)
{
    for (const auto& dialog : engine.m_dialogs)
        for (const auto& object : dialog->m_objects) {
            uint32_t* words[] = {&object->m_style, &object->m_exStyle, &object->m_typeStyle1,
                                 &object->m_typeStyle2};
            for (int list = 1; list <= StyleListCount; ++list) {
                std::string names;
                StyleBitsToNames(names, object->m_type, *words[list - 1], list);
                *words[list - 1] = StyleNamesToBits(object->m_type, names, list);
            }
        }
}

void ExpectSameProject(const RuntimeEngine& a, const RuntimeEngine& b)
{
    EXPECT_EQ(a.AppName, b.AppName);
    EXPECT_EQ(a.AuthorName, b.AuthorName);
    EXPECT_EQ(a.InstallFolder, b.InstallFolder);
    EXPECT_EQ(a.SetupPicture, b.SetupPicture);
    EXPECT_EQ(a.StartMenuShortcut, b.StartMenuShortcut);
    EXPECT_EQ(a.DebugEnabled, b.DebugEnabled);
    EXPECT_EQ(a.CompressRuntime, b.CompressRuntime);
    EXPECT_EQ(a.WorkingFolder, b.WorkingFolder);
    EXPECT_EQ(a.ExportNames, b.ExportNames);
    EXPECT_EQ(a.ExportTargets, b.ExportTargets);
    EXPECT_EQ(a.ExportReturnKinds, b.ExportReturnKinds);
    EXPECT_EQ(a.ExportParameters, b.ExportParameters);
    ASSERT_EQ(a.DialogCount(), b.DialogCount());
    for (int d = 0; d < a.DialogCount(); ++d) {
        const DialogRecord& da = *a.DialogAt(d);
        const DialogRecord& db = *b.DialogAt(d);
        EXPECT_EQ(da.m_id, db.m_id);
        EXPECT_EQ(da.m_functionNames, db.m_functionNames);
        ASSERT_EQ(da.ObjectCount(), db.ObjectCount());
        for (int i = 0; i < da.ObjectCount(); ++i) {
            const ObjectRecord& oa = *da.Slot(i);
            const ObjectRecord& ob = *db.Slot(i);
            SCOPED_TRACE("dialog " + std::to_string(d) + " object " + oa.m_name);
            EXPECT_EQ(oa.m_id, ob.m_id);
            EXPECT_EQ(oa.m_type, ob.m_type);
            EXPECT_EQ(oa.m_name, ob.m_name);
            EXPECT_EQ(oa.m_caption, ob.m_caption);
            EXPECT_EQ(oa.m_x, ob.m_x);
            EXPECT_EQ(oa.m_y, ob.m_y);
            EXPECT_EQ(oa.m_width, ob.m_width);
            EXPECT_EQ(oa.m_height, ob.m_height);
            EXPECT_EQ(oa.m_style, ob.m_style);
            EXPECT_EQ(oa.m_exStyle, ob.m_exStyle);
            EXPECT_EQ(oa.m_typeStyle1, ob.m_typeStyle1);
            EXPECT_EQ(oa.m_typeStyle2, ob.m_typeStyle2);
            EXPECT_EQ(oa.m_flags, ob.m_flags);
            EXPECT_EQ(oa.m_anchor, ob.m_anchor);
            EXPECT_EQ(oa.m_color1, ob.m_color1);
            EXPECT_EQ(oa.m_color2, ob.m_color2);
            EXPECT_EQ(oa.m_text, ob.m_text);
            EXPECT_EQ(oa.m_properties, ob.m_properties);
            ASSERT_EQ(oa.EventCount(), ob.EventCount());
            for (int e = 0; e < oa.EventCount(); ++e) {
                EXPECT_EQ(oa.m_events[e].lines, ob.m_events[e].lines) << "event " << e;
                EXPECT_EQ(oa.m_events[e].debugFlag, ob.m_events[e].debugFlag) << "event " << e;
            }
        }
    }
}

// Equal files; otherwise where they part, with a little of each.
void ExpectSameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected) return;
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << "the files part at byte " << at << " of " << actual.size() << " and "
                  << expected.size() << ":\n"
                  << actual.substr(from, 160) << "\n---\n"
                  << expected.substr(from, 160);
}

// --- the small projects of the round trips

void NoDialogs(RuntimeEngine&) {}

void BuiltinsOnly(RuntimeEngine& engine) { AddDialog(engine, "MAIN"); }

void EveryTypeOnce(RuntimeEngine& engine)
{
    DialogRecord* main = AddDialog(engine, "MAIN");
    for (int type = BuiltInObjectCount; type < ObjectTypeCount; ++type) {
        ObjectRecord* object = engine.NewObjectDefaults(main->m_id, type);
        object->m_x = type;
        object->m_y = 2 * type;
    }
}

// Every bit of every word set: each type writes every style name it has; then the other kinds
// of a combo box and views of a list view.
void EveryStyleName(RuntimeEngine& engine)
{
    DialogRecord* main = AddDialog(engine, "MAIN");
    for (int type = FirstControlType; type < ObjectTypeCount; ++type)
        engine.NewObjectDefaults(main->m_id, type);
    for (const auto& object : main->m_objects) {
        object->m_style = object->m_exStyle = object->m_typeStyle1 = object->m_typeStyle2 =
            0xFFFFFFFF;
        // The frame names that a picture or a scrolling text never takes back.
        if (object->m_type == TypePicture) object->m_style &= ~WS_BORDER;
        if (object->m_type == TypePicture || object->m_type == TypeScrollingText)
            object->m_exStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    }
    for (uint32_t kind : {0, 1, 2})
        engine.NewObjectDefaults(main->m_id, TypeComboBox)->m_style = WS_CHILD | kind;
    for (uint32_t view : {0, 1, 2})
        engine.NewObjectDefaults(main->m_id, TypeListView)->m_style = WS_CHILD | view;
}

void PropertiesCommentsAndDebugFlags(RuntimeEngine& engine)
{
    DialogRecord* main = AddDialog(engine, "MAIN");
    ObjectRecord* dialog = main->DialogObject();
    dialog->m_caption = "Caption with \"quotes\", commas, | and \xA4 and \xE9t\xE9";
    dialog->m_text = "Arial\xA4" "12";
    dialog->m_color1 = 0x00336699;
    dialog->m_color2 = 0x00FFFFFF;
    dialog->m_properties = {Property("Image", "back.bmp"), Property("Clone Count", "3"),
                            Property("Empty", ""), Property("Odd", "END\xA4 or END")};
    ObjectRecord* edit = AddObject(engine, main, TypeEditBox, "Edit1");
    edit->m_flags = 1;
    edit->m_anchor = 15;
    edit->m_x = 300;
    edit->m_y = 40;
    edit->m_width = 0;
    edit->m_height = 0;
    AddObject(engine, main, TypeTextVar, "Text1");
    AddObject(engine, main, TypeNumberVar, "Count");
    main->m_functionNames[0] = "DoWork";
    main->m_functionNames[99] = "Last_One";

    SetCode(engine, main, dialog, 16,
            {"$Comment at the start, with \"quotes\" and #signs<>",
             "#Edit1.SetText<\"hello\" & #Text1.Get<>>", "#IfBlock.If<#Count.Get<>, \">\", \"2\">",
             "#MsgBox.Show<\"Title\", \"a, b\", \"0\", \"64\">", "#IfBlock.EndIf<>",
             "#Functions.CallFunction<\"\", \"DoWork\">", "$"},
            true);
    SetCode(engine, main, edit, 0, {"#Count.Set<#Count.Get<> + \"1\" * \"2\">"});
    SetCode(engine, main, Builtin(main, TypeFunctions), 0,
            {"$Returns its work", "#Application.Return<\"done\">"}, true);
    SetCode(engine, main, Builtin(main, TypeFunctions), 99, {"#Application.Return<\"-1\">"});
}

void ExportsAndSettings(RuntimeEngine& engine)
{
    engine.AppName = "Sums";
    engine.AuthorName = "Somebody \xA9 2026";
    engine.InstallFolder = "d:\\Apps\\Sums\\";
    engine.SetupPicture = "pictures\\setup.bmp";
    engine.StartMenuShortcut = "Tools\\Sums";
    engine.DebugEnabled = 0;
    engine.CompressRuntime = 0;
    engine.WorkingFolder = "c:\\data\\";
    engine.ExportNames = {"Add", "Greet", "Nothing"};
    engine.ExportTargets = {"MAIN:AddUp", "MAIN:Hello", "Other:Idle"};
    engine.ExportReturnKinds = {"Number", "String", "None"};
    engine.ExportParameters = {
        {Property("a", "Number"), Property("b", "Number")}, {Property("who", "String")}, {}};
    AddDialog(engine, "MAIN")->m_functionNames[0] = "AddUp";
    AddDialog(engine, "Other")->m_functionNames[0] = "Idle";
}

void TwoDialogs(RuntimeEngine& engine)
{
    DialogRecord* main = AddDialog(engine, "MAIN");
    DialogRecord* second = AddDialog(engine, "Second");
    ObjectRecord* button = AddObject(engine, main, TypePushButton, "Open");
    AddObject(engine, second, TypeEditBox, "Open");  // the same name in another dialog
    ObjectRecord* list = AddObject(engine, second, TypeListBox, "Items");
    SetCode(engine, main, button, 0, {"#MAIN.Open<\"Second\", \"10\", \"10\", \"OUT\", \"\">"});
    SetCode(engine, second, list, 0, {"#Open.SetText<#Items.GetText<>>"});
}

// Texts typed with bare line feeds come back as they were: only a CR ends a line of the file.
void LineFeedsInValues(RuntimeEngine& engine)
{
    engine.AppName = "Two\nlines";
    DialogRecord* main = AddDialog(engine, "MAIN");
    ObjectRecord* edit = AddObject(engine, main, TypeEditBox, "Notes");
    edit->m_caption = "\nstarts with a line feed";
    edit->m_text = "one\ntwo\n";
    edit->m_properties.push_back(Property("Tip", "a\nb"));
    SetCode(engine, main, edit, 0, {"$a comment\nof two lines"});
}

struct Project {
    const char* name;
    void (*build)(RuntimeEngine&);
};
const Project projects[] = {
    {"no dialogs", NoDialogs},
    {"built-in objects only", BuiltinsOnly},
    {"every object type once", EveryTypeOnce},
    {"every style name", EveryStyleName},
    {"properties, comments and debug flags", PropertiesCommentsAndDebugFlags},
    {"sub-application exports and settings", ExportsAndSettings},
    {"two dialogs", TwoDialogs},
    {"line feeds in values", LineFeedsInValues},
};

class ProjectScript : public ::testing::Test {
protected:
    void SetUp() override { GiveCatalogue(engine); }

    // A project of the table saved under name; the path, or "" when the save failed.
    std::string SaveBuilt(void (*build)(RuntimeEngine&), const std::string& name = "project.ztx")
    {
        build(engine);
        std::string path = folder.File(name);
        return SaveProjectScript(engine, path) ? path : std::string();
    }

    bool Load(RuntimeEngine& target, const std::string& path)
    {
        GiveCatalogue(target);
        return LoadProjectScript(target, path);
    }

    // The saved file with one text replaced (the first occurrence), as another file.
    std::string Edited(const std::string& path, const std::string& from, const std::string& to)
    {
        std::string bytes = ReadFileBytes(path);
        size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        std::string edited = folder.File("edited.ztx");
        WriteFileBytes(edited, bytes);
        return edited;
    }

    RuntimeEngine engine;
    TempFolder folder;
};

}  // namespace

TEST_F(ProjectScript, ProjectsComeBackAndWriteTheSameBytes)
{
    for (const Project& project : projects) {
        SCOPED_TRACE(project.name);
        CMessageBoxCapture boxes;
        RuntimeEngine original;
        GiveCatalogue(original);
        project.build(original);
        KeepNamedStyleBits(original);
        std::string first = folder.File("first.ztx");
        ASSERT_TRUE(SaveProjectScript(original, first));

        RuntimeEngine read;
        ASSERT_TRUE(Load(read, first));
        ExpectSameProject(original, read);
        std::string second = folder.File("second.ztx");
        ASSERT_TRUE(SaveProjectScript(read, second));
        ExpectSameBytes(ReadFileBytes(second), ReadFileBytes(first));
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    }
}

TEST_F(ProjectScript, WritesTheLayoutLineByLine)
{
    std::string path = SaveBuilt(PropertiesCommentsAndDebugFlags);
    ASSERT_FALSE(path.empty());
    std::string file = ReadFileBytes(path);
    const char* head =
        "SCRIPT v1.00\r\nGENERAL\r\n\tZTX Application\r\n\tMyName\r\n"
        "\tc:\\Program Files\\ZTX Application\\\r\n\t\r\n\tMyCompany\\ZTX Application\r\n\t1\r\n"
        "\t1\r\n\t\r\nSUB APPLICATION\r\n\t\r\n\t\r\n\t\r\nDIALOGS:1\r\n\tMAIN:15\r\n"
        "\t\tDoWork,zzFunc002,";
    EXPECT_EQ(file.substr(0, strlen(head)), head);
    const char* edit =
        "\t\tEdit1\r\n\t\t\tEditBox\r\n\t\t\tNew Object\r\n\t\t\t300,40,0,0\r\n"
        "\t\t\tWS_CHILD,WS_VISIBLE,WS_BORDER,ES_AUTOHSCROLL,\r\n\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n"
        "\t\t\t1\r\n\t\t\t15\r\n\t\t\t-1,-1,-1\r\n\t\t\t-1,-1,-1\r\n\t\t\t\r\n\t\t\tEND\xA4\r\n"
        "\t\t\tEVENTS:5\r\n\t\t\t\tChange\r\n\t\t\t\t\t0\r\n"
        "\t\t\t\t\t#Count.Set<#Count.Get<>+\"1\"*\"2\">\r\n\t\t\t\t\tEND\r\n"
        "\t\t\t\tHScroll\r\n\t\t\t\t\t0\r\n\t\t\t\t\t$Object Type : EditBox\r\n";
    EXPECT_NE(file.find(edit), std::string::npos);
    const char* dialog =
        "\t\tMAIN\r\n\t\t\tDialog\r\n"
        "\t\t\tCaption with \"quotes\", commas, | and \xA4 and \xE9t\xE9\r\n\t\t\t0,0,520,340\r\n"
        "\t\t\tWS_CHILD,WS_VISIBLE,WS_TABSTOP,WS_MINIMIZEBOX,WS_MAXIMIZEBOX,WS_SYSMENU,1,\r\n"
        "\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n\t\t\t0\r\n\t\t\t0\r\n\t\t\t153,102,51\r\n"
        "\t\t\t255,255,255\r\n\t\t\tArial\xA4" "12\r\n\t\t\tImage\xA4" "back.bmp\r\n";
    EXPECT_NE(file.find(dialog), std::string::npos);
    EXPECT_NE(file.find("\t\t\t\tStart\r\n\t\t\t\t\t1\r\n\t\t\t\t\t$Comment at the start"),
              std::string::npos);
    EXPECT_NE(
        file.find("\t\t\t\tLast_One\r\n\t\t\t\t\t0\r\n\t\t\t\t\t#Application.Return<\"-1\">\r\n"
                  "\t\t\t\t\tEND\r\n"),
        std::string::npos);
    const std::string tail = "\t\t\tEND\xA4\r\n\t\t\tEVENTS:0\r\n";  // Count has no events
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

TEST_F(ProjectScript, ReadsBothFormsIntoEqualRecords)
{
    CMessageBoxCapture boxes;
    std::string old = SourcePath("tests/project/fixtures/old_form.ztx");
    std::string current = SourcePath("tests/project/fixtures/current_form.ztx");
    RuntimeEngine fromOld, fromCurrent;
    ASSERT_TRUE(Load(fromOld, old));
    ASSERT_TRUE(Load(fromCurrent, current));
    EXPECT_TRUE(boxes.Boxes().empty());
    ExpectSameProject(fromOld, fromCurrent);

    EXPECT_EQ(fromOld.ProjectFilePath, old);  // the old form keeps the path as given
    EXPECT_EQ(fromOld.ProjectFolder, old.substr(0, old.rfind('\\') + 1));
    EXPECT_EQ(fromOld.ReleaseFolder, fromOld.ProjectFolder + "Release\\");
    EXPECT_EQ(fromOld.AppName, "Old Times");
    EXPECT_EQ(fromOld.DebugEnabled, 0);
    EXPECT_EQ(fromOld.CompressRuntime, 1);
    EXPECT_EQ(fromOld.WorkingFolder, "c:\\work\\");
    EXPECT_EQ(fromOld.ExportParameters,
              std::vector<std::vector<std::string>>{{Property("Value", "Number")}});
    ASSERT_EQ(fromOld.DialogCount(), 1);
    DialogRecord* main = fromOld.DialogAt(0);
    EXPECT_EQ(main->m_functionNames[0], "Twice");
    ASSERT_EQ(main->ObjectCount(), 14);

    ObjectRecord* dialog = main->DialogObject();
    EXPECT_EQ(dialog->m_name, "MAIN");
    EXPECT_EQ(dialog->m_style, 0x500B0001u);
    EXPECT_EQ(dialog->m_typeStyle1, 1u);
    EXPECT_EQ(dialog->m_color1, 0x00FFFF);
    EXPECT_EQ(dialog->m_properties, std::vector<std::string>{Property("Image", "back.bmp")});
    EXPECT_EQ(dialog->m_events[16].debugFlag, 1);

    ObjectRecord* edit = main->Slot(12);
    EXPECT_EQ(edit->m_name, "Edit1");
    EXPECT_EQ(edit->m_type, TypeEditBox);
    EXPECT_EQ(edit->m_id, 12);
    EXPECT_EQ(edit->m_caption, "type here");
    EXPECT_EQ(edit->m_x, 0);  // negative positions come back as 0,
    EXPECT_EQ(edit->m_width, 100);  // negative sizes as 100
    EXPECT_EQ(edit->m_height, 24);
    EXPECT_EQ(edit->m_style, 0x50800080u);
    EXPECT_EQ(edit->m_exStyle, 0x200u);
    EXPECT_EQ(edit->m_flags, 0);
    EXPECT_EQ(edit->m_anchor, 5);
    EXPECT_EQ(edit->m_color1, 0);
    EXPECT_EQ(edit->m_color2, 0xFF);

    std::string token;
    ASSERT_TRUE(EncodeInstructionLine(fromOld, 0, "#Text1.Set<#Edit1.GetText<>>", token, true));
    EXPECT_EQ(edit->m_events[0].lines, std::vector<std::string>{token});
    ASSERT_TRUE(EncodeInstructionLine(fromOld, 0, "#Edit1.SetText<\"ready\">", token = "", true));
    EXPECT_EQ(dialog->m_events[16].lines, (std::vector<std::string>{"$Start", token}));
    EXPECT_EQ(main->Slot(TypeFunctions)->m_events[0].lines.size(), 2u);
}

TEST_F(ProjectScript, RefusesCutShortFiles)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    std::string whole = ReadFileBytes(path);
    size_t secondDialog = whole.find("\tSecond:");
    size_t lastEnd = whole.rfind("\t\t\t\t\tEND\r\n");
    struct Case {
        const char* name;
        size_t length;
    };
    const Case cases[] = {
        {"only the first two lines", whole.find("\tZTX Application")},
        {"in the settings", whole.find("SUB APPLICATION")},
        {"at the dialog count", whole.find("DIALOGS:") + 10},
        {"at the header of the second dialog", secondDialog},
        {"in the function names", secondDialog + 40},
        {"in an object", whole.find("\t\t\tEND\xA4", secondDialog)},
        {"before the end of the last event", lastEnd},
        {"inside the last line", whole.size() - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cut = folder.File("cut.ztx");
        WriteFileBytes(cut, whole.substr(0, c.length));
        CMessageBoxCapture boxes;
        RuntimeEngine read;
        EXPECT_FALSE(Load(read, cut));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Error #0");
        EXPECT_EQ(boxes.Boxes()[0].text.substr(0, 8), "Bad File");
        // The box names the file, as the one for a file that is no project does.
        EXPECT_NE(boxes.Boxes()[0].text.find("\n" + cut + "\n"), std::string::npos)
            << boxes.Boxes()[0].text;
        EXPECT_TRUE(read.ProjectFilePath.empty());
        EXPECT_TRUE(read.ProjectFolder.empty());
        EXPECT_LE(read.DialogCount(), 2);
    }
}

TEST_F(ProjectScript, ADialogCountBeyondTheFileIsReported)
{
    std::string path = SaveBuilt(BuiltinsOnly);
    ASSERT_FALSE(path.empty());
    for (const char* ending : {"", "\r\n"}) {
        std::string edited = Edited(path, "DIALOGS:1", "DIALOGS:2");
        WriteFileBytes(edited, ReadFileBytes(edited) + ending);
        CMessageBoxCapture boxes;
        RuntimeEngine read;
        EXPECT_FALSE(Load(read, edited));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find("only 1 of its 2 dialogs"), std::string::npos)
            << boxes.Boxes()[0].text;
        EXPECT_EQ(read.DialogCount(), 1);  // what was read stays; no empty dialog is added
    }
}

TEST_F(ProjectScript, AnUnknownTypeNameIsABadFile)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    EXPECT_FALSE(Load(read, Edited(path, "\t\t\tListBox\r\n", "\t\t\tNoSuchType\r\n")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error #0");
    EXPECT_NE(boxes.Boxes()[0].text.find("\"NoSuchType\" is not the name of an object type"),
              std::string::npos)
        << boxes.Boxes()[0].text;
    // Nothing of an invalid type was made.
    for (int d = 0; d < read.DialogCount(); ++d)
        for (const auto& object : read.DialogAt(d)->m_objects)
            EXPECT_TRUE(IsValidObjectType(object->m_type));
}

TEST_F(ProjectScript, TypeNamesAreReadWithoutRegardToCase)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    ASSERT_TRUE(Load(read, Edited(path, "\t\t\tListBox\r\n", "\t\t\tLISTBOX\r\n")));
    EXPECT_EQ(read.DialogAt(1)->Slot(13)->m_type, TypeListBox);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ProjectScript, EventsThatCannotBePlacedAreReported)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    // The button's click event renamed, and a stray line after the last dialog.
    std::string edited = Edited(path, "\t\t\t\tClick\r\n", "\t\t\t\tClack\r\n");
    WriteFileBytes(edited, ReadFileBytes(edited) + "\tmore\r\n");
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    ASSERT_TRUE(Load(read, edited));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBoxCall& box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, "Read Error");
    EXPECT_NE(
        box.text.find("Dialog MAIN, object Open: the event \"Clack\" is not known; its 1 line was "
                      "left out."),
        std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("goes on after its last dialog"), std::string::npos) << box.text;
    // The event keeps what a new object has; everything else is read.
    ObjectRecord* button = read.DialogAt(0)->Slot(12);
    EXPECT_EQ(button->m_events[0].lines[0], "$Object Type : PushButton");
    EXPECT_EQ(read.DialogAt(1)->Slot(13)->m_events[0].lines.size(), 1u);
}

TEST_F(ProjectScript, AnInstructionThatDoesNotEncodeStaysAsAComment)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    // Items exists in the second dialog only.
    std::string edited =
        Edited(path, "\t\t\t\t\t#MAIN.Open<", "\t\t\t\t\t#Items.Clear<>\r\n\t\t\t\t\tjunk\t#MAIN.Open<");
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    size_t leftOut = 0;
    GiveCatalogue(read);
    ASSERT_TRUE(LoadProjectScript(read, edited, &leftOut));
    EXPECT_EQ(leftOut, 1u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Read Error");
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(
        boxes.Boxes()[0].text,
        "This instruction is not correct :\n#Items.Clear<>\n\nfrom this event :\nMAIN : Click");
    const std::vector<std::string>& lines = read.DialogAt(0)->Slot(12)->m_events[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "$#Items.Clear<>");
    EXPECT_EQ(lines[1], engine.DialogAt(0)->Slot(12)->m_events[0].lines[0]);  // after its last TAB
}

// Each line of this kind would be lost at the next save if it were read as its first call.
TEST_F(ProjectScript, TextAfterACallIsAnIncorrectInstruction)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    for (const char* line : {"#MsgBox.Show<\"a\",\"b\">#MsgBox.Show<\"c\",\"d\">",
                             "#MAIN.SetText<\"x\">>", "#MAIN.SetText<\"x\"> and more"}) {
        SCOPED_TRACE(line);
        std::string edited = Edited(path, "\t\t\t\t\t#MAIN.Open<",
                                    std::string("\t\t\t\t\t") + line + "\r\n\t\t\t\t\t#MAIN.Open<");
        CMessageBoxCapture boxes;
        RuntimeEngine read;
        ASSERT_TRUE(Load(read, edited));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Read Error");
        EXPECT_EQ(boxes.Boxes()[0].text, std::string("This instruction is not correct :\n") + line +
                                             "\n\nfrom this event :\nMAIN : Click");
        const std::vector<std::string>& lines = read.DialogAt(0)->Slot(12)->m_events[0].lines;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string("$") + line);
    }
}

// However many lines are wrong, the author answers one box: how many, and the first few.
TEST_F(ProjectScript, ManyIncorrectInstructionsAreToldInOneBox)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    std::string bad;
    for (int i = 0; i < 300; ++i) bad += "\t\t\t\t\t#Nowhere.Do<\"" + std::to_string(i) + "\">\r\n";
    std::string edited = Edited(path, "\t\t\t\t\t#MAIN.Open<", bad + "\t\t\t\t\t\r\n\t\t\t\t\t#MAIN.Open<");
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    size_t leftOut = 0;
    GiveCatalogue(read);
    ASSERT_TRUE(LoadProjectScript(read, edited, &leftOut));
    EXPECT_EQ(leftOut, 301u);   // an empty line is an incorrect one too
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Read Error");
    std::string expected = LanguageFormat("MSG", "READ_LINES_NOT_CORRECT", {"301"});
    for (int i = 0; i < 5; ++i) expected += "\n\nMAIN : Click\n#Nowhere.Do<\"" + std::to_string(i) + "\">";
    expected += "\n\n" + LanguageFormat("MSG", "LIST_MORE", {"296"});
    EXPECT_EQ(boxes.Boxes()[0].text, expected);
    const std::vector<std::string>& lines = read.DialogAt(0)->Slot(12)->m_events[0].lines;
    ASSERT_EQ(lines.size(), 302u);
    EXPECT_EQ(lines[299], "$#Nowhere.Do<\"299\">");
    EXPECT_EQ(lines[300], "$");
}

TEST_F(ProjectScript, LinesAndEventsLeftOutShareOneBox)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    std::string edited = Edited(path, "\t\t\t\tClick\r\n", "\t\t\t\tClack\r\n");
    std::string bytes = ReadFileBytes(edited);
    const std::string line = "#Open.SetText<#Items.GetText<>>";
    bytes.replace(bytes.find(line), line.size(), "#Open.SetText<#Items.GetText<>>>");
    WriteFileBytes(edited, bytes);
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    size_t leftOut = 0;
    GiveCatalogue(read);
    ASSERT_TRUE(LoadProjectScript(read, edited, &leftOut));
    EXPECT_EQ(leftOut, 2u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& text = boxes.Boxes()[0].text;
    EXPECT_EQ(text.rfind("This instruction is not correct :\n#Open.SetText<#Items.GetText<>>>\n\n"
                         "from this event :\nSecond : DoubleClick\n\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("the event \"Clack\" is not known"), std::string::npos) << text;
}

// Three export lists of ten million entries each, and nothing after them: the file is refused
// before an entry is made, in about the memory the file itself takes.
TEST_F(ProjectScript, LongExportListsOfAFileCutShortAreRefusedInLittleMemory)
{
    std::string text = "SCRIPT v1.00\r\nGENERAL\r\n";
    for (int i = 0; i < 8; ++i) text += "\t\r\n";
    text += "SUB APPLICATION\r\n";
    std::string entries;
    for (int i = 0; i < 10'000'000; ++i) entries += "x|";
    for (int i = 0; i < 3; ++i) text += "\t" + entries + "\r\n";
    entries.clear();
    entries.shrink_to_fit();
    const std::string path = folder.File("lists.ztx");
    ASSERT_TRUE(WriteFileBytes(path, text));
    const size_t size = text.size();
    text.clear();
    text.shrink_to_fit();

    CMessageBoxCapture boxes;
    RuntimeEngine read;
    GiveCatalogue(read);
    AllocationMeter meter;
    EXPECT_FALSE(LoadProjectScript(read, path));
    const size_t peak = meter.PeakBeyondStart();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(LanguageFormat("MSG", "READ_EXPORT_PARAMETERS", {"x"})),
              std::string::npos)
        << boxes.Boxes()[0].text.substr(0, 300);
    std::printf("[ memory   ] reading %zu MB of export lists took at most %zu MB\n", size >> 20,
                peak >> 20);
    EXPECT_LT(peak, 2 * size);
}

TEST_F(ProjectScript, SavingKeepsThePreviousFileAsBackup)
{
    std::string path = SaveBuilt(BuiltinsOnly);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(GetFileAttributesA((path + ".sav").c_str()), INVALID_FILE_ATTRIBUTES);  // new: none
    EXPECT_EQ(engine.ProjectFilePath, path);
    EXPECT_EQ(engine.ProjectFolder, folder.Path() + "\\");
    EXPECT_EQ(engine.ReleaseFolder, folder.Path() + "\\Release\\");

    std::string first = ReadFileBytes(path);
    engine.AppName = "Changed";
    ASSERT_TRUE(SaveProjectScript(engine, path));
    EXPECT_EQ(ReadFileBytes(path + ".sav"), first);
    std::string second = ReadFileBytes(path);
    EXPECT_NE(second, first);
    ASSERT_TRUE(SaveProjectScript(engine, path));
    EXPECT_EQ(ReadFileBytes(path + ".sav"), second);

    // No scratch file is left beside it.
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder.Path() + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        if (found.cFileName[0] != '.') names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_EQ(names, (std::vector<std::string>{"project.ztx", "project.ztx.sav"}));
}

TEST_F(ProjectScript, ASaveOntoAReadOnlyFileFailsAndSaysSo)
{
    std::string path = SaveBuilt(BuiltinsOnly);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(WriteFileBytes(path + ".sav", "older backup"));
    std::string before = ReadFileBytes(path);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

    engine.AppName = "Changed";
    CMessageBoxCapture boxes;
    EXPECT_FALSE(SaveProjectScript(engine, path));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Save Error");
    EXPECT_NE(boxes.Boxes()[0].text.find("read-only"), std::string::npos) << boxes.Boxes()[0].text;
    EXPECT_NE(boxes.Boxes()[0].text.find("left as they were"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ReadFileBytes(path + ".sav"), "older backup");
}

TEST_F(ProjectScript, ASaveIntoAMissingFolderFailsAndSaysSo)
{
    BuiltinsOnly(engine);
    CMessageBoxCapture boxes;
    EXPECT_FALSE(SaveProjectScript(engine, folder.File("missing\\project.ztx")));
    EXPECT_FALSE(SaveProjectScript(engine, ""));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Save Error");
    EXPECT_TRUE(engine.ProjectFilePath.empty());
}

TEST_F(ProjectScript, RefusesWhatTheFileCannotHold)
{
    struct Case {
        const char* name;
        std::function<void(RuntimeEngine&)> spoil;
        const char* reported;
    };
    const Case cases[] = {
        {"CR in a caption", [](RuntimeEngine& e) { e.DialogAt(0)->Slot(12)->m_caption = "a\rb"; },
         "Dialog MAIN, object Open: its caption holds a line break or a TAB."},
        {"CR LF in a text", [](RuntimeEngine& e) { e.DialogAt(0)->Slot(12)->m_text = "a\r\nb"; },
         "object Open: its text holds"},
        {"TAB in a property",
         [](RuntimeEngine& e) {
             e.DialogAt(1)->Slot(13)->m_properties.push_back(Property("Tab", "a\tb"));
         },
         "Dialog Second, object Items: the property \"Tab\" holds"},
        {"the end of the properties as a property",
         [](RuntimeEngine& e) { e.DialogAt(1)->Slot(13)->m_properties.push_back("END\xA4"); },
         "reads as the end of the properties"},
        {"TAB in a comment",
         [](RuntimeEngine& e) { e.DialogAt(0)->Slot(12)->m_events[1].lines.push_back("$a\tb"); },
         "event KeyDown: the line \"$a\tb\" holds"},
        {"CR in the application name", [](RuntimeEngine& e) { e.AppName = "a\r\n"; },
         "The application name holds"},
        {"a section word as a setting",
         [](RuntimeEngine& e) { e.WorkingFolder = "SUB APPLICATION"; },
         "The working folder is \"SUB APPLICATION\"."},
        {"a colon in a dialog name",
         [](RuntimeEngine& e) { e.DialogAt(1)->DialogObject()->m_name = "A:B"; },
         "Dialog A:B: its name holds \":\"."},
        {"a comma in a function name",
         [](RuntimeEngine& e) { e.DialogAt(1)->m_functionNames[5] = "a,b"; },
         "the function name \"a,b\" holds \",\"."},
        {"a bar in an export",
         [](RuntimeEngine& e) {
             e.ExportNames = {"a|b"};
             e.ExportTargets = {"MAIN:x"};
             e.ExportReturnKinds = {"None"};
             e.ExportParameters = {{}};
         },
         "The exported function \"a|b\" holds \"|\"."},
        {"export lists of different lengths", [](RuntimeEngine& e) { e.ExportNames = {"a"}; },
         "The lists of exported functions differ in length."},
        {"no catalogue", [](RuntimeEngine& e) { e.Catalogue.TypeNames.clear(); },
         "No instruction catalogue is loaded."},
        {"two functions of one name",
         [](RuntimeEngine& e) {
             e.DialogAt(0)->m_functionNames[3] = "Same";
             e.DialogAt(0)->m_functionNames[7] = "Same";
             e.DialogAt(0)->Slot(TypeFunctions)->m_events[7].lines = {"$body"};
         },
         "Dialog MAIN, object Functions: event 7 (\"Same\") would not be found again by its name."},
    };
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    std::string saved = ReadFileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeEngine spoilt;
        ASSERT_TRUE(Load(spoilt, path));
        c.spoil(spoilt);
        CMessageBoxCapture boxes;
        EXPECT_FALSE(SaveProjectScript(spoilt, path));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Save Error");
        EXPECT_NE(boxes.Boxes()[0].text.find(c.reported), std::string::npos)
            << boxes.Boxes()[0].text;
        EXPECT_EQ(ReadFileBytes(path), saved);
        EXPECT_EQ(GetFileAttributesA((path + ".sav").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(ProjectScript, APictureLosesItsFrameBitsOnReading)
{
    DialogRecord* main = AddDialog(engine, "MAIN");
    ObjectRecord* picture = AddObject(engine, main, TypePicture, "Pic");
    picture->m_exStyle = WS_EX_CLIENTEDGE;
    std::string path = folder.File("picture.ztx");
    ASSERT_TRUE(SaveProjectScript(engine, path));
    EXPECT_NE(
        ReadFileBytes(path).find("\t\tPic\r\n\t\t\tPicture\r\n\t\t\tNew Object\r\n"
                                 "\t\t\t10,10,150,150\r\n\t\t\tWS_CHILD,WS_VISIBLE,WS_BORDER,\r\n"
                                 "\t\t\tWS_EX_CLIENTEDGE,\r\n"),
        std::string::npos);
    RuntimeEngine read;
    ASSERT_TRUE(Load(read, path));
    EXPECT_EQ(read.DialogAt(0)->Slot(12)->m_style, static_cast<uint32_t>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(read.DialogAt(0)->Slot(12)->m_exStyle, 0u);
}

TEST_F(ProjectScript, LoadingNeedsAKnownFirstLine)
{
    std::string path = SaveBuilt(BuiltinsOnly);
    ASSERT_FALSE(path.empty());
    std::string whole = ReadFileBytes(path);
    struct Case {
        const char* first;
        bool read;
    };
    const Case cases[] = {
        {"SCRIPT v1.00", true},
        {"SCRIPT v2.00", false},
        {"script v1.00", false},
        {"SCRIPT v1.00 ", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string edited = folder.File("first.ztx");
        WriteFileBytes(edited, c.first + whole.substr(whole.find("\r\n")));
        CMessageBoxCapture boxes;
        RuntimeEngine read;
        EXPECT_EQ(Load(read, edited), c.read) << c.first;
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    CMessageBoxCapture boxes;
    RuntimeEngine read;
    EXPECT_FALSE(Load(read, ""));
    EXPECT_FALSE(Load(read, folder.File("none.ztx")));
    EXPECT_FALSE(Load(read, folder.Path()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ProjectScript, LoadingReplacesTheProjectBefore)
{
    std::string path = SaveBuilt(TwoDialogs);
    ASSERT_FALSE(path.empty());
    RuntimeEngine read;
    GiveCatalogue(read);
    ExportsAndSettings(read);
    ASSERT_TRUE(LoadProjectScript(read, path));
    ExpectSameProject(engine, read);
}
