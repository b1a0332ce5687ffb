// Media in a generated program: a video in a Video window kept in its aspect and played to its
// end, a wave file played by a MediaPlayer object, a file that cannot play, and the players of
// devices this machine lacks (DVD, MIDI output, CD drive) answering as a program without them.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/media/midi_file_builder.h"
#include "tests/support/media_files.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::RawAviFile;
using testing_support::TempFolder;
using testing_support::WaveFile;
using testing_support::WriteFileBytes;

namespace {

// A client rectangle starts at 0, 0, so its right and bottom are the width and height: a 110 x 30
// client area gives {55, 15}.
POINT Middle(HWND window)
{
    RECT client = ClientRectOf(window);
    return {client.right / 2, client.bottom / 2};
}

}  // namespace

// The test sees the program's state through MAIN's caption: the events write their answers there,
// and the test waits for the text. Playback runs in another process, so fixed texts are awaited
// with timeouts instead of being read once.
TEST(MediaProgram, VideoKeepsItsAspectPlaysToItsEndAndSoundsReportTheirState)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 540, 420);
    // The corners 10 and 410 make the window 400 x 400, the size the placement checks below count
    // on.
    ObjectRecord* video = project.AddObject(main, TypeVideo, "Film", {10, 10, 410, 410});
    ObjectRecord* play = project.AddObject(main, TypePushButton, "Play", {420, 10, 530, 40});
    ObjectRecord* sound = project.AddObject(main, TypePushButton, "Sound", {420, 50, 530, 80});
    ObjectRecord* tone = project.AddObject(main, TypeMediaPlayer, "Tone");
    project.AddObject(main, TypeMediaPlayer, "Broken");
    project.AddObject(main, TypeSound, "Beep");
    // The three files are opened as soon as the program starts, so they must be on disk before
    // Start. Playing the broken object comes before the caption is set, so that caption also
    // proves the failure did not stop the event.
    project.SetEvent(main->DialogObject(), 16, {
        "#Film.SetKeepAspect<1>",
        "#Film.Open<" + Beside("clip.avi") + ">",
        "#Tone.Open<" + Beside("tone.wav") + ">",
        "#Broken.Open<" + Beside("notes.txt") + ">",
        "#Broken.Play<>",
        "#Beep.LoadFile<" + Beside("tone.wav") + ">",
        "#Beep.Play<>",
        R"(#MAIN.SetText<"video " & #Film.GetVideoWidth<> & "x" & #Film.GetVideoHeight<> & " )"
        R"(for " & #Film.GetDuration<> & ", sound for " & #Tone.GetDuration<> & ", broken " & )"
        R"(#Broken.GetDuration<> & #Broken.IsPlaying<>>)",
    });
    // The two answers are joined without a space: playing 1 and paused 0 read "playing 10".
    project.SetEvent(play, 0, {
        "#Film.Play<>",
        R"(#MAIN.SetText<"playing " & #Film.IsPlaying<> & #Film.IsPaused<>>)",
    });
    // The state is read inside the end event itself, so "0 at 0" means the player has already
    // stopped and gone back to the beginning when the event fires.
    project.SetEvent(video, 10, {
        R"(#MAIN.SetText<"video ended " & #Film.IsPlaying<> & " at " & #Film.GetPosition<>>)",
    });
    project.SetEvent(sound, 0, {
        "#Tone.Play<>",
        R"(#MAIN.SetText<"sound " & #Tone.IsPlaying<>>)",
    });
    project.SetEvent(tone, 0, {
        R"(#MAIN.SetText<"sound ended " & #Tone.IsPlaying<> & " at " & #Tone.GetPosition<>>)",
    });

    TempFolder folder;
    std::string path = project.Build(folder.Path());
    // Three frames at 6 a second last 500 milliseconds, the duration the caption must show.
    ASSERT_TRUE(WriteFileBytes(folder.File("clip.avi"), RawAviFile(640, 480, 3, 6)));
    ASSERT_TRUE(WriteFileBytes(folder.File("tone.wav"), WaveFile(300)));
    ASSERT_TRUE(WriteFileBytes(folder.File("notes.txt"), "not a media file\r\n"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    // "broken 00" is two answers side by side: duration 0 and not playing.
    HWND window = WaitForDialog(program, "video 640x480 for 500, sound for 300, broken 00", 20000);
    ASSERT_NE(window, nullptr) << probe::TextOf(probe::WaitForWindow("ZENTRIX", "", 1000, program.Id()));

    // The picture is a child of the Video window: 640 x 480 in 400 x 400 keeps its aspect.
    HWND film = probe::FindChild(window, video->m_id + 3000);
    ASSERT_NE(film, nullptr);
    HWND picture = GetWindow(film, GW_CHILD);
    ASSERT_NE(picture, nullptr);
    RECT placed{};
    GetWindowRect(picture, &placed);
    // A RECT is passed as two points, which turns both screen corners into coordinates of the
    // Video window.
    MapWindowPoints(nullptr, film, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    // The width limits the scale: 400 / 640 = 0.625, so the height is 480 x 0.625 = 300. The 100
    // pixels left over are split evenly, 50 above and 50 below.
    EXPECT_EQ(placed.top, 50);
    EXPECT_EQ(placed.right - placed.left, 400);
    EXPECT_EQ(placed.bottom - placed.top, 300);

    ASSERT_TRUE(probe::ClickAt(probe::FindChild(window, play->m_id + 3000), Middle(probe::FindChild(window, play->m_id + 3000))));
    // The clip lasts half a second, so its end may replace the "playing" caption between two
    // looks; a caption that begins with "video ended" is therefore accepted too.
    EXPECT_TRUE(probe::WaitUntil([&] {
        std::string caption = probe::TextOf(window);
        return caption == "playing 10" || caption.rfind("video ended", 0) == 0;
    }, 30000)) << probe::TextOf(window);
    EXPECT_TRUE(WaitForText(window, "video ended 0 at 0", 30000)) << probe::TextOf(window);

    HWND soundButton = probe::FindChild(window, sound->m_id + 3000);
    ASSERT_TRUE(probe::ClickAt(soundButton, Middle(soundButton)));
    // The "sound 1" caption may last just 300 milliseconds, so the test waits for the end event's
    // text alone.
    EXPECT_TRUE(WaitForText(window, "sound ended 0 at 0", 30000)) << probe::TextOf(window);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST(MediaProgram, PlayersOfDevicesThisMachineLacksAnswerAsWithoutThem)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 300, 200);
    ObjectRecord* start = project.AddObject(main, TypePushButton, "Start", {10, 10, 110, 40});
    project.AddObject(main, TypeDvdPlayer, "Disc");
    project.AddObject(main, TypeMidiPlayer, "Music");
    project.AddObject(main, TypeCdPlayer, "Cd");
    project.AddObject(main, TypeTextVar, "S");
    // The players are left alone until the button is clicked, so the main window can be found
    // before the DVD message box holds up the event.
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.SetText<"ready">)"});
    // S gathers the answers and the caption is set last, so one text shows the whole run. "dvd
    // 00-1" is Open 0, width 0 and Action4 -1. "midi 01000000" is LoadFile 0, tempo 100 and four
    // zeros; after the missing file the tempo is -1 instead.
    project.SetEvent(start, 0, {
        R"(#S.Set<"dvd " & #Disc.Open<> & #Disc.GetVideoWidth<> & #Disc.Action4<>>)",
        R"(#S.Add<" midi " & #Music.LoadFile<)" + Beside("song.mid") + R"(> & #Music.GetTempo<> & )"
        R"(#Music.Play<> & #Music.IsPlaying<> & #Music.Rewind<> & #Music.GetVolume<>>)",
        R"(#S.Add<" missing " & #Music.LoadFile<)" + Beside("none.mid") + R"(> & #Music.GetTempo<>>)",
        "#Cd.Open<>",
        "#Cd.Play<0, 0>",
        R"(#S.Add<" cd " & #Cd.GetTrackCount<> & #Cd.GetPosition<> & #Cd.GetTrackPosition<>>)",
        "#MAIN.SetText<#S.Get<>>",
    });

    TempFolder folder;
    std::string path = project.Build(folder.Path());
    midi_test::Track track;
    // At 500000 microseconds a quarter note and 96 ticks a quarter, the second note starts half a
    // second after the first.
    track.Tempo(0, 500000).NoteOn(0, 0, 60).NoteOn(96, 0, 62);
    // none.mid is deliberately not written, which makes the second LoadFile meet a missing file.
    ASSERT_TRUE(WriteFileBytes(folder.File("song.mid"), midi_test::SmfFile(0, 96, {track.Bytes()})));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    HWND window = WaitForDialog(program, "ready");
    ASSERT_NE(window, nullptr);
    HWND button = probe::FindChild(window, start->m_id + 3000);
    ASSERT_TRUE(probe::ClickAt(button, Middle(button)));

    // The DVD graph cannot be built here: one box says so, and the object gets no player.
    SeenBox box = WaitForMessageBox(program.Id());
    ASSERT_NE(box.window, nullptr);
    EXPECT_EQ(box.caption, "DVD Error!");
    EXPECT_EQ(box.text, "Cannot play DVD-Video titles.");
    // The box is modal, so the event's remaining actions, the final caption among them, run after
    // this answer.
    Answer(box);
    // No MIDI output: a file loads into a player that stays empty; a missing file leaves none.
    // No CD drive: every answer is 0.
    EXPECT_TRUE(WaitForText(window, "dvd 00-1 midi 01000000 missing 0-1 cd 000")) << probe::TextOf(window);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
