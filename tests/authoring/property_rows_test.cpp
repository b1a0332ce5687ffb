// The property bar's rows of each object type: what they show, and that only the rows the
// author changed are written back into the record.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "authoring/dialogeditor/property_rows.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"

using testing_support::TempFolder;

namespace {

class PropertyRows : public ::testing::Test {
protected:
    PropertyRows()
    {
        main = project.AddDialog("MAIN", "Rows");
        project.engine.ProjectFolder = temp.Path() + "\\";
    }

    ObjectRecord* Add(int type, const std::string& name) { return project.AddObject(main, type, name); }

    std::vector<PropertyRow> Rows(const ObjectRecord* object) const
    {
        return BuildPropertyRows(project.engine, main->m_id, *object);
    }

    // The pointer leads into the vector given, so it holds only as long as that vector. With a
    // temporary from Rows, use it within the same expression.
    static const PropertyRow* Find(const std::vector<PropertyRow>& rows, const std::string& title)
    {
        for (const PropertyRow& row : rows)
            if (row.title == title) return &row;
        return nullptr;
    }

    // A missing row gives a text of its own, so that it cannot pass for a row with an empty value.
    static std::string Shown(const std::vector<PropertyRow>& rows, const std::string& title)
    {
        const PropertyRow* row = Find(rows, title);
        return row ? row->value : "<no row>";
    }

    // Shows the object, changes the rows given (title, new value) and writes them back.
    std::string Change(ObjectRecord* object, const std::vector<std::pair<std::string, std::string>>& edits)
    {
        // These rows keep the values as first shown, and values runs beside them index by index.
        // ApplyChangedRows gets both and can tell an edited row from one left alone.
        const std::vector<PropertyRow> rows = Rows(object);
        std::vector<std::string> values;
        for (const PropertyRow& row : rows) values.push_back(row.value);
        for (const auto& [title, value] : edits) {
            bool found = false;
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].title == title) values[i] = value, found = true;
            // Without this check a misspelt title would edit nothing, and a test that expects
            // unchanged fields would pass for the wrong reason.
            EXPECT_TRUE(found) << title;
        }
        // An empty text means the changes were accepted, otherwise it is the message of the
        // refusal.
        return ApplyChangedRows(project.engine, main->m_id, *object, rows, values);
    }

    // Every field the rows could write.
    static std::string Fields(const ObjectRecord& o)
    {
        std::string text = o.m_name + "|" + o.m_caption + "|" + o.m_text;
        // The casts give the fields one type for the list. A long has 32 bits on Windows, so a
        // style of 0xFFFFFFFF reads as -1, which is enough to compare before with after.
        for (long v : {long(o.m_x), long(o.m_y), long(o.m_width), long(o.m_height), long(o.m_style),
                       long(o.m_exStyle), long(o.m_typeStyle1), long(o.m_typeStyle2),
                       long(o.m_anchor), long(o.m_color1), long(o.m_color2)})
            text += "|" + std::to_string(v);
        for (const std::string& entry : o.m_properties) text += "|" + entry;
        return text;
    }

    // The folder is declared before the project because the project is built from its path.
    // Destruction runs the other way, so the project goes first.
    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "rows"};
    DialogRecord* main = nullptr;
};

TEST_F(PropertyRows, AlignmentWithoutBitsShowsTheDefaultOfEachType)
{
    const struct {
        int type;
        const char* shown;
    } cases[] = {{TypePushButton, "Center"}, {TypeEditBox, "Left"}, {TypeRichEdit, "Left"},
                 {TypeGroupBox, "Left"}, {TypeScrollingText, "Left"}};
    for (const auto& c : cases) {
        ObjectRecord* object = Add(c.type, "m_" + std::to_string(c.type));
        // Both style words are overwritten, so that no alignment bit from Add remains. The same
        // absence of bits means centred for a push button and left for the other four.
        object->m_style = WS_CHILD | WS_VISIBLE;
        object->m_typeStyle1 = 0;
        EXPECT_EQ(Shown(Rows(object), "Align"), c.shown) << c.type;
    }
}

TEST_F(PropertyRows, EachTypeShowsItsRowsInOrder)
{
    ObjectRecord* button = Add(TypePushButton, "m_Button");
    std::vector<std::string> titles;
    for (const PropertyRow& row : Rows(button)) titles.push_back(row.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"TYPE", "Name", "Caption", "Visible", "Enable",
                                                 "Alignment", "Left", "Top", "Width", "Height",
                                                 "Border", "Client Border", "Static Border",
                                                 "Default Button", "Multiline", "Tab Stop", "Align",
                                                 "Vertical Align"}));
    EXPECT_EQ(Shown(Rows(button), "TYPE"), "PushButton");

    const std::vector<PropertyRow> tip = Rows(Add(TypeToolTip, "m_Tip"));
    // Type and name come first, then 32 rows from "Control 0" at index 2 to "Text 15" at index 33.
    ASSERT_EQ(tip.size(), 2u + 32u);
    EXPECT_EQ(tip[2].title, "Control 0");
    EXPECT_EQ(tip[33].title, "Text 15");
    // Its control choices are the window controls of its own dialog.
    EXPECT_EQ(tip[2].choices, (std::vector<std::string>{"None", "m_Button"}));

    // A variable has no window to place or style, so just the type and the name remain.
    EXPECT_EQ(Rows(Add(TypeNumberVar, "m_Number")).size(), 2u);
    for (int type : {TypePicture, TypeFrame, TypeGroupBox, TypeScrollBar, TypeTabControl, TypeScrollingText})
        EXPECT_EQ(Find(Rows(Add(type, "m_T" + std::to_string(type))), "Border"), nullptr) << type;
}

TEST_F(PropertyRows, MissingValuesShowTheirDefaults)
{
    ObjectRecord* self = main->DialogObject();
    // The byte A4 parts the font's name from its size. The literal is split because a hex escape
    // takes in all hex digits that follow, so "12" would become part of it.
    self->m_text = "Arial\xA4" "12";
    EXPECT_EQ(Shown(Rows(self), "Font"), "Arial, 12");
    EXPECT_EQ(Shown(Rows(self), "Clone Count"), "0");
    // Without the separator there is no size to show, and the row stays empty instead of showing
    // half a font.
    self->m_text = "Arial";
    EXPECT_EQ(Shown(Rows(self), "Font"), "");
    ObjectRecord* animation = Add(TypeAnimation, "m_Anim");
    // With no entries at all, a colour shows as black and a file as "None".
    animation->m_properties.clear();
    EXPECT_EQ(Shown(Rows(animation), "Transparent Color"), "0, 0, 0");
    EXPECT_EQ(Shown(Rows(animation), "Image"), "None");
    ObjectRecord* reference = Add(TypeObjectRef, "m_Ref");
    // No object m_Gone exists, so the row falls back to "None". The choices below hold the dialog
    // itself and even the reference being edited.
    reference->m_properties = {"Object\xA4MAIN:m_Gone"};
    EXPECT_EQ(Shown(Rows(reference), "Object"), "None");
    EXPECT_EQ(Find(Rows(reference), "Object")->choices,
              (std::vector<std::string>{"None", "MAIN:MAIN", "MAIN:m_Anim", "MAIN:m_Ref"}));
}

TEST_F(PropertyRows, FileChoicesAreTheKindFolderInLowerCase)
{
    project.AddResource("Image", "Zebra.BMP", "x");
    project.AddResource("Image", "apple.bmp", "x");
    // The subfolder must not show up among the files. The result is sorted after "None", since
    // apple.bmp was added second and comes first, and paths get a forward slash.
    CreateDirectoryA((temp.Path() + "\\Image\\Sub").c_str(), nullptr);
    EXPECT_EQ(ListProjectFiles(project.engine.ProjectFolder, "Image\\*.*"),
              (std::vector<std::string>{"None", "image/apple.bmp", "image/zebra.bmp"}));
    ObjectRecord* picture = Add(TypePicture, "m_Picture");
    picture->m_properties = {"Image\xA4image/zebra.bmp"};
    EXPECT_EQ(Shown(Rows(picture), "Image"), "image/zebra.bmp");
}

// Showing an object and leaving it, without a change, leaves every field as it was: what the
// rows cannot show (a missing file, a missing colour, upper-case names, bits no row stands for,
// a non-visual object's rectangle) is kept.
TEST_F(PropertyRows, RowsLeftAloneChangeNothing)
{
    for (int type = TypeDialog; type < ObjectTypeCount; ++type) {
        // Of the types below BuiltInObjectCount just the dialog is tried, through the object it
        // already has. The others are added like an author's objects.
        if (type > TypeDialog && type < BuiltInObjectCount) continue;
        ObjectRecord* object = type == TypeDialog ? main->DialogObject() : Add(type, "m_T" + std::to_string(type));
        object->m_caption = "caption";
        object->m_text = "kept text";
        // The values from here on are ones a row could not give back if it were written again: all
        // style bits at once, a file that does not exist, an entry no row knows, and " 7x" as a
        // count.
        object->m_style = 0xFFFFFFFFu;
        object->m_exStyle = 0x12345678u;
        object->m_typeStyle1 = 0xFFu;
        object->m_typeStyle2 = 0xF0u;
        object->m_anchor = 21;
        object->m_color2 = 0x123456;
        object->m_properties = {"Image\xA4Image/Missing.BMP", "Unknown\xA4value", "Clone Count\xA4 7x"};
        const std::string before = Fields(*object);
        // No edits, so the values handed back equal those shown. If each row were written
        // regardless, the missing image would turn into "None" here.
        EXPECT_EQ(Change(object, {}), "") << type;
        EXPECT_EQ(Fields(*object), before) << type;
    }
}

TEST_F(PropertyRows, AChangedRowWritesItsFieldOnly)
{
    ObjectRecord* self = main->DialogObject();
    // The Image row shows "None" for this missing file. Changing the font must leave the entry as
    // it is, upper case included.
    self->m_properties = {"Image\xA4Image/Missing.BMP"};
    ASSERT_EQ(Change(self, {{"Font", "Arial, 12"}}), "");
    EXPECT_EQ(self->m_text, "Arial\xA4" "12");
    EXPECT_EQ(self->m_properties, (std::vector<std::string>{"Image\xA4Image/Missing.BMP"}));
    ASSERT_EQ(Change(self, {{"Font", ""}}), "");
    EXPECT_EQ(self->m_text, "");

    ObjectRecord* animation = Add(TypeAnimation, "m_Anim");
    ASSERT_EQ(Change(animation, {{"Transparent Color", "255, 0, 255"}}), "");
    // Colours are stored as one decimal number with red lowest: 255 + 0 * 256 + 255 * 65536 =
    // 16711935. The value "-1" is kept as it stands.
    EXPECT_EQ(GetPropertyValue(animation->m_properties, "Transparent Color"), "16711935");
    ASSERT_EQ(Change(animation, {{"Transparent Color", "-1"}}), "");
    EXPECT_EQ(GetPropertyValue(animation->m_properties, "Transparent Color"), "-1");

    ObjectRecord* button = Add(TypePushButton, "m_Button");
    // 0x100 is BS_LEFT. Right must replace it with 0x200: merely adding the bit would give 0x300,
    // which is BS_CENTER.
    button->m_style = WS_CHILD | WS_VISIBLE | 0x100;
    ASSERT_EQ(Change(button, {{"Align", "Right"}, {"Alignment", "Resize/Bottom"}, {"Left", "-5"}}), "");
    EXPECT_EQ(button->m_style, static_cast<uint32_t>(WS_CHILD | WS_VISIBLE | 0x200));
    EXPECT_EQ(button->m_anchor, 14);
    EXPECT_EQ(button->m_x, -5);

    ObjectRecord* list = Add(TypeListView, "m_List");
    ASSERT_EQ(Change(list, {{"Drag and Drop", "FALSE"}, {"Style", "Report View"}, {"Enable", "FALSE"}}), "");
    // This bit works the other way round: FALSE for "Drag and Drop" sets it. "Enable" is alike,
    // where FALSE sets WS_DISABLED.
    EXPECT_EQ(list->m_typeStyle1 & 0x10, 0x10u);
    // The low two bits hold the view of a list view as a number, and 1 is LVS_REPORT.
    EXPECT_EQ(list->m_style & 3, 1u);
    EXPECT_EQ(list->m_style & WS_DISABLED, static_cast<uint32_t>(WS_DISABLED));

    ObjectRecord* tabs = Add(TypeTabControl, "m_Tabs");
    ASSERT_EQ(Change(tabs, {{"Tab 3", "Third"}}), "");
    EXPECT_EQ(GetPropertyValue(tabs->m_properties, "Tab 3"), "Third");
}

TEST_F(PropertyRows, ANameIsCheckedBeforeAnythingIsWritten)
{
    ObjectRecord* button = Add(TypePushButton, "m_Button");
    Add(TypeEditBox, "m_Edit");
    // A name may start with a digit, but blanks, hyphens and bytes beyond ASCII are refused.
    // "Mouse" is taken although no test object has that name, and so is the dialog's own name.
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"", "Please enter an ID for this control."},
        {"m one", "Choose another ID, it's not valid."},
        {"m-one", "Choose another ID, it's not valid."},
        {"m\xE9", "Choose another ID, it's not valid."},
        {"m_Edit", "Choose another ID, it's already used."},
        {"Mouse", "Choose another ID, it's already used."},
        {"MAIN", "Choose another ID, it's already used."},
        {"1st_Button", ""},
        {"m_button", ""},
    };
    for (const auto& c : cases) {
        // Read again in each round, because an accepted name stays: when "m_button" is tried, the
        // button is called "1st_Button".
        const std::string before = button->m_name;
        EXPECT_EQ(Change(button, {{"Name", c.name}, {"Caption", "changed"}}), c.refusal) << c.name;
        EXPECT_EQ(button->m_name, *c.refusal ? before : std::string(c.name)) << c.name;
        // The caption is edited together with the name, so a refused name must hold back the
        // caption too. It is emptied after each round so that an earlier success cannot count for
        // the next.
        EXPECT_EQ(button->m_caption == "changed", !*c.refusal) << c.name;
        button->m_caption.clear();
    }
}

// A dialog's name is checked against the other dialogs, not just against its own objects. A
// refusal leaves the name, and a free one is then accepted.
TEST_F(PropertyRows, ADialogCannotTakeTheNameOfAnother)
{
    project.AddDialog("SECOND", "Second");
    ObjectRecord* self = main->DialogObject();
    EXPECT_EQ(Change(self, {{"Name", "SECOND"}}), "Choose another ID, it's already used.");
    EXPECT_EQ(self->m_name, "MAIN");
    EXPECT_EQ(Change(self, {{"Name", "THIRD"}}), "");
    EXPECT_EQ(self->m_name, "THIRD");
}

}  // namespace
