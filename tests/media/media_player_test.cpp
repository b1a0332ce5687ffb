// The DirectShow player for real, on video and sound files the test writes: the picture's place
// in its window, the play states, the end of media and what a file that cannot play leaves.
#include "runtime/services/media_player.h"

#include <gtest/gtest.h>

#include "framework/com_scope.h"
#include "tests/support/media_files.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::RawAviFile;
using testing_support::TempFolder;
using testing_support::WaveFile;
using testing_support::WriteFileBytes;

namespace {

constexpr UINT Notified = WM_APP + 12;

// A top-level window holding a 400 x 400 child, the owner of the picture. The owner's window
// procedure takes the player's notifications, as a program's window does, so that a notification
// reaches the player whichever loop dispatches it.
class VideoHost {
public:
    VideoHost()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ZtxMediaTestHost";
        RegisterClassA(&windowClass);
        frame_ = CreateWindowA("ZtxMediaTestHost", "media", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                               500, nullptr, nullptr, nullptr, nullptr);
        owner = CreateWindowA("ZtxMediaTestHost", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                              400, 400, frame_, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~VideoHost() { DestroyWindow(frame_); }
    VideoHost(const VideoHost&) = delete;
    VideoHost& operator=(const VideoHost&) = delete;

    // The picture's window, placed in the owner's client area; empty when there is none.
    RECT Picture() const
    {
        RECT rect{};
        HWND picture = GetWindow(owner, GW_CHILD);
        if (!picture || !IsWindowVisible(picture)) return rect;
        GetWindowRect(picture, &rect);
        MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND owner;
    CMediaPlayer* player = nullptr;  // the player whose notifications the owner takes
    bool ended = false;              // a notification found the player at its end, and stopped it

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* host = reinterpret_cast<VideoHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != Notified || !host) return DefWindowProcA(window, message, wParam, lParam);
        if (lParam == 7 && host->player && host->player->StopIfEnded()) host->ended = true;
        return 0;
    }

    HWND frame_;
};

// Pumps every message, as a program does, until the player, told by its notification, has
// reached the end: the video window lives on this thread and is painted while it plays.
bool PlayedToTheEnd(VideoHost& host, DWORD timeoutMs = 30000)
{
    return probe::WaitUntil([&] { return host.ended; }, timeoutMs);
}

class MediaPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFileBytes(Video(), RawAviFile(640, 480, 3, 6)));
        ASSERT_TRUE(WriteFileBytes(Sound(), WaveFile(400)));
        player.notifyMessage = Notified;
        player.notifyData = 7;
        host.player = &player;
        ASSERT_EQ(player.Init(), S_OK);
    }
    std::string Video() const { return folder.File("clip.avi"); }
    std::string Sound() const { return folder.File("tone.wav"); }

    ComScope com;
    TempFolder folder;
    VideoHost host;
    CMediaPlayer player;
};

}  // namespace

TEST_F(MediaPlayerTest, ThePictureFillsItsWindowOrKeepsItsAspect)
{
    ASSERT_EQ(player.Open(host.owner, Video(), false), S_OK);
    int width = 0, height = 0;
    ASSERT_TRUE(player.GetVideoSize(width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(player.GetDuration(), 500);
    RECT whole = host.Picture();
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.right, 400);
    EXPECT_EQ(whole.bottom, 400);

    player.SetKeepAspect(host.owner, true);
    RECT kept = host.Picture();
    EXPECT_EQ(kept.left, 0);
    EXPECT_EQ(kept.top, 50);
    EXPECT_EQ(kept.right - kept.left, 400);
    EXPECT_EQ(kept.bottom - kept.top, 300);

    player.Close();
    EXPECT_EQ(GetWindow(host.owner, GW_CHILD) && IsWindowVisible(GetWindow(host.owner, GW_CHILD)), false);
}

TEST_F(MediaPlayerTest, PlaysPausesStopsAndReachesTheEnd)
{
    ASSERT_EQ(player.Open(host.owner, Video(), false), S_OK);
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
    EXPECT_EQ(player.Pause(), S_OK);  // nothing to pause
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
    ASSERT_TRUE(SUCCEEDED(player.Play()));
    EXPECT_EQ(player.GetState(), CMediaPlayer::Running);
    ASSERT_TRUE(SUCCEEDED(player.Pause()));
    EXPECT_EQ(player.GetState(), CMediaPlayer::Paused);
    player.SetPosition(300);
    EXPECT_EQ(player.GetPosition(), 300);
    player.SetPosition(99999);  // beyond the end: the end
    EXPECT_EQ(player.GetPosition(), 500);
    ASSERT_TRUE(SUCCEEDED(player.Stop()));
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
    EXPECT_EQ(player.GetPosition(), 0);

    ASSERT_TRUE(SUCCEEDED(player.Play()));
    ASSERT_TRUE(PlayedToTheEnd(host));
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
    EXPECT_EQ(player.GetPosition(), 0);  // rewound
}

TEST_F(MediaPlayerTest, SoundPlaysWithoutAPictureToItsEnd)
{
    ASSERT_EQ(player.Open(host.owner, Sound(), false), S_OK);
    EXPECT_EQ(player.GetDuration(), 400);
    int width = 0, height = 0;
    EXPECT_FALSE(player.GetVideoSize(width, height));
    ASSERT_TRUE(SUCCEEDED(player.Play()));
    ASSERT_TRUE(PlayedToTheEnd(host));
}

TEST_F(MediaPlayerTest, AudioOnlyShowsNoPictureOfAVideo)
{
    ASSERT_EQ(player.Open(host.owner, Video(), true), S_OK);
    EXPECT_EQ(host.Picture().right, 0);
    EXPECT_EQ(player.GetDuration(), 500);
}

TEST_F(MediaPlayerTest, AFileThatCannotPlayLeavesAnEmptyGraph)
{
    ASSERT_TRUE(WriteFileBytes(folder.File("notes.txt"), "not a media file\r\n"));
    EXPECT_TRUE(FAILED(player.Open(host.owner, folder.File("notes.txt"), false)));
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
    EXPECT_EQ(player.GetDuration(), 0);
    EXPECT_EQ(host.Picture().right, 0);
    EXPECT_NE(player.Seeking(), nullptr);  // the graph lives on, empty
    EXPECT_TRUE(FAILED(player.Play()));     // and has nothing to play
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);

    // The next open builds a new graph that plays.
    player.Reset();
    ASSERT_EQ(player.Open(host.owner, Video(), false), S_OK);
    EXPECT_EQ(player.GetDuration(), 500);
}

TEST(MediaPlayer, WithoutAGraphEverythingAnswersNothing)
{
    CMediaPlayer player;
    EXPECT_EQ(player.Play(), S_OK);
    EXPECT_EQ(player.Stop(), S_OK);
    EXPECT_EQ(player.GetPosition(), 0);
    EXPECT_EQ(player.GetDuration(), 0);
    EXPECT_FALSE(player.StopIfEnded());
    EXPECT_EQ(player.GetState(), CMediaPlayer::Stopped);
}
