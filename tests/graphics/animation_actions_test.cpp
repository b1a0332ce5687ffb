// The Animation object in an open dialog: the window the factory makes for it, its frames
// edited, saved and loaded through the actions, and the answers of a closed dialog's animation.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/gdi.h"
#include "runtime/services/animation_wnd.h"
#include "tests/graphics/live_program.h"
#include "tools/winprobe.h"

using graphics::LiveProgram;

namespace {

// Runs script calls against an animation object and compares the text they answer. Embedded files,
// properties and the record's colour are set before the dialog is opened, because the window made
// at that point takes its settings from them. Buffers, files and embedded items then carry frames
// in and out, and the bytes or answers show what arrived. The last test destroys the dialog and
// asks the same object again, to pin the answer of each call when there is no window.
constexpr COLORREF Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

// An animation file of frames of these widths (square, red), with the delay.
std::string AnimationFile(std::initializer_list<int> widths, int delay)
{
    // No window is ever created for this object; its frame list, delay and saving work without
    // one.
    CAnimationWnd frames;
    for (int width : widths) {
        CImageBitmap picture;
        CClientDc screen(nullptr);
        picture.CreateCompatible(screen.Get(), width, width);
        frames.InsertFrame(-1, &picture);
    }
    frames.SetDelay(delay);
    CMemoryFile file;
    frames.SaveToStream(&file);
    // The length is passed explicitly because the file contains zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength()));
}

class AnimationActions : public LiveProgram {
protected:
    void SetUp() override
    {
        LiveProgram::SetUp();
        animation = Add(TypeAnimation, "Anim", {10, 10, 90, 90});
        buffer = Add(TypeDataBuffer, "Buf");
    }
    // Only the first call gets the "#Anim." prefix from here. Further calls joined into the same
    // expression have to spell it out.
    std::string Ask(const std::string& call) { return Evaluate("#Anim." + call); }
    // Null when the record has no window or one of another kind, so it is worth asserting after
    // Open.
    CAnimationWnd* Window() const { return dynamic_cast<CAnimationWnd*>(animation->m_pWindow.get()); }
    // Replaces the default the new object was given.
    void Property(const std::string& name, const std::string& value)
    {
        // Entries are stored as name, separator, value. Including the separator in the prefix test
        // keeps a name from matching a longer one that merely starts with it.
        for (std::string& entry : animation->m_properties)
            if (entry.rfind(name + PropertySeparator, 0) == 0) entry = name + PropertySeparator + value;
        // Reached with another value when the object had no entry of this name to replace; then
        // one is appended.
        if (GetPropertyValue(animation->m_properties, name) != value)
            animation->m_properties.push_back(name + PropertySeparator + value);
    }

    ObjectRecord* animation = nullptr;
    ObjectRecord* buffer = nullptr;
};

}  // namespace

TEST_F(AnimationActions, TheFactoryLoadsTheEmbeddedFileAndStartsIt)
{
    Embed("animation/walk.zan", AnimationFile({8, 9}, 120));
    Property("Image", "animation/walk.zan");
    Property("Transparent Color", std::to_string(Blue));
    Property("Auto Play", "1");
    animation->m_color1 = static_cast<int>(Red);
    // Everything above has to be in place first, since the window is made and filled during Open.
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(probe::ClassOf(animation->GetHwnd()), "ZtxAnimation");
    // The loop answers 1 though nothing here switched it on, so looping is the default.
    EXPECT_EQ(Ask("GetFrameCount<> & \",\" & #Anim.GetDelay<> & \",\" & #Anim.IsPlaying<> & \",\" & #Anim.IsLoop<>"),
              "2,120,1,1");
    EXPECT_EQ(Ask("GetBackColor<>"), std::to_string(Red));
    EXPECT_EQ(Ask("GetTransparentColor<>"), std::to_string(Blue));
    // The size is that of the first frame, 8, and not of the second, 9.
    EXPECT_EQ(Ask("GetFrameWidth<> & \"x\" & #Anim.GetFrameHeight<>"), "8x8");
}

TEST_F(AnimationActions, WithoutItsFileTheWindowKeepsItsDefaults)
{
    Property("Image", "animation/none.zan");
    Property("Auto Play", "1");
    animation->m_color1 = static_cast<int>(Red);
    Open();
    // The missing item costs more than the frames: Auto Play does not start, and the back colour
    // stays white, 16777215, although the record says red, which would be 255.
    EXPECT_EQ(Ask("GetFrameCount<> & \",\" & #Anim.IsPlaying<> & \",\" & #Anim.GetBackColor<> & \",\" & #Anim.GetTransparentColor<>"),
              "0,0,16777215,-1");
    EXPECT_EQ(Ask("GetFrameWidth<>"), "0");
}

TEST_F(AnimationActions, FramesComeFromBuffersAndMove)
{
    Open();
    for (int width : {5, 6, 7}) {
        // The same buffer is refilled for each insertion, so a frame has to keep its own pixels.
        // The widths 5, 6 and 7 identify the frames from here on.
        SetBuffer(buffer, testing_support::BmpFile(width, 3, [](int, int) { return Red; }));
        EXPECT_EQ(Ask("InsertFrameFromBuffer<-1, " + Id(buffer) + ">"), "1");
    }
    EXPECT_EQ(Ask("GetFrameCount<>"), "3");
    // With three frames the index 5 lies past the end and is refused, while -1 appends.
    EXPECT_EQ(Ask("InsertFrameFromBuffer<5, " + Id(buffer) + ">"), "0");
    EXPECT_EQ(Ask("InsertFrameFromBuffer<-1, " + Id(animation) + ">"), "0") << "not a DataBuffer";
    // Moving to -1 means to the end: 5, 6, 7 becomes 6, 7, 5, and the answer 2 is the frame's new
    // index. That leaves width 6 in front.
    EXPECT_EQ(Ask("MoveFrame<0, -1>"), "2");
    EXPECT_EQ(Ask("GetFrameWidth<>"), "6");
    // A move onto its own place and one from an index that does not exist both answer -1, leaving
    // the order alone.
    EXPECT_EQ(Ask("MoveFrame<1, 1>"), "-1");
    EXPECT_EQ(Ask("MoveFrame<3, 0>"), "-1");
    EXPECT_EQ(Ask("DeleteFrame<3>"), "0");
    EXPECT_EQ(Ask("DeleteFrame<0>"), "1");
    // Deleting the first of 6, 7, 5 leaves 7, 5.
    EXPECT_EQ(Ask("GetFrameWidth<>"), "7");

    // The frame as a BMP, exactly, whatever the buffer held.
    SetBuffer(buffer, std::string(5000, 'x'));
    EXPECT_EQ(Ask("SaveFrameToBuffer<1, " + Id(buffer) + ">"), "1");
    const std::string bmp = BufferBytes(buffer);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The buffer held 5000 bytes before, so leftovers would show in the size. Headers take 54
    // bytes; a row of 5 pixels is 15 bytes rounded up to 16, and three rows make 48, in all 102.
    EXPECT_EQ(bmp.size(), 54u + 3 * ((5 * 3 + 3) & ~3));
    EXPECT_EQ(Ask("SaveFrameToBuffer<2, " + Id(buffer) + ">"), "0");
}

TEST_F(AnimationActions, SavedAnimationsLoadBackWithTheirFramesAndDelay)
{
    Open();
    SetBuffer(buffer, AnimationFile({4, 5, 6}, 70));
    EXPECT_EQ(Ask("LoadFromBuffer<" + Id(buffer) + ">"), "1");
    ObjectRecord* copy = Add(TypeDataBuffer, "Copy");
    EXPECT_EQ(Ask("SaveToBuffer<" + Id(copy) + ">"), "1");
    // Loading and saving again must give the same bytes, which covers the count, the delay and the
    // encoded frames in one comparison.
    EXPECT_EQ(BufferBytes(copy), BufferBytes(buffer));

    testing_support::TempFolder folder;
    const std::string path = "\"" + folder.File("a.zan") + "\"";
    EXPECT_EQ(Ask("SaveFile<" + path + ">"), "1");
    // Frames and delay are both changed so that the 3 and 70 read later can only come from the
    // file.
    Run({"#Anim.DeleteAllFrames<>", "#Anim.SetDelay<10>"});
    EXPECT_EQ(Ask("GetFrameCount<>"), "0");
    EXPECT_EQ(Ask("LoadFile<" + path + ">"), "1");
    EXPECT_EQ(Ask("GetFrameCount<> & \",\" & #Anim.GetDelay<> & \",\" & #Anim.GetFrameWidth<>"), "3,70,4");

    Embed("animation/a.zan", testing_support::ReadFileBytes(folder.File("a.zan")));
    Run({"#Anim.DeleteAllFrames<>"});
    EXPECT_EQ(Ask("LoadEmbedded<\"animation/a.zan\">"), "1");
    EXPECT_EQ(Ask("GetFrameCount<>"), "3");
    EXPECT_EQ(Ask("LoadEmbedded<\"animation/none.zan\">"), "0");
    SetBuffer(buffer, "not an animation");
    EXPECT_EQ(Ask("LoadFromBuffer<" + Id(buffer) + ">"), "0");
    // The three frames of the last good load are gone: after the failed attempts the animation is
    // empty, not back at its earlier content.
    EXPECT_EQ(Ask("GetFrameCount<>"), "0");
}

TEST_F(AnimationActions, PlayingAndSettings)
{
    Open();
    SetBuffer(buffer, AnimationFile({4, 5, 6}, 70));
    // SetLoop<-1> switches the loop over, here from its default on to off. GotoFrame<3> is past
    // the last index, 2, and changes nothing.
    Run({"#Anim.LoadFromBuffer<" + Id(buffer) + ">", "#Anim.SetLoop<-1>", "#Anim.GotoFrame<3>"});
    EXPECT_EQ(Ask("IsLoop<> & \",\" & #Anim.GetCurrentFrame<>"), "0,0");
    // The second SetLoop<-1> turns the loop on again. Starting backward play does not step by
    // itself, so the current frame is still 2 in the answer below.
    Run({"#Anim.GotoFrame<2>", "#Anim.SetLoop<-1>", "#Anim.PlayBackward<>"});
    EXPECT_EQ(Ask("IsLoop<> & \",\" & #Anim.GetCurrentFrame<> & \",\" & #Anim.IsPlaying<>"), "1,2,1");
    Run({"#Anim.Pause<>"});
    EXPECT_EQ(Ask("IsPlaying<> & \",\" & #Anim.GetCurrentFrame<>"), "0,2");
    // Pause kept the position, but Stop goes back to frame 0. A delay of -5 is replaced by 200,
    // and colour 0 is taken as a real transparent colour.
    Run({"#Anim.PlayForward<>", "#Anim.Stop<>", "#Anim.SetDelay<-5>", "#Anim.SetBackColor<255>",
         "#Anim.SetTransparentColor<0>"});
    EXPECT_EQ(Ask("IsPlaying<> & \",\" & #Anim.GetCurrentFrame<> & \",\" & #Anim.GetDelay<> & \",\" & "
                  "#Anim.GetBackColor<> & \",\" & #Anim.GetTransparentColor<>"),
              "0,0,200,255,0");
}

TEST_F(AnimationActions, AClosedDialogsAnimationAnswersItsFailures)
{
    HWND window = Open();
    // Only the window goes; the object record remains and still answers calls.
    DestroyWindow(window);
    struct Case { const char* call; const char* answer; };
    const Case cases[] = {
        {"GetCurrentFrame<>", ""}, {"GetFrameCount<>", "0"}, {"GetDelay<>", "0"}, {"IsLoop<>", "0"},
        {"IsPlaying<>", "0"}, {"GetBackColor<>", "0"}, {"GetTransparentColor<>", "-1"},
        {"GetFrameWidth<>", "0"}, {"MoveFrame<0, 1>", "-1"}, {"DeleteFrame<0>", "0"},
        {"SaveToBuffer<0>", "0"}, {"LoadFile<x.zan>", "0"}, {"PlayForward<>", ""},
    };
    // The failure answers differ by call: an index or transparent colour gives -1, counts and
    // yes-or-no answers give 0, and GetCurrentFrame gives an empty text.
    for (const Case& c : cases) EXPECT_EQ(Ask(c.call), c.answer) << c.call;
}
