// The object factory: every window object of a dialog gets its control, with the class, styles
// and initial content its record asks for.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

void AddProperty(ObjectRecord* object, const std::string& name, const std::string& value)
{
    // Properties are appended in call order and none is replaced, so adding the same name twice
    // leaves two entries in the record.
    object->m_properties.push_back(name + PropertySeparator + value);
}

}  // namespace

// Puts one object of each listed type into a single dialog, runs the built program and examines
// its windows from outside, by control identifier. Counts of items, tabs and tools then show how
// the content properties were split up.
TEST(Factory, ControlsGetTheirClassesStylesAndContent)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 600, 400);
    struct Row {
        int type;
        const char* className;
        DWORD style;    // bits that must be set
        DWORD exStyle;
    };
    // The order matters: objects[i] is checked against rows[i], and the content below goes to
    // objects[3], [8] and [14], the combo box, list box and tab control. A row inserted higher up
    // shifts those indices.
    const Row rows[] = {
        {TypePushButton, "Button", 0, 0},
        {TypeImageButton, "Button", 0, 0},
        {TypeCheckBox, "Button", BS_CHECKBOX, 0},
        {TypeComboBox, "ComboBox", 0, 0},
        {TypeEditBox, "Edit", 0, WS_EX_CLIENTEDGE},
        {TypeExtension, "Static", 0, 0},
        {TypeGroupBox, "Button", BS_GROUPBOX, WS_EX_TRANSPARENT},
        {TypeListView, "SysListView32", 0, 0},
        {TypeListBox, "ListBox", LBS_NOTIFY, 0},
        {TypeMdiClient, "MDIClient", 0, 0},
        {TypeRadioButton, "Button", BS_RADIOBUTTON, 0},
        {TypeRichEdit, "RichEdit20A", 0, 0},
        {TypeScrollBar, "ScrollBar", 0, 0},
        {TypeSlider, "msctls_trackbar32", TBS_DOWNISLEFT, 0},
        {TypeTabControl, "SysTabControl32", 0, 0},
        {TypeTreeView, "SysTreeView32", 0, 0},
        {TypeVideo, "ZENTRIXVIDEO", WS_CLIPCHILDREN, 0},
    };
    std::vector<ObjectRecord*> objects;
    int x = 0;
    for (const Row& row : rows) {
        // Objects stand 35 pixels apart, 16 to a line. The seventeenth has x = 560, so it wraps to
        // column 0 of the second line, with the rectangle {0, 70, 30, 100}.
        ObjectRecord* object = project.AddObject(main, row.type, "Object" + std::to_string(row.type),
                                                 {x % 560, 10 + (x / 560) * 60, x % 560 + 30, 40 + (x / 560) * 60});
        if (row.type == TypeEditBox) object->m_exStyle = WS_EX_CLIENTEDGE;
        objects.push_back(object);
        x += 35;
    }
    ObjectRecord* combo = objects[3];
    AddProperty(combo, "Content", "a|b|");
    ObjectRecord* list = objects[8];
    AddProperty(list, "Content", "one|\"t|wo\"|three");
    ObjectRecord* tabs = objects[14];
    AddProperty(tabs, "Tab 0", "First");
    AddProperty(tabs, "Tab 1", "Second");
    // There is no "Tab 2", so this one lies beyond the gap and must not appear.
    AddProperty(tabs, "Tab 3", "Never");
    // Of these entries, 0 and 2 become tools. Entry 1 matches no object, entry 3 ends the list,
    // and entry 4 names a real control but comes after that end, which leaves a count of 2.
    ObjectRecord* tip = project.AddObject(main, TypeToolTip, "Tip");
    AddProperty(tip, "Control 0", objects[0]->m_name);
    AddProperty(tip, "Text 0", "Push it");
    AddProperty(tip, "Control 1", "NoSuchObject");
    AddProperty(tip, "Control 2", objects[2]->m_name);
    AddProperty(tip, "Text 2", "Check it");
    AddProperty(tip, "Control 3", "None");
    AddProperty(tip, "Control 4", objects[3]->m_name);
    // Left out of objects, so the loop below looks for no control for it.
    project.AddObject(main, TypeNumberVar, "NoWindow");

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    for (size_t i = 0; i < objects.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(objects[i]->m_name);
        HWND control = probe::FindChild(window, objects[i]->m_id + 3000);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), window);
        EXPECT_STRCASEEQ(probe::ClassOf(control).c_str(), row.className);
        // Only the bits named in the row are compared, so a row with 0 accepts whatever style the
        // control has, and further bits may be set: BS_AUTOCHECKBOX (3) would also pass for
        // BS_CHECKBOX (2).
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)) & row.style, row.style);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(control, GWL_EXSTYLE)) & row.exStyle, row.exStyle);
        RECT rect;
        GetWindowRect(control, &rect);
        EXPECT_EQ(rect.right - rect.left, 30);
    }
    // A trailing separator adds an empty item; quotes do not protect a separator.
    EXPECT_EQ(probe::Send(probe::FindChild(window, combo->m_id + 3000), CB_GETCOUNT), 3);
    // The quoted text is cut in two: one, "t, wo" and three.
    EXPECT_EQ(probe::Send(probe::FindChild(window, list->m_id + 3000), LB_GETCOUNT), 4);
    // Tabs stop at the first missing name.
    EXPECT_EQ(probe::Send(probe::FindChild(window, tabs->m_id + 3000), TCM_GETITEMCOUNT), 2);
    // Tools stop at the first "None"; names that match nothing are skipped.
    HWND tipWindow = probe::FindTopWindow(TOOLTIPS_CLASSA, "", program.Id());
    ASSERT_NE(tipWindow, nullptr);
    EXPECT_EQ(GetWindow(tipWindow, GW_OWNER), window);
    EXPECT_EQ(probe::Send(tipWindow, TTM_GETTOOLCOUNT), 2);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
