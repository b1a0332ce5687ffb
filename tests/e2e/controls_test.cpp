// Standard controls of a generated program driven as a user drives them, with real keys and
// clicks: the tab order of push buttons and edit boxes, a push button's keys and moves, image
// buttons with their pictures and hover, and the state that check boxes, radio groups and
// check-mode image buttons keep.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

const DWORD TabStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// How long a change on the screen may take: a loaded machine can hold a program up for seconds.
constexpr DWORD Patience = 15000;

bool Shows(HWND window, const std::string& text)
{
    return WaitForText(window, text, Patience);
}

// Appends "<tag>:<first argument>;" to MAIN's caption.
void AppendArgument(TestProject& project, ObjectRecord* object, int event, const std::string& tag)
{
    project.SetEvent(object, event,
                     {"#MAIN.SetText<#MAIN.GetText<> & \"" + tag + ":\" & #Application.GetArgument<\"0\"> & \";\">"});
}

// Appends a text made by an expression to MAIN's caption.
void Append(TestProject& project, ObjectRecord* object, int event, const std::string& expression)
{
    project.SetEvent(object, event, {"#MAIN.SetText<#MAIN.GetText<> & " + expression + " & \";\">"});
}

// Started, brought to the front with an empty caption; closed and awaited at the end.
struct Started {
    explicit Started(TestProject& project)
    {
        EXPECT_TRUE(program.Start(project.Build(folder.Path())));
        main = WaitForDialog(program, "MAIN caption");
        EXPECT_NE(main, nullptr);
        EXPECT_TRUE(probe::BringToFront(main));
        probe::Send(main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
    ~Started()
    {
        if (IsWindow(main)) probe::Send(main, WM_CLOSE);
        EXPECT_EQ(program.Wait(10000), 0u);
    }
    HWND Child(const ObjectRecord* object) const { return probe::FindChild(main, object->m_id + 3000); }
    HWND Focused() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
        return info.hwndFocus;
    }
    bool WaitForFocus(const ObjectRecord* object) const
    {
        HWND window = Child(object);
        return probe::WaitUntil([&] { return Focused() == window; }, Patience);
    }
    // A click in the middle of the object's window.
    void Click(const ObjectRecord* object) const
    {
        RECT rect = ClientRectOf(Child(object));
        probe::ClickAt(Child(object), {rect.right / 2, rect.bottom / 2});
    }

    TempFolder folder;
    probe::Process program;
    HWND main = nullptr;
};

void ShiftTab()
{
    probe::PressKey(VK_TAB, {VK_SHIFT});
}

}  // namespace

TEST(Controls, TabAndShiftTabMoveThroughPushButtonsAndEditBoxes)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* first = project.AddObject(main, TypePushButton, "First", {10, 10, 100, 40}, TabStop);
    project.AddObject(main, TypeListBox, "Skipped", {10, 50, 100, 100}, TabStop | WS_BORDER);
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit", {110, 10, 200, 34},
                                           TabStop | WS_BORDER | ES_AUTOHSCROLL);
    project.AddObject(main, TypeEditBox, "NoStop", {110, 90, 200, 114}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    ObjectRecord* last = project.AddObject(main, TypePushButton, "Last", {110, 50, 200, 80}, TabStop);
    ObjectRecord* moved = project.AddObject(main, TypeGroupBox, "Moved", {10, 130, 200, 200});
    ObjectRecord* notes = project.AddObject(main, TypeEditBox, "Notes", {210, 10, 310, 100},
                                            TabStop | WS_BORDER | ES_MULTILINE);
    edit->m_caption.clear();
    moved->m_caption.clear();
    notes->m_caption.clear();
    AppendArgument(project, first, 1, "down");
    AppendArgument(project, first, 2, "up");
    project.SetEvent(first, 4, {R"(#Moved.SetText<"moved">)"});
    Started started(project);

    probe::MoveMouseTo(started.Child(first), {20, 10});
    EXPECT_TRUE(Shows(started.Child(moved), "moved"));
    started.Click(first);
    ASSERT_TRUE(started.WaitForFocus(first));
    probe::PressKey('A');
    EXPECT_TRUE(Shows(started.main, "down:A;up:A;")) << probe::TextOf(started.main);

    // Forward the list and the edit box without a tab stop are passed over, and the Tab that
    // moves the focus is no key-down of the button.
    probe::PressKey(VK_TAB);
    EXPECT_TRUE(started.WaitForFocus(edit));
    probe::PressKey('Q');
    EXPECT_TRUE(Shows(started.Child(edit), "q"));
    probe::PressKey(VK_TAB);
    EXPECT_TRUE(started.WaitForFocus(last));
    ShiftTab();
    EXPECT_TRUE(started.WaitForFocus(edit));
    ShiftTab();
    EXPECT_TRUE(started.WaitForFocus(first));
    EXPECT_EQ(probe::TextOf(started.Child(edit)), "q");  // the Tab typed nothing
    // The button hears the keys that end there: Tab's release, then Shift's.
    EXPECT_TRUE(Shows(started.main, "down:A;up:A;up:TAB;up:SHIFT;")) << probe::TextOf(started.main);
    ShiftTab();
    EXPECT_TRUE(started.WaitForFocus(notes));  // round the end

    // In a multi-line edit box Tab types a tab; Ctrl+Tab moves on.
    probe::PressKey(VK_TAB);
    EXPECT_TRUE(Shows(started.Child(notes), "\t"));
    probe::PressKey(VK_TAB, {VK_CONTROL});
    EXPECT_TRUE(started.WaitForFocus(first));
    EXPECT_EQ(probe::TextOf(started.Child(notes)), "\t");
}

namespace {

constexpr COLORREF Magenta = RGB(255, 0, 255);

// A 16 × 16 picture: a square of the colour in the middle, magenta (transparent) around it.
std::string Square(COLORREF colour)
{
    return BmpFile(16, 16, [colour](int x, int y) {
        return x >= 4 && x < 12 && y >= 4 && y < 12 ? colour : Magenta;
    });
}

bool WaitForPixel(HWND window, int x, int y, COLORREF colour)
{
    return probe::WaitUntil([&] { return ScreenPixel(window, x, y) == colour; }, Patience);
}

std::string Number(COLORREF colour)
{
    return std::to_string(colour);
}

}  // namespace

// A 60 × 40 button without text shows its 16 × 16 picture in the middle: the square's centre at
// (30, 20), its transparent frame at (24, 14) shows the button's colour.
TEST(Controls, ImageButtonsShowTheirPicturesAndReportHover)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
    const COLORREF files[] = {RGB(255, 255, 0), RGB(0, 255, 255)};
    const COLORREF buffers[] = {RGB(0, 128, 0), RGB(128, 0, 128)};
    const COLORREF embedded[] = {RGB(128, 128, 0), RGB(0, 0, 128)};
    TestProject project;
    project.Embed("image/normal.bmp", Square(red));
    project.Embed("image/over.bmp", Square(blue));
    project.Embed("image/e1.bmp", Square(embedded[0]));
    project.Embed("image/e2.bmp", Square(embedded[1]));
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* picture = project.AddObject(main, TypeImageButton, "Pic", {20, 20, 80, 60});
    picture->m_caption.clear();
    picture->m_color1 = static_cast<int>(green);
    picture->m_properties = {std::string("Image") + PropertySeparator + "image/normal.bmp",
                             std::string("Image Over") + PropertySeparator + "image/over.bmp"};
    project.SetEvent(picture, 3, {R"(#MAIN.SetText<#MAIN.GetText<> & "enter;">)"});
    project.SetEvent(picture, 2, {R"(#MAIN.SetText<#MAIN.GetText<> & "leave;">)"});
    project.AddObject(main, TypeDataBuffer, "Buf1");
    project.AddObject(main, TypeDataBuffer, "Buf2");
    ObjectRecord* fromFiles = project.AddObject(main, TypePushButton, "Files", {100, 10, 200, 40});
    ObjectRecord* fromBuffers = project.AddObject(main, TypePushButton, "Buffers", {100, 50, 200, 80});
    ObjectRecord* fromEmbedded = project.AddObject(main, TypePushButton, "Embedded", {100, 90, 200, 120});
    TempFolder pictures;
    ASSERT_TRUE(WriteFileBytes(pictures.File("f1.bmp"), Square(files[0])));
    ASSERT_TRUE(WriteFileBytes(pictures.File("f2.png"), PngFromBmp(Square(files[1]))));
    ASSERT_TRUE(WriteFileBytes(pictures.File("b1.bmp"), Square(buffers[0])));
    ASSERT_TRUE(WriteFileBytes(pictures.File("b2.png"), PngFromBmp(Square(buffers[1]))));
    const std::string magenta = Number(Magenta);
    project.SetEvent(fromFiles, 0, {"#Pic.SetImagesFromFiles<\"" + pictures.File("f1.bmp") + "\", " + magenta +
                                    ", \"" + pictures.File("f2.png") + "\", " + magenta + ">"});
    project.SetEvent(fromBuffers, 0, {
        "#Buf1.LoadFile<\"" + pictures.File("b1.bmp") + "\">",
        "#Buf2.LoadFile<\"" + pictures.File("b2.png") + "\">",
        "#Pic.SetImagesFromBuffers<#Buf1.GetId<>, " + magenta + ", #Buf2.GetId<>, " + magenta + ">",
    });
    project.SetEvent(fromEmbedded, 0, {"#Pic.SetImagesEmbedded<\"image/e1.bmp\", " + magenta +
                                       ", \"image/e2.bmp\", " + magenta + ">"});
    Started started(project);
    HWND button = started.Child(picture);
    ASSERT_NE(button, nullptr);

    // Each source's normal picture, then its hover picture while the mouse is over the button.
    auto shows = [&](COLORREF normal, COLORREF hover) {
        EXPECT_TRUE(WaitForPixel(button, 30, 20, normal)) << std::hex << ScreenPixel(button, 30, 20);
        EXPECT_EQ(ScreenPixel(button, 24, 14), green);
        probe::MoveMouseTo(button, {30, 20});
        EXPECT_TRUE(WaitForPixel(button, 30, 20, hover)) << std::hex << ScreenPixel(button, 30, 20);
        EXPECT_EQ(ScreenPixel(button, 24, 14), green);
        probe::MoveMouseTo(started.main, {10, 200});
        EXPECT_TRUE(WaitForPixel(button, 30, 20, normal)) << std::hex << ScreenPixel(button, 30, 20);
    };
    shows(red, blue);
    EXPECT_TRUE(Shows(started.main, "enter;leave;")) << probe::TextOf(started.main);
    started.Click(fromFiles);
    shows(files[0], files[1]);
    started.Click(fromBuffers);
    shows(buffers[0], buffers[1]);
    started.Click(fromEmbedded);
    shows(embedded[0], embedded[1]);
    EXPECT_TRUE(Shows(started.main, "enter;leave;enter;leave;enter;leave;enter;leave;"))
        << probe::TextOf(started.main);
}

TEST(Controls, CheckBoxesRadioGroupsAndCheckModeImageButtonsKeepTheirState)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 400, 240);
    ObjectRecord* check = project.AddObject(main, TypeCheckBox, "Check", {10, 10, 150, 30});
    ObjectRecord* radios[3];
    const char* groups[] = {"1", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        std::string name = "R";
        name += std::to_string(i + 1);
        radios[i] = project.AddObject(main, TypeRadioButton, name,
                                      {10, 40 + 30 * i, 150, 60 + 30 * i});
        radios[i]->m_properties = {std::string("Group") + PropertySeparator + groups[i]};
    }
    ObjectRecord* toggle = project.AddObject(main, TypeImageButton, "Toggle", {200, 10, 300, 50},
                                             WS_CHILD | WS_VISIBLE | BS_CHECKBOX);
    ObjectRecord* plain = project.AddObject(main, TypeImageButton, "Plain", {200, 60, 300, 100});
    Append(project, check, 0, R"("check:" & #Check.GetCheck<>)");
    for (ObjectRecord* radio : radios)
        Append(project, radio, 0, R"("radios:" & #R1.GetCheck<> & #R2.GetCheck<> & #R3.GetCheck<>)");
    Append(project, toggle, 0, R"("toggle:" & #Toggle.GetCheck<>)");
    Append(project, plain, 0, R"("plain:" & #Plain.GetCheck<>)");
    // Normal green, hovered or checked red.
    project.SetEvent(main->DialogObject(), 16, {"#Toggle.SetColor<65280, 255>"});
    Started started(project);
    HWND toggleWindow = started.Child(toggle);
    ASSERT_TRUE(WaitForPixel(toggleWindow, 10, 10, RGB(0, 255, 0)));

    started.Click(check);
    started.Click(check);
    started.Click(radios[0]);
    started.Click(radios[2]);
    started.Click(radios[1]);
    started.Click(toggle);
    EXPECT_TRUE(Shows(started.main, "check:1;check:0;radios:100;radios:101;radios:011;toggle:1;"))
        << probe::TextOf(started.main);
    // Checked, it keeps the look of a hovered button after the mouse has gone.
    probe::MoveMouseTo(started.main, {150, 200});
    EXPECT_TRUE(WaitForPixel(toggleWindow, 10, 10, RGB(255, 0, 0)));
    started.Click(toggle);
    started.Click(plain);
    probe::MoveMouseTo(started.main, {150, 200});
    EXPECT_TRUE(WaitForPixel(toggleWindow, 10, 10, RGB(0, 255, 0)));
    EXPECT_TRUE(Shows(started.main, "check:1;check:0;radios:100;radios:101;radios:011;toggle:1;"
                                          "toggle:0;plain:0;"))
        << probe::TextOf(started.main);
}

namespace {

// A label the events write to: a group box whose text the probe reads.
ObjectRecord* Label(TestProject& project, DialogRecord* dialog, const std::string& name, int top)
{
    ObjectRecord* label = project.AddObject(dialog, TypeGroupBox, name, {320, top, 470, top + 30});
    label->m_caption.clear();
    return label;
}

void SetProperty(ObjectRecord* object, const std::string& name, const std::string& value)
{
    object->m_properties.push_back(name + PropertySeparator + value);
}

}  // namespace

// Lists, tabs, range controls and edits answer the user's clicks and keys through their events,
// and the actions the events call read the state the user left.
TEST(Controls, ListsTabsRangesAndEditsAnswerClicksAndKeys)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN", 480, 300);
    ObjectRecord* list = project.AddObject(main, TypeListBox, "List", {10, 10, 150, 110},
                                           TabStop | WS_BORDER | WS_VSCROLL);
    SetProperty(list, "Content", "Apple|Banana|Cherry|Date");
    ObjectRecord* combo = project.AddObject(main, TypeComboBox, "Combo", {160, 10, 300, 150},
                                            TabStop | WS_VSCROLL | CBS_DROPDOWNLIST);
    SetProperty(combo, "Content", "One|Two|Three");
    ObjectRecord* tabs = project.AddObject(main, TypeTabControl, "Tabs", {10, 120, 300, 170}, TabStop);
    SetProperty(tabs, "Tab 0", "First");
    SetProperty(tabs, "Tab 1", "Second");
    ObjectRecord* slider = project.AddObject(main, TypeSlider, "Slide", {10, 180, 210, 210}, TabStop);
    ObjectRecord* bar = project.AddObject(main, TypeScrollBar, "Bar", {10, 220, 210, 240},
                                          WS_CHILD | WS_VISIBLE | SBS_HORZ);
    ObjectRecord* edit = project.AddObject(main, TypeEditBox, "Edit", {160, 250, 300, 274},
                                           TabStop | WS_BORDER | ES_AUTOHSCROLL);
    ObjectRecord* rich = project.AddObject(main, TypeRichEdit, "Rich", {320, 200, 470, 290},
                                           TabStop | WS_BORDER | ES_MULTILINE);
    edit->m_caption.clear();
    rich->m_caption.clear();
    ObjectRecord* listSeen = Label(project, main, "ListSeen", 10);
    ObjectRecord* comboSeen = Label(project, main, "ComboSeen", 50);
    ObjectRecord* slideSeen = Label(project, main, "SlideSeen", 90);
    ObjectRecord* barSeen = Label(project, main, "BarSeen", 130);
    ObjectRecord* editSeen = Label(project, main, "EditSeen", 165);

    project.SetEvent(list, 2, {R"(#ListSeen.SetText<#List.GetCurSel<> & #List.GetItemText<#List.GetCurSel<>>>)"});
    Append(project, list, 0, R"("double:" & #List.GetItemText<#List.GetCurSel<>>)");
    project.SetEvent(combo, 2,
                     {R"(#ComboSeen.SetText<#Combo.GetCurSel<> & #Combo.GetItemText<#Combo.GetCurSel<>>>)"});
    Append(project, tabs, 0, R"("tab:" & #Application.GetArgument<0> & #Tabs.GetItemText<#Application.GetArgument<0>>)");
    project.SetEvent(slider, 0, {R"(#SlideSeen.SetText<#Application.GetArgument<0> & "/" & #Slide.GetPos<>>)"});
    project.SetEvent(bar, 0, {R"(#BarSeen.SetText<#BarSeen.GetText<> & #Application.GetArgument<0> & ">" & )"
                              R"(#Application.GetArgument<1> & "=" & #Application.GetArgument<2> & ";">)"});
    project.SetEvent(edit, 0, {R"(#EditSeen.SetText<#Edit.GetText<>>)"});
    Append(project, rich, 2, R"("key:" & #Application.GetArgument<0>)");
    project.SetEvent(main->DialogObject(), 16, {R"(#Bar.SetPageStep<25>)"});
    Started started(project);

    // A click selects an item, a double-click reports the item under it.
    HWND listWindow = started.Child(list);
    auto itemHeight = static_cast<int>(probe::Send(listWindow, LB_GETITEMHEIGHT));
    ASSERT_GT(itemHeight, 0);
    probe::ClickAt(listWindow, {20, itemHeight + itemHeight / 2});
    EXPECT_TRUE(Shows(started.Child(listSeen), "1Banana")) << probe::TextOf(started.Child(listSeen));
    probe::DoubleClickAt(listWindow, {20, 2 * itemHeight + itemHeight / 2});
    EXPECT_TRUE(Shows(started.Child(listSeen), "2Cherry")) << probe::TextOf(started.Child(listSeen));
    EXPECT_TRUE(Shows(started.main, "double:Cherry;")) << probe::TextOf(started.main);

    // The drop-down list opens on a click; keys choose in it and, closed, step on.
    HWND comboWindow = started.Child(combo);
    started.Click(combo);
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);
    EXPECT_TRUE(Shows(started.Child(comboSeen), "0One")) << probe::TextOf(started.Child(comboSeen));
    probe::PressKey(VK_DOWN);
    EXPECT_TRUE(Shows(started.Child(comboSeen), "1Two")) << probe::TextOf(started.Child(comboSeen));
    EXPECT_EQ(probe::Send(comboWindow, CB_GETCURSEL), 1);

    // A click on the selected tab changes nothing; the arrow key moves to the next one.
    probe::ClickAt(started.Child(tabs), {12, 8});
    ASSERT_TRUE(started.WaitForFocus(tabs));
    probe::PressKey(VK_RIGHT);
    EXPECT_TRUE(Shows(started.main, "double:Cherry;tab:1Second;")) << probe::TextOf(started.main);

    // The slider reports the position it moved to; End and Home go to the ends.
    started.Click(slider);
    ASSERT_TRUE(started.WaitForFocus(slider));
    probe::PressKey(VK_END);
    EXPECT_TRUE(Shows(started.Child(slideSeen), "100/100")) << probe::TextOf(started.Child(slideSeen));
    probe::PressKey(VK_HOME);
    EXPECT_TRUE(Shows(started.Child(slideSeen), "0/0")) << probe::TextOf(started.Child(slideSeen));

    // A click on the track right of the thumb moves the bar by the page step the program set,
    // then the end of the scroll keeps the place.
    RECT barRect = ClientRectOf(started.Child(bar));
    probe::ClickAt(started.Child(bar), {barRect.right * 3 / 4, barRect.bottom / 2});
    EXPECT_TRUE(Shows(started.Child(barSeen), "0>25=25;25>25=0;")) << probe::TextOf(started.Child(barSeen));

    // Typing changes the edit box; the rich edit reports each key.
    started.Click(edit);
    ASSERT_TRUE(started.WaitForFocus(edit));
    probe::TypeText("hi");
    EXPECT_TRUE(Shows(started.Child(editSeen), "hi")) << probe::TextOf(started.Child(editSeen));
    started.Click(rich);
    ASSERT_TRUE(started.WaitForFocus(rich));
    probe::TypeText("ab");
    EXPECT_TRUE(Shows(started.Child(rich), "ab")) << probe::TextOf(started.Child(rich));
    EXPECT_TRUE(Shows(started.main, "double:Cherry;tab:1Second;key:A;key:B;")) << probe::TextOf(started.main);
}
