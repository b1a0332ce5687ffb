// The image toolbar inside this process: where its items go, what a button's click reports to
// the dialog, and the tips and indexes it refuses.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/image_static.h"
#include "runtime/services/image_toolbar.h"
#include "tests/engine/program_builder.h"
#include "tests/support/bmp_file.h"

using testing_support::BmpFile;

namespace {

// Builds a solid blue picture by writing BMP bytes to a memory file and loading them as a real
// file would be. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
CImageBitmap Picture(int width, int height)
{
    CImageBitmap image;
    std::string bmp = BmpFile(width, height, [](int, int) { return RGB(0, 0, 255); });
    CMemoryFile file;
    file.Write(bmp.data(), bmp.size());
    EXPECT_TRUE(image.LoadBmpFromStream(&file));
    return image;
}

// A dialog stand-in that keeps the toolbar's UM_CONTROL_INPUT reports.
struct Dialog {
    Dialog()
    {
        // The hook holds this object's address, so a Dialog must stay where it was built and not
        // be copied. Returning nullopt gives no result of its own, so noting a report does not
        // answer the message.
        window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == UM_CONTROL_INPUT) inputs.push_back({wParam, lParam});
            return std::nullopt;
        };
        SetWindowLongPtrA(window.GetHwnd(), GWL_STYLE, WS_POPUP | WS_VISIBLE);
        // SWP_FRAMECHANGED is needed after the style change, because Windows keeps the old frame
        // measurements until then.
        SetWindowPos(window.GetHwnd(), HWND_TOP, 50, 50, 300, 100, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    }
    program::TestWindow window;
    std::vector<std::pair<WPARAM, LPARAM>> inputs;
};

// Gives the item's rectangle in its parent's client coordinates. Passing 2 makes MapWindowPoints
// treat the RECT as two points, its top left and bottom right corners.
RECT PlaceOf(HWND item)
{
    RECT rect;
    GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, GetParent(item), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The index counts buttons only, since separators take no id from this range. The result is null
// when there is no such button.
HWND ButtonWindow(const CImageToolBar& toolbar, int index)
{
    return GetDlgItem(toolbar.GetHwnd(), CImageToolBar::FirstButtonId + index);
}

}  // namespace

TEST(ImageToolBar, ItemsGoFromTheLeftButtonsAsWideAsTheBarIsHigh)
{
    Dialog dialog;
    CImageToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE, dialog.window.GetHwnd(), {0, 0, 200, 24}, 3007));
    CImageBitmap icon = Picture(16, 16);
    ASSERT_TRUE(toolbar.AddItem(&icon, RGB(255, 0, 255), false));
    // The last argument makes the item a separator. Without a picture it is 5 pixels wide; the one
    // added below with a picture takes the picture's 9.
    ASSERT_TRUE(toolbar.AddItem(nullptr, 0, true));
    ASSERT_TRUE(toolbar.AddItem(&icon, RGB(255, 0, 255), false));
    CImageBitmap wide = Picture(9, 4);
    ASSERT_TRUE(toolbar.AddItem(&wide, 0, true));
    ASSERT_TRUE(toolbar.AddItem(nullptr, 0, false));
    EXPECT_EQ(toolbar.ButtonCount(), 3);

    // Checks the three buttons for a given bar height. At 24 each button is 24 wide and 20 high,
    // starting 2 from the left and top: the first spans 2 to 26, the second starts at 31 after the
    // 5 pixel separator, and the third at 64 after the 9 pixel one.
    auto check = [&](int height) {
        int itemHeight = height - 4;
        const RECT buttons[] = {
            {2, 2, 2 + height, 2 + itemHeight},
            {2 + height + 5, 2, 2 + 2 * height + 5, 2 + itemHeight},
            {2 + 2 * height + 14, 2, 2 + 3 * height + 14, 2 + itemHeight},
        };
        for (int i = 0; i < 3; ++i) {
            RECT place = PlaceOf(ButtonWindow(toolbar, i));
            EXPECT_TRUE(EqualRect(&place, &buttons[i])) << i << " at " << height << ": " << place.left
                                                        << "," << place.top << "," << place.right << ","
                                                        << place.bottom;
        }
    };
    check(24);
    // A resize lays the items out again for the new height.
    SetWindowPos(toolbar.GetHwnd(), nullptr, 0, 0, 250, 30, SWP_NOMOVE | SWP_NOZORDER);
    // At height 30 the lefts become 2, 37 and 76 and the buttons end at 28, while the separators
    // keep their widths. The new bar width of 250 plays no part.
    check(30);

    // The separators take the bar's colour; after removing everything, ids start again.
    toolbar.SetBackColor(RGB(1, 2, 3));
    EXPECT_EQ(toolbar.GetBackColor(), RGB(1, 2, 3));
    // Separators are told apart by their control id of 0, so the search starts at the first BUTTON
    // child and walks its siblings until it meets one.
    HWND separator = FindWindowExA(toolbar.GetHwnd(), nullptr, "BUTTON", nullptr);
    while (separator && GetDlgCtrlID(separator) != 0) separator = GetWindow(separator, GW_HWNDNEXT);
    ASSERT_NE(separator, nullptr);
    auto* picture = dynamic_cast<CImageStatic*>(CWindow::FromHandle(separator));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_backColour, RGB(1, 2, 3));
    toolbar.RemoveAllItems();
    EXPECT_EQ(toolbar.ButtonCount(), 0);
    EXPECT_EQ(GetWindow(toolbar.GetHwnd(), GW_CHILD), nullptr);
    // The new button must be found under the first id again and start at 2, so removing items has
    // to reset both the button count and the place where the next item goes.
    ASSERT_TRUE(toolbar.AddItem(&icon, 0, false));
    ASSERT_NE(ButtonWindow(toolbar, 0), nullptr);
    RECT first = PlaceOf(ButtonWindow(toolbar, 0));
    EXPECT_EQ(first.left, 2);
}

TEST(ImageToolBar, ButtonClicksReachTheDialogWithTheirIndex)
{
    Dialog dialog;
    CImageToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE, dialog.window.GetHwnd(), {0, 0, 200, 24}, 3007));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(toolbar.AddItem(nullptr, 0, i == 1));
    // Button, separator, button, button: the third item is button 1, the fourth button 2.
    ASSERT_TRUE(toolbar.AddItem(nullptr, 0, false));
    // SendMessageA returns only after the click has been handled, so the report can be checked at
    // once without running a message loop.
    SendMessageA(ButtonWindow(toolbar, 2), BM_CLICK, 0, 0);
    ASSERT_EQ(dialog.inputs.size(), 1u);
    // The report carries the toolbar's own control id, 3007, in wParam and the button's index in
    // lParam; the child button's id does not reach the dialog.
    EXPECT_EQ(dialog.inputs[0].first, 3007u);
    EXPECT_EQ(dialog.inputs[0].second, 2);
    // Whether a disabled button still takes clicks is the end-to-end test's, with the real mouse.
    toolbar.EnableButton(2, 0);
    EXPECT_FALSE(IsWindowEnabled(ButtonWindow(toolbar, 2)));
    toolbar.EnableAllButtons(1);
    EXPECT_TRUE(IsWindowEnabled(ButtonWindow(toolbar, 2)));
}

TEST(ImageToolBar, TipsPerButtonAndIndexesOutsideTheButtons)
{
    Dialog dialog;
    CImageToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(WS_CHILD | WS_VISIBLE, dialog.window.GetHwnd(), {0, 0, 200, 24}, 3007));
    ASSERT_TRUE(toolbar.AddItem(nullptr, 0, false));
    ASSERT_TRUE(toolbar.AddItem(nullptr, 0, false));
    // A button that was given no tip answers with this default text.
    EXPECT_EQ(toolbar.GetButtonToolTip(0), "Tool Tip");
    toolbar.SetButtonToolTip(1, "Save");
    EXPECT_EQ(toolbar.GetButtonToolTip(1), "Save");
    EXPECT_EQ(toolbar.GetButtonToolTip(0), "Tool Tip");
    // With two buttons the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    // The checks after the loop make sure that neither real button was disabled or given the
    // refused tip.
    for (int bad : {-1, 2}) {
        toolbar.SetButtonToolTip(bad, "no");
        toolbar.EnableButton(bad, 0);
        EXPECT_EQ(toolbar.GetButtonToolTip(bad), "");
    }
    EXPECT_TRUE(IsWindowEnabled(ButtonWindow(toolbar, 0)));
    EXPECT_TRUE(IsWindowEnabled(ButtonWindow(toolbar, 1)));
    EXPECT_EQ(toolbar.GetButtonToolTip(1), "Save");
}
