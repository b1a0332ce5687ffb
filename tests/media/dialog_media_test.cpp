// Players inside live dialog windows: the DVD player takes part in its dialog's size, key,
// mouse and timer messages, and a video's picture follows its window when the dialog lays the
// window out again or an action sizes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/com_scope.h"
#include "runtime/engine/control_window_procs.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/media_player.h"
#include "tests/engine/program_builder.h"
#include "tests/media/fake_dvd_graph.h"
#include "tests/support/media_files.h"
#include "tests/support/test_support.h"

using program::Call;

namespace {

// Builds one small dialog in the global engine, opens it as a real window and checks what window
// messages and actions do to the players in it. The fixture makes the dialog record; each test
// adds objects and fills event lines first, then calls Open, because the windows are created from
// those records. After that the tests send messages straight to the dialog or run an event, and
// compare the fake graph's recorded calls or the picture's rectangle.
constexpr int SetTextAction = 24, SetSizeAction = 22, GetArgumentAction = 19;

class DialogWithPlayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is one global shared by the tests, so each one starts by dropping whatever
        // project is loaded.
        engine.UnloadProject();
        main = engine.NewDialogRecord();
        ObjectRecord* self = main->DialogObject();
        self->m_name = "MAIN";
        self->m_width = 400;
        self->m_height = 300;
        self->m_style = 0x000B0001;  // resizable
        RegisterDialogClass(GetModuleHandleA(nullptr));
        RegisterVideoClass(GetModuleHandleA(nullptr));
    }
    void TearDown() override
    {
        // The running flag is cleared before the window is destroyed, and the records go last,
        // since main is still needed to find the window. A test that failed before Open has no
        // window to destroy.
        engine.m_running = 0;
        if (HWND window = main->GetHwnd()) DestroyWindow(window);
        engine.UnloadProject();
    }
    // The rectangle is given by its edges and stored as position and size. Left out, it leaves the
    // object at zero size, as for the DVD player here.
    ObjectRecord* Add(int type, RECT rect = {})
    {
        ObjectRecord* object = engine.NewObjectRecord(main->m_id, type);
        object->m_x = rect.left;
        object->m_y = rect.top;
        object->m_width = rect.right - rect.left;
        object->m_height = rect.bottom - rect.top;
        return object;
    }
    HWND Open()
    {
        PrepareDialogsForRun();
        CreateDialogWindow(main->m_id, -1, 0);
        // The running flag is set only once the window exists.
        engine.m_running = 1;
        return main->GetHwnd();
    }
    // The client size of the dialog becomes width x height.
    void SizeClient(int width, int height)
    {
        // Windows sizes the outer frame, so the wanted client area is first widened by the borders
        // and caption of the window's current styles. The left and top edges can turn negative,
        // which is why the size is taken as a difference.
        RECT outer{0, 0, width, height};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(main->GetHwnd(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrA(main->GetHwnd(), GWL_EXSTYLE)));
        SetWindowPos(main->GetHwnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

    RuntimeEngine& engine = theRunEngine;
    DialogRecord* main = nullptr;
};

RECT PictureIn(HWND window)
{
    RECT rect{};
    // The picture is taken to be the first child of the given window; without a child the
    // rectangle stays empty. In the window's own client coordinates, right and bottom equal the
    // picture's size when it starts at 0, 0.
    HWND picture = GetWindow(window, GW_CHILD);
    if (!picture) return rect;
    GetWindowRect(picture, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

TEST_F(DialogWithPlayers, TheDvdPlayerFollowsItsDialogsMessages)
{
    ObjectRecord* disc = Add(TypeDvdPlayer);
    // Nested calls: the timer event's argument 0 becomes the dialog's title, so the test can read
    // from outside which timer the event was given.
    std::string timerText = Call(main->m_id, TypeApplication, GetArgumentAction, {"0"});
    main->Slot(TypeTime)->m_events[0].lines = {Call(main->m_id, DialogObjectSlot, SetTextAction, {timerText})};
    HWND window = Open();
    std::vector<std::string> calls;
    // The player is put in after the window is open, so its graph sees none of the messages sent
    // while the dialog was being created.
    disc->m_pDvdPlayer = std::make_unique<CDvdPlayer>(window, [&calls](HWND) {
        return std::make_unique<FakeDvdGraph>(calls);
    });
    ASSERT_TRUE(disc->m_pDvdPlayer->Initialize());

    SizeClient(360, 200);
    SendMessageA(window, WM_KEYUP, VK_RETURN, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
    SendMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(SendMessageA(window, UM_DVD_EVENT, 0, 0), 0);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Position 0 0 360 200");
    // One resize may place the video more than once, so every repeat of the expected position is
    // removed. A different position would stay in the list and fail the next comparison.
    calls.erase(std::remove(calls.begin(), calls.end(), "Position 0 0 360 200"), calls.end());
    // Return gives Button, the mouse move Select, the left button Activate and the DVD event
    // Events; the right button reaches the graph with no call.
    EXPECT_EQ(calls, (std::vector<std::string>{"Button", "Select", "Activate", "Events"}));

    // The player's own timer is also a timer of the dialog.
    EXPECT_EQ(SendMessageA(window, WM_TIMER, 1, 0), 0);
    EXPECT_EQ(GetWindowTextString(window), "1");
}

TEST_F(DialogWithPlayers, AVideoPictureFollowsItsWindow)
{
    ComScope com;
    testing_support::TempFolder folder;
    ASSERT_TRUE(testing_support::WriteFileBytes(folder.File("clip.avi"), testing_support::RawAviFile(320, 240, 2, 4)));
    ObjectRecord* video = Add(TypeVideo, {0, 0, 200, 100});
    video->m_anchor = 15;  // grows with the dialog
    video->m_style = WS_CHILD | WS_VISIBLE;
    main->DialogObject()->m_events[16].lines = {
        Call(main->m_id, video->m_id, 42, {folder.File("clip.avi")}),
    };
    Open();
    RunEvent(engine, main, main->DialogObject(), 16, {});
    HWND film = video->GetHwnd();
    ASSERT_NE(film, nullptr);
    RECT picture = PictureIn(film);
    // The picture fills the 200 x 100 window without keeping the film's 4:3 shape, which would
    // have made it about 133 wide.
    EXPECT_EQ(picture.right, 200);
    EXPECT_EQ(picture.bottom, 100);

    SizeClient(500, 350);
    picture = PictureIn(film);
    // The client area grew from 400 x 300 to 500 x 350, and the window takes the whole difference:
    // 200 + 100 and 100 + 50.
    EXPECT_EQ(picture.right, 300);
    EXPECT_EQ(picture.bottom, 150);

    main->DialogObject()->m_events[16].lines = {Call(main->m_id, video->m_id, SetSizeAction, {"120", "80"})};
    // Open prepared the earlier lines only, so the preparation is repeated for the line just put
    // in before the event runs it.
    PrepareDialogsForRun();
    RunEvent(engine, main, main->DialogObject(), 16, {});
    picture = PictureIn(film);
    EXPECT_EQ(picture.right, 120);
    EXPECT_EQ(picture.bottom, 80);
}
