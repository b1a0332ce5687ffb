// Records, ids and lookups of the engine.
#include "runtime/engine/runtime_engine.h"

#include "runtime/engine/dialog_series.h"

#include <gtest/gtest.h>

// Exercises how RuntimeEngine makes, names, numbers, copies and finds its records. A new record
// gets the lowest free id, which is not its place in the list, so the tests remove records and
// watch the gaps being filled. Lookups by name answer an id or index, or a negative code: -1 for a
// malformed name, -2 for an unknown dialog or type, -3 for a name that is not there. Tests that
// need an engine make their own and share no state.
TEST(EngineRecords, FirstDialogOfAFreshEngine)
{
    RuntimeEngine engine;
    EXPECT_EQ(engine.NextFreeDialogId(), 0);
    DialogRecord* dialog = engine.NewDialogRecord();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_id, 0);
    EXPECT_EQ(dialog->m_openerId, -1);
    ASSERT_EQ(dialog->ObjectCount(), 12);
    // In a new dialog the first twelve objects have index, id and type all equal, so a type below
    // 12 also serves as the id of its object. Added objects start at 12.
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(dialog->m_objects[slot]->m_id, slot);
        EXPECT_EQ(dialog->m_objects[slot]->m_type, slot);
        EXPECT_EQ(dialog->m_objects[slot]->EventCount(), static_cast<int>(EventCountByType[slot]));
    }
    const ObjectRecord& self = *dialog->DialogObject();
    // The dialog's own object is named "obj3" plus the dialog id, here 0; the other slots get
    // "obj" and their id alone.
    EXPECT_EQ(self.m_name, "obj30");
    EXPECT_EQ(self.m_x, 0);
    EXPECT_EQ(self.m_y, 0);
    EXPECT_EQ(self.m_width, 520);
    EXPECT_EQ(self.m_height, 340);
    EXPECT_EQ(dialog->m_objects[5]->m_name, "obj5");
    EXPECT_EQ(dialog->m_objects[5]->m_caption, "New Object");
    // 0x50000000 is WS_CHILD | WS_VISIBLE.
    EXPECT_EQ(dialog->m_objects[5]->m_style, 0x50000000u);
    ASSERT_EQ(dialog->m_functionNames.size(), 100u);
    EXPECT_EQ(dialog->m_functionNames.front(), "zzFunc001");
    // Names count from 1 with three digits, so index 9 holds "zzFunc010". There are as many names
    // as object 2 has events.
    EXPECT_EQ(dialog->m_functionNames[9], "zzFunc010");
    EXPECT_EQ(dialog->m_functionNames.back(), "zzFunc100");
    EXPECT_EQ(dialog->m_objects[2]->EventCount(), 100);
    EXPECT_EQ(dialog->m_objects[0]->EventCount(), 0);
}

TEST(EngineRecords, DialogNamesAndIdsStayUnique)
{
    RuntimeEngine engine;
    engine.NewDialogRecord()->DialogObject()->m_name = "obj31";
    DialogRecord* second = engine.NewDialogRecord();
    EXPECT_EQ(second->m_id, 1);
    // The search for a name starts at the dialog's id 1 and moves on to 2, while the id itself
    // stays 1.
    EXPECT_EQ(second->DialogObject()->m_name, "obj32");  // obj31 is taken by the first
}

// A series of dialogs, as the readers make them, gives each the id and name that making them
// one at a time would: the lowest free id, and "obj3" + n from that id on that no dialog has,
// seeing how the dialog made last was renamed or copied into meanwhile.
TEST(EngineRecords, ASeriesOfDialogsGetsTheIdsAndNamesOfDialogsMadeOneByOne)
{
    RuntimeEngine engine;
    for (int i = 0; i < 6; ++i) engine.NewDialogRecord();
    engine.RemoveDialog(1);
    engine.RemoveDialog(3);
    engine.FindDialog(4)->DialogObject()->m_name = "obj37";   // ids 0, 2, 4, 5 left

    DialogSeries series(engine);
    struct Step { int id; const char* name; const char* renamed; bool copied; };
    // For id 6 the search starts at obj36, held by dialog 3 since its renaming, passes obj37 of
    // dialog 4 and ends at obj38. Id 8 finds obj38 and obj39 taken and gets obj310; renaming that
    // dialog to Form0 frees the name for id 9.
    const Step steps[] = {
        {1, "obj31", "Tools", false},
        {3, "obj33", "obj36", false},
        {6, "obj38", nullptr, false},     // obj36 was named so since, obj37 before
        {7, "obj39", nullptr, false},
        {8, "obj310", "Form0", true},     // a copy of obj30, then named as a clone
        {9, "obj310", nullptr, false},    // free again
    };
    for (const Step& s : steps) {
        DialogRecord* dialog = series.New();
        EXPECT_EQ(dialog->m_id, s.id) << s.name;
        EXPECT_EQ(dialog->DialogObject()->m_name, s.name);
        EXPECT_EQ(engine.FindDialog(s.id), dialog);
        if (s.copied) {
            engine.CopyDialogRecord(*engine.FindDialog(0), *dialog);
            // The copy brings the id of dialog 0 along. Without this line two dialogs would answer
            // to 0 and id 8 would look free.
            dialog->m_id = s.id;
        }
        if (s.renamed) dialog->DialogObject()->m_name = s.renamed;
    }
    // One at a time, after the series: the same rule.
    EXPECT_EQ(engine.NextFreeDialogId(), 10);
    DialogRecord* alone = engine.NewDialogRecord();
    EXPECT_EQ(alone->m_id, 10);
    EXPECT_EQ(alone->DialogObject()->m_name, "obj311");
    ASSERT_EQ(engine.DialogCount(), 11);
    // Dialogs 0, 2, 4 and 5 kept indices 0 to 3 after the removals, so id 1, made next, stands at
    // index 4.
    EXPECT_EQ(engine.FindDialogIndex(1), 4);   // in the order made, not by id
    EXPECT_EQ(engine.FindDialogIndex(10), 10);
    EXPECT_EQ(engine.FindDialogIndex(11), -1);
}

TEST(EngineRecords, FreedObjectIdIsGivenAgain)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    for (int i = 0; i < 3; ++i) engine.NewObjectRecord(dialog->m_id, TypePushButton);
    EXPECT_EQ(dialog->ObjectCount(), 15);
    // Objects 12, 13 and 14 were added; erasing index 12 removes id 12 and leaves a gap below the
    // higher ids.
    dialog->m_objects.erase(dialog->m_objects.begin() + 12);
    EXPECT_EQ(engine.NextFreeObjectId(dialog->m_id), 12);
    EXPECT_EQ(engine.NewObjectRecord(dialog->m_id, TypeEditBox)->m_id, 12);
    EXPECT_EQ(engine.NewObjectRecord(dialog->m_id, -1), nullptr);
    EXPECT_EQ(engine.NewObjectRecord(dialog->m_id, 74), nullptr);
    // A dialog that does not exist gives null here and -1 from NextFreeObjectId, so both answers
    // need a check before use.
    EXPECT_EQ(engine.NewObjectRecord(42, TypeEditBox), nullptr);
    EXPECT_EQ(engine.NextFreeObjectId(42), -1);
}

TEST(EngineRecords, LookupCodes)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    dialog->DialogObject()->m_name = "MAIN";
    engine.NewObjectRecord(0, TypeTextVar)->m_name = "Greeting";
    engine.ActionNames[TypeTextVar] = {"Get", "Set"};

    struct Case { int dialog; const char* name; int expected; };
    // The name is judged before the dialog: "has space" in the missing dialog 9 gives -1, not -2.
    // Case counts, so "greeting" is not found.
    const Case objectCases[] = {
        {0, "Greeting", 12}, {0, "MAIN", 3}, {0, "Nobody", -3}, {9, "Greeting", -2},
        {9, "has space", -1}, {0, "", -1}, {0, "caf\xE9", -1}, {0, "greeting", -3},
    };
    for (const auto& c : objectCases)
        EXPECT_EQ(engine.FindObjectIdByName(c.dialog, c.name), c.expected) << c.name;

    EXPECT_EQ(engine.FindDialogIdByName("MAIN"), 0);
    EXPECT_EQ(engine.FindDialogIdByName("Other"), -3);
    EXPECT_EQ(engine.FindDialogIdByName("a-b"), -1);
    EXPECT_EQ(engine.FindDialogByName("MAIN"), dialog);

    EXPECT_EQ(engine.FindTypeListName(TypeTextVar, "Set"), 1);
    EXPECT_EQ(engine.FindTypeListName(TypeTextVar, "Clear"), -3);
    EXPECT_EQ(engine.FindTypeListName(74, "Set"), -2);
    EXPECT_EQ(engine.FindTypeListName(-1, "Set"), -2);
    EXPECT_EQ(engine.FindTypeListName(TypeTextVar, "Se t"), -1);

    EXPECT_EQ(engine.FindObjectInDialog(0, 12)->m_name, "Greeting");
    EXPECT_EQ(engine.FindObjectInDialog(1, 12), nullptr);
    // The fraction is cut off, not rounded: 12.9 finds object 12. A number beyond the range of int
    // finds nothing.
    EXPECT_EQ(engine.FindObjectByNumber(dialog, 12.9)->m_id, 12);
    EXPECT_EQ(engine.FindObjectByNumber(dialog, 1e30), nullptr);
    EXPECT_EQ(engine.FindObjectIndex(0, 12), 12);
    EXPECT_EQ(engine.FindObjectIndex(0, 13), -1);
    EXPECT_EQ(engine.FindDialogIndex(0), 0);
    EXPECT_EQ(engine.FindDialogIndex(1), -1);
}

TEST(EngineRecords, PropertyValues)
{
    // Byte 0xA4 parts name from value. The literals are split after it because a hex escape would
    // take in a following f, a or b as another digit.
    PropertyList properties = {"", "Broken", "Name\xA4" "first", "Name\xA4" "second",
                               "Data\xA4" "a\xA4" "b"};
    // With a name given twice, the first entry wins.
    EXPECT_EQ(GetPropertyValue(properties, "Name"), "first");
    EXPECT_EQ(GetPropertyValue(properties, "name"), "");
    // Only the first separator splits the entry; a later one belongs to the value.
    EXPECT_EQ(GetPropertyValue(properties, "Data"), "a\xA4" "b");
    EXPECT_EQ(GetPropertyValue(properties, "Broken"), "");
    EXPECT_EQ(GetPropertyValue(properties, "Nam"), "");
}

TEST(EngineRecords, CopiedObjectKeepsItsDataButNoPreparedLines)
{
    RuntimeEngine engine;
    engine.NewDialogRecord();
    ObjectRecord* source = engine.NewObjectRecord(0, TypePushButton);
    source->m_name = "Ok";
    source->m_properties = {"Image\xA4" "a.bmp"};
    source->m_strings = {"x"};
    source->m_events[2].lines = {"$comment", "\x01" "0\x02" "12\x03" "1\x04\x06"};
    source->m_events[2].debugFlag = 1;
    // Gives the source one prepared line, so that the count of 0 in the copy below shows that it
    // was left out and not merely absent.
    source->m_events[2].prepared.resize(1);

    ObjectRecord copy;
    RuntimeEngine::CopyObjectRecord(*source, copy);
    EXPECT_EQ(copy.m_name, "Ok");
    // The id is copied unchanged, so a copy meant for the same dialog needs a new one.
    EXPECT_EQ(copy.m_id, source->m_id);
    EXPECT_EQ(copy.m_properties, source->m_properties);
    EXPECT_EQ(copy.m_strings, source->m_strings);
    ASSERT_EQ(copy.EventCount(), 6);
    EXPECT_EQ(copy.m_events[2].lines, source->m_events[2].lines);
    EXPECT_EQ(copy.m_events[2].debugFlag, 1);
    EXPECT_EQ(copy.m_events[2].ExecutableCount(), 0);
}

TEST(ObjectTypes, NamesAndEventCounts)
{
    EXPECT_STREQ(ObjectTypeName(TypeIfBlock), "IfBlock");
    EXPECT_STREQ(ObjectTypeName(TypeDvdPlayer), "DvdPlayer");
    EXPECT_STREQ(ObjectTypeName(TypeVideo), "Video");
    // An unknown type gives an empty string, not a null pointer.
    EXPECT_STREQ(ObjectTypeName(74), "");
    EXPECT_EQ(EventCountByType[TypeDialog], 18u);
    EXPECT_EQ(EventCountByType[TypeThumbnailList], 16u);
    EXPECT_EQ(EventCountByType[TypeVideo], 11u);
}
