// The runtime's own display controls in a generated program, watched on the screen and driven
// with the mouse: digit displays, a tiled progress bar, a shaped picture, a scrolling text and
// an MDI client with dialogs opened in it, and an image toolbar clicked and hovered.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/gdi.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;

namespace {

constexpr COLORREF White = RGB(255, 255, 255), Magenta = RGB(255, 0, 255), Blue = RGB(0, 0, 255);
constexpr COLORREF Back = RGB(250, 240, 10);

// The test's digit strip: twelve 10 x 10 cells, each filled with a colour of its own.
constexpr int Cell = 10;
COLORREF CellColour(int cell)
{
    return RGB(20 * cell, 100, 250 - 20 * cell);
}
std::string DigitStrip()
{
    return BmpFile(12 * Cell, Cell, [](int x, int) { return CellColour(x / Cell); });
}

// A program whose start event ends with its caption "ready"; closed at the end.
struct Started {
    explicit Started(TestProject& project)
    {
        EXPECT_TRUE(program.Start(project.Build(folder.Path())));
        main = WaitForDialog(program, "ready");
        EXPECT_NE(main, nullptr);
        if (!main) return;
        SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        probe::BringToFront(main);
        probe::Send(main, WM_NULL);
    }
    ~Started()
    {
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    HWND Child(const ObjectRecord* object) const { return probe::FindChild(main, object->m_id + 3000); }
    // Waits until the control's pixel has the colour (the program may still be painting).
    bool WaitForPixel(const ObjectRecord* object, int x, int y, COLORREF colour) const
    {
        HWND control = Child(object);
        return control && probe::WaitUntil([&] { return ScreenPixel(control, x, y) == colour; }, 5000);
    }
    TempFolder folder;
    probe::Process program;
    HWND main = nullptr;
};

std::string Prop(const std::string& name, const std::string& value)
{
    return name + PropertySeparator + value;
}

}  // namespace

TEST(OwnControls, DigitDisplaysAndTheTiledProgressBarShowTheirValues)
{
    TestProject project;
    project.Embed("image/digits.bmp", DigitStrip());
    project.Embed("image/tile.bmp", BmpFile(7, 5, [](int, int) { return Blue; }));
    DialogRecord* main = project.AddDialog("MAIN", 320, 200);
    struct Case {
        const char* name;
        const char* setup;
        const char* shown;  // the cells, blank = ' ', minus = '-'
    };
    const Case cases[] = {
        {"Blank", "#Blank.SetValue<7>", "  7"},
        {"Zeros", "#Zeros.SetLeadingZeros<1>", "007"},
        {"Minus", "#Minus.SetValue<-7>", " -7"},
        {"Low", "#Low.SetValue<12345>", "345"},
    };
    std::vector<ObjectRecord*> displays;
    std::vector<std::string> lines;
    int y = 10;
    for (const Case& c : cases) {
        ObjectRecord* display = project.AddObject(main, TypeDigitDisplay, c.name, {10, y, 10 + 3 * Cell, y + Cell});
        display->m_properties = {Prop("Image", "image/digits.bmp")};
        displays.push_back(display);
        lines.push_back(c.setup);
        y += 20;
    }
    lines.push_back("#Zeros.SetValue<7>");
    ObjectRecord* bar = project.AddObject(main, TypeProgressBar, "Bar", {10, 100, 210, 120});
    bar->m_color1 = static_cast<int>(Back);
    bar->m_properties = {Prop("Min Value", "0"), Prop("Max Value", "100"), Prop("Value", "50"),
                         Prop("Image", "image/tile.bmp")};
    lines.push_back(R"(#MAIN.SetText<"ready">)");
    project.SetEvent(main->DialogObject(), 16, lines);
    Started started(project);

    for (size_t i = 0; i < displays.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (int p = 0; p < 3; ++p) {
            char c = cases[i].shown[p];
            int cell = c == ' ' ? 10 : c == '-' ? 11 : c - '0';
            EXPECT_TRUE(started.WaitForPixel(displays[i], p * Cell + 5, 5, CellColour(cell))) << p;
        }
    }
    // Half of the range fills the first 100 of 200 pixels, tiled from the left.
    for (int x : {0, 6, 7, 50, 99})
        EXPECT_TRUE(started.WaitForPixel(bar, x, 10, Blue)) << x;
    for (int x : {100, 150, 199})
        EXPECT_TRUE(started.WaitForPixel(bar, x, 10, Back)) << x;
}

TEST(OwnControls, PictureClicksReachTheEventsOnlyWhereThePictureShows)
{
    TestProject project;
    // Magenta, the transparent colour, on the left; blue on the right.
    project.Embed("image/half.bmp", BmpFile(40, 20, [](int x, int) { return x < 20 ? Magenta : Blue; }));
    DialogRecord* main = project.AddDialog("MAIN", 240, 120);
    // Stretched to twice its size: the transparent half covers x 0-79 of the control.
    ObjectRecord* picture = project.AddObject(main, TypePicture, "Pic", {20, 20, 180, 60});
    picture->m_color1 = static_cast<int>(White);
    picture->m_properties = {Prop("Image", "image/half.bmp"), Prop("Stretch Mode", "1"),
                             Prop("Transparent Color", std::to_string(Magenta))};
    project.SetEvent(picture, 1, {R"(#MAIN.SetText<#MAIN.GetText<> & " down">)"});
    project.SetEvent(picture, 2, {R"(#MAIN.SetText<#MAIN.GetText<> & " up">)"});
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.SetText<"ready">)"});
    Started started(project);
    HWND control = started.Child(picture);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(started.WaitForPixel(picture, 120, 20, Blue));

    ASSERT_TRUE(probe::ClickAt(control, {40, 20}));   // a transparent pixel: nothing
    ASSERT_TRUE(probe::ClickAt(control, {120, 20}));  // the blue half
    EXPECT_TRUE(WaitForText(started.main, "ready down up"));
    Sleep(100);
    EXPECT_EQ(probe::TextOf(started.main), "ready down up");
}

// The text moves by the time that passed, not by the timer's ticks, and re-enters from the
// left once it has left on the right.
TEST(OwnControls, ScrollingTextMovesAcrossAndReenters)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 240, 80);
    ObjectRecord* text = project.AddObject(main, TypeScrollingText, "Text", {10, 10, 210, 40});
    text->m_caption = "IIII";
    text->m_color1 = static_cast<int>(White);
    text->m_color2 = static_cast<int>(Blue);
    project.SetEvent(main->DialogObject(), 16, {
        "#Text.SetSpeed<0.05, 0>",  // an unquoted decimal keeps its fraction
        R"(#MAIN.SetText<"ready " & #Text.GetTextWidth<>>)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = nullptr;
    ASSERT_TRUE(probe::WaitUntil([&] {
        for (HWND top : probe::TopWindowsOf(program.Id()))
            if (probe::TextOf(top).rfind("ready ", 0) == 0) window = top;
        return window != nullptr;
    }, 10000));
    int width = std::atoi(probe::TextOf(window).substr(6).c_str());
    ASSERT_GT(width, 0);
    ASSERT_LT(width, 100);
    HWND control = probe::FindChild(window, text->m_id + 3000);
    ASSERT_NE(control, nullptr);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    probe::BringToFront(window);

    // The leftmost and rightmost columns where the text shows (anything but the background, as
    // the font may smooth its edges); -1 when none does.
    auto textSpan = [&] {
        POINT origin{0, 0};
        ClientToScreen(control, &origin);
        // One copy of the screen, so the span is of one moment.
        HDC screen = GetDC(nullptr);
        COffscreenDc copy(screen, 200, 30);
        BitBlt(copy.Get(), 0, 0, 200, 30, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
        int left = -1, right = -1;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 30; ++y)
                if (GetPixel(copy.Get(), x, y) != White) {
                    if (left < 0) left = x;
                    right = x;
                    break;
                }
        return std::pair<int, int>(left, right);
    };
    // Wait until the whole text is inside, then time its way to the right.
    std::pair<int, int> first;
    ASSERT_TRUE(probe::WaitUntil([&] {
        first = textSpan();
        return first.first > 2 && first.second < 120;
    }, 10000)) << first.first << ".." << first.second << " " << probe::TextOf(window);
    DWORD start = GetTickCount();
    Sleep(600);
    std::pair<int, int> second = textSpan();
    DWORD elapsed = GetTickCount() - start;
    int expected = static_cast<int>(0.05 * elapsed);
    EXPECT_NEAR(second.first - first.first, expected, 8) << elapsed;
    EXPECT_NEAR(second.second - second.first, first.second - first.first, 1);

    // After leaving on the right it comes back from the left edge.
    EXPECT_TRUE(probe::WaitUntil([&] {
        auto span = textSpan();
        return span.first == 0 && span.second >= 0 && span.second < width;
    }, 10000));
    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

namespace {

// How many pixels of a window's client area show exactly this colour on the screen now.
int CountColour(HWND window, COLORREF colour)
{
    RECT client = ClientRectOf(window);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    COffscreenDc copy(screen, client.right, client.bottom);
    BitBlt(copy.Get(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    int count = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y)
            if (GetPixel(copy.Get(), x, y) == colour) ++count;
    return count;
}

}  // namespace

// A see-through scrolling text given a new text shows that text alone, as one that had it
// from the start: the dialog is painted again under it, so nothing of the old text stays.
TEST(OwnControls, ScrollingTextShowsOnlyItsNewText)
{
    constexpr COLORREF Red = RGB(255, 0, 0);
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 320, 120);
    ObjectRecord* texts[2];
    const char* captions[2] = {"WWWWWWWWWWWWWWWWWWWW", "i"};
    for (int i = 0; i < 2; ++i) {
        texts[i] = project.AddObject(main, TypeScrollingText, i == 0 ? "Changed" : "Same",
                                     {10, 10 + 40 * i, 310, 40 + 40 * i});
        texts[i]->m_caption = captions[i];
        texts[i]->m_color1 = static_cast<int>(White);
        texts[i]->m_color2 = static_cast<int>(Red);
        texts[i]->m_properties = {Prop("Transparency", "1")};
    }
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Set", {10, 90, 90, 115});
    project.SetEvent(button, 0, {R"(#Changed.SetText<"i">)", R"(#MAIN.SetText<"set">)"});
    project.SetEvent(main->DialogObject(), 16, {R"(#MAIN.SetText<"ready">)"});
    Started started(project);
    HWND changed = started.Child(texts[0]);
    HWND same = started.Child(texts[1]);
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(same, nullptr);
    int shortText = 0, longText = 0;
    ASSERT_TRUE(probe::WaitUntil([&] {
        shortText = CountColour(same, Red);
        longText = CountColour(changed, Red);
        return shortText > 0 && longText > 4 * shortText;
    }, 5000)) << shortText << " " << longText;

    ASSERT_TRUE(probe::ClickAt(started.Child(button), {40, 12}));
    EXPECT_TRUE(WaitForText(started.main, "set"));
    int now = 0;
    EXPECT_TRUE(probe::WaitUntil([&] { return (now = CountColour(changed, Red)) == shortText; }, 5000))
        << now << " red pixels, " << shortText << " for the text alone";
}

TEST(OwnControls, MdiClientOpensCyclesAndClosesItsChildren)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 300);
    ObjectRecord* client = project.AddObject(main, TypeMdiClient, "Client", {10, 40, 390, 290});
    ObjectRecord* next = project.AddObject(main, TypePushButton, "Next", {10, 5, 90, 30});
    ObjectRecord* close = project.AddObject(main, TypePushButton, "Close", {100, 5, 180, 30});
    for (const char* name : {"ONE", "TWO"}) {
        DialogRecord* child = project.AddDialog(name, 150, 100);
        // The start event gets the opener's argument; its answer is the opener's.
        project.SetEvent(child->DialogObject(), 16, {
            std::string("#") + name + R"(.SetText<#Application.GetArgument<0>>)",
            std::string(R"(#Application.Return<"started )") + name + "\">",
        });
    }
    project.SetEvent(main->DialogObject(), 16, {
        "#Client.SetUserValue<12345>",  // the client's own record is kept apart from this value
        R"(#MAIN.SetText<#Client.OpenChild<"ONE", 10, 10, "first">>)",
        R"(#MAIN.SetText<#MAIN.GetText<> & "," & #Client.OpenChild<"TWO", 40, 40, "second">>)",
        R"(#MAIN.SetText<#MAIN.GetText<> & "," & #Client.OpenChild<"TWO", 40, 40, "again">>)",
        R"(#MAIN.SetText<"ready " & #MAIN.GetText<> & " active " & #Client.GetActiveChild<>>)",
    });
    project.SetEvent(next, 0, {
        "#Client.Next<>",
        R"(#MAIN.SetText<"next " & #Client.GetActiveChild<>>)",
    });
    project.SetEvent(close, 0, {
        R"(#Client.CloseChild<#Client.GetActiveChild<>>)",
        R"(#MAIN.SetText<"closed, active " & #Client.GetActiveChild<>>)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "ready started ONE,started TWO, active TWO");
    ASSERT_NE(window, nullptr);
    HWND clientWindow = probe::FindChild(window, client->m_id + 3000);
    ASSERT_NE(clientWindow, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(clientWindow, GWLP_USERDATA), 12345);
    HWND one = probe::FindChildByClass(clientWindow, "", "first");
    HWND two = probe::FindChildByClass(clientWindow, "", "second");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GetParent(one), clientWindow);
    RECT placed;
    GetWindowRect(two, &placed);
    MapWindowPoints(nullptr, clientWindow, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 40);
    EXPECT_EQ(placed.top, 40);

    ASSERT_TRUE(probe::ClickAt(probe::FindChild(window, next->m_id + 3000), {40, 12}));
    EXPECT_TRUE(WaitForText(window, "next ONE"));
    ASSERT_TRUE(probe::ClickAt(probe::FindChild(window, close->m_id + 3000), {40, 12}));
    EXPECT_TRUE(WaitForText(window, "closed, active TWO"));
    EXPECT_FALSE(IsWindow(one));
    EXPECT_TRUE(IsWindow(two));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

TEST(OwnControls, MdiClientTakesOnlyAMenuBarOfItsDialogAsItsWindowMenu)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 300);
    project.AddObject(main, TypeMdiClient, "Client", {10, 40, 390, 290});
    ObjectRecord* bar = project.AddObject(main, TypeMenuBar, "Bar", {0, 0, 0, 0});
    ObjectRecord* pop = project.AddObject(main, TypePopupMenu, "Pop", {0, 0, 0, 0});
    for (const char* name : {"ONE", "TWO"}) project.AddDialog(name, 150, 100);
    // A pop-up menu is refused and a menu bar taken; neither gains items of its own, since the
    // dialogs opened in the client are its children but not ones the client made itself.
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Bar.AddItemImage<"Window", "">)",
        R"(#Pop.AddItemImage<"Item", "">)",
        "#Client.SetMenu<" + std::to_string(pop->m_id) + ">",
        R"(#Client.OpenChild<"ONE", 10, 10, "first">)",
        R"(#MAIN.SetText<"pop " & #Pop.IsEnabled<1>>)",
        "#Client.SetMenu<" + std::to_string(bar->m_id) + ">",
        "#Client.SetMenu<999>",
        R"(#Client.OpenChild<"TWO", 40, 40, "second">)",
        R"(#MAIN.SetText<#MAIN.GetText<> & " bar " & #Bar.IsEnabled<1> & " own " & #Bar.GetItemText<0>>)",
    });
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "pop 0 bar 0 own Window");
    EXPECT_NE(window, nullptr) << "the start event runs through";
    if (window) probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

namespace {

// The program's tooltip window on the screen now, or null.
HWND ShownTip(DWORD processId)
{
    return probe::ShownTopWindow(processId, TOOLTIPS_CLASSA);
}

}  // namespace

// Buttons and separators from the project and from actions, in a row 24 pixels high; clicks on
// the buttons reach the toolbar's event with the button's index, and the tips show once
// switched on.
TEST(OwnControls, ToolbarButtonsReportTheirIndexAndShowTheirTips)
{
    constexpr COLORREF Red = RGB(230, 0, 0), Green = RGB(0, 170, 0);
    TestProject project;
    auto square = [](COLORREF colour) {
        return BmpFile(16, 16, [=](int x, int) { return x < 2 ? Magenta : colour; });
    };
    project.Embed("image/red.bmp", square(Red));
    project.Embed("image/blue.bmp", square(Blue));
    project.Embed("image/green.bmp", square(Green));
    project.Embed("image/gap.bmp", BmpFile(5, 10, [](int, int) { return Magenta; }));
    DialogRecord* main = project.AddDialog("MAIN", 320, 120);
    ObjectRecord* bar = project.AddObject(main, TypeToolbar, "Bar", {10, 10, 250, 34});
    bar->m_color1 = static_cast<int>(Back);
    // Item 1 names no file: it is skipped, and the tips are counted by button.
    bar->m_properties = {
        Prop("Button Image 0", "image/red.bmp"),   Prop("Button ToolTip 0", "Open"),
        Prop("Button Image 1", "image/none.bmp"),  Prop("Button ToolTip 1", "Lost"),
        Prop("Button Image 2", "image/gap.bmp"),   Prop("Button Separator 2", "1"),
        Prop("Button Image 3", "image/blue.bmp"),  Prop("Button ToolTip 3", "Save"),
        Prop("Tool Tip", "0"),
    };
    ObjectRecord* tips = project.AddObject(main, TypePushButton, "Tips", {10, 60, 90, 85});
    project.SetEvent(bar, 0, {R"(#MAIN.SetText<#MAIN.GetText<> & "click:" & #Application.GetArgument<0> & ";">)"});
    project.SetEvent(tips, 0, {"#Bar.ActivateToolTips<1>", R"(#MAIN.SetText<"tips on">)"});
    project.SetEvent(main->DialogObject(), 16, {
        R"(#MAIN.SetText<#Bar.AddButton<"image/green.bmp", 16711935> & #Bar.AddSeparator<"image/none.bmp">>)",
        R"(#Bar.SetButtonToolTip<2, "Print">)",
        "#Bar.EnableButton<2, 0>",
        R"(#Tips.SetText<#MAIN.GetText<> & " " & #Bar.GetButtonToolTip<1> & "," & )"
        R"(#Bar.GetButtonToolTip<2> & "," & #Bar.GetButtonToolTip<3> & ".">)",
        R"(#MAIN.SetText<"ready">)",
    });
    Started started(project);
    ASSERT_NE(started.main, nullptr);
    EXPECT_EQ(probe::TextOf(started.Child(tips)), "10 Save,Print,.");
    HWND toolbar = started.Child(bar);
    ASSERT_NE(toolbar, nullptr);

    // Buttons 24 x 20 at y 2 from x 2; the separator's 5 pixels lie between the first two.
    const int lefts[] = {2, 31, 55};
    HWND buttons[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        buttons[i] = probe::FindChild(toolbar, 3000 + i);
        ASSERT_NE(buttons[i], nullptr);
        RECT place;
        GetWindowRect(buttons[i], &place);
        MapWindowPoints(nullptr, toolbar, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, lefts[i]);
        EXPECT_EQ(place.top, 2);
        EXPECT_EQ(place.right - place.left, 24);
        EXPECT_EQ(place.bottom - place.top, 20);
    }
    auto shows = [&](int button, COLORREF colour) {
        return probe::ShowsColour(toolbar, {lefts[button], 2, lefts[button] + 24, 22}, colour);
    };
    EXPECT_TRUE(probe::WaitUntil([&] { return shows(0, Red) && shows(1, Blue); }, 5000));
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(toolbar, 200, 12) == Back; }, 5000));
    EXPECT_FALSE(shows(2, Green));  // disabled: its picture in grey

    // The disabled third button takes no click.
    probe::Send(started.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ASSERT_TRUE(probe::ClickAt(buttons[1], {12, 10}));
    ASSERT_TRUE(probe::ClickAt(buttons[2], {12, 10}));
    ASSERT_TRUE(probe::ClickAt(buttons[0], {12, 10}));
    EXPECT_TRUE(WaitForText(started.main, "click:1;click:0;"));

    // Resting on a button shows no tip until the tips are switched on.
    ASSERT_TRUE(probe::MoveMouseTo(buttons[0], {10, 10}));
    ASSERT_TRUE(probe::MoveMouseTo(buttons[0], {12, 10}));
    EXPECT_FALSE(probe::WaitUntil([&] { return ShownTip(started.program.Id()) != nullptr; }, 1500));
    ASSERT_TRUE(probe::ClickAt(started.Child(tips), {40, 12}));
    ASSERT_TRUE(WaitForText(started.main, "tips on"));
    for (int i : {1, 0}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(probe::MoveMouseTo(buttons[i], {10, 10}));
        ASSERT_TRUE(probe::MoveMouseTo(buttons[i], {12, 10}));
        HWND tip = nullptr;
        EXPECT_TRUE(probe::WaitUntil([&] {
            tip = ShownTip(started.program.Id());
            return tip && probe::TextOf(tip) == (i == 0 ? "Open" : "Save");
        }, 5000)) << (tip ? probe::TextOf(tip) : "no tip");
    }
}
