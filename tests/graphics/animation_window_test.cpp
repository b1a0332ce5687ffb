// The animation window: its frame list, stepping on the timer, painting, notifications, and the
// animation file it reads and writes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/services/animation_wnd.h"
#include "tests/engine/program_builder.h"
#include "tests/support/test_support.h"

namespace {

// Exercises the animation window directly, without the script layer. The fixture puts it in a
// parent that collects notification codes, sends timer messages by hand, so that stepping does not
// depend on the clock, and paints into a bitmap whose pixels can be read. Frames are told apart by
// width or colour. The file tests build a good file in memory or on disk, check its layout byte by
// byte, then damage copies of it to see how much of each still loads.
constexpr COLORREF Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255), Green = RGB(0, 255, 0);

// A picture of one colour; its width tells frames apart.
CImageBitmap Picture(int width, int height, COLORREF colour)
{
    // The bitmap must exist at its full size before a memory DC is taken from it, as the fill goes
    // through that DC into the bitmap.
    CImageBitmap picture;
    CClientDc screen(nullptr);
    picture.CreateCompatible(screen.Get(), width, height);
    CBitmapDc dc = picture.GetMemoryDC(nullptr);
    RECT all{0, 0, width, height};
    CBrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc.Get(), &all, brush.Get());
    return picture;
}

// Turns the frame order into a list that can be compared in one go. It identifies frames only
// while a test gives them different widths.
std::vector<int> Widths(const CAnimationWnd& animation)
{
    std::vector<int> widths;
    for (int i = 0; i < animation.FrameCount(); ++i) widths.push_back(animation.GetFrame(i)->GetSize().cx);
    return widths;
}

// An animation window in a parent that records the notifications it gets.
class AnimationWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In WM_COMMAND the low word is the child's id and the high word its code, so only this
        // animation's notifications are kept. Returning nullopt claims no message, and the handler
        // is in place before the child is created.
        parent.onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && LOWORD(wParam) == 3012) codes.push_back(HIWORD(wParam));
            return std::nullopt;
        };
        ASSERT_TRUE(animation.Create(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, parent.GetHwnd(), 3012));
    }
    void Add(int width, COLORREF colour = Red)
    {
        // The picture is a local that is gone when Add returns, so the animation has to hold the
        // frame on its own.
        CImageBitmap picture = Picture(width, width, colour);
        ASSERT_TRUE(animation.InsertFrame(-1, &picture));
    }
    // Stands in for the timer by sending its message straight to the window; the 6 is the timer id
    // the window checks or receives. One call is one step at most, and it is finished on return.
    void Tick() { SendMessageA(animation.GetHwnd(), WM_TIMER, 6, 0); }
    // What the window paints, read back.
    COLORREF Painted(int x, int y)
    {
        CClientDc screen(nullptr);
        // A new memory DC has only a one-pixel bitmap, so a bitmap of the window's size, 20 x 20,
        // is selected before drawing. The select scope is declared after the bitmap and therefore
        // lets go of it before it is deleted.
        CBitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), 20, 20));
        CMemoryDc dc(screen.Get());
        CSelectScope select(dc.Get(), bitmap.Get());
        animation.DrawFrame(dc.Get());
        return GetPixel(dc.Get(), x, y);
    }

    program::TestWindow parent;
    CAnimationWnd animation;
    std::vector<UINT> codes;
    testing_support::TempFolder folder;
};

// A field of the file: text, then zeros to 12 bytes.
std::string Field(const std::string& text)
{
    // The text may have at most 12 characters, since the number of zeros is found by subtracting
    // its length.
    return text + std::string(12 - text.size(), '\0');
}

}  // namespace

TEST_F(AnimationWindow, FramesInsertMoveAndDelete)
{
    CImageBitmap one = Picture(1, 1, Red);
    // In an empty list only 0 and -1 are usable positions; 1 is already past the end.
    EXPECT_FALSE(animation.InsertFrame(1, &one));
    EXPECT_FALSE(animation.InsertFrame(-2, &one));
    EXPECT_FALSE(animation.InsertFrame(0, nullptr));
    // The target is a position in the list before the frame is taken out. From {1, 2, 3}, moving 0
    // to 2 puts frame 1 in front of frame 3, so it ends at index 1; target 3, -1 or 99 puts it
    // last, at index 2.
    struct Case { int from, to, answer; std::vector<int> widths; };
    const Case cases[] = {
        {0, 2, 1, {2, 1, 3}}, {0, 3, 2, {2, 3, 1}}, {0, -1, 2, {2, 3, 1}}, {0, 99, 2, {2, 3, 1}},
        {1, 1, -1, {1, 2, 3}}, {3, 0, -1, {1, 2, 3}}, {-1, 0, -1, {1, 2, 3}}, {2, 0, 0, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        animation.DeleteAllFrames();
        Add(1);
        Add(3);
        CImageBitmap two = Picture(2, 2, Red);
        // Inserting at 1 between the two frames already added completes the starting order 1, 2,
        // 3, so it is a check of insertion as well.
        ASSERT_TRUE(animation.InsertFrame(1, &two));
        EXPECT_EQ(animation.MoveFrame(c.from, c.to), c.answer) << c.from << " to " << c.to;
        EXPECT_EQ(Widths(animation), c.widths) << c.from << " to " << c.to;
    }
    EXPECT_FALSE(animation.DeleteFrame(3));
    // The last case left 3, 1, 2; without its first frame that is 1, 2.
    EXPECT_TRUE(animation.DeleteFrame(0));
    EXPECT_EQ(Widths(animation), (std::vector<int>{1, 2}));
}

TEST_F(AnimationWindow, PlayingStopsAtTheEndWithoutTheLoop)
{
    Tick();
    // Playing with an empty list must survive a step, and the current frame stays 0.
    animation.PlayForward();
    Tick();
    EXPECT_EQ(animation.CurrentFrame(), 0) << "no frames";
    for (int width : {1, 2, 3}) Add(width);
    animation.loop = false;
    animation.PlayForward();
    // Two steps lead from frame 0 to 2. The extra ones show that playing ends by itself and the
    // last frame stays.
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(animation.CurrentFrame(), 2);
    EXPECT_FALSE(animation.IsPlaying());
    animation.PlayBackward();
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(animation.CurrentFrame(), 0);
    EXPECT_FALSE(animation.IsPlaying());

    animation.loop = true;
    // From frame 0 one step back with the loop on lands on the last frame, 2.
    animation.PlayBackward();
    Tick();
    EXPECT_EQ(animation.CurrentFrame(), 2) << "round to the last";
    // A paused animation ignores the timer and keeps its place, whereas Stop below returns to
    // frame 0.
    animation.Pause();
    Tick();
    EXPECT_EQ(animation.CurrentFrame(), 2);
    // Three frames have indices 0 to 2, so 3 is ignored and not brought down to 2.
    animation.GotoFrame(3);
    EXPECT_EQ(animation.CurrentFrame(), 2);
    animation.GotoFrame(1);
    EXPECT_EQ(animation.CurrentFrame(), 1);
    animation.Stop();
    EXPECT_EQ(animation.CurrentFrame(), 0);
    animation.SetDelay(-5);
    EXPECT_EQ(animation.Delay(), 200);
}

TEST_F(AnimationWindow, FramesPaintCentredOnTheBackgroundWithoutTheirTransparentColour)
{
    EXPECT_EQ(Painted(0, 0), RGB(255, 255, 255)) << "no frames: white";
    Add(10, Red);
    animation.backColour = Blue;
    // The 10-pixel frame in the 20-pixel window starts at (20 - 10) / 2 = 5 and covers 5 to 14.
    // The pixels just inside and just outside pin both edges.
    EXPECT_EQ(Painted(4, 4), Blue);
    EXPECT_EQ(Painted(5, 5), Red);
    EXPECT_EQ(Painted(14, 14), Red);
    EXPECT_EQ(Painted(15, 15), Blue);
    // The frame is red all over, so with red transparent nothing but the background remains.
    animation.transparentColour = Red;
    EXPECT_EQ(Painted(10, 10), Blue);
    animation.transparentColour = Green;  // a new colour, a new mask
    EXPECT_EQ(Painted(10, 10), Red);
}

TEST_F(AnimationWindow, MouseButtonsReachTheParentOnlyWhileMouseEventsAreOn)
{
    // Mouse events are off until they are enabled, so this click must leave codes empty.
    SendMessageA(animation.GetHwnd(), WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(codes.empty());
    animation.EnableMouseEvents(true);
    for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDBLCLK}) SendMessageA(animation.GetHwnd(), message, 0, 0);
    // The notification code is the mouse message number itself.
    EXPECT_EQ(codes, (std::vector<UINT>{WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDBLCLK}));
}

// Two 10 x 10 frames: the header, then per frame its size and a whole PNG file of that size.
TEST_F(AnimationWindow, TheFileHoldsItsHeaderAndOnePngPerFrame)
{
    Add(10, Red);
    Add(10, Blue);
    animation.SetDelay(150);
    const std::string path = folder.File("two.zan");
    ASSERT_TRUE(animation.SaveToFile(path));
    const std::string file = testing_support::ReadFileBytes(path);
    ASSERT_GE(file.size(), 32u);
    // The header is 8 + 12 + 12 = 32 bytes. Passing the length 8 takes in the zero that ends the
    // seven letters; count and delay follow as decimal text.
    EXPECT_EQ(file.substr(0, 32), std::string("ZTXANIM", 8) + Field("2") + Field("150"));
    size_t at = 32;
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_LE(at + 12, file.size());
        // The size field gives the length of the PNG alone, so the next frame starts 12 + size
        // bytes further on.
        const size_t size = std::stoul(file.substr(at, 12));
        EXPECT_EQ(file.substr(at, 12), Field(std::to_string(size)));
        EXPECT_EQ(file.substr(at + 12, 8), "\x89PNG\r\n\x1a\n") << frame;
        // A PNG ends with its IEND chunk, whose name is followed only by a 4-byte checksum and so
        // starts 8 bytes before the end. Finding it there proves the size field exact.
        EXPECT_EQ(file.substr(at + 12 + size - 8, 4), "IEND") << frame;
        at += 12 + size;
    }
    // Nothing may follow the last frame.
    EXPECT_EQ(at, file.size());

    // Loads into an object that has no window, with the default delay of 200, so the 150 below
    // must come from the file.
    CAnimationWnd copy;
    ASSERT_TRUE(copy.LoadFromFile(path));
    EXPECT_EQ(copy.FrameCount(), 2);
    EXPECT_EQ(copy.Delay(), 150);
    EXPECT_EQ(copy.GetFrame(1)->GetSize().cx, 10);
}

TEST_F(AnimationWindow, FilesThatCannotBeReadLoadWhatCameBeforeTheFault)
{
    Add(4, Red);
    Add(5, Red);
    Add(6, Red);
    CMemoryFile good;
    ASSERT_TRUE(animation.SaveToStream(&good));
    std::string bytes(reinterpret_cast<const char*>(good.Data()), static_cast<size_t>(good.GetLength()));
    // The count field occupies bytes 8 to 19; the rest of the file is kept, so a changed count
    // disagrees with the three frames present.
    auto withCount = [&](const std::string& count) { return bytes.substr(0, 8) + Field(count) + bytes.substr(20); };
    // The third frame's PNG signature broken.
    std::string damaged = bytes;
    size_t third = 32;
    // Steps over two frames by their size fields to reach the third one. Its PNG data starts 12
    // bytes later, and the byte after that is the one broken.
    for (int i = 0; i < 2; ++i) third += 12 + std::stoul(bytes.substr(third, 12));
    damaged[third + 12 + 1] = 'X';

    // Whether a load succeeds and how many frames it leaves are separate: count 9 reads the three
    // frames there are and then fails, keeping them, while count -1 succeeds with none and count 0
    // fails.
    struct Case { const char* name; std::string data; bool loads; int frames; };
    const Case cases[] = {
        {"as saved", bytes, true, 3},
        {"count 0", withCount("0"), false, 0},
        {"count -1", withCount("-1"), true, 0},
        {"count 2", withCount("2"), true, 2},
        {"count 9", withCount("9"), false, 3},
        {"third frame damaged", damaged, false, 2},
        {"cut in the header", bytes.substr(0, 25), false, 0},
        {"wrong magic", "ZTXANIX" + bytes.substr(7), false, 0},
        // The first frame takes the rest of the data, its PNG and what follows; then nothing is left.
        {"size beyond the data", bytes.substr(0, 32) + Field("999999999") + bytes.substr(44), false, 1},
    };
    for (const Case& c : cases) {
        CMemoryFile stream;
        stream.Write(c.data.data(), c.data.size());
        // Position 3 is in the middle of the magic text. Loading must read from the start
        // regardless and put the position back to 3, after a failure too.
        stream.Seek(3, CStreamFile::FromBegin);
        EXPECT_EQ(animation.LoadFromStream(&stream), c.loads) << c.name;
        // All cases load into the same animation, so the expected count also shows that frames of
        // the case before are gone.
        EXPECT_EQ(animation.FrameCount(), c.frames) << c.name;
        EXPECT_EQ(stream.GetPosition(), 3) << c.name;
    }
    EXPECT_FALSE(animation.LoadFromFile(folder.File("missing.zan")));
    EXPECT_FALSE(animation.LoadFromStream(nullptr));
}

// A frame without a picture cannot be encoded: the save fails and writes nothing.
TEST_F(AnimationWindow, AFrameThatCannotBeEncodedFailsTheSave)
{
    Add(4, Red);
    CImageBitmap empty;
    // The list accepts a bitmap object without a picture; the trouble shows only when the frames
    // are encoded.
    ASSERT_TRUE(animation.InsertFrame(-1, &empty));
    const std::string path = folder.File("bad.zan");
    EXPECT_FALSE(animation.SaveToFile(path));
    // The first frame could be encoded, yet not even a partial file is left behind.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    CMemoryFile stream;
    stream.Write("keep", 4);
    EXPECT_FALSE(animation.SaveToStream(&stream));
    // The four bytes already in the stream stay the only ones.
    EXPECT_EQ(stream.GetLength(), 4);
}
