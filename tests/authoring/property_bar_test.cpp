// The property bar of the real ztx.exe, driven from outside: selecting a control in the dialog
// editor shows its rows, a value typed into a row reaches the control's preview, a refused name
// says why, and looking at objects without changing them leaves the project file as it was.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/list_probe.h"
#include "tools/winprobe.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::WaitForFocus;
using ztxtest::Ztx;

namespace {

// A preview window's child ID is this base plus the object's m_id, so the object with m_id 12
// would be looked up as 3012.
constexpr int PreviewIdBase = 3000;
constexpr int PropertyListId = 2005;

// Each test first fills the project in memory through Add, then calls Open, which writes it to
// disk and starts the program on it. Changes to a record after Open are not saved by the fixture,
// so styles, colours and properties must be set before it.
class PropertyBar : public ::testing::Test {
protected:
    PropertyBar() { main = project.AddDialog("MAIN", "Property test"); }

    // The place is given as edges and stored as a position and a size: {20, 20, 120, 45} becomes x
    // 20, y 20, width 100, height 25. The returned record lets a test set its style or properties
    // before Open.
    ObjectRecord* Add(int type, const std::string& name, RECT place)
    {
        ObjectRecord* object = project.AddObject(main, type, name);
        object->m_x = place.left;
        object->m_y = place.top;
        object->m_width = place.right - place.left;
        object->m_height = place.bottom - place.top;
        return object;
    }

    // The ASSERT macros leave only the function they stand in, and that function must return void.
    // This is why Open, Select and TypeInto return nothing.
    void Open()
    {
        project.Save();
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        // The tests click at fixed points of the view, so the frame gets a fixed place and size
        // instead of whatever it started with.
        MoveWindow(ztx->Frame(), 0, 0, 1100, 800, TRUE);
        view = ztx->View();
        list = probe::FindChild(ztx->Frame(), PropertyListId);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(ztx->OpenFirstDialog());
        // The slots below BuiltInObjectCount belong to built-in objects, so this is the first one
        // the test added. Open needs at least one such object, with a preview, to know that the
        // dialog has been drawn; tests that only use the dialog itself still add a button for
        // this.
        const int first = main->Slot(BuiltInObjectCount)->m_id;
        ASSERT_TRUE(probe::WaitUntil([&] { return Preview(first) != nullptr; }, Patience));
    }

    HWND Preview(int objectId) const { return probe::FindChild(view, PreviewIdBase + objectId); }

    int Rows() const { return static_cast<int>(probe::Send(list, LVM_GETITEMCOUNT)); }

    int RowOf(const std::string& title) const
    {
        for (int row = 0; row < Rows(); ++row)
            if (probe::ListViewText(list, row, 0) == title) return row;
        return -1;
    }

    // A missing row gives a text and not a failure, so a wait can keep asking while the list is
    // being refilled, and a failed check prints something readable.
    std::string Value(const std::string& title) const
    {
        const int row = RowOf(title);
        return row < 0 ? "<no row>" : probe::ListViewText(list, row, 1);
    }

    // Selects what lies under a point of the dialog and waits for the bar to show its type.
    void Select(POINT point, const std::string& type)
    {
        probe::ClickAt(view, point);
        // The TYPE row is the only sign that the selection has changed. Going from one object to
        // another of the same type would meet this condition at once, before the rows are
        // refilled, so successive selections in a test need different types.
        ASSERT_TRUE(probe::WaitUntil([&] { return Value("TYPE") == type; }, Patience)) << Value("TYPE");
    }

    // Clicks the value of a text row and types into its edit box.
    void TypeInto(const std::string& title, const std::string& text)
    {
        const int row = RowOf(title);
        ASSERT_GE(row, 0) << title;
        const RECT cell = probe::ListViewCellRect(list, row, 1);
        probe::ClickAt(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        HWND edit = nullptr;
        ASSERT_TRUE(probe::WaitUntil([&] {
            edit = probe::FindChildByClass(list, "Edit");
            // Keys go to the window with the focus, so finding the edit box is not enough: typing
            // before it has the focus would lose characters or send them elsewhere.
            return edit && WaitForFocus(edit);
        }, Patience));
        // Deleting first matters for an empty text: TypeText then adds nothing, and the row is
        // left empty instead of keeping its old value.
        probe::PressKey(VK_DELETE);   // the value is selected
        probe::TypeText(text);
    }

    // Clicks the value of a row and waits for its editor, a child of the list of that class.
    HWND OpenRow(const std::string& title, const char* editorClass, const std::string& text = "")
    {
        const int row = RowOf(title);
        if (row < 0) return nullptr;
        const RECT cell = probe::ListViewCellRect(list, row, 1);
        probe::ClickAt(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        HWND editor = nullptr;
        probe::WaitUntil([&] {
            editor = probe::FindChildByClass(list, editorClass, text);
            return editor && IsWindowVisible(editor);
        }, Patience);
        return editor;
    }

    // The message box the bar shows, read and closed.
    std::string ErrorBox()
    {
        HWND box = ztx->WaitForDialog("Error");
        if (!box) return "<no box>";
        // The text is read before the box is closed, since its window is gone afterwards. The wait
        // for its end lets the next click reach the property list again.
        const std::string text = probe::TextOf(probe::FindChild(box, 0xFFFF));
        probe::Command(box, IDOK);
        probe::WaitUntil([&] { return !IsWindow(box); }, Patience);
        return text;
    }

    // Members are destroyed in reverse order, so the program object goes first, then the project,
    // and the temporary folder that holds the file goes last.
    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "bar"};
    DialogRecord* main = nullptr;
    std::unique_ptr<Ztx> ztx;
    HWND view = nullptr;
    HWND list = nullptr;
};

TEST_F(PropertyBar, SelectingAControlShowsTheRowsOfItsType)
{
    ObjectRecord* button = Add(TypePushButton, "m_Button", {20, 20, 120, 45});
    button->m_style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    ObjectRecord* edit = Add(TypeEditBox, "m_Edit", {20, 60, 170, 82});
    edit->m_style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    Open();
    Select({60, 30}, "PushButton");
    EXPECT_EQ(Rows(), 18);
    EXPECT_EQ(Value("Name"), "m_Button");
    EXPECT_EQ(Value("Align"), "Center");
    EXPECT_EQ(Value("Vertical Align"), "Center");
    EXPECT_EQ(Value("Tab Stop"), "TRUE");
    EXPECT_EQ(Value("Left"), "20");
    Select({60, 70}, "EditBox");
    EXPECT_EQ(Value("Align"), "Left");
    EXPECT_EQ(Value("Border"), "TRUE");
    // This point lies right of and below both controls, which end at x 170 and y 82, so the click
    // hits the dialog itself.
    Select({250, 150}, "Dialog");
    EXPECT_EQ(Value("Name"), "MAIN");
    EXPECT_EQ(Value("Width"), "320");
}

TEST_F(PropertyBar, AnEditCommitsWhenTheAuthorClicksElsewhere)
{
    const int id = Add(TypePushButton, "m_Button", {20, 20, 120, 45})->m_id;
    Add(TypeEditBox, "m_Edit", {20, 60, 170, 82});
    Open();
    Select({60, 30}, "PushButton");
    TypeInto("Caption", "Hello");
    // No Enter is pressed after typing; selecting the other control is what must commit the
    // caption. The button's preview is then found by its saved id, as the bar now shows the edit
    // box.
    Select({60, 70}, "EditBox");
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(Preview(id)) == "Hello"; }, Patience))
        << probe::TextOf(Preview(id));
    // Enter commits a row at once: the preview moves.
    Select({60, 30}, "PushButton");
    EXPECT_EQ(Value("Caption"), "Hello");
    TypeInto("Left", "40");
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(probe::WaitUntil([&] {
        RECT placed{};
        GetWindowRect(Preview(id), &placed);
        // A RECT is converted as two points, from the screen to the view's client area, the
        // coordinates in which Left is expected to show.
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&placed), 2);
        return placed.left == 40;
    }, Patience));
}

TEST_F(PropertyBar, AChoiceCommitsAtOnceAndAPictureTakesItsImagesSize)
{
    project.AddResource("Image", "Pic.bmp", MakeBmp(RGB(0, 128, 0)));
    ObjectRecord* picture = Add(TypePicture, "m_Picture", {20, 20, 120, 120});
    // The byte A4 separates a property's name from its value. The literal is split before the 1
    // because a hex escape takes every hex digit that follows, so \xA41 would be read as one
    // escape.
    picture->m_properties = {"Image\xA4None", "Auto Resize\xA4" "1"};
    Open();
    Select({60, 60}, "Picture");
    HWND choices = OpenRow("Image", "ListBox");
    ASSERT_NE(choices, nullptr);
    ASSERT_EQ(probe::Send(choices, LB_GETCOUNT), 2);   // "None", "image/pic.bmp"
    const int itemHeight = static_cast<int>(probe::Send(choices, LB_GETITEMHEIGHT));
    // The middle of the second item: with items 16 pixels high, y is 16 + 8 = 24. The click alone
    // must commit the choice.
    probe::ClickAt(choices, POINT{10, itemHeight + itemHeight / 2});
    EXPECT_TRUE(probe::WaitUntil([&] { return Value("Image") == "image/pic.bmp"; }, Patience));
    // The picture starts at 100 by 100 with Auto Resize on, so 16 shows that it took the size of
    // the image. The preview window is checked too, as the rows alone would not prove it was
    // resized.
    EXPECT_TRUE(probe::WaitUntil([&] { return Value("Width") == "16"; }, Patience)) << Value("Width");
    EXPECT_EQ(Value("Height"), "16");
    RECT placed{};
    GetClientRect(Preview(picture->m_id), &placed);
    EXPECT_EQ(placed.right, 16);
}

TEST_F(PropertyBar, TheClearButtonGivesAColourRowTheDefault)
{
    Add(TypePushButton, "m_Button", {20, 20, 120, 45});
    main->DialogObject()->m_color1 = RGB(255, 0, 0);
    Open();
    Select({250, 150}, "Dialog");
    EXPECT_EQ(Value("Back Color"), "255, 0, 0");
    HWND clear = OpenRow("Back Color", "Button", "X");
    ASSERT_NE(clear, nullptr);
    EXPECT_NE(probe::FindChildByClass(list, "Button", ".."), nullptr);
    RECT box{};
    GetClientRect(clear, &box);
    probe::ClickAt(clear, POINT{box.right / 2, box.bottom / 2});
    EXPECT_TRUE(probe::WaitUntil([&] { return Value("Back Color") == "-1"; }, Patience))
        << Value("Back Color");
}

TEST_F(PropertyBar, AFontChosenIsStoredAsFaceAndSize)
{
    Add(TypePushButton, "m_Button", {20, 20, 120, 45});
    Open();
    Select({250, 150}, "Dialog");
    HWND choose = OpenRow("Font", "Button", "...");
    ASSERT_NE(choose, nullptr);
    RECT box{};
    GetClientRect(choose, &box);
    probe::ClickAt(choose, POINT{box.right / 2, box.bottom / 2});
    HWND chooser = ztx->WaitForDialog("Font");
    ASSERT_NE(chooser, nullptr);
    constexpr int FaceBox = 0x470, SizeBox = 0x472;
    HWND face = nullptr, size = nullptr;
    ASSERT_TRUE(probe::WaitUntil([&] {   // the dialog fills itself after it appears
        HWND faceBox = probe::FindChild(chooser, FaceBox), sizeBox = probe::FindChild(chooser, SizeBox);
        face = faceBox ? probe::FindChildByClass(faceBox, "Edit") : nullptr;
        size = sizeBox ? probe::FindChildByClass(sizeBox, "Edit") : nullptr;
        return face && size && IsWindowVisible(chooser);
    }, Patience));
    probe::ClickAt(face, POINT{5, 5});
    probe::PressKey(VK_END);
    // End followed by Shift+Home selects the whole text, so what is typed replaces the old face
    // instead of being inserted into it. The size is replaced in the same way.
    probe::PressKey(VK_HOME, {VK_SHIFT});
    probe::TypeText("Tahoma");
    probe::ClickAt(size, POINT{5, 5});
    probe::PressKey(VK_END);
    probe::PressKey(VK_HOME, {VK_SHIFT});
    probe::TypeText("12");
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(probe::WaitUntil([&] { return Value("Font") == "Tahoma, 12"; }, Patience)) << Value("Font");
    ASSERT_TRUE(ztx->SaveWithTheKeys(project.path));
    // The row shows the face and size joined by a comma, while the file joins them with the byte
    // A4.
    EXPECT_NE(ReadFileBytes(project.path).find("Tahoma\xA4" "12"), std::string::npos);
}

TEST_F(PropertyBar, ADialogRenamedRenamesItsItemInTheProjectTree)
{
    Add(TypePushButton, "m_Button", {20, 20, 120, 45});
    project.AddDialog("SECOND", "Second");
    Open();
    HWND tree = probe::FindChild(ztx->Frame(), ID_TREE_RESOURCES);
    ASSERT_EQ(ztx->SelectedTreeText(tree), "MAIN");
    Select({250, 150}, "Dialog");
    TypeInto("Name", "SECOND");   // another dialog's name
    probe::PressKey(VK_RETURN);
    // ErrorBox also closes the message, which must happen before the second name can be typed.
    EXPECT_EQ(ErrorBox(), "Choose another ID, it's already used.");
    TypeInto("Name", "START");
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(probe::WaitUntil([&] { return ztx->SelectedTreeText(tree) == "START"; }, Patience))
        << ztx->SelectedTreeText(tree);
}

TEST_F(PropertyBar, ARefusedNameSaysWhyAndKeepsTheOldOne)
{
    Add(TypePushButton, "m_Button", {20, 20, 120, 45});
    Add(TypeEditBox, "m_Edit", {20, 60, 170, 82});
    Open();
    Select({60, 30}, "PushButton");
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Please enter an ID for this control."},
        {"m_Edit", "Choose another ID, it's already used."},
        {"m-one", "Choose another ID, it's not valid."},
    };
    for (const auto& c : cases) {
        TypeInto("Name", c.typed);
        probe::PressKey(VK_RETURN);
        EXPECT_EQ(ErrorBox(), c.message) << c.typed;
        // The old name must be back before the next case starts, since every case is typed over
        // m_Button.
        EXPECT_TRUE(probe::WaitUntil([&] { return Value("Name") == "m_Button"; }, Patience))
            << Value("Name");
    }
}

TEST_F(PropertyBar, LookingAtObjectsWithoutChangesSavesTheSameFile)
{
    ObjectRecord* picture = Add(TypePicture, "m_Picture", {20, 20, 60, 60});
    // No such image is added to the project, and the path mixes upper and lower case; both must
    // come through a selection and a save unchanged.
    picture->m_properties = {"Image\xA4Image/Missing.BMP", "Auto Resize\xA4" "0"};
    picture->m_style = WS_CHILD | WS_VISIBLE;   // a picture's file has no border names
    Add(TypeAnimation, "m_Anim", {80, 20, 140, 60})->m_properties.clear();
    Add(TypeGroupBox, "m_Group", {20, 80, 200, 140});
    Add(TypeNumberVar, "m_Number", {0, 0, 0, 0});
    Open();
    const std::string before = ReadFileBytes(project.path);
    ASSERT_FALSE(before.empty());
    Select({40, 40}, "Picture");
    Select({110, 40}, "Animation");
    Select({30, 130}, "GroupBox");
    Select({250, 150}, "Dialog");
    // Save, and wait for the file to be written again.
    SYSTEMTIME longAgo{2000, 1, 6, 1, 12, 0, 0, 0};
    FILETIME old{};
    SystemTimeToFileTime(&longAgo, &old);
    HANDLE file = CreateFileA(project.path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Equal bytes alone would also be found if nothing had been saved. With the write time set
    // back to 2000, a new write can be told from the old file even when its content is the same.
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);
    ASSERT_TRUE(ztx->SaveWithTheKeys(project.path));
    EXPECT_EQ(ReadFileBytes(project.path), before);
}

}  // namespace
