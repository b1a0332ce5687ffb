// The CommonDialog object in a generated program: each dialog shown by a button's event and
// answered from outside with the keyboard, as a user answers it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The system dialog the program shows now, or null.
HWND ShownSystemDialog(const probe::Process& program)
{
    return probe::ShownTopWindow(program.Id(), "#32770");
}

// Gives null when no dialog has come up within ten seconds, so callers check the handle before
// they use it.
HWND WaitForSystemDialog(const probe::Process& program)
{
    HWND dialog = nullptr;
    // The handle is stored inside the condition itself, so the dialog returned is the very one
    // that ended the wait, with no second lookup that could miss it.
    probe::WaitUntil([&] { return (dialog = ShownSystemDialog(program)) != nullptr; }, 10000);
    return dialog;
}

// One push button and the script line its event 0 runs. The tests pick an entry by its index in
// the table below, so the order there matters.
struct Button {
    const char* name;
    RECT rect;
    const char* line;
};

// Each button appends what its dialog answered to MAIN's caption.
constexpr Button Buttons[] = {
    {"Open", {10, 10, 90, 40},
     R"(#MAIN.SetText<#MAIN.GetText<> & "open:" & #Dlg.OpenFile<"", "", "SINGLE"> & ":" & #Dlg.GetFileCount<> & ":" & #Dlg.GetFileName<"0"> & ":" & #Dlg.GetFileExtension<"0"> & ":" & #Dlg.GetFilePath<"0"> & ";">)"},
    {"Save", {100, 10, 180, 40},
     R"(#MAIN.SetText<#MAIN.GetText<> & "save:" & #Dlg.SaveFile<"", "txt", "", "SINGLE"> & ":" & #Dlg.GetFileCount<> & ":" & #Dlg.GetFilePath<"0"> & ";">)"},
    {"Color", {10, 50, 90, 80}, R"(#MAIN.SetText<#MAIN.GetText<> & "color:" & #Dlg.ChooseColor<"255"> & ";">)"},
    {"Folder", {100, 50, 180, 80}, R"(#MAIN.SetText<#MAIN.GetText<> & "folder:" & #Dlg.BrowseFolder<"Pick"> & ";">)"},
};

// For the Open button's {10, 10, 90, 40} this gives (50, 25), in the coordinates of the dialog
// that holds the button.
POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

// Every answer is appended to one caption, so each check compares the whole log so far, and an
// earlier answer that changed or repeated would show up too.
TEST(CommonDialogsProgram, DialogsAnsweredFromOutsideGiveTheirChoices)
{
    TempFolder files;
    // The dot is in the folder's name and the file has none, which pins down what the extension
    // action gives for such a path.
    ASSERT_TRUE(CreateDirectoryA(files.File("a.dir").c_str(), nullptr));
    const std::string chosen = files.File("a.dir\\noext");
    ASSERT_TRUE(WriteFileBytes(chosen, "x"));

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeCommonDialog, "Dlg");
    for (const Button& button : Buttons) {
        ObjectRecord* object = project.AddObject(main, TypePushButton, button.name, button.rect);
        project.SetEvent(object, 0, {button.line});
    }
    // Declared before the process, so it is destroyed after it: the folder the program was built
    // in outlives the process object.
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    // Emptied only now, because the wait above finds the window by its original caption; the
    // script lines then append to nothing.
    probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));

    // Clicks a button, then answers its dialog with the text typed and the key.
    auto answer = [&](int button, const std::string& typed, UINT key) {
        if (!probe::BringToFront(window) || !probe::ClickAt(window, Centre(Buttons[button].rect))) return false;
        HWND dialog = WaitForSystemDialog(program);
        if (!dialog || !probe::BringToFront(dialog)) return false;
        // A full path is typed, so the folder the dialog opens in does not matter. Empty text
        // leaves the dialog as it came up.
        if (!typed.empty()) probe::TypeText(typed);
        probe::PressKey(key);
        // Without this wait the next call could find the old dialog still closing and send its
        // keys there.
        return probe::WaitUntil([&] { return ShownSystemDialog(program) == nullptr; }, 5000);
    };
    // In order: result 1, one file, name "noext", the extension taken from the path's last dot and
    // so running across the separator, then the full path.
    std::string expected = "open:1:1:noext:.dir\\noext:" + chosen + ";";
    ASSERT_TRUE(answer(0, chosen, VK_RETURN));
    EXPECT_TRUE(WaitForText(window, expected));
    ASSERT_TRUE(answer(1, "", VK_ESCAPE));
    // The cancelled save reports 0 files and an empty path, so nothing of the file opened before
    // shows through.
    expected += "save:0:0:;";
    EXPECT_TRUE(WaitForText(window, expected));
    ASSERT_TRUE(answer(2, "", VK_RETURN));
    // Enter accepts the colour the script passed in, 255; the cancel below gives -1 instead.
    expected += "color:255;";
    EXPECT_TRUE(WaitForText(window, expected));
    ASSERT_TRUE(answer(2, "", VK_ESCAPE));
    expected += "color:-1;";
    EXPECT_TRUE(WaitForText(window, expected));
    ASSERT_TRUE(answer(3, "", VK_ESCAPE));
    expected += "folder:;";
    EXPECT_TRUE(WaitForText(window, expected));
    EXPECT_EQ(probe::TextOf(window), expected);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}

// The font dialog typed into as a user does: face, style, size and both effects reach the Font
// object; the colour, which a Font object cannot keep, is not offered; a cancel keeps the font.
TEST(CommonDialogsProgram, FontDialogChoiceBecomesTheFontObjectsFont)
{
    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeCommonDialog, "Dlg");
    ObjectRecord* font = project.AddObject(main, TypeFont, "Fnt");
    ObjectRecord* button = project.AddObject(main, TypePushButton, "Pick", {10, 10, 90, 40});
    // The font object is passed by its numeric id, and its properties are read back after the
    // dialog closes, in the order face, size, bold, italic, strikeout, underline.
    project.SetEvent(button, 0, {"#MAIN.SetText<#MAIN.GetText<> & #Dlg.ChooseFont<" + std::to_string(font->m_id) +
                                 R"(> & ":" & #Fnt.GetFaceName<> & ":" & #Fnt.GetSize<> & ":" & #Fnt.IsBold<> & )"
                                 R"(#Fnt.IsItalic<> & #Fnt.IsStrikeOut<> & #Fnt.IsUnderline<> & ";">)"});
    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    probe::Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));

    // Both failures return HWND{} rather than nullptr, since all returns of the lambda must deduce
    // the same type.
    auto open = [&] {
        if (!probe::BringToFront(window) || !probe::ClickAt(window, POINT{50, 25})) return HWND{};
        HWND dialog = WaitForSystemDialog(program);
        return dialog && probe::BringToFront(dialog) ? dialog : HWND{};
    };
    HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const char* effect : {"Stri&keout", "&Underline"}) {
        HWND box = probe::FindChildByClass(dialog, "Button", effect);
        ASSERT_NE(box, nullptr) << effect;
        EXPECT_TRUE(IsWindowVisible(box)) << effect;
    }
    HWND colour = probe::FindChildByClass(dialog, "Static", "&Color:");
    // Either a missing label or a hidden one passes.
    EXPECT_TRUE(colour == nullptr || !IsWindowVisible(colour));
    // Each field through its mnemonic, as the keyboard reaches it.
    probe::PressKey('F', {VK_MENU});
    probe::TypeText("Tahoma");
    probe::PressKey('Y', {VK_MENU});
    probe::TypeText("Bold Italic");
    probe::PressKey('S', {VK_MENU});
    probe::TypeText("14");
    // A mnemonic toggles its check box, so both effects must start cleared for the last two flags
    // to read 1.
    probe::PressKey('K', {VK_MENU});
    probe::PressKey('U', {VK_MENU});
    probe::PressKey(VK_RETURN);
    std::string expected = "1:Tahoma:14:1111;";
    EXPECT_TRUE(WaitForText(window, expected)) << probe::TextOf(window);

    ASSERT_NE(open(), nullptr);
    probe::PressKey(VK_ESCAPE);
    // The leading 0 is the cancelled dialog's result; the rest is read from the font object again
    // and matches the first choice.
    expected += "0:Tahoma:14:1111;";
    EXPECT_TRUE(WaitForText(window, expected)) << probe::TextOf(window);

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
}
