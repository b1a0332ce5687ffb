// The dialog editor of the real ztx.exe, driven from outside with real mouse drags and keys: a
// project's MAIN dialog is opened from the project tree, and what the author does shows in the
// previews, the live windows of its controls.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/shell_settings.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/registry_utils.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::TempFolder;
using ztxtest::Patience;
using ztxtest::Quoted;
using probe::ScreenPixel;
using ztxtest::WaitForFocus;
using ztxtest::Ztx;

namespace {

constexpr int PreviewIdBase = 3000;

// The grid steps of the editor, kept in the registry and put back afterwards.
class GridSteps {
public:
    GridSteps(int x, int y)
    {
        RegWriteValue(HKEY_CURRENT_USER, SettingsKey, "DE_CellWidth", std::to_string(x));
        RegWriteValue(HKEY_CURRENT_USER, SettingsKey, "DE_CellHeight", std::to_string(y));
    }
    ~GridSteps()
    {
        RegDeleteNamedValue(HKEY_CURRENT_USER, SettingsKey, "DE_CellWidth");
        RegDeleteNamedValue(HKEY_CURRENT_USER, SettingsKey, "DE_CellHeight");
    }
};

class DialogEditor : public ::testing::Test {
protected:
    DialogEditor() { main = project.AddDialog("MAIN", "Editor test"); }

    // A control of the MAIN dialog at a place of its own.
    ObjectRecord* Add(int type, const std::string& name, RECT place)
    {
        ObjectRecord* object = project.AddObject(main, type, name);
        object->m_x = place.left;
        object->m_y = place.top;
        object->m_width = place.right - place.left;
        object->m_height = place.bottom - place.top;
        return object;
    }

    // Saves the project, starts ztx on it and opens MAIN in the dialog editor through the
    // project tree: its "Dialog" folder, then the dialog.
    void Open()
    {
        project.Save();
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        // Room for the whole dialog in the view.
        MoveWindow(ztx->Frame(), 0, 0, 1100, 800, TRUE);
        view = ztx->View();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ztx->OpenFirstDialog());
        // The previews are made in list order: the last one tells that all are there.
        const DialogRecord* dialog = project.engine.DialogAt(0);
        for (int slot = dialog->ObjectCount() - 1; slot >= BuiltInObjectCount; --slot) {
            const ObjectRecord* object = dialog->Slot(slot);
            if (object->m_type < FirstControlType) continue;
            ASSERT_TRUE(probe::WaitUntil([&] { return Preview(object->m_id) != nullptr; }, Patience));
            break;
        }
    }

    HWND Preview(int objectId) const { return probe::FindChild(view, PreviewIdBase + objectId); }

    // A click on a control (with Ctrl: added to the selection), then the wait until its top-left
    // handle shows: the next input finds the selection made.
    void Pick(int objectId, POINT point, bool add = false)
    {
        if (add) probe::ClickAt(view, point, {VK_CONTROL});
        else probe::ClickAt(view, point);
        const RECT placed = Placed(objectId);
        const POINT handle{placed.left - 3, placed.top - 3};
        EXPECT_TRUE(probe::WaitUntil(
            [&] { return ScreenPixel(view, handle) == GetSysColor(COLOR_HIGHLIGHT); }, Patience))
            << "no handle on " << objectId;
    }

    // Where a preview stands, in the view's client coordinates (the dialog's, unscrolled).
    RECT Placed(int objectId) const
    {
        RECT rect{-1, -1, -1, -1};
        HWND preview = Preview(objectId);
        if (!preview) return rect;
        GetWindowRect(preview, &rect);
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    bool WaitForLeft(int objectId, int left) const
    {
        return probe::WaitUntil([&] { return Placed(objectId).left == left; }, Patience);
    }

    // A real drag from one view point to another, in two moves, once ztx's main window shows at
    // its start (a preview there is part of it): ztx's splash stays above every window for its
    // first two seconds.
    void Drag(POINT from, POINT to)
    {
        POINT start = from;
        ClientToScreen(view, &start);
        ASSERT_TRUE(probe::WaitUntil([&] {
            return GetAncestor(WindowFromPoint(start), GA_ROOT) == GetAncestor(view, GA_ROOT);
        }, Patience));
        probe::PressMouseAt(view, from);
        probe::MoveMouseTo(view, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        probe::MoveMouseTo(view, to);
        probe::ReleaseMouseAt(view, to);
    }

    void ClickToolbarButton(UINT command)
    {
        HWND toolbar = probe::FindChildByClass(ztx->Frame(), "ToolbarWindow32", "Dialog Editor");
        ASSERT_NE(toolbar, nullptr);
        const RECT button = ztx->ToolbarButtonRect(toolbar, command);
        ASSERT_FALSE(IsRectEmpty(&button)) << command;
        probe::ClickAt(toolbar, POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    }

    // Opens the editor's context menu at a point of the view; keys then go to the menu.
    void ContextMenuAt(POINT at)
    {
        probe::RightClickAt(view, at);
        ASSERT_TRUE(ztx->WaitForMenus(1));
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "editor"};
    DialogRecord* main = nullptr;
    std::unique_ptr<Ztx> ztx;
    HWND view = nullptr;
};

TEST_F(DialogEditor, ADragOfFourPixelsSnapsToTheGrid)
{
    GridSteps steps(8, 8);
    const int id = Add(TypePushButton, "m_Button", {13, 40, 113, 65})->m_id;
    Open();
    ASSERT_EQ(Placed(id).left, 13);
    Drag({60, 50}, {64, 50});
    EXPECT_TRUE(WaitForLeft(id, 16)) << Placed(id).left;
    EXPECT_EQ(Placed(id).top, 40);
}

TEST_F(DialogEditor, EscapeDuringADragChangesNothing)
{
    const int id = Add(TypePushButton, "m_Button", {13, 40, 113, 65})->m_id;
    Open();
    probe::PressMouseAt(view, {60, 50});
    probe::MoveMouseTo(view, {90, 80});
    probe::MoveMouseTo(view, {100, 90});
    probe::PressKey(VK_ESCAPE);
    probe::ReleaseMouseAt(view, {100, 90});
    // The arrow key after it moves the button by one step from where it stood.
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitForLeft(id, 14)) << Placed(id).left;
    EXPECT_EQ(Placed(id).top, 40);
}

TEST_F(DialogEditor, TheRubberBandSelectsTheControlsInsideIt)
{
    const int a = Add(TypePushButton, "m_A", {20, 20, 120, 45})->m_id;
    const int b = Add(TypeCheckBox, "m_B", {20, 60, 120, 82})->m_id;
    const int c = Add(TypePushButton, "m_C", {200, 60, 300, 85})->m_id;
    Open();
    Drag({10, 10}, {130, 100});
    // The arrow key moves what is selected, one grid step.
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitForLeft(a, 21));
    EXPECT_TRUE(WaitForLeft(b, 21));
    EXPECT_EQ(Placed(c).left, 200);
}

TEST_F(DialogEditor, TabSelectsTheNextControlAndWrapsToTheFirst)
{
    const int first = Add(TypePushButton, "m_First", {20, 20, 120, 45})->m_id;
    Add(TypeNumberVar, "m_Number", {0, 0, 0, 0});   // not on the surface: passed over
    const int last = Add(TypePushButton, "m_Last", {20, 60, 120, 85})->m_id;
    Open();
    probe::ClickAt(view, {60, 70});
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_TAB);
    probe::PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitForLeft(first, 21));
    EXPECT_EQ(Placed(last).left, 20);
}

TEST_F(DialogEditor, AlignToTopAndSameSpacingLineControlsUp)
{
    int ids[4];
    const int lefts[4] = {0, 15, 70, 90};
    for (int i = 0; i < 4; ++i)
        ids[i] = Add(TypePushButton, "m_B" + std::to_string(i), {lefts[i], 30 + 30 * i, lefts[i] + 10, 55 + 30 * i})->m_id;
    Open();
    probe::PressKey('A', {VK_CONTROL});
    ClickToolbarButton(ID_ALIGN_TOP);
    ASSERT_TRUE(probe::WaitUntil([&] { return Placed(ids[3]).top == 30; }, Patience));
    ClickToolbarButton(ID_SAME_HSPACE);
    const int expected[4] = {0, 30, 60, 90};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(WaitForLeft(ids[i], expected[i])) << i << ": " << Placed(ids[i]).left;
        EXPECT_EQ(Placed(ids[i]).top, 30) << i;
    }
}

TEST_F(DialogEditor, AnAlignmentFromTheToolbarIsAChangeToSave)
{
    Add(TypePushButton, "m_A", {20, 20, 120, 45});
    const int b = Add(TypePushButton, "m_B", {60, 60, 160, 85})->m_id;
    Open();
    probe::PressKey('A', {VK_CONTROL});
    ClickToolbarButton(ID_ALIGN_LEFT);
    ASSERT_TRUE(WaitForLeft(b, 20));
    // File, Exit: the program asks whether to save.
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('F', {VK_MENU});
    probe::PressKey('X');
    HWND question = ztx->WaitForDialog("Zentrix");
    ASSERT_NE(question, nullptr);
    PostMessageA(question, WM_CLOSE, 0, 0);
}

// The previews' stacking, top first: they are made again in list order after a z-order change,
// each below the ones before it, as the program makes its controls.
std::vector<int> PreviewOrder(HWND view)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(view, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child) - PreviewIdBase);
    return ids;
}

TEST_F(DialogEditor, ToFrontAndToBackMoveTheSelectionAsABlock)
{
    int ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = Add(TypePushButton, "m_B" + std::to_string(i), {20 + 10 * i, 20 + 30 * i, 120 + 10 * i, 45 + 30 * i})->m_id;
    Open();
    ASSERT_EQ(PreviewOrder(view), std::vector<int>({ids[0], ids[1], ids[2], ids[3]}));
    // The third, then the first: they go to the end of the list in their former order.
    Pick(ids[2], {80, 95});
    Pick(ids[0], {30, 30}, true);
    ClickToolbarButton(ID_TO_FRONT);
    const std::vector<int> front = {ids[1], ids[3], ids[0], ids[2]};
    EXPECT_TRUE(probe::WaitUntil([&] { return PreviewOrder(view) == front; }, Patience));
    ClickToolbarButton(ID_TO_BACK);
    const std::vector<int> back = {ids[0], ids[2], ids[1], ids[3]};
    EXPECT_TRUE(probe::WaitUntil([&] { return PreviewOrder(view) == back; }, Patience));
}

TEST_F(DialogEditor, ALockedControlStaysPutUntilUnlocked)
{
    const int id = Add(TypePushButton, "m_Button", {20, 40, 120, 65})->m_id;
    Open();
    HWND status = probe::FindChildByClass(ztx->Frame(), "msctls_statusbar32");
    auto popupItem = [&](int downs) {
        ContextMenuAt({60, 50});
        for (int i = 0; i < downs; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
    };
    popupItem(4);   // "Lock"
    // The status bar names the control under the pointer and its lock.
    int wiggle = 0;
    ASSERT_TRUE(probe::WaitUntil([&] {
        probe::MoveMouseTo(view, {61 + ++wiggle % 2, 51});
        return probe::TextOf(status) == "m_Button (PushButton) - Locked";
    }, Patience)) << probe::TextOf(status);
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_RIGHT);
    popupItem(5);   // "Unlock"; "Lock" is greyed now
    probe::PressKey(VK_DOWN);
    // The key pressed after the unlock moved it; the one before did not.
    EXPECT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 41; }, Patience)) << Placed(id).top;
    EXPECT_EQ(Placed(id).left, 20);
}

TEST_F(DialogEditor, UndoTwiceRedoesAMove)
{
    const int id = Add(TypePushButton, "m_Button", {20, 40, 120, 65})->m_id;
    Open();
    Drag({60, 50}, {100, 70});
    ASSERT_TRUE(WaitForLeft(id, 60));
    EXPECT_EQ(Placed(id).top, 60);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_TRUE(WaitForLeft(id, 20));
    EXPECT_EQ(Placed(id).top, 40);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_TRUE(WaitForLeft(id, 60));
    EXPECT_EQ(Placed(id).top, 60);
}

TEST_F(DialogEditor, UndoBringsDeletedControlsBackWithTheirIds)
{
    const int keep = Add(TypePushButton, "m_Keep", {20, 20, 120, 45})->m_id;
    const int first = Add(TypePushButton, "m_First", {20, 60, 120, 85})->m_id;
    const int second = Add(TypeEditBox, "m_Second", {20, 100, 170, 122})->m_id;
    Open();
    Pick(second, {60, 110});
    Pick(first, {60, 70}, true);
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !Preview(first) && !Preview(second); }, Patience));
    EXPECT_NE(Preview(keep), nullptr);
    probe::PressKey('Z', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return Preview(first) && Preview(second); }, Patience));
    EXPECT_EQ(Placed(first).top, 60);
    EXPECT_EQ(Placed(second).top, 100);
    // The status bar names the control under the pointer: its name came back too.
    HWND status = probe::FindChildByClass(ztx->Frame(), "msctls_statusbar32");
    probe::MoveMouseTo(view, {60, 110});
    EXPECT_TRUE(probe::WaitUntil(
        [&] { return probe::TextOf(status) == "m_Second (EditBox) - Unlocked"; }, Patience))
        << probe::TextOf(status);
}

TEST_F(DialogEditor, NewControlInsertsADigitDisplayOfItsDefaultSize)
{
    Open();
    ContextMenuAt({150, 120});
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);   // "Insert"
    HWND chooser = ztx->WaitForDialog("New Control");
    ASSERT_NE(chooser, nullptr);
    probe::BringToFront(chooser);
    probe::TypeText("Dig");
    probe::PressKey(VK_RETURN);
    const int id = BuiltInObjectCount;   // the first free id of a dialog without controls
    ASSERT_TRUE(probe::WaitUntil([&] { return Preview(id) != nullptr; }, Patience));
    EXPECT_TRUE(probe::WaitUntil([&] {
        const RECT r = Placed(id);
        return r.left == 150 && r.top == 120 && r.right - r.left == 65 && r.bottom - r.top == 17;
    }, Patience));
}

TEST_F(DialogEditor, AProgressBarPreviewHoldsItsValueToTheDefaultRange)
{
    ObjectRecord* bar = Add(TypeProgressBar, "m_Progress", {20, 20, 220, 42});
    bar->m_properties = {"Value\xA4" "150", "Min Value\xA4" "0", "Max Value\xA4" "200"};
    Open();
    EXPECT_EQ(probe::Send(Preview(bar->m_id), PBM_GETPOS), 100);
}

TEST_F(DialogEditor, AProgressBarPreviewIsFilledWithItsTilePicture)
{
    project.AddResource("Image", "tile.bmp", testing_support::BmpFile(6, 6, [](int, int) { return RGB(0, 0, 230); }));
    ObjectRecord* bar = Add(TypeProgressBar, "m_Tiled", {20, 20, 220, 42});
    bar->m_color1 = static_cast<int>(RGB(250, 240, 10));
    bar->m_properties = {"Value\xA4" "50", "Min Value\xA4" "0", "Max Value\xA4" "100", "Image\xA4Image\\tile.bmp"};
    Open();
    auto shows = [&](POINT point, COLORREF colour) {
        return probe::WaitUntil([&] { return ScreenPixel(view, point) == colour; }, Patience);
    };
    // Half of the client width (the bar's border aside) is tiled; the rest is its back colour.
    EXPECT_TRUE(shows({40, 31}, RGB(0, 0, 230))) << ScreenPixel(view, {40, 31});
    EXPECT_TRUE(shows({200, 31}, RGB(250, 240, 10))) << ScreenPixel(view, {200, 31});
}

TEST_F(DialogEditor, DigitDisplaysAndSelfSizingPicturesTakeTheirWindowsSize)
{
    const std::string strip = testing_support::BmpFile(8, 16, [](int, int) { return RGB(0, 0, 255); });
    const std::string picture = testing_support::BmpFile(200, 100, [](int, int) { return RGB(0, 128, 0); });
    project.AddResource("Image", "narrow.bmp", strip);
    project.AddResource("Image", "green.bmp", picture);
    const int wide = Add(TypeDigitDisplay, "m_Wide", {20, 20, 90, 60})->m_id;
    ObjectRecord* narrow = Add(TypeDigitDisplay, "m_Narrow", {20, 80, 90, 120});
    narrow->m_properties = {"Image\xA4Image\\narrow.bmp"};
    ObjectRecord* sized = Add(TypePicture, "m_Sized", {200, 20, 240, 60});
    sized->m_properties = {"Image\xA4Image\\green.bmp", "Auto Resize\xA4" "1"};
    Open();
    auto sizeOf = [&](int id) {
        const RECT r = Placed(id);
        return std::pair<LONG, LONG>(r.right - r.left, r.bottom - r.top);
    };
    EXPECT_EQ(sizeOf(wide), std::make_pair(65L, 17L));
    // A strip narrower than twelve digits holds no digits: the built-in ones stand in.
    EXPECT_EQ(sizeOf(narrow->m_id), std::make_pair(65L, 17L));
    EXPECT_EQ(sizeOf(sized->m_id), std::make_pair(200L, 100L));
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, {300, 70}) == RGB(0, 128, 0); }, Patience));
}

TEST_F(DialogEditor, APicturePreviewIsStretchedOrPlacedByItsAlignment)
{
    // Red with a white frame of two pixels; white is the see-through colour of one of them.
    const std::string framed = testing_support::BmpFile(20, 20, [](int x, int y) {
        return x < 2 || y < 2 || x > 17 || y > 17 ? RGB(255, 255, 255) : RGB(255, 0, 0);
    });
    project.AddResource("Image", "framed.bmp", framed);
    const std::string image = "Image\xA4Image\\framed.bmp";
    Add(TypePicture, "m_Placed", {20, 20, 120, 80})->m_properties = {
        image, "Horizontal Align\xA4Right", "Vertical Align\xA4" "Bottom", "Transparent Color\xA4" "16777215"};
    Add(TypePicture, "m_Stretched", {20, 100, 120, 160})->m_properties = {image, "Stretch Mode\xA4" "1"};
    Open();
    auto shows = [&](POINT point, COLORREF colour) {
        return probe::WaitUntil([&] { return ScreenPixel(view, point) == colour; }, Patience);
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(shows({110, 70}, RGB(255, 0, 0))) << ScreenPixel(view, {110, 70});
    EXPECT_TRUE(shows({119, 79}, face)) << "the white frame is see-through";
    EXPECT_TRUE(shows({30, 30}, face)) << ScreenPixel(view, {30, 30});
    EXPECT_TRUE(shows({35, 115}, RGB(255, 0, 0))) << ScreenPixel(view, {35, 115});
    EXPECT_TRUE(shows({100, 140}, RGB(255, 0, 0))) << ScreenPixel(view, {100, 140});
    EXPECT_TRUE(shows({118, 158}, RGB(255, 255, 255))) << ScreenPixel(view, {118, 158});
}

TEST_F(DialogEditor, DigitsFramesScrollingTextsAndToolbarsLookAsInTheProgram)
{
    constexpr COLORREF Red = RGB(230, 0, 0), Blue = RGB(0, 0, 230), Yellow = RGB(250, 240, 10);
    constexpr COLORREF LitSegment = RGB(255, 40, 40);  // of the built-in digit strip
    // Twelve 10 x 10 cells of their own colours: the digits, the blank, the minus.
    auto cellColour = [](int cell) { return RGB(20 * cell, 100, 250 - 20 * cell); };
    project.AddResource("Image", "digits.bmp", testing_support::BmpFile(120, 10, [&](int x, int) {
        return cellColour(x / 10);
    }));
    auto square = [](COLORREF colour) { return testing_support::BmpFile(16, 16, [=](int, int) { return colour; }); };
    project.AddResource("Image", "red.bmp", square(Red));
    project.AddResource("Image", "blue.bmp", square(Blue));
    project.AddResource("Image", "gap.bmp", testing_support::BmpFile(5, 5, [](int, int) { return Yellow; }));
    Add(TypeDigitDisplay, "m_Builtin", {20, 20, 85, 37});
    Add(TypeDigitDisplay, "m_Own", {20, 50, 50, 60})->m_properties = {"Image\xA4Image\\digits.bmp"};
    ObjectRecord* frame = Add(TypeFrame, "m_Frame", {120, 20, 220, 80});
    frame->m_color1 = static_cast<int>(Red);
    frame->m_typeStyle1 = EDGE_SUNKEN;
    frame->m_typeStyle2 = BF_RECT;
    ObjectRecord* text = Add(TypeScrollingText, "m_Text", {20, 100, 220, 125});
    text->m_caption = "IIII";
    text->m_color1 = static_cast<int>(Yellow);
    text->m_color2 = static_cast<int>(Blue);
    ObjectRecord* bar = Add(TypeToolbar, "m_Bar", {20, 150, 260, 174});
    bar->m_color1 = static_cast<int>(Yellow);
    // A missing picture is skipped; "None" ends the items.
    bar->m_properties = {"Button Image 0\xA4Image\\red.bmp", "Button Image 1\xA4Image\\gap.bmp",
                         "Button Separator 1\xA4" "1", "Button Image 2\xA4Image\\none.bmp",
                         "Button Image 3\xA4Image\\blue.bmp", "Button Image 4\xA4None",
                         "Button Image 5\xA4Image\\red.bmp"};
    Open();
    auto shows = [&](RECT rect, COLORREF colour) {
        return probe::WaitUntil([&] { return probe::ShowsColour(view, rect, colour); }, Patience);
    };

    // Zero, right-aligned: blank cells, then the digit.
    EXPECT_TRUE(shows({72, 20, 85, 37}, LitSegment));
    EXPECT_FALSE(probe::ShowsColour(view, {20, 20, 72, 37}, LitSegment));
    EXPECT_TRUE(shows({20, 50, 21, 51}, cellColour(10)));
    EXPECT_TRUE(shows({30, 50, 31, 51}, cellColour(10)));
    EXPECT_TRUE(shows({40, 50, 41, 51}, cellColour(0)));

    EXPECT_TRUE(shows({170, 50, 171, 51}, Red));
    EXPECT_FALSE(probe::ShowsColour(view, {120, 20, 121, 21}, Red)) << "the sunken edge";

    // The text stands still at the left, over its back colour.
    EXPECT_TRUE(shows({20, 100, 60, 125}, Blue));
    EXPECT_TRUE(shows({200, 110, 201, 111}, Yellow));

    // Button, separator, button from the left margin, as high as the bar; nothing after "None".
    HWND toolbar = Preview(bar->m_id);
    ASSERT_NE(toolbar, nullptr);
    int items = 0;
    for (HWND child = GetWindow(toolbar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++items;
    EXPECT_EQ(items, 3);
    EXPECT_TRUE(shows({22, 152, 46, 172}, Red));
    EXPECT_TRUE(shows({51, 152, 75, 172}, Blue));
    EXPECT_FALSE(probe::ShowsColour(view, {75, 150, 260, 174}, Red));
    EXPECT_TRUE(shows({200, 160, 201, 161}, Yellow));
}

TEST_F(DialogEditor, AnImageButtonPreviewShowsItsColoursAndItsPictureWhereItsAlignPutsIt)
{
    constexpr COLORREF Red = RGB(230, 0, 0), Blue = RGB(0, 0, 230), Yellow = RGB(250, 240, 10);
    // A red square in a magenta frame of two pixels: the frame is left out.
    project.AddResource("Image", "mark.bmp", testing_support::BmpFile(16, 16, [=](int x, int y) {
        return x < 2 || y < 2 || x > 13 || y > 13 ? RGB(255, 0, 255) : Red;
    }));
    // 120 x 40 with a border: a client area of 118 x 38, the picture 3 pixels from its right.
    ObjectRecord* right = Add(TypeImageButton, "m_Right", {20, 20, 140, 60});
    right->m_caption = "Go";
    right->m_color1 = static_cast<int>(Yellow);
    right->m_color2 = static_cast<int>(Blue);
    right->m_properties = {"Image\xA4Image\\mark.bmp", "Image Align\xA4Right"};
    // 120 x 60: the picture centred across, 3 pixels from the top.
    ObjectRecord* top = Add(TypeImageButton, "m_Top", {20, 80, 140, 140});
    top->m_caption = "Up";
    top->m_properties = {"Image\xA4Image\\mark.bmp", "Image Align\xA4Top"};
    Open();
    auto shows = [&](RECT rect, COLORREF colour) {
        return probe::WaitUntil([&] { return probe::ShowsColour(view, rect, colour); }, Patience);
    };
    auto only = [&](RECT rect, COLORREF colour) {
        for (LONG x = rect.left; x < rect.right; ++x)
            for (LONG y = rect.top; y < rect.bottom; ++y)
                if (!shows({x, y, x + 1, y + 1}, colour)) return false;
        return true;
    };

    EXPECT_TRUE(only({20, 20, 21, 60}, GetSysColor(COLOR_WINDOWFRAME))) << "the border";
    EXPECT_TRUE(only({21, 21, 30, 59}, Yellow));
    EXPECT_TRUE(only({122, 34, 134, 46}, Red));
    EXPECT_TRUE(only({120, 32, 122, 48}, Yellow)) << "the magenta frame is left out";
    EXPECT_TRUE(shows({24, 21, 119, 59}, Blue)) << "the caption, left of the picture";
    EXPECT_FALSE(probe::ShowsColour(view, {21, 21, 120, 59}, Red));

    EXPECT_TRUE(only({74, 86, 86, 98}, Red));
    EXPECT_TRUE(only({21, 81, 30, 139}, GetSysColor(COLOR_BTNFACE)));
    EXPECT_TRUE(shows({21, 100, 139, 139}, GetSysColor(COLOR_BTNTEXT))) << "the caption, under it";
}

TEST_F(DialogEditor, AnExtensionPaintsItsPreviewOnlyFromTheProjectFolder)
{
    const std::string library = testing_support::ReadFileBytes(testing_support::ProgramPath("ztx_testext.ext"));
    ASSERT_FALSE(library.empty());
    project.AddResource("Extension", "red.ext", library);
    ASSERT_TRUE(testing_support::WriteFileBytes(temp.File("outside.ext"), library));
    Add(TypeExtension, "m_Inside", {20, 20, 120, 60})->m_properties = {"Extension\xA4" "Extension\\red.ext"};
    Add(TypeExtension, "m_Outside", {20, 80, 120, 120})->m_properties = {"Extension\xA4..\\outside.ext"};
    Add(TypeWebBrowser, "m_Web", {200, 20, 300, 120});
    Open();
    auto shows = [&](POINT point, COLORREF colour) {
        return probe::WaitUntil([&] { return ScreenPixel(view, point) == colour; }, Patience);
    };
    EXPECT_TRUE(shows({70, 40}, RGB(255, 0, 0)));
    EXPECT_TRUE(shows({70, 100}, GetSysColor(COLOR_BTNFACE))) << ScreenPixel(view, {70, 100});
    // The web view is not started in the editor: a plain workspace-coloured panel.
    EXPECT_TRUE(shows({250, 70}, GetSysColor(COLOR_APPWORKSPACE))) << ScreenPixel(view, {250, 70});
}

TEST_F(DialogEditor, HandlesResizeTheReferenceObjectDownToTenPixels)
{
    const int id = Add(TypePushButton, "m_Button", {20, 40, 120, 65})->m_id;
    Open();
    probe::ClickAt(view, {60, 50});
    // The bottom-right handle lies just outside the corner.
    Drag({122, 67}, {152, 87});
    ASSERT_TRUE(probe::WaitUntil([&] { return Placed(id).right == 150; }, Patience)) << Placed(id).right;
    EXPECT_EQ(Placed(id).bottom, 85);
    EXPECT_EQ(Placed(id).left, 20);
    // The top-left handle pulled past the other corner leaves ten pixels each way.
    Drag({17, 37}, {300, 300});
    const RECT smallest{140, 75, 150, 85};
    EXPECT_TRUE(probe::WaitUntil([&] {
        const RECT r = Placed(id);
        return EqualRect(&r, &smallest);
    }, Patience)) << Placed(id).left << "," << Placed(id).top;
}

TEST_F(DialogEditor, DuplicateCopiesTheSelectionTwentyPixelsOnAndUndoRemovesTheCopies)
{
    const int a = Add(TypePushButton, "m_A", {10, 10, 40, 35})->m_id;
    const int b = Add(TypePushButton, "m_B", {50, 10, 80, 35})->m_id;
    Open();
    Pick(a, {20, 20});
    Pick(b, {60, 20}, true);
    ContextMenuAt({60, 20});   // the clicked one becomes the reference
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);   // "Duplicate"
    // The copies take the next free ids in selection order: the reference first.
    const int copyOfB = std::max(a, b) + 1, copyOfA = copyOfB + 1;
    ASSERT_TRUE(probe::WaitUntil([&] { return Preview(copyOfA) && Preview(copyOfB); }, Patience));
    EXPECT_EQ(Placed(copyOfB).left, 70);
    EXPECT_EQ(Placed(copyOfB).top, 30);
    EXPECT_EQ(Placed(copyOfA).left, 30);
    EXPECT_EQ(Placed(copyOfA).top, 30);
    // Undo takes the copies away, a second Undo brings them back.
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_TRUE(probe::WaitUntil([&] { return !Preview(copyOfA) && !Preview(copyOfB); }, Patience));
    EXPECT_NE(Preview(a), nullptr);
    EXPECT_NE(Preview(b), nullptr);
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_TRUE(probe::WaitUntil([&] { return Preview(copyOfA) && Preview(copyOfB); }, Patience));
    EXPECT_EQ(Placed(copyOfA).left, 30);
}

TEST_F(DialogEditor, AControlThatAnInstructionCallsIsNotRemoved)
{
    const int used = Add(TypePushButton, "m_Used", {20, 20, 120, 45})->m_id;
    const int free = Add(TypePushButton, "m_Free", {20, 60, 120, 85})->m_id;
    ObjectRecord* caller = Add(TypePushButton, "m_Caller", {20, 100, 120, 125});
    project.SetEvent(main, caller, 0, {"#m_Used.SetText<\"called\">"});
    Open();
    Pick(free, {60, 70});
    Pick(used, {60, 30}, true);
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey(VK_DELETE);
    HWND refusal = ztx->WaitForDialog("ZTX");
    ASSERT_NE(refusal, nullptr);
    probe::Send(refusal, WM_CLOSE);
    // Neither goes, also not the one nothing calls.
    EXPECT_NE(Preview(used), nullptr);
    EXPECT_NE(Preview(free), nullptr);
    EXPECT_NE(Preview(caller->m_id), nullptr);
}

TEST_F(DialogEditor, TheScrollBarsMoveTheSurfaceAndStopAtTheTop)
{
    const int id = Add(TypePushButton, "m_Button", {20, 40, 120, 65})->m_id;
    Open();
    RECT client{};
    GetClientRect(view, &client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const POINT up{client.right + bar / 2, bar / 2};
    const POINT down{client.right + bar / 2, client.bottom - bar / 2};
    probe::ClickAt(view, up);   // at the top already
    probe::ClickAt(view, down);
    EXPECT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 39; }, Patience)) << Placed(id).top;
    probe::ClickAt(view, up);
    probe::ClickAt(view, up);
    EXPECT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 40; }, Patience)) << Placed(id).top;
    // A drag on the scrolled surface lands in the dialog where it was dropped.
    probe::ClickAt(view, down);
    ASSERT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 39; }, Patience));
    Drag({60, 49}, {60, 59});
    EXPECT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 49; }, Patience)) << Placed(id).top;
    probe::ClickAt(view, up);
    EXPECT_TRUE(probe::WaitUntil([&] { return Placed(id).top == 50; }, Patience)) << Placed(id).top;
}

TEST_F(DialogEditor, AClickIntoAnEditBoxSelectsItAndTypesNothingIntoIt)
{
    ObjectRecord* edit = Add(TypeEditBox, "m_Edit", {20, 40, 170, 62});
    edit->m_caption = "text";
    Open();
    probe::ClickAt(view, {60, 50});
    ASSERT_TRUE(WaitForFocus(view));
    probe::TypeText("xy");
    probe::PressKey(VK_RIGHT);
    EXPECT_TRUE(WaitForLeft(edit->m_id, 21)) << Placed(edit->m_id).left;
    EXPECT_EQ(probe::TextOf(Preview(edit->m_id)), "text");
}

TEST_F(DialogEditor, ADoubleClickOnTheDialogInsertsAControlThere)
{
    Open();
    probe::DoubleClickAt(view, {200, 150});
    HWND chooser = ztx->WaitForDialog("New Control");
    ASSERT_NE(chooser, nullptr);
    probe::BringToFront(chooser);
    probe::TypeText("Push");
    probe::PressKey(VK_RETURN);
    const int id = BuiltInObjectCount;
    ASSERT_TRUE(probe::WaitUntil([&] { return Preview(id) != nullptr; }, Patience));
    EXPECT_TRUE(probe::WaitUntil([&] {
        const RECT r = Placed(id);
        return r.left == 200 && r.top == 150 && r.right - r.left == 100 && r.bottom - r.top == 25;
    }, Patience)) << Placed(id).left << "," << Placed(id).top;
    EXPECT_EQ(probe::ClassOf(Preview(id)), "Button");
}

TEST_F(DialogEditor, TheEventsSubmenuOpensTheObjectsEventInTheEventsPane)
{
    const int id = Add(TypePushButton, "m_Button", {20, 40, 120, 65})->m_id;
    Open();
    HWND tree = probe::FindChild(ztx->Frame(), ID_TREE_EVENTS);
    ASSERT_NE(tree, nullptr);
    auto item = [&](HTREEITEM from, UINT relation) {
        return reinterpret_cast<HTREEITEM>(probe::Send(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
    };
    HTREEITEM event = nullptr;
    const auto opened = [&](DWORD timeoutMs) {
        return probe::WaitUntil([&] { return IsWindowVisible(tree) && (event = item(nullptr, TVGN_CARET)); }, timeoutMs);
    };
    // Insert, Duplicate, Remove, Lock, Unlock (greyed), then "Events", and a click on its first
    // event. Wine gives a menu opened under the pointer one pointer move of its own, at a time of
    // its choosing; off the items, it drops the chosen item, so that Return there would close
    // the menus choosing nothing, while a click chooses the item under it. Should a menu still
    // close on nothing, the author tries again.
    for (int attempt = 0; attempt < 3 && !event; ++attempt) {
        if (attempt > 0) {
            for (int i = 0; i < 3; ++i) probe::PressKey(VK_ESCAPE);
            ASSERT_TRUE(probe::WaitUntil([&] { return ztx->MenusShown() == 0; }, Patience));
        }
        ContextMenuAt({60, 50});
        for (int i = 0; i < 6; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RIGHT);
        ASSERT_TRUE(ztx->WaitForMenus(2));
        // The submenu is the menu away from the right-click; its first item is at its top.
        POINT rightClick{60, 50};
        ClientToScreen(view, &rightClick);
        RECT submenu{};
        for (HWND menu : probe::TopWindowsOf(ztx->Process().Id())) {
            RECT area{};
            if (probe::ClassOf(menu) == "#32768" && IsWindowVisible(menu) && GetWindowRect(menu, &area) &&
                !PtInRect(&area, rightClick))
                submenu = area;
        }
        POINT first{submenu.left + 30, submenu.top + 12};
        ScreenToClient(view, &first);
        probe::ClickAt(view, first);
        opened(attempt < 2 ? 5000 : Patience);
    }
    ASSERT_NE(event, nullptr);
    HTREEITEM object = item(event, TVGN_PARENT);
    EXPECT_EQ(ztx->TreeItemText(tree, object), "m_Button");
    EXPECT_EQ(ztx->TreeItemText(tree, item(object, TVGN_PARENT)), "MAIN");
    EXPECT_FALSE(ztx->TreeItemText(tree, event).empty());
    // The dialog editor has left its dialog for the event editor.
    EXPECT_TRUE(probe::WaitUntil([&] { return Preview(id) == nullptr; }, Patience));
}

TEST_F(DialogEditor, ListsShowTheirContentAndTabsStopAtTheFirstGap)
{
    ObjectRecord* tabs = Add(TypeTabControl, "m_Tabs", {20, 20, 220, 120});
    tabs->m_properties = {"Tab 0\xA4" "First", "Tab 2\xA4Third"};
    ObjectRecord* dropDown = Add(TypeComboBox, "m_DropDown", {240, 20, 390, 120});
    dropDown->m_style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN;
    dropDown->m_properties = {"Content\xA4one|two"};
    ObjectRecord* simple = Add(TypeComboBox, "m_Simple", {240, 140, 390, 240});
    simple->m_style = WS_CHILD | WS_VISIBLE | CBS_SIMPLE;
    simple->m_properties = {"Content\xA4one|two"};
    ObjectRecord* list = Add(TypeListBox, "m_List", {20, 140, 220, 240});
    list->m_properties = {"Content\xA4one||three"};
    Open();
    EXPECT_EQ(probe::Send(Preview(tabs->m_id), TCM_GETITEMCOUNT), 1);
    EXPECT_EQ(probe::Send(Preview(dropDown->m_id), CB_GETCOUNT), 0);
    EXPECT_EQ(probe::Send(Preview(simple->m_id), CB_GETCOUNT), 2);
    EXPECT_EQ(probe::Send(Preview(list->m_id), LB_GETCOUNT), 3);
    // A drop-down combo box stands only as high as its closed field.
    EXPECT_LT(Placed(dropDown->m_id).bottom - Placed(dropDown->m_id).top, 50);
}

}  // namespace

TEST_F(DialogEditor, SeeHelpOpensThePageOfTheClickedControlsType)
{
    Add(TypePushButton, "m_Button", {20, 40, 120, 65});
    Open();
    ContextMenuAt({60, 50});
    for (int i = 0; i < 7; ++i) probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);   // "See Help"
    EXPECT_EQ(ztxtest::TakeHelpViewerEntry(), "PushButton");
}

// The program cuts a control at its dialog's edges, and the editor shows the dialog as the
// program will: whatever its type, a preview shows only what lies inside the dialog, also when
// the surface scrolls, after it was covered, after the control moved and after the dialog grew.
// What lies past the edge can still be selected and dragged back in.
TEST_F(DialogEditor, PreviewsShowOnlyThePartInsideTheDialog)
{
    constexpr COLORREF Red = RGB(230, 0, 0), Blue = RGB(0, 0, 230), Yellow = RGB(250, 240, 10),
                       Green = RGB(0, 200, 0);
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE), face = GetSysColor(COLOR_BTNFACE);
    project.AddResource("Image", "blue.bmp", testing_support::BmpFile(8, 8, [=](int, int) { return Blue; }));
    // The dialog is 320 x 200: two controls cross its right edge, two its bottom edge.
    ObjectRecord* right = Add(TypeImageButton, "m_Right", {250, 20, 370, 60});
    right->m_caption = "";
    right->m_color1 = static_cast<int>(Yellow);
    ObjectRecord* frame = Add(TypeFrame, "m_Frame", {250, 80, 370, 120});
    frame->m_color1 = static_cast<int>(Red);
    frame->m_typeStyle2 = 0;   // no edge: red all over
    ObjectRecord* low = Add(TypeImageButton, "m_Low", {40, 170, 160, 230});
    low->m_caption = "";
    low->m_color1 = static_cast<int>(Green);
    Add(TypePicture, "m_Picture", {180, 160, 240, 230})->m_properties = {"Image\xA4Image\\blue.bmp",
                                                                         "Stretch Mode\xA4" "1"};
    Open();
    auto shows = [&](POINT point, COLORREF colour) {
        return probe::WaitUntil([&] { return ScreenPixel(view, point) == colour; }, Patience);
    };
    // Per control, in the dialog's coordinates: a point just inside the dialog, one just past
    // its edge (beyond the dialog's outline and selection frame) and one far past it.
    struct Crossing {
        const char* name;
        COLORREF colour;
        POINT inside, past, beyond;
    };
    const Crossing crossings[] = {
        {"image button, right", Yellow, {316, 25}, {323, 25}, {364, 25}},
        {"frame, right", Red, {316, 85}, {323, 85}, {364, 85}},
        {"image button, below", Green, {45, 196}, {45, 203}, {45, 224}},
        {"picture, below", Blue, {185, 196}, {185, 203}, {185, 224}},
    };
    auto cutAtTheEdges = [&](const char* when, POINT scroll) {
        auto at = [&](POINT point) { return POINT{point.x - scroll.x, point.y - scroll.y}; };
        for (const Crossing& c : crossings) {
            EXPECT_TRUE(shows(at(c.inside), c.colour)) << when << ": " << c.name;
            EXPECT_TRUE(shows(at(c.past), workspace)) << when << ": " << c.name << " shows "
                                                      << ScreenPixel(view, at(c.past));
            EXPECT_TRUE(shows(at(c.beyond), workspace)) << when << ": " << c.name << " shows "
                                                     << ScreenPixel(view, at(c.beyond));
        }
    };
    cutAtTheEdges("opened", {0, 0});

    RECT client{};
    GetClientRect(view, &client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const POINT down{client.right + bar / 2, client.bottom - bar / 2}, up{client.right + bar / 2, bar / 2};
    const POINT rightward{client.right - bar / 2, client.bottom + bar / 2}, leftward{bar / 2, client.bottom + bar / 2};
    for (int i = 0; i < 6; ++i) probe::ClickAt(view, down);
    for (int i = 0; i < 4; ++i) probe::ClickAt(view, rightward);
    ASSERT_TRUE(probe::WaitUntil([&] { return Placed(right->m_id).top == 14 && Placed(right->m_id).left == 246; },
                                 Patience));
    cutAtTheEdges("scrolled", {4, 6});
    for (int i = 0; i < 6; ++i) probe::ClickAt(view, up);
    for (int i = 0; i < 4; ++i) probe::ClickAt(view, leftward);
    ASSERT_TRUE(probe::WaitUntil([&] { return Placed(right->m_id).top == 20 && Placed(right->m_id).left == 250; },
                                 Patience));

    // A window over the surface, gone again: everything is painted anew.
    POINT corner{0, 0};
    ClientToScreen(view, &corner);
    HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE,
                                 corner.x, corner.y, 500, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(shows({450, 250}, face)) << "the cover shows";
    DestroyWindow(cover);
    cutAtTheEdges("uncovered", {0, 0});

    // The part past the edge still selects its control: the frame's handles show, those past
    // the edge too.
    Pick(frame->m_id, {340, 100});
    EXPECT_TRUE(shows({373, 100}, GetSysColor(COLOR_HIGHLIGHT))) << "the right handle";
    // Dragged in by its visible part, the button shows whole, also the part that was cut.
    Drag({300, 40}, {100, 40});
    ASSERT_TRUE(WaitForLeft(right->m_id, 50)) << Placed(right->m_id).left;
    EXPECT_TRUE(shows({165, 25}, Yellow)) << ScreenPixel(view, {165, 25});
    EXPECT_TRUE(shows({300, 25}, face)) << ScreenPixel(view, {300, 25});

    // The dialog grows by its bottom-right handle: the other three now lie inside, whole.
    probe::ClickAt(view, {100, 140});
    ASSERT_TRUE(shows({323, 203}, GetSysColor(COLOR_HIGHLIGHT)));
    Drag({323, 203}, {403, 263});
    EXPECT_TRUE(shows({364, 85}, Red)) << ScreenPixel(view, {364, 85});
    EXPECT_TRUE(shows({45, 224}, Green)) << ScreenPixel(view, {45, 224});
    EXPECT_TRUE(shows({185, 224}, Blue)) << ScreenPixel(view, {185, 224});
}
