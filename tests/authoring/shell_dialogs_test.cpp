// The Import Project and Sub Application Properties dialogs' work without their windows: the
// rows an import lists and what it copies, and the export table's rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/project/instruction_text.h"
#include "authoring/shell/project_import.h"
#include "authoring/shell/sub_application_dialog.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"

using testing_support::TempFolder;

namespace {

// The open project has MAIN and SPARE; the other one has MAIN, TOOLS (whose button sets its own
// caption and HELPER's text) and HELPER.
class ProjectImport : public ::testing::Test {
protected:
    // Builds both projects in memory. The ids of TOOLS and HELPER are kept because an import is
    // asked for by id, not by name. The ASSERT_TRUE leaves only this method, but a fatal failure
    // in SetUp also makes gtest skip the test body, so no test runs with the ids still 0.
    void SetUp() override
    {
        here.AddDialog("MAIN", "Open project");
        here.AddDialog("SPARE", "Spare");
        other.AddDialog("MAIN", "Other");
        DialogRecord* tools = other.AddDialog("TOOLS", "Tools");
        DialogRecord* helper = other.AddDialog("HELPER", "Helper");
        ObjectRecord* button = other.AddObject(tools, TypePushButton, "m_Open");
        other.AddObject(helper, TypeTextVar, "m_Text");
        other.SetEvent(tools, button, 0, {"#m_Open.SetText<\"x\">"});
        std::string call;
        ASSERT_TRUE(EncodeInstructionLine(other.engine, helper->m_id, "#m_Text.Set<\"v\">", call, false));
        button->m_events[0].lines.push_back(call);
        toolsId = tools->m_id;
        helperId = helper->m_id;
    }

    // Must stay above the two projects: members are constructed in order of declaration, and both
    // take their folder from it.
    TempFolder temp;
    ProjectOnDisk here{temp.Path(), "here"};
    ProjectOnDisk other{temp.Path(), "other"};
    int toolsId = 0, helperId = 0;
};

TEST_F(ProjectImport, RowsNameEachDialogAndMarkTheNamesTaken)
{
    const std::vector<ImportRow> rows = ImportRows(here.engine, other.engine);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "MAIN");
    EXPECT_TRUE(rows[0].nameTaken);
    EXPECT_EQ(rows[1].name, "TOOLS");
    EXPECT_FALSE(rows[1].nameTaken);
    // The button added in SetUp is counted on top of the objects that each new dialog starts with.
    EXPECT_EQ(rows[1].objectCount, BuiltInObjectCount + 1);
    EXPECT_EQ(rows[1].id, toolsId);
    // A project imported into itself: every name is taken.
    for (const ImportRow& row : ImportRows(here.engine, here.engine)) EXPECT_TRUE(row.nameTaken) << row.name;
}

// The ids come back in the order in which the dialogs were asked for, so ids[0] is the copy of
// TOOLS and ids[1] that of HELPER. Both are imported in one call, which lets a call from one to
// the other be checked.
TEST_F(ProjectImport, CopiesTakeFreeIdsAndTheirCallsFollowThem)
{
    const int before = here.engine.DialogCount();
    const std::vector<int> ids = ImportDialogs(here.engine, other.engine, {toolsId, helperId}, true);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(here.engine.DialogCount(), before + 2);
    const DialogRecord* copy = here.engine.FindDialog(ids[0]);
    EXPECT_EQ(copy->DialogObject()->m_name, "TOOLS");
    // If the two ids were equal, the checks on the lines below could not tell a call to TOOLS from
    // a call to HELPER.
    EXPECT_NE(ids[0], ids[1]);
    const std::vector<std::string>& lines = copy->Slot(BuiltInObjectCount)->m_events[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    // An encoded line carries the id of its dialog right after its first character, so the new id
    // has to be found at position 1. An id left as it was in the other project would fail here
    // unless it happened to equal the new one.
    EXPECT_EQ(lines[0].find(std::to_string(ids[0])), 1u) << "its own calls address the copy";
    EXPECT_EQ(lines[1].find(std::to_string(ids[1])), 1u) << "calls of HELPER address HELPER's copy";
}

// The last argument, false, leaves the code behind. The loop goes through the built-in objects as
// well as the button, so a line surviving in any event of the copy is reported with its object's
// name.
TEST_F(ProjectImport, WithoutCodeTheCopiesKeepTheirObjectsButNoLines)
{
    const std::vector<int> ids = ImportDialogs(here.engine, other.engine, {toolsId}, false);
    ASSERT_EQ(ids.size(), 1u);
    const DialogRecord* copy = here.engine.FindDialog(ids[0]);
    ASSERT_EQ(copy->ObjectCount(), BuiltInObjectCount + 1);
    EXPECT_EQ(copy->Slot(BuiltInObjectCount)->m_name, "m_Open");
    for (const auto& object : copy->m_objects)
        for (const EventRecord& event : object->m_events) EXPECT_TRUE(event.lines.empty()) << object->m_name;
}

// The second argument is the row whose own name does not count as taken, or -1 for a new row.
// "Start" is refused for a new row but accepted for row 0, which already has it, while "Stop" is
// refused for row 0 because row 1 holds it. "x-y" fails for its form, whatever the row.
TEST(SubApplicationExports, NamesAreIdentifiersListedOnce)
{
    ExportTable table;
    table.Add("Start", "None");
    table.Add("Stop", "MAIN:Stop");
    const struct {
        const char* name;
        int skip;
        bool accepted;
    } cases[] = {
        {"Pause", -1, true}, {"a b", -1, false}, {"", -1, false}, {"Start", -1, false},
        {"Start", 0, true},  {"Stop", 0, false}, {"x-y", 1, false}, {"_x9", 1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(table.Accepts(c.name, c.skip), c.accepted) << c.name << " " << c.skip;
}

TEST(SubApplicationExports, TheTableGoesBackWholeAndParametersKeepTheirKind)
{
    TempFolder temp;
    ProjectOnDisk project(temp.Path(), "exports");
    DialogRecord* main = project.AddDialog("MAIN", "Main");
    main->m_functionNames[0] = "Compute";
    project.engine.ExportNames = {"Old"};   // a file that gave only the names
    ExportTable table = ExportTable::Of(project.engine);
    ASSERT_EQ(table.targets.size(), 1u);
    EXPECT_EQ(table.targets[0], "None");
    // With the only row gone, the one added next becomes row 0, which is why its parameter goes to
    // parameters[0].
    table.Remove(0);
    table.Add("Sum", "MAIN:Compute");
    table.parameters[0].push_back(ExportParameter("Text", "String"));
    table.StoreIn(project.engine);
    // The whole vectors are compared, so a leftover of "Old" would fail. The return kind was never
    // set and is stored as "None".
    EXPECT_EQ(project.engine.ExportNames, std::vector<std::string>{"Sum"});
    EXPECT_EQ(project.engine.ExportTargets, std::vector<std::string>{"MAIN:Compute"});
    EXPECT_EQ(project.engine.ExportReturnKinds, std::vector<std::string>{"None"});
    EXPECT_EQ(ExportParameterName(project.engine.ExportParameters[0][0]), "Text");
    EXPECT_EQ(ExportParameterKind(project.engine.ExportParameters[0][0]), "String");

    const std::vector<std::string> choices = ExportTargetChoices(project.engine);
    EXPECT_EQ(choices.front(), "MAIN:Compute");
    EXPECT_EQ(choices.back(), "None");
    // The function is listed once, although it is now both a function of MAIN and the stored
    // target of "Sum".
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "MAIN:Compute"), 1);
}

}  // namespace
