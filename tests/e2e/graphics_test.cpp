// Graphics in a generated program: a Canvas drawing into an Image object saved as a PNG file,
// whose pixels the test reads back; an effect run while the user holds Escape; an animation
// built from pictures, saved, read back and clicked.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/services/animation_wnd.h"
#include "runtime/services/image_bitmap.h"
#include "tests/e2e/generated_program.h"
#include "tests/e2e/png_pixels.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

constexpr COLORREF White = RGB(255, 255, 255), Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

std::string Id(const ObjectRecord* object)
{
    return std::to_string(object->m_id);
}

// A program that has opened "MAIN" and set its caption to ready; closed at the end.
struct Started {
    Started(TestProject& project, const std::vector<std::string>& files = {})
    {
        for (size_t i = 0; i + 1 < files.size(); i += 2) EXPECT_TRUE(WriteFileBytes(folder.File(files[i]), files[i + 1]));
        EXPECT_TRUE(program.Start(project.Build(folder.Path())));
        main = WaitForDialog(program, "ready");
        EXPECT_NE(main, nullptr);
    }
    ~Started()
    {
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    TempFolder folder;
    probe::Process program;
    HWND main = nullptr;
};

// An animation file of square frames of these widths and colours.
std::string AnimationFile(const std::vector<std::pair<int, COLORREF>>& frames, int delay)
{
    CAnimationWnd animation;
    for (auto [width, colour] : frames) {
        CImageBitmap picture;
        CClientDc screen(nullptr);
        picture.CreateCompatible(screen.Get(), width, width);
        {
            CBitmapDc dc = picture.GetMemoryDC(nullptr);
            RECT all{0, 0, width, width};
            CBrushHandle brush(CreateSolidBrush(colour));
            FillRect(dc.Get(), &all, brush.Get());
        }
        animation.InsertFrame(-1, &picture);
    }
    animation.SetDelay(delay);
    CMemoryFile file;
    EXPECT_TRUE(animation.SaveToStream(&file));
    return std::string(reinterpret_cast<const char*>(file.Data()), static_cast<size_t>(file.GetLength()));
}

std::string Field(const std::string& text)
{
    return text + std::string(12 - text.size(), '\0');
}

}  // namespace

// Drawing before SetTarget draws nothing but runs the calls in its parameters; a two-line text
// centred at the bottom of a 100-pixel box lands in its lowest lines; "sunken" in lower case
// draws the bump edge.
TEST(Graphics, ACanvasDrawsIntoAnImageSavedAsPng)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* picture = project.AddObject(main, TypeImage, "Pic");
    project.AddObject(main, TypeCanvas, "Can");
    project.AddObject(main, TypeNumberVar, "N");
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        "#Pic.Create<300, 200>",
        "#Can.FillRect<#N.AddOne<>, 0, 300, 200>",
        "#Can.DrawEdge<0, 0, 10, #N.AddOne<>, BUMP>",
        "#Can.SetTarget<" + Id(picture) + ">",
        "#Can.Clear<" + std::to_string(White) + ">",
        R"(#Can.DrawText<"Ab" & #Application.NewLine<> & "Cd", 10, 10, 140, 100, CENTER, BOTTOM, -1>)",
        "#Can.DrawEdge<160, 10, 30, 30, sunken>",
        "#Can.DrawEdge<200, 10, 30, 30, BUMP>",
        "#Can.DrawEdge<240, 10, 30, 30, SUNKEN>",
        "#Pic.SavePngFile<" + Beside("canvas.png") + ">",
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        R"(#Log.WriteText<#N.Get<> & "," & #Can.GetTextHeight<Ab>>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    ASSERT_EQ(program.Wait(10000), 0u);

    const std::string log = ReadFileBytes(folder.File("log.txt"));
    ASSERT_EQ(log.substr(0, 2), "2,") << "both calls inside the parameters ran";
    const int line = std::stoi(log.substr(2));
    ASSERT_GT(line, 8);
    PngPixels png(folder.File("canvas.png"));
    ASSERT_EQ(png.Size().cx, 300);
    ASSERT_EQ(png.Size().cy, 200);

    RECT inked{1000, 1000, -1, -1};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 155; ++x)
            if (png.At(x, y) != White)
                inked = {std::min<LONG>(inked.left, x), std::min<LONG>(inked.top, y), std::max<LONG>(inked.right, x),
                         std::max<LONG>(inked.bottom, y)};
    EXPECT_GE(inked.top, 110 - 2 * line) << "in the lowest two lines of the box";
    EXPECT_LT(inked.top, 110 - line) << "the first line";
    EXPECT_GE(inked.bottom, 110 - line) << "the second line";
    EXPECT_LT(inked.bottom, 110);
    EXPECT_LT(std::abs((inked.left + inked.right) / 2 - 80), 4) << "centred across";

    bool sameAsBump = true, sameAsSunken = true;
    for (int y = 10; y < 40; ++y)
        for (int x = 160; x < 190; ++x) {
            sameAsBump = sameAsBump && png.At(x, y) == png.At(x + 40, y);
            sameAsSunken = sameAsSunken && png.At(x, y) == png.At(x + 80, y);
        }
    EXPECT_TRUE(sameAsBump);
    EXPECT_FALSE(sameAsSunken);
}

// Escape held down while the effects run leaves the picture as it was; without Escape the same
// effects change it. The program holds the key itself, from a timer, so that no input of the
// test comes between: the X11 driver takes the keyboard's state afresh from the display whenever
// the pointer or the focus moves, letting go of a key held by synthesised input. Should that
// still happen (the key is found up after the effects) the run proves nothing and is repeated.
TEST(Graphics, EscapeHeldDuringAnEffectLeavesThePicture)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* picture = project.AddObject(main, TypeImage, "Pic");
    project.AddObject(main, TypeCanvas, "Can");
    project.AddObject(main, TypeNumberVar, "Held");
    project.SetEvent(main->DialogObject(), 16, {
        "#Pic.Create<160, 120>",
        "#Can.SetTarget<" + Id(picture) + ">",
        "#Can.SetColor<" + std::to_string(Red) + ">",
        "#Can.FillRect<20, 0, 20, 120>",
        "#Can.FillRect<0, 50, 160, 10>",
        "#Can.SetColor<" + std::to_string(Blue) + ">",
        "#Can.DrawEllipse<60, 30, 80, 60, " + std::to_string(RGB(0, 160, 0)) + ">",
        "#Pic.SavePngFile<" + Beside("before.png") + ">",
        "#Time.SetTimer<1, 50>",
    });
    const std::vector<std::string> effects = {
        "#Can.Blur<0, 0, 160, 120, -1>",
        "#Can.Wave<0, 0, 160, 120, 20, -1>",
        "#Can.OilPaint<0, 0, 160, 120, 3, -1>",
        "#Can.Diffuse<0, 0, 160, 120, 10, -1>",
    };
    std::vector<std::string> tick = {"#Time.KillTimer<1>", "#Keyboard.KeyDown<ESCAPE>"};
    tick.insert(tick.end(), effects.begin(), effects.end());
    tick.insert(tick.end(), {"#Held.Set<#Keyboard.IsKeyDown<ESCAPE>>", "#Keyboard.KeyUp<ESCAPE>",
                             "#Pic.SavePngFile<" + Beside("held.png") + ">"});
    tick.insert(tick.end(), effects.begin(), effects.end());
    tick.insert(tick.end(), {"#Pic.SavePngFile<" + Beside("free.png") + ">", R"(#MAIN.SetText<"held " & #Held.Get<>>)"});
    project.SetEvent(main->Slot(TypeTime), 0, tick);

    for (int attempt = 1; attempt <= 3; ++attempt) {
        TempFolder folder;
        probe::Process program;
        ASSERT_TRUE(program.Start(project.Build(folder.Path())));
        HWND window = nullptr;
        ASSERT_TRUE(probe::WaitUntil([&] {
            window = probe::FindTopWindow("", "held 1", program.Id());
            if (!window) window = probe::FindTopWindow("", "held 0", program.Id());
            return window != nullptr;
        }, 20000));
        const bool held = probe::TextOf(window) == "held 1";
        const std::string before = ReadFileBytes(folder.File("before.png"));
        const std::string kept = ReadFileBytes(folder.File("held.png"));
        const std::string changed = ReadFileBytes(folder.File("free.png"));
        probe::Send(window, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
        if (!held && attempt < 3) continue;
        ASSERT_TRUE(held) << "the key was let go in every attempt";
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(kept, before);
        EXPECT_FALSE(changed.empty());
        EXPECT_NE(changed, before);
        break;
    }
}

// The factory starts the embedded animation; the program then builds one of two pictures, saves
// it, and reads two files it was given: one with no frames, one whose third frame is damaged.
// A click on the animation reaches its events.
TEST(Graphics, AnAnimationIsBuiltSavedReadAndClicked)
{
    TestProject project;
    project.Embed("animation/auto.zan", AnimationFile({{8, Red}, {8, Blue}, {8, Red}}, 100));
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* animation = project.AddObject(main, TypeAnimation, "Anim", {100, 60, 200, 160});
    animation->m_properties = {std::string("Image") + PropertySeparator + "animation/auto.zan",
                               std::string("Auto Play") + PropertySeparator + "1"};
    ObjectRecord* picture = project.AddObject(main, TypeImage, "Pic");
    project.AddObject(main, TypeCanvas, "Can");
    ObjectRecord* buffer = project.AddObject(main, TypeDataBuffer, "Buf");
    project.AddObject(main, TypeFile, "Log");
    const std::string addFrame = "#Anim.InsertFrameFromBuffer<-1, " + Id(buffer) + ">";
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        R"(#Log.WriteLine<#Anim.IsPlaying<> & "," & #Anim.GetFrameCount<>>)",
        "#Anim.DeleteAllFrames<>",
        "#Pic.Create<10, 10>",
        "#Can.SetTarget<" + Id(picture) + ">",
        "#Can.Clear<" + std::to_string(Red) + ">",
        "#Pic.SavePngToBuffer<" + Id(buffer) + ">",
        addFrame,
        "#Can.Clear<" + std::to_string(Blue) + ">",
        "#Pic.SaveBmpToBuffer<" + Id(buffer) + ">",
        addFrame,
        "#Anim.SetDelay<150>",
        "#Log.WriteLine<#Anim.SaveFile<" + Beside("two.zan") + ">>",
        "#Log.WriteLine<#Anim.LoadFile<" + Beside("zero.zan") + R"(> & "," & #Anim.GetFrameCount<>>)",
        "#Log.WriteLine<#Anim.LoadFile<" + Beside("bad.zan") + R"(> & "," & #Anim.GetFrameCount<>>)",
        "#Log.Close<>",
        "#MAIN.SetText<ready>",
    });
    // The pointer may rest on the animation already when it opens: entering need not follow the
    // start event.
    project.AddObject(main, TypeTextVar, "Seen");
    project.SetEvent(animation, 8, {"#Seen.Set<entered>"});
    project.SetEvent(animation, 1, {R"(#MAIN.SetText<"down " & #Seen.Get<>>)"});

    std::string three = AnimationFile({{4, Red}, {5, Red}, {6, Red}}, 80);
    std::string zero = three.substr(0, 8) + Field("0") + three.substr(20);
    std::string bad = three;
    size_t third = 32;
    for (int i = 0; i < 2; ++i) third += 12 + std::stoul(three.substr(third, 12));
    bad[third + 12 + 3] = '?';
    Started started(project, {"zero.zan", zero, "bad.zan", bad});
    ASSERT_NE(started.main, nullptr);

    EXPECT_EQ(ReadFileBytes(started.folder.File("log.txt")), "1,3\r\n1\r\n0,0\r\n0,2\r\n");
    const std::string two = ReadFileBytes(started.folder.File("two.zan"));
    ASSERT_GE(two.size(), 32u);
    EXPECT_EQ(two.substr(0, 32), std::string("ZTXANIM", 8) + Field("2") + Field("150"));
    size_t at = 32;
    for (int frame = 0; frame < 2 && at + 12 <= two.size(); ++frame) {
        const size_t size = std::stoul(two.substr(at, 12));
        EXPECT_EQ(two.substr(at + 12, 4), "\x89PNG") << frame;
        at += 12 + size;
    }
    EXPECT_EQ(at, two.size());

    HWND window = probe::FindChild(started.main, animation->m_id + 3000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(probe::ClassOf(window), "ZtxAnimation");
    EXPECT_TRUE(probe::ClickAt(window, {50, 50}));
    EXPECT_TRUE(WaitForText(started.main, "down entered"));
}
