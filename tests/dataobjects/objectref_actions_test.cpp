// References to objects and lists of them, and running actions of the referenced objects by
// name.
#include "runtime/actions/objectref_actions.h"

#include <gtest/gtest.h>

#include "tests/dataobjects/data_program.h"

using namespace program;
using namespace data;

namespace {

// Holds one reference, one object list and two number variables in different dialogs. "counter"
// lives in MAIN and "far" in "Other", so a test can tell whether both the dialog and the object
// were resolved.
class ReferenceTest : public ::testing::Test {
protected:
    ReferenceTest()
    {
        // The names a project carries for the number variable's actions, by number.
        auto& names = p.engine.ActionNames[TypeNumberVar];
        // Run finds an action by its place in this list: "Set" stands at index 8 and "Get" at 5,
        // so the order has to match the action numbers. "Launch", which a test asks for below, is
        // left out and therefore runs nothing.
        names = {"GetId", "GetName", "Add", "AddOne", "Divide", "Get", "GetInteger", "Multiply",
                 "Set", "Subtract", "SubtractOne"};
        other->DialogObject()->m_name = "Other";
        // Both dialogs have to be open, because a reference into a closed one can be neither set
        // nor run.
        Open(p.main);
        Open(other);
        p.Object(number)->m_name = "counter";
        p.Object(elsewhere)->m_name = "far";
    }

    std::string Do(Obj object, int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(object(action, parameters));
    }
    // The list keeps two parallel arrays: dialog ids as numbers here, and object ids as texts in
    // Objects(). Element i is the pair at index i of both.
    std::vector<double>& Dialogs() { return p.Object(list)->m_numberList; }
    std::vector<std::string>& Objects() { return p.Object(list)->m_texts; }

    // Members are built in the order they are declared, and the ids noted beside them follow from
    // it. The cases below spell out 12, 13 and 14, so a new Add among these lines, or a different
    // order, changes what they refer to.
    Program p;
    DialogRecord* other = p.AddDialog("Other");
    Obj ref = p.Add(TypeObjectRef);             // id 12
    Obj list = p.Add(TypeObjectList);           // id 13
    Obj number = p.Add(TypeNumberVar);          // id 14
    Obj elsewhere = p.Add(TypeNumberVar, other);  // id 12 of "Other"
};

}  // namespace

TEST_F(ReferenceTest, SetResolvesDialogAndObject)
{
    struct Case {
        const char* dialog;
        const char* object;
        bool resolves;
        int dialogId;
        int objectId;
    };
    // Where the dialog is found but the object is not, the search does not go on elsewhere:
    // "counter" exists in MAIN, yet {"Other", "counter"} resolves to nothing.
    const Case cases[] = {
        {"", "14", true, 0, 14},         // the reference's own dialog, by id
        {"", "counter", false, 0, 0},    // a name needs a named dialog
        {"MAIN", "counter", true, 0, 14},
        {"Other", "far", true, 1, 12},
        {"Other", "12", true, 1, 12},
        {"Nowhere", "14", true, 0, 14},  // a dialog name that names none is the own dialog
        {"Other", "counter", false, 0, 0},
        {"MAIN", "99", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a failed Set shows as an array still empty and not as the
        // pair left by the case before.
        p.Object(ref)->m_numbers.clear();
        EXPECT_EQ(Do(ref, ObjectRef::Set, {c.dialog, c.object}), "");
        if (!c.resolves) {
            EXPECT_TRUE(p.Object(ref)->m_numbers.empty()) << c.dialog << " " << c.object;
            continue;
        }
        // The reference is stored as two numbers, dialog id then object id; {"Other", "far"} gives
        // {1, 12}.
        std::vector<double> expected{double(c.dialogId), double(c.objectId)};
        EXPECT_EQ(p.Object(ref)->m_numbers, expected)
            << c.dialog << " " << c.object;
    }
}

TEST_F(ReferenceTest, SetToAClosedDialogKeepsTheOldReference)
{
    Do(ref, ObjectRef::Set, {"MAIN", "counter"});
    // Dropping the window closes the dialog while its object and name stay. The Set that follows
    // can't resolve "far", so the pair {0, 14} from the first Set survives.
    other->DialogObject()->m_pWindow.reset();
    Do(ref, ObjectRef::Set, {"Other", "far"});
    EXPECT_EQ(Do(ref, ObjectRef::GetObjectId), "14");
    EXPECT_EQ(Do(ref, ObjectRef::GetDialog), "MAIN");
}

TEST_F(ReferenceTest, RunsTheNamedActionWithTheRestOfTheParameters)
{
    EXPECT_EQ(Do(ref, ObjectRef::GetObjectId), "0");
    EXPECT_EQ(Do(ref, ObjectRef::GetDialog), "");
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Set", "5"}), "");  // unset: nothing runs
    Do(ref, ObjectRef::Set, {"Other", "far"});
    // Run answers with the result of the action it ran: Set gives 5, then Add 2 gives 7. The
    // unknown name after them leaves the 7 alone, as the last Get shows.
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Set", "5"}), "5");
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Add", "2"}), "7");
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Launch", "2"}), "");
    EXPECT_EQ(Do(ref, ObjectRef::GetDialog), "Other");

    // Closed, the reference stays but runs nothing; open again, it runs.
    auto window = std::move(other->DialogObject()->m_pWindow);
    // The window is only moved aside, so the variable keeps its 7 and can be read again once the
    // window is back.
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Get"}), "");
    EXPECT_EQ(Do(ref, ObjectRef::GetDialog), "Other");
    other->DialogObject()->m_pWindow = std::move(window);
    EXPECT_EQ(Do(ref, ObjectRef::Run, {"Get"}), "7");
}

TEST_F(ReferenceTest, ListAddsInsertsAndRuns)
{
    EXPECT_EQ(Do(list, ObjectList::Add, {"MAIN", "counter"}), "");
    EXPECT_EQ(Do(list, ObjectList::Add, {"Other", "far"}), "");
    // An object that can't be resolved is not added, so the count below is 2 and not 3.
    EXPECT_EQ(Do(list, ObjectList::Add, {"Other", "missing"}), "");
    EXPECT_EQ(Do(list, ObjectList::GetCount), "2");
    // Index -1 appends and answers the new element's index. The empty dialog name stands for the
    // list's own dialog, where id 14 is "counter".
    EXPECT_EQ(Do(list, ObjectList::Insert, {"-1", "", "14"}), "2");
    EXPECT_EQ(Do(list, ObjectList::Insert, {"0", "Other", "missing"}), "");
    EXPECT_EQ(Do(list, ObjectList::GetCount), "3");
    EXPECT_EQ(Do(list, ObjectList::GetObjectId, {"1"}), "12");
    // With three elements the last index is 2, so 3 is out of range: the id reads as "0", and Run
    // at the same index answers with an empty text.
    EXPECT_EQ(Do(list, ObjectList::GetObjectId, {"3"}), "0");
    EXPECT_EQ(Do(list, ObjectList::GetDialog, {"1"}), "Other");
    EXPECT_EQ(Do(list, ObjectList::Run, {"1", "Set", "3"}), "3");
    EXPECT_EQ(Do(list, ObjectList::Run, {"0", "Set", "4"}), "4");
    EXPECT_EQ(Do(list, ObjectList::Run, {"3", "Set", "9"}), "");
    EXPECT_EQ(Do(list, ObjectList::Run, {"2", "Get"}), "4");  // the same object as element 0
}

TEST_F(ReferenceTest, ListReordersBothArraysAlike)
{
    // Starts each case from the pairs (0, 14), (1, 12) and (0, 13). Writing the arrays directly
    // keeps the cases independent of Add.
    auto fill = [&] {
        Dialogs() = {0, 1, 0};
        Objects() = {"14", "12", "13"};
    };
    struct Case {
        int action;
        std::vector<std::string> parameters;
        const char* result;
        std::vector<double> dialogs;
        std::vector<std::string> objects;
    };
    // Shift by 1 drops the last pair and fills the gap with -1 in both arrays, and SetSize pads
    // the same way. Move to -1 means to the end and answers the new index, here 2. An index out of
    // range or an object that can't be found leaves both arrays as they were.
    const Case cases[] = {
        {ObjectList::Move, {"0", "-1"}, "2", {1, 0, 0}, {"12", "13", "14"}},
        {ObjectList::Move, {"1", "1"}, "-1", {0, 1, 0}, {"14", "12", "13"}},
        {ObjectList::Shift, {"1"}, "", {-1, 0, 1}, {"-1", "14", "12"}},
        {ObjectList::Shift, {"-2"}, "", {0, -1, -1}, {"13", "-1", "-1"}},
        {ObjectList::Remove, {"1"}, "", {0, 0}, {"14", "13"}},
        {ObjectList::Remove, {"3"}, "", {0, 1, 0}, {"14", "12", "13"}},
        {ObjectList::Swap, {"0", "1"}, "1", {1, 0, 0}, {"12", "14", "13"}},
        {ObjectList::Swap, {"0", "3"}, "0", {0, 1, 0}, {"14", "12", "13"}},
        {ObjectList::SetSize, {"4"}, "", {0, 1, 0, -1}, {"14", "12", "13", "-1"}},
        {ObjectList::SetSize, {"1"}, "", {0}, {"14"}},
        {ObjectList::Clear, {}, "", {}, {}},
        {ObjectList::Set, {"-1", "Other", "far"}, "", {1, 1, 1}, {"12", "12", "12"}},
        {ObjectList::Set, {"2", "Other", "far"}, "", {0, 1, 1}, {"14", "12", "12"}},
        {ObjectList::Set, {"3", "Other", "far"}, "", {0, 1, 0}, {"14", "12", "13"}},
        {ObjectList::Set, {"0", "Other", "none"}, "", {0, 1, 0}, {"14", "12", "13"}},
    };
    for (const Case& c : cases) {
        fill();
        EXPECT_EQ(Do(list, c.action, c.parameters), c.result) << c.action;
        EXPECT_EQ(Dialogs(), c.dialogs) << c.action;
        EXPECT_EQ(Objects(), c.objects) << c.action;
    }
    fill();
    Do(list, ObjectList::Shift, {"1"});
    // A gap left by Shift is a valid element that refers to nothing: its id reads as "-1", not the
    // "0" of an index out of range.
    EXPECT_EQ(Do(list, ObjectList::GetObjectId, {"0"}), "-1");
    EXPECT_EQ(Do(list, ObjectList::GetDialog, {"0"}), "");
    EXPECT_EQ(Do(list, ObjectList::Run, {"0", "Get"}), "");
}

TEST_F(ReferenceTest, ShuffleKeepsPairsTogether)
{
    // Each pair starts as the same number in both arrays, so a pair torn apart by the shuffle
    // shows up as a mismatch below.
    for (int i = 0; i < 30; ++i) {
        Dialogs().push_back(i);
        Objects().push_back(std::to_string(i));
    }
    // A fixed seed for std::rand keeps a shuffle that draws from it the same on every run, so the
    // check that something moved does not hang on chance.
    std::srand(11);
    Do(list, ObjectList::Shuffle);
    bool moved = false;
    for (size_t i = 0; i < Dialogs().size(); ++i) {
        EXPECT_EQ(std::to_string(static_cast<int>(Dialogs()[i])), Objects()[i]);
        moved = moved || Dialogs()[i] != static_cast<double>(i);
    }
    EXPECT_TRUE(moved);
}
