// The DVD player's states and menus on a stand-in for the DVD graph (this machine has no DVD
// navigator), and what the DvdPlayer object does where the system cannot build the graph.
#include "runtime/services/dvd_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/com_scope.h"
#include "framework/message_box.h"
#include "tests/engine/program_builder.h"
#include "tests/media/fake_dvd_graph.h"

using namespace program;

namespace {

// Drives a player over a recording fake graph and compares, step by step, the state it reports
// with the exact graph calls it made. Dvd ties together a real owner window, the player and the
// call list; its constructor leaves an initialized player that has made no graph calls yet. Tests
// call a player method, then Calls() to take what was recorded since the last look. The last test
// leaves the fake out and goes through the DvdPlayer object's actions instead.
struct Dvd {
    Dvd()
    {
        owner = std::make_unique<TestWindow>();
        SetWindowPos(owner->GetHwnd(), nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER);
        player = std::make_unique<CDvdPlayer>(owner->GetHwnd(), [this](HWND) {
            auto fake = std::make_unique<FakeDvdGraph>(calls);
            // The player owns the graph; this plain pointer is kept only so that a test can tell
            // the fake which call to fail. The lambda holds this, so a Dvd must stay where it was
            // built.
            graph = fake.get();
            return fake;
        });
        EXPECT_TRUE(player->Initialize());
    }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> made;
        // The swap hands over the list and leaves an empty one, so each comparison covers only the
        // calls made since the previous one.
        made.swap(calls);
        return made;
    }

    // Members are destroyed in reverse order: the player goes first, while its window and the list
    // its graph writes to still exist. Keep player last and calls first.
    std::vector<std::string> calls;
    std::unique_ptr<TestWindow> owner;
    FakeDvdGraph* graph = nullptr;
    std::unique_ptr<CDvdPlayer> player;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(DvdPlayer, StopWhilePlayingHoldsThePlaceAndASecondStopGoesBackToTheStart)
{
    Dvd dvd;
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::StoppedAtStart);
    ASSERT_TRUE(SUCCEEDED(dvd.player->Play()));
    EXPECT_EQ(dvd.Calls(), (Calls{"Run", "Forwards"}));
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::Playing);
    EXPECT_TRUE(IsWindowVisible(dvd.owner->GetHwnd()));  // the first play shows the dialog

    EXPECT_TRUE(dvd.player->Stop());
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::StoppedHere);
    EXPECT_TRUE(dvd.player->Stop());
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::StoppedAtStart);
    // The first stop only pauses the graph, which keeps the place. The second really stops it,
    // with reset switched on just around that stop so that the disc returns to its start.
    EXPECT_EQ(dvd.Calls(), (Calls{"PauseGraph", "Reset on", "Stop", "Reset off"}));

    ASSERT_TRUE(SUCCEEDED(dvd.player->Play()));
    ASSERT_TRUE(dvd.player->Stop());
    ASSERT_TRUE(SUCCEEDED(dvd.player->Play()));  // resumes where it stopped
    // Play from the start needs Run and Forwards; after a single stop Run alone is enough, because
    // the graph was merely paused.
    EXPECT_EQ(dvd.Calls(), (Calls{"Run", "Forwards", "PauseGraph", "Run"}));
}

TEST(DvdPlayer, PauseTogglesAndAFailedCallKeepsTheState)
{
    Dvd dvd;
    ASSERT_TRUE(SUCCEEDED(dvd.player->Play()));
    EXPECT_TRUE(dvd.player->Pause());
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::Paused);
    EXPECT_TRUE(dvd.player->Pause());
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::Playing);
    // The text must match the recorded call exactly, so only pausing fails here; unpausing is
    // recorded as "PauseDisc off" and would still succeed.
    dvd.graph->failing = "PauseDisc on";
    EXPECT_FALSE(dvd.player->Pause());
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::Playing);
    dvd.graph->failing.clear();
    ASSERT_TRUE(dvd.player->Pause());
    ASSERT_TRUE(SUCCEEDED(dvd.player->Play()));  // from paused: forwards, then unpause
    EXPECT_EQ(dvd.player->GetState(), CDvdPlayer::Playing);
}

TEST(DvdPlayer, TheMenuShowsFromAnyStateAndTheToggleLeavesIt)
{
    Dvd dvd;
    EXPECT_FALSE(dvd.player->ToggleMenu());  // stopped, no menu: the toggle does nothing
    EXPECT_TRUE(dvd.Calls().empty());

    EXPECT_TRUE(dvd.player->ShowMenu());  // stopped: the disc plays, then shows its menu
    EXPECT_EQ(dvd.Calls(), (Calls{"Run", "Forwards", "Menu"}));
    EXPECT_TRUE(dvd.player->ToggleMenu());
    EXPECT_EQ(dvd.Calls(), (Calls{"Resume"}));
    EXPECT_TRUE(dvd.player->ToggleMenu());
    // With the disc playing the toggle works both ways: Resume leaves the menu and the next toggle
    // shows it again.
    EXPECT_EQ(dvd.Calls(), (Calls{"Menu"}));

    EXPECT_TRUE(dvd.player->NextChapter());
    ASSERT_TRUE(dvd.player->Stop());
    // Drops the calls of the chapter move and the stop, so that the last check sees only what
    // happens while stopped.
    dvd.Calls();
    EXPECT_FALSE(dvd.player->NextChapter());  // stopped: chapters move only while playing
    // Unlike NextChapter, a chapter chosen by number is accepted while stopped, and goes to the
    // graph without a Run before it.
    EXPECT_TRUE(dvd.player->PlayChapter(3));
    EXPECT_EQ(dvd.Calls(), (Calls{"Chapter 3"}));
}

TEST(DvdPlayer, FullScreenTakesTheScreenAndEscapeGivesTheDialogBack)
{
    Dvd dvd;
    ASSERT_TRUE(dvd.player->ToggleFullScreen());
    EXPECT_TRUE(dvd.player->IsFullScreen());
    long exStyle = WS_EX_TOPMOST;  // the edges go
    // The styles are read before anything changes, as they are needed for the way back. The fake
    // reports the extended style WS_EX_CLIENTEDGE (512), and the player sets WS_EX_TOPMOST (8) in
    // its place.
    EXPECT_EQ(dvd.Calls(), (Calls{"GetStyles", "No owner",
                                  "SetStyles " + std::to_string(WS_CHILD | WS_CLIPSIBLINGS) + " " +
                                      std::to_string(exStyle),
                                  "Position 0 0 " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
                                      std::to_string(GetSystemMetrics(SM_CYSCREEN))}));
    EXPECT_EQ(dvd.player->OnKeyUp(VK_ESCAPE, 0), 0);
    EXPECT_FALSE(dvd.player->IsFullScreen());
    RECT client{};
    GetClientRect(dvd.owner->GetHwnd(), &client);
    // Leaving full screen puts back the remembered styles, with no second GetStyles. The position
    // is the client area, which is smaller than the 320 x 240 given to the whole window.
    EXPECT_EQ(dvd.Calls(), (Calls{"Position 0 0 " + std::to_string(client.right) + " " + std::to_string(client.bottom),
                                  "Owner",
                                  "SetStyles " + std::to_string(WS_CHILD | WS_CLIPSIBLINGS) + " " +
                                      std::to_string(WS_EX_CLIENTEDGE)}));

    dvd.player->OnKeyUp(VK_LEFT, 0);
    dvd.player->OnKeyUp(VK_RETURN, 0);
    dvd.player->OnMouse(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    dvd.player->OnMouse(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
    // Four inputs give one call each. Relative 3 is the DVD interface's value for the button to
    // the left; the mouse coordinates are not checked, because the fake does not record them.
    EXPECT_EQ(dvd.Calls(), (Calls{"Relative 3", "Button", "Select", "Activate"}));
}

TEST(DvdPlayer, WithoutTheSystemsDvdGraphTheObjectHasNoPlayer)
{
    ComScope com;
    // The capture is in place before the action runs, so the error box is recorded and can be read
    // below.
    CMessageBoxCapture boxes;
    Program p;
    Open(p.main);
    Obj dvd = p.Add(TypeDvdPlayer);
    EXPECT_EQ(p.Evaluate(dvd(2)), "0");
    EXPECT_EQ(p.Object(dvd)->m_pDvdPlayer, nullptr);
    // This system's DVD graph builder has no graph to give: one box says so.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "DVD Error!");
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot play DVD-Video titles.");
    struct Case {
        int action;
        const char* answer;
    };
    // Without a player the actions still answer, some with 0 and others with -1, so each number is
    // checked on its own.
    for (const Case& c : {Case{4, "-1"}, Case{5, "0"}, Case{6, "0"}, Case{7, "0"}, Case{8, "-1"}, Case{12, "-1"}})
        EXPECT_EQ(p.Evaluate(dvd(c.action)), c.answer) << c.action;
}
