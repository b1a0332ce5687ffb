// The window of a dialog as the world sees it: class, styles, exact client size, centring.
#include <gtest/gtest.h>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

// MAIN's start event opens the other two dialogs, so a single program run shows all three windows.
// Each is then measured from the test process with plain Windows calls, and nothing is asked of
// the program itself.
TEST(DialogWindow, StylesClassesAndClientSizeFollowTheFlagWord)
{
    TestProject project;
    project.AddDialog("MAIN", 520, 340, FramedDialog);
    DialogRecord* plain = project.AddDialog("PLAIN", 300, 200, 0x10000001);
    DialogRecord* noClose = project.AddDialog("NOCLOSE", 250, 120, 0x10080002);
    // NOCLOSE is the one dialog here that sets this field, and the one expected below to have the
    // class ZENTRIXNOCLOSE. It has to be set before Build, which writes the records into the
    // program.
    noClose->DialogObject()->m_typeStyle1 = 1;
    ObjectRecord* start = project.engine.FindDialogByName("MAIN")->DialogObject();
    project.SetEvent(start, 16, {R"(#MAIN.Open<"PLAIN", "0", "0", "OUT", "">)",
                                 R"(#MAIN.Open<"NOCLOSE", "0", "0", "OUT", "">)"});
    (void)plain;
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));

    struct Case {
        const char* caption;
        const char* className;
        LONG width, height;
        // A style bit that stands in neither mask is not checked. PLAIN, for instance, says
        // nothing about WS_CLIPCHILDREN.
        DWORD present, absent;
    };
    const Case cases[] = {
        {"MAIN caption", "ZENTRIX", 520, 340,
         WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN | WS_POPUP, 0},
        {"PLAIN caption", "ZENTRIX", 300, 200, WS_CAPTION | WS_THICKFRAME | WS_POPUP,
         WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {"NOCLOSE caption", "ZENTRIXNOCLOSE", 250, 120, WS_CAPTION | WS_SYSMENU,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        HWND window = WaitForDialog(program, c.caption);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(probe::ClassOf(window), c.className);
        // The size is taken from the client area because the frame and caption around it vary with
        // the Windows theme and scaling, while the client size must match the record exactly.
        RECT client = ClientRectOf(window);
        EXPECT_EQ(client.right - client.left, c.width);
        EXPECT_EQ(client.bottom - client.top, c.height);
        auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        // Compared with the whole mask, not with zero: WS_CAPTION is made of two bits (WS_BORDER
        // and WS_DLGFRAME), and a window with just one of them must not pass.
        EXPECT_EQ(style & c.present, c.present);
        EXPECT_EQ(style & c.absent, 0u);
        EXPECT_TRUE(IsWindowVisible(window));
    }
    HWND noCloseWindow = WaitForDialog(program, "NOCLOSE caption");
    // CS_NOCLOSE belongs to the window class and not to the window, so it is read through the
    // class. It greys the close command, while WS_SYSMENU, expected in the table above, stays set.
    EXPECT_TRUE(GetClassLongPtrA(noCloseWindow, GCL_STYLE) & CS_NOCLOSE);

    // Closing MAIN must end the program with exit code 0 although PLAIN and NOCLOSE are still
    // open.
    probe::Send(WaitForDialog(program, "MAIN caption"), WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST(DialogWindow, BackgroundColourTiledImageAndShape)
{
    TestProject project;
    // A 100 x 100 picture: red in its top-left pixel, blue elsewhere.
    project.Embed("image/tile.bmp", BmpFile(100, 100, [](int x, int y) {
        // With a single red pixel in each tile, a red spot on screen marks exactly where a tile
        // begins.
        return x == 0 && y == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    }));
    // A picture whose right half is magenta: a shaped dialog keeps only the left half.
    std::string halfMagenta = BmpFile(120, 80, [](int x, int) { return x < 60 ? RGB(0, 128, 0) : RGB(255, 0, 255); });
    project.Embed("image/58465954204.png", PngFromBmp(halfMagenta));
    project.Embed("image/other.png", PngFromBmp(halfMagenta));
    // The client area is no multiple of the picture's size: 250 x 120 takes tiles starting at x =
    // 0, 100, 200 and y = 0, 100, with the last column and row cut off.
    DialogRecord* main = project.AddDialog("MAIN", 250, 120, 0x10000000);
    main->DialogObject()->m_properties = {std::string("Image") + PropertySeparator + "image/tile.bmp",
                                          std::string("Image Mode") + PropertySeparator + "Tile"};
    DialogRecord* coloured = project.AddDialog("COLOURED", 50, 40, 0x10000000);
    coloured->DialogObject()->m_color1 = RGB(10, 200, 30);
    DialogRecord* shaped = project.AddDialog("SHAPED", 120, 80, 0x10000000);
    shaped->DialogObject()->m_properties = {std::string("Image") + PropertySeparator + "image/58465954204.png"};
    DialogRecord* lookalike = project.AddDialog("LOOKALIKE", 120, 80, 0x10000000);
    lookalike->DialogObject()->m_properties = {std::string("Image") + PropertySeparator + "image/other.png"};
    project.SetEvent(main->DialogObject(), 16, {
        R"(#MAIN.Open<"COLOURED", "300", "0", "OUT", "">)",
        R"(#MAIN.Open<"SHAPED", "400", "0", "OUT", "">)",
        R"(#MAIN.Open<"LOOKALIKE", "550", "0", "OUT", "">)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    HWND colouredWindow = WaitForDialog(program, "COLOURED caption");
    HWND shapedWindow = WaitForDialog(program, "SHAPED caption");
    HWND lookalikeWindow = WaitForDialog(program, "LOOKALIKE caption");
    ASSERT_NE(shapedWindow, nullptr);
    // Raises MAIN without moving or resizing it, so that the dialogs it opened do not cover the
    // spots sampled below.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // WM_NULL has no effect of its own; its answer shows that the window's thread is handling
    // messages. Painting comes after other messages, hence the short sleep before the pixels are
    // read.
    probe::Send(window, WM_NULL);
    Sleep(200);

    struct Spot {
        int x, y;
        COLORREF colour;
    };
    // The spots take the corners where tiles start, a neighbour of one corner (1,0), the last
    // pixel of the first tile (99,99) and the last pixel of the client area (249,119), which is
    // pixel (49,19) of its tile.
    const Spot tiled[] = {
        {0, 0, RGB(255, 0, 0)}, {100, 0, RGB(255, 0, 0)}, {200, 0, RGB(255, 0, 0)},
        {0, 100, RGB(255, 0, 0)}, {200, 100, RGB(255, 0, 0)}, {1, 0, RGB(0, 0, 255)},
        {249, 119, RGB(0, 0, 255)}, {99, 99, RGB(0, 0, 255)},
    };
    for (const Spot& spot : tiled)
        EXPECT_EQ(ScreenPixel(window, spot.x, spot.y), spot.colour) << spot.x << "," << spot.y;
    EXPECT_EQ(ScreenPixel(colouredWindow, 25, 20), RGB(10, 200, 30));

    // Only the exact name shapes the window.
    RECT box{};
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // The same handle serves both windows and is deleted once. An answer of ERROR means that the
    // window has no region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(shapedWindow, region), ERROR);
    GetRgnBox(region, &box);
    RECT outer;
    GetWindowRect(shapedWindow, &outer);
    EXPECT_LT(box.right - box.left, outer.right - outer.left);
    EXPECT_EQ(GetWindowRgn(lookalikeWindow, region), ERROR);
    DeleteObject(region);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
