// Reading the instruction catalogue: lines, outline, error boxes and the tables it fills.
#include "authoring/project/instruction_catalogue.h"

#include <gtest/gtest.h>

#include "framework/file.h"
#include "framework/message_box.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The boxes shown, as "caption|text"; without the closing event-count comparisons when asked,
// which every partial catalogue gives for the types it leaves out.
std::vector<std::string> Boxes(const CMessageBoxCapture& capture, bool countChecks = true)
{
    std::vector<std::string> boxes;
    // Leaves out a box when the marker text stands anywhere in it, and keeps the rest in the order
    // shown, so callers can compare the whole list at once.
    for (const MessageBoxCall& box : capture.Boxes())
        if (countChecks || box.text.find("eRRor0 : ") == std::string::npos)
            boxes.push_back(box.caption + "|" + box.text);
    return boxes;
}

std::string Fixture(const char* name)
{
    return SourcePath(std::string("tests/project/fixtures/") + name);
}

// A well-formed catalogue: every type under its own name, with as many events as its objects
// have, one description line each, and one action of one parameter.
std::string FullCatalogue(int oddType = -1, unsigned oddEvents = 0)
{
    // Depth carries the structure: type name at 0, events and actions at 1, event descriptions and
    // an action's own lines at 2, the value type of a parameter at 3.
    std::string text;
    for (int t = 0; t < ObjectTypeCount; ++t) {
        text += std::string(ObjectTypeName(t)) + "\r\n";
        // The default oddType of -1 equals no type index, so FullCatalogue() gives each type its
        // proper count. With an odd type, only that one gets oddEvents.
        unsigned events = t == oddType ? oddEvents : EventCountByType[t];
        for (unsigned e = 0; e < events; ++e)
            text += "\tOn" + std::to_string(e) + "\r\n\t\tWhen " + std::to_string(e) + "\r\n";
        // #END# ends the event list, so it is written even for a type with no events; Do would
        // otherwise stand among the events. The parameter How with STRING LIST comes back as value
        // type "1" and kind "1 ;" in the tables checked below.
        text += "\t#END#\r\n\tDo\r\n\t\tVALUE\r\n\t\tHow\r\n\t\t\tSTRING LIST\r\n";
    }
    return text;
}

}  // namespace

// Feeds raw bytes to ReadCatalogueLine until the file is used up and compares each returned depth
// and text. The rule the cases pin down is that a CR ends a line and takes the next byte with it,
// while TABs are counted and removed.
TEST(InstructionCatalogue, ReadsLinesByteByByte)
{
    struct Case {
        const char* bytes;
        std::vector<std::pair<int, std::string>> lines;  // depth, text
    };
    const Case cases[] = {
        {"a\tb\r\nc", {{1, "ab"}, {0, "c"}}},               // a TAB inside counts as depth
        {"\t\tx\r\n\ty\r\n", {{2, "x"}, {1, "y"}}},
        {"one\ntwo\n", {{0, "one\ntwo\n"}}},                 // LF alone ends nothing
        {"a\rZb\r\n", {{0, "a"}, {0, "b"}}},                 // the byte after CR is dropped
        {"\r\n\r\n", {{0, ""}, {0, ""}}},
        {"last", {{0, "last"}}},
    };
    for (const Case& c : cases) {
        CMemoryFile file;
        file.Write(c.bytes, strlen(c.bytes));
        // Writing leaves the position at the end; without going back the loop below would read
        // nothing.
        file.SeekToBegin();
        std::vector<std::pair<int, std::string>> lines;
        // One string serves all the lines of a case, so the reader has to replace its content. If
        // it appended, the second line of the first case would be "abc" and not "c".
        std::string text;
        // Going by position and not by line ends returns a last line without CR LF, and adds no
        // empty line after a final one: "\r\n\r\n" gives two lines, not three.
        while (file.GetPosition() < file.GetLength()) {
            int depth = ReadCatalogueLine(file, text);
            lines.emplace_back(depth, text);
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

// Each row parses one fixture into a new engine, then looks at the boxes, the action names of one
// type and the table entries of one action. A fixture may appear in several rows to check
// different types or actions.
TEST(InstructionCatalogue, EdgeCasesOfTheOutline)
{
    // An ellipsis fills the action up to 50 parameters: one of its own plus 49. The kinds string
    // then has 50 digits, a space and 50 item lists each ended by ";", here "x,y", 48 empty ones
    // and "A,B".
    const std::string optional49(49, '1'), edit49(49, '0'), items48(48, ';');
    struct Case {
        const char* file;
        int type;
        std::vector<std::string> actions;  // ActionNames of the type
        // -1 stands for a type without actions and skips the checks of single table entries.
        int action;                        // the action checked below
        int returnKind;
        // valueTypes has one character per parameter. kinds has one digit per parameter, a space,
        // then one ";" per parameter, so an action without parameters has "" and " ".
        std::string valueTypes, kinds;
        std::vector<std::string> errors;   // boxes other than the event-count comparison
    };
    const Case cases[] = {
        {"tab_inside.lan", 0, {"WhileBlock"}, 0, ReturnNone, "", " ", {}},
        {"string_alone.lan", 0, {"Act"}, 0, ReturnNone, "0", "0 ;", {}},
        {"two_spaces.lan", 0, {"Act"}, 0, ReturnValue, "0", "0 ;",
         {"Error : Parameter|Object #IfBlock\nMethod #0"}},
        {"ellipsis_choices.lan", 0, {"Act"}, 0, ReturnString, "0" + optional49,
         "1" + edit49 + " x,y;" + items48 + "A,B;", {}},
        {"no_final_crlf.lan", 0, {"First", "Second"}, 0, ReturnNone, "", " ", {}},
        {"no_final_crlf.lan", 0, {"First", "Second"}, 1, ReturnString, "", " ", {}},
        {"empty_line.lan", 0, {"Act"}, 0, ReturnNone, "", " ",
         {"Error : Empty Line|Object #IfBlock\nMethod #0",
          "Error : Return Value|Object #IfBlock\nMethod #0"}},
        {"bad_return_kind.lan", 0, {"Act"}, 0, ReturnNone, "", " ",
         {"Error : Return Value|Object #IfBlock\nMethod #0"}},
        {"lf_only.lan", 0, {}, -1, 0, "", "", {}},
        {"groups.lan", 0, {"Own"}, 0, ReturnNone, "", " ", {}},
        {"groups.lan", 12, {"Show"}, 0, ReturnNone, "", " ", {}},
        {"groups.lan", 3, {"Show", "Move"}, 1, ReturnValue, "0", "2 ;", {}},
        {"groups.lan", 45, {"Show", "Move"}, 1, ReturnValue, "0", "2 ;", {}},
        {"stray_lines.lan", 0, {"Act"}, 0, ReturnNone, "", " ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " action " + std::to_string(c.action));
        RuntimeEngine engine;
        CMessageBoxCapture capture;
        // Faults in the catalogue's content do not make the parse fail; they are reported in
        // boxes, and the tables are filled all the same.
        ASSERT_TRUE(ParseCatalogue(engine, Fixture(c.file)));
        EXPECT_EQ(Boxes(capture, false), c.errors);
        for (const MessageBoxCall& box : capture.Boxes()) {
            // Stricter than Boxes, which looks for the marker anywhere: a comparison box must
            // begin with it. These boxes carry a plain OK, the others the error icon.
            bool countCheck = box.text.find("eRRor0 : ") == 0;
            EXPECT_EQ(box.type, countCheck ? UINT(MB_OK) : UINT(MB_ICONERROR));
            EXPECT_EQ(box.owner, nullptr);
        }
        EXPECT_EQ(engine.ActionNames[c.type], c.actions);
        const CatalogueTables& tables = engine.Catalogue;
        // Fatal on failure, because the loop below indexes the tables by type.
        ASSERT_EQ(tables.TypeNames.size(), 74u);
        for (int t = 0; t < ObjectTypeCount; ++t) {
            // Parameter counts run parallel to the action names; an action's number is its index
            // in both.
            EXPECT_EQ(tables.ParamCounts[t].size(), engine.ActionNames[t].size());
            // At least, not exactly: a fixture that leaves a type out still gets a list long
            // enough for the type's events, while a longer list in the file is kept.
            EXPECT_GE(tables.EventNames[t].size(), EventCountByType[t]);
        }
        if (c.action < 0) continue;
        EXPECT_EQ(tables.ReturnKinds[c.type][c.action], c.returnKind);
        EXPECT_EQ(tables.ParamValueTypes[c.type][c.action], c.valueTypes);
        EXPECT_EQ(tables.ParamKinds[c.type][c.action], c.kinds);
        // The count has to agree with the per-parameter string, so 50 value types mean a count of
        // 50.
        EXPECT_EQ(tables.ParamCounts[c.type][c.action], static_cast<int>(c.valueTypes.size()));
    }
}

// Parses a generated catalogue in which nothing is odd, so no box may appear, the event-count
// comparisons included, and the sizes can be checked exactly.
TEST(InstructionCatalogue, WellFormedFileFillsEveryTable)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.File("full.lan"), FullCatalogue()));
    RuntimeEngine engine;
    CMessageBoxCapture capture;
    ASSERT_TRUE(ParseCatalogue(engine, folder.File("full.lan")));
    EXPECT_TRUE(capture.Boxes().empty());
    const CatalogueTables& tables = engine.Catalogue;
    for (int t = 0; t < ObjectTypeCount; ++t) {
        EXPECT_EQ(tables.TypeNames[t], ObjectTypeName(t));
        EXPECT_EQ(tables.EventNames[t].size(), EventCountByType[t]);
        EXPECT_EQ(engine.ActionNames[t], std::vector<std::string>{"Do"});
        EXPECT_EQ(tables.ParamNames[t][0], "How");
        EXPECT_EQ(tables.ParamValueTypes[t][0], "1");
        EXPECT_EQ(tables.ParamKinds[t][0], "1 ;");
        EXPECT_EQ(tables.ParamCounts[t][0], 1);
    }
    // Index 16 is the seventeenth event; its number in both texts shows that name and description
    // stay paired far down the list.
    EXPECT_EQ(tables.EventNames[TypeDialog][16], "On16");
    EXPECT_EQ(tables.EventDescriptions[TypeDialog][16], "When 16");
}

// Changes the event count of one type at a time and leaves the others right, so a box can only
// come from that type.
TEST(InstructionCatalogue, EventCountsAreComparedExceptForFunctions)
{
    struct Case {
        int type;
        unsigned events;
        std::vector<std::string> boxes;
    };
    // Seventeen events are too few for the dialog: On16 exists in the well-formed file and 17
    // still draws a box, so its proper count is higher.
    const Case cases[] = {
        {TypeFont, 2, {"ZTX|eRRor0 : 17"}},
        {TypeDialog, 17, {"ZTX|eRRor0 : 3"}},
        {TypeFunctions, 0, {}},  // its events are the dialog's function slots
    };
    TempFolder folder;
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(folder.File("odd.lan"), FullCatalogue(c.type, c.events)));
        RuntimeEngine engine;
        CMessageBoxCapture capture;
        ASSERT_TRUE(ParseCatalogue(engine, folder.File("odd.lan")));
        // Keeps the comparison boxes, which are the subject here.
        EXPECT_EQ(Boxes(capture), c.boxes) << c.type;
        // A short list is filled up, so that every event of the type can be named.
        EXPECT_GE(engine.Catalogue.EventNames[c.type].size(), EventCountByType[c.type]);
    }
}

TEST(InstructionCatalogue, DescriptionLinesAreJoinedByLineFeed)
{
    TempFolder folder;
    std::string text = FullCatalogue();
    // Must match the generated text byte for byte, since replace throws when find returns no
    // position.
    std::string first = "Dialog\r\n\tOn0\r\n\t\tWhen 0\r\n";
    // Adds a second line at depth 2 below the first event, which continues the description and
    // does not start a new event.
    text.replace(text.find(first), first.size(), first + "\t\tand then\r\n");
    ASSERT_TRUE(WriteFileBytes(folder.File("lines.lan"), text));
    RuntimeEngine engine;
    CMessageBoxCapture capture;
    ASSERT_TRUE(ParseCatalogue(engine, folder.File("lines.lan")));
    EXPECT_EQ(engine.Catalogue.EventDescriptions[TypeDialog][0], "When 0\nand then");
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST(InstructionCatalogue, TypesBeyondTheLastAreReportedAndSkipped)
{
    TempFolder folder;
    // The extra type comes after a complete catalogue and has an action of its own, to show that
    // its contents are passed over along with its name.
    ASSERT_TRUE(WriteFileBytes(folder.File("long.lan"),
                               FullCatalogue() + "Extra\r\n\t#END#\r\n\tMore\r\n"));
    RuntimeEngine engine;
    CMessageBoxCapture capture;
    ASSERT_TRUE(ParseCatalogue(engine, folder.File("long.lan")));
    // One box only: the surplus type gets no event-count comparison.
    EXPECT_EQ(Boxes(capture),
              std::vector<std::string>{"Error : Object|Object #Extra\nMore than 74 object types"});
    EXPECT_EQ(engine.Catalogue.TypeNames.size(), 74u);
    // More, the action of the skipped type, must not have been added to this list.
    EXPECT_EQ(engine.ActionNames[TypeVideo], std::vector<std::string>{"Do"});
}

TEST(InstructionCatalogue, EmptyPathAndMissingFile)
{
    RuntimeEngine engine;
    CMessageBoxCapture capture;
    // An empty path counts as success and gives blank tables of full size, so code that indexes
    // them by type and event still works.
    ASSERT_TRUE(ParseCatalogue(engine, ""));
    ASSERT_EQ(engine.Catalogue.TypeNames.size(), 74u);
    for (int t = 0; t < ObjectTypeCount; ++t) {
        EXPECT_EQ(engine.Catalogue.TypeNames[t], "");
        // As many empty names as the type has events.
        EXPECT_EQ(engine.Catalogue.EventNames[t], std::vector<std::string>(EventCountByType[t]));
        EXPECT_EQ(engine.Catalogue.EventDescriptions[t].size(), EventCountByType[t]);
        EXPECT_TRUE(engine.ActionNames[t].empty());
    }

    // Fills the tables first, so that the failed parse below has something it could destroy.
    ASSERT_TRUE(ParseCatalogue(engine, Fixture("string_alone.lan")));
    EXPECT_FALSE(ParseCatalogue(engine, Fixture("no_such_file.lan")));
    EXPECT_EQ(engine.ActionNames[0], std::vector<std::string>{"Act"});  // untouched
    EXPECT_EQ(engine.Catalogue.TypeNames[0], "IfBlock");
}
