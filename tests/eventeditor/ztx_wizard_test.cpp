// The Instruction dialog and its wizard in the real ztx.exe, driven from outside as an author
// drives them: the event's popup opens the dialog, the choosers and parameter dialogs are
// answered with the keyboard, and the saved project shows what was inserted.
#include <gtest/gtest.h>

#include <windows.h>

#include <colordlg.h>

#include <algorithm>
#include <sstream>

#include "authoring/eventeditor/parameter_dialogs.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_data_writer.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/color_dialog_custom.h"
#include "runtime/engine/instruction_codes.h"
#include "tests/authoring/french_interface.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/eventeditor/event_fixture.h"
#include "tools/list_probe.h"
#include "tools/winprobe.h"

using probe::ScreenPixel;
using testing_support::ProgramPath;
using testing_support::TempFolder;

namespace {

constexpr char FrameClass[] = "ZtxFrame128";
constexpr char DialogClass[] = "#32770";
constexpr DWORD Patience = 20000;
constexpr int Row = CEventEditor::LineHeight;
constexpr COLORREF Instruction = RGB(210, 200, 170);
constexpr COLORREF Structure = RGB(170, 183, 210);

// Positions of the popup's commands for the arrow keys.
enum PopupStep { StepEdit = 1, StepInsert = 2 };

// Whether the window's client area shows the colour now: a sign that its pictures are drawn.
bool ShowsColour(HWND window, COLORREF colour)
{
    RECT area{};
    GetClientRect(window, &area);
    return probe::ShowsColour(window, area, colour);
}

std::vector<std::string> ComboEntries(HWND combo)
{
    std::vector<std::string> entries;
    const LRESULT count = probe::Send(combo, CB_GETCOUNT);
    for (LRESULT k = 0; k < count; ++k) {
        wchar_t text[256] = {};
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                            5000, &answer);
        char bytes[512] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
        entries.emplace_back(bytes);
    }
    return entries;
}

class ZtxWizard : public ::testing::Test {
protected:
    ZtxWizard()
    {
        main = project.AddDialog("MAIN", "Events");
        edit = project.AddObject(main, TypeEditBox, "AaEdit");
        label = project.AddObject(main, TypeEditBox, "Label1");
        project.AddObject(main, TypeTextVar, "Text1");
    }

    // Opens the project in ztx.exe and the first event of AaEdit, holding one line.
    void Open()
    {
        project.SetEvent(main, edit, 0, {"#Text1.Set<\"a\">"});
        project.Save();
        original = edit->m_events[0].lines;
        ASSERT_TRUE(ztx.Start(ProgramPath("ztx.exe"), "\"" + project.path + "\""));
        frame = probe::WaitForWindow(FrameClass, "", Patience, ztx.Id());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(frame).rfind("demo", 0) == 0; }, Patience));
        view = probe::FindChildByClass(frame, "ZtxView");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("ZENTRIXSPLASH", "", ztx.Id()); }, Patience));
        HWND tab = probe::FindChild(frame, 2000);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(probe::ClickAt(tab, POINT{12, 10}));
        probe::PressKey(VK_RIGHT);
        HWND tree = probe::FindChild(frame, 2002);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(tree) != FALSE; }, Patience));
        RECT area{};
        GetClientRect(tree, &area);
        ASSERT_TRUE(probe::ClickAt(tree, POINT{area.right - 10, area.bottom - 10}));
        for (UINT key : {VK_HOME, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}) probe::PressKey(key);
        ASSERT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, POINT{250, 10}) == Instruction; }, Patience));
    }

    POINT AtRow(int row) const { return POINT{120, row * Row + Row / 2}; }

    void PopupCommand(int row, int steps)
    {
        ASSERT_TRUE(probe::RightClickAt(view, AtRow(row)));
        ASSERT_NE(probe::WaitForWindow("#32768", "", Patience, ztx.Id()), nullptr);
        for (int i = 0; i < steps; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
    }

    // The dialog of ztx.exe with that caption, once it is shown and has the focus.
    HWND Dialog(const std::string& caption)
    {
        HWND found = nullptr;
        probe::WaitUntil([&] {
            found = probe::FindTopWindow(DialogClass, caption, ztx.Id());
            return found && IsWindowVisible(found) && GetForegroundWindow() == found;
        }, Patience);
        return found;
    }
    bool Gone(HWND dialog)
    {
        return probe::WaitUntil([&] { return !IsWindow(dialog); }, Patience);
    }

    // Picks the first entry of a chooser whose name starts with the text, with a click and OK.
    // The entry is not typed: the list's search by typed letters starts again after a pause of
    // less than half a second, which a loaded machine can make between two letters.
    void Choose(const std::string& caption, const std::string& name)
    {
        HWND chooser = Dialog(caption);
        ASSERT_NE(chooser, nullptr) << caption;
        ChooseIn(chooser, name);
    }
    void ChooseIn(HWND chooser, const std::string& name)
    {
        HWND list = probe::FindChild(chooser, 1000);
        const std::vector<std::string> shown = probe::ListViewTexts(list);
        const auto entry = std::find_if(shown.begin(), shown.end(),
                                        [&](const std::string& text) { return text.rfind(name, 0) == 0; });
        ASSERT_NE(entry, shown.end()) << name;
        const int row = static_cast<int>(entry - shown.begin());
        const RECT cell = probe::ListViewCellRect(list, row);
        ASSERT_TRUE(probe::ClickAt(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
        ASSERT_TRUE(probe::WaitUntil([&] { return probe::Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == row; },
                                     Patience)) << name;
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(Gone(chooser)) << name;
    }

    // Picks a function of the type by its row, counting the separators before it: a typed name
    // can lose its place on a loaded machine.
    void ChooseFunction(int type, const std::string& name)
    {
        const int function = FunctionByName(project.engine, type, name);
        ASSERT_GE(function, 0) << name;
        const bool commonApart = type == TypeDialog || type >= TypeByteArray;
        const bool windowApart = (type == TypeDialog || type >= FirstControlType) &&
                                 project.engine.ActionNames[static_cast<size_t>(type)].size() > 31;
        const int row = function + (commonApart && function >= 2 ? 1 : 0) + (windowApart && function >= 31 ? 1 : 0);
        HWND functions = Dialog(functionsCaption);
        ASSERT_NE(functions, nullptr);
        probe::PressKey(VK_HOME);
        for (int k = 0; k < row; ++k) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(Gone(functions));
    }

    // Escape in each of the wizard's steps, the last one first.
    void BackOut(std::initializer_list<const char*> captions)
    {
        for (const char* caption : captions) {
            HWND step = Dialog(caption);
            ASSERT_NE(step, nullptr) << caption;
            probe::PressKey(VK_ESCAPE);
            ASSERT_TRUE(Gone(step)) << caption;
        }
    }

    // A sub-application file of the project, as the sub-application build writes the library.
    void AddSubApplication(const std::string& fileName, const RuntimeEngine& library)
    {
        std::ostringstream bytes;
        ASSERT_TRUE(WriteProjectData(library, bytes, false));
        project.AddResource("Application", fileName, bytes.str());
    }

    // A typed parameter, given with OK.
    void TypeParameter(const std::string& title, const std::string& value)
    {
        HWND dialog = Dialog(title);
        ASSERT_NE(dialog, nullptr) << title;
        probe::TypeText(value);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(Gone(dialog)) << title;
    }

    // OK of the Instruction dialog once it shows the text.
    void AcceptInstruction(const std::string& shown)
    {
        HWND dialog = Dialog("Instruction");
        ASSERT_NE(dialog, nullptr);
        HWND text = probe::FindChild(dialog, 1001);
        EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(text) == shown; }, Patience)) << probe::TextOf(text);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(Gone(dialog));
    }

    EventLines Saved()
    {
        DeleteFileA(project.path.c_str());
        // Ctrl+S goes to the window in front, which a dialog of ztx that just closed gives back
        // to the main window only a moment later.
        EXPECT_TRUE(probe::BringToFront(frame));
        probe::PressKey('S', {VK_CONTROL});
        EXPECT_TRUE(probe::WaitUntil([&] { return GetFileAttributesA(project.path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                     Patience));
        RuntimeEngine reread;
        ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
        if (!LoadProjectScript(reread, project.path)) return {};
        const DialogRecord* dialog = reread.DialogAt(0);
        const int id = reread.FindObjectIdInDialog(dialog->m_id, "AaEdit");
        return reread.FindObjectInDialog(dialog->m_id, id)->m_events[0].lines;
    }

    // The encoded call of the dialog MAIN.
    std::string Encoded(const std::string& text) const
    {
        std::string line;
        EXPECT_TRUE(EncodeInstructionLine(project.engine, main->m_id, text, line, false)) << text;
        return line;
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "demo"};
    DialogRecord* main = nullptr;
    ObjectRecord* edit = nullptr;
    ObjectRecord* label = nullptr;
    probe::Process ztx;
    HWND frame = nullptr;
    HWND view = nullptr;
    EventLines original;
    std::string functionsCaption = "Choose a Function";
};

TEST_F(ZtxWizard, BuildsACallWithoutParametersAndOneAfterTheSeparator)
{
    Open();
    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "Label1");
    ChooseFunction(TypeEditBox, "Redraw");
    // The wizard's call is shown in the edit; OK stores what the text encodes to.
    AcceptInstruction("#Label1.Redraw<>");
    const std::string call = Encoded("#Label1.Redraw<>");
    EXPECT_EQ(Saved(), (EventLines{call, original[0]}));

    // The entry after the first separator is function 2, the first of the window functions.
    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "Label1");
    HWND functions = Dialog("Choose a Function");
    ASSERT_NE(functions, nullptr);
    for (UINT key : {VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN}) probe::PressKey(key);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(functions));
    TypeParameter("Parameter 0 : Enabled (0 off, 1 on, -1 toggle)", "1");
    AcceptInstruction("#Label1.SetEnabled<\"1\">");
    EXPECT_EQ(project.engine.ActionNames[TypeEditBox][2], "SetEnabled");
    EXPECT_EQ(Saved(), (EventLines{Encoded("#Label1.SetEnabled<\"1\">"), call, original[0]}));
}

TEST_F(ZtxWizard, AnIfThroughTheDialogGivesItsThreeLines)
{
    Open();
    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "IfBlock");
    TypeParameter("Parameter 0 : Left value", "a");
    HWND comparison = Dialog("Parameter 1 : Comparison");
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(ComboEntries(probe::FindChild(comparison, 1002)),
              (std::vector<std::string>{"=", "!=", "<", ">", "<=", ">="}));
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(comparison));
    TypeParameter("Parameter 2 : Right value", "b");
    AcceptInstruction("#IfBlock.If<\"a\", \"=\", \"b\">");
    EXPECT_EQ(Saved(), (EventLines{Encoded("#IfBlock.If<\"a\", \"=\", \"b\">"), Encoded("#IfBlock.Else<>"),
                                   Encoded("#IfBlock.EndIf<>"), original[0]}));
    // The Else stays hidden until something goes between: the If's rows, then the line.
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, POINT{250, 2 * Row + 10}) == Instruction; }, Patience));
    EXPECT_EQ(ScreenPixel(view, POINT{250, Row + 10}), Structure);
}

TEST_F(ZtxWizard, ADollarLineIsRefusedAndCancellingTheWizardInsertsNothing)
{
    Open();
    ASSERT_TRUE(probe::DoubleClickAt(view, AtRow(0)));
    HWND dialog = Dialog("Instruction");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(probe::TextOf(probe::FindChild(dialog, 1001)), "#Text1.Set<\"a\">");
    probe::PressKey(VK_HOME);
    probe::PressKey(VK_END, {VK_SHIFT});
    probe::TypeText("$x");
    probe::PressKey(VK_RETURN);
    HWND box = Dialog("Error");
    ASSERT_NE(box, nullptr) << "the syntax box";
    EXPECT_NE(probe::FindChildByClass(box, "Static", "Syntax Error !\n\nPlease check your instruction"), nullptr);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(box));
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open for correction";
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(dialog));

    // Insert opens the wizard at once; cancelling its object choice closes the dialog too.
    PopupCommand(0, StepInsert);
    HWND objects = Dialog("Choose an Object");
    ASSERT_NE(objects, nullptr);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(objects));
    EXPECT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow(DialogClass, "Instruction", ztx.Id()); }, Patience));
    EXPECT_EQ(Saved(), original);
}

// A second call, or a stray sign, after a complete instruction would be lost without a word:
// the line is refused as any other syntax error is, and the dialog stays for correction.
TEST_F(ZtxWizard, TextAfterACompleteInstructionIsASyntaxError)
{
    Open();
    for (const char* typed : {"#Text1.Set<\"b\">#Text1.Set<\"c\">", "#Text1.Set<\"x\">>"}) {
        ASSERT_TRUE(probe::DoubleClickAt(view, AtRow(0)));
        HWND dialog = Dialog("Instruction");
        ASSERT_NE(dialog, nullptr) << typed;
        probe::PressKey(VK_HOME);
        probe::PressKey(VK_END, {VK_SHIFT});
        probe::TypeText(typed);
        EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(probe::FindChild(dialog, 1001)) == typed; },
                                     Patience));
        probe::PressKey(VK_RETURN);
        HWND box = Dialog("Error");
        ASSERT_NE(box, nullptr) << typed;
        EXPECT_NE(probe::FindChildByClass(box, "Static", "Syntax Error !\n\nPlease check your instruction"), nullptr);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(Gone(box));
        EXPECT_TRUE(IsWindow(dialog)) << typed;
        probe::PressKey(VK_ESCAPE);
        ASSERT_TRUE(Gone(dialog));
    }
    EXPECT_EQ(Saved(), original);
}

TEST_F(ZtxWizard, ListsOpenOnTheFirstDialogNameAndShowAnExtensionsFunctions)
{
    project.AddDialog("Other", "Second");
    const std::string library = testing_support::ReadFileBytes(ProgramPath("ztx_testext.ext"));
    ASSERT_FALSE(library.empty());
    project.AddResource("Extension", "steps.ext", library);
    project.AddObject(main, TypeExtension, "Ext1")->m_properties = {"Extension\xA4" "Extension\\steps.ext"};
    Open();

    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "Functions");
    ChooseFunction(TypeFunctions, "CallFunction");
    HWND names = Dialog("Parameter 0 : Dialog (empty: this dialog)");
    ASSERT_NE(names, nullptr);
    HWND list = probe::FindChild(names, 1002);
    EXPECT_EQ(ComboEntries(list), (std::vector<std::string>{"", "MAIN", "Other"}));
    EXPECT_EQ(probe::Send(list, CB_GETCURSEL), 1) << "the first real dialog name";
    // Back out: the parameter, the function and the object.
    BackOut({"Parameter 0 : Dialog (empty: this dialog)", "Choose a Function", "Choose an Object"});

    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "Ext1");
    ChooseFunction(TypeExtension, "CallExtensionFunction");
    HWND functions = Dialog("Parameter 0 : Function name");
    ASSERT_NE(functions, nullptr);
    std::vector<std::string> expected;
    for (int n = 0; n < 21; ++n) expected.push_back("Step" + std::to_string(n));
    EXPECT_EQ(ComboEntries(probe::FindChild(functions, 1002)), expected);
    // The next parameter is named by the library.
    probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(functions));
    TypeParameter("Parameter 1 : Text of step 1 (STRING)", "hello");
    AcceptInstruction("#Ext1.CallExtensionFunction<\"Step1\", \"hello\">");
}

}  // namespace

namespace {

// The Settings menu's last item, the Comment command, as the keys reach it.
void OpenCommentCommand()
{
    probe::PressKey('S', {VK_MENU});
    probe::PressKey(VK_UP);
    probe::PressKey(VK_RETURN);
}

TEST_F(ZtxWizard, TheCommentSurvivesClosingAndReopening)
{
    Open();
    const std::string file = project.folder + "\\demo.rtf";
    OpenCommentCommand();
    HWND dialog = Dialog("Application Comment");
    ASSERT_NE(dialog, nullptr);
    HWND text = probe::FindChild(dialog, 1119);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(probe::TextOf(text), "");
    probe::TypeText("Remember the milk");
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(text) == "Remember the milk"; }, Patience));
    RECT button{};
    GetClientRect(probe::FindChild(dialog, IDOK), &button);
    ASSERT_TRUE(probe::ClickAt(probe::FindChild(dialog, IDOK), POINT{button.right / 2, button.bottom / 2}));
    ASSERT_TRUE(Gone(dialog));
    const std::string saved = testing_support::ReadFileBytes(file);
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u) << saved;
    EXPECT_NE(saved.find("Remember the milk"), std::string::npos) << saved;

    OpenCommentCommand();
    dialog = Dialog("Application Comment");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(probe::TextOf(probe::FindChild(dialog, 1119)), "Remember the milk");
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_EQ(testing_support::ReadFileBytes(file), saved) << "Cancel writes nothing";
}

}  // namespace

namespace {

TEST_F(ZtxWizard, ANestedCallFillsAParameterAndCancellingItAsksTheParameterAgain)
{
    Open();
    const std::string title = "Parameter 0 : Enabled (0 off, 1 on, -1 toggle)";
    const auto callFunction = [&] {
        HWND parameter = Dialog(title);
        ASSERT_NE(parameter, nullptr);
        HWND call = probe::FindChild(parameter, 1004);
        RECT area{};
        GetClientRect(call, &area);
        ASSERT_TRUE(probe::ClickAt(call, POINT{area.right / 2, area.bottom / 2}));
        ASSERT_TRUE(Gone(parameter));
    };
    PopupCommand(0, StepInsert);
    // The choosers and the parameter dialogs show their pictures: the controls' window with
    // its blue title, the OK button's green tick.
    HWND objects = Dialog("Choose an Object");
    ASSERT_NE(objects, nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return ShowsColour(probe::FindChild(objects, 1000), RGB(20, 40, 120)); }, Patience));
    Choose("Choose an Object", "Label1");
    ChooseFunction(TypeEditBox, "SetEnabled");
    HWND parameter = Dialog(title);
    ASSERT_NE(parameter, nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return ShowsColour(probe::FindChild(parameter, IDOK), RGB(30, 150, 60)); }, Patience));
    callFunction();
    objects = Dialog("Choose an Object");
    ASSERT_NE(objects, nullptr);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(objects));
    // Back at the outer parameter: this time it is a call of a function without parameters.
    callFunction();
    Choose("Choose an Object", "Label1");
    ChooseFunction(TypeEditBox, "GetHeight");
    AcceptInstruction("#Label1.SetEnabled<#Label1.GetHeight<>>");
    EXPECT_EQ(Saved(), (EventLines{Encoded("#Label1.SetEnabled<#Label1.GetHeight<>>"), original[0]}));
}

}  // namespace

namespace {

using namespace InstructionCodes;

void Click(HWND control)
{
    RECT area{};
    GetClientRect(control, &area);
    ASSERT_TRUE(probe::ClickAt(control, POINT{area.right / 2, area.bottom / 2}));
}

// Replaces the text of one of the colour dialog's number boxes, as typed.
void TypeInto(HWND box, const std::string& text)
{
    Click(box);
    probe::PressKey(VK_HOME);
    probe::PressKey(VK_END, {VK_SHIFT});
    probe::TypeText(text);
}

TEST_F(ZtxWizard, AColourParameterIsTheDefaultColourOrACallThatMakesTheChosenOne)
{
    Open();
    const std::string title = "Parameter 0 : Colour";
    const int setBackColor = FunctionByName(project.engine, TypeDialog, "SetBackColor");
    const auto chooseSetBackColor = [&] { ChooseFunction(TypeDialog, "SetBackColor"); };
    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "MAIN");
    chooseSetBackColor();
    HWND colours = Dialog(title);
    ASSERT_NE(colours, nullptr);
    // Cancel goes back to the function.
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(colours));
    chooseSetBackColor();
    colours = Dialog(title);
    ASSERT_NE(colours, nullptr);
    HWND byDefault = probe::FindChild(colours, CColorDialogCustom::DefaultButtonId);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(probe::TextOf(byDefault), "-1");
    RECT cancel{}, button{};
    GetWindowRect(probe::FindChild(colours, IDCANCEL), &cancel);
    GetWindowRect(byDefault, &button);
    EXPECT_EQ(button.left, cancel.right + 5) << "right of Cancel";
    EXPECT_EQ(button.top, cancel.top);
    EXPECT_EQ(button.right - button.left, cancel.right - cancel.left);
    Click(byDefault);
    ASSERT_TRUE(Gone(colours));
    AcceptInstruction("#MAIN.SetBackColor<\"-1\">");

    // Pure red, typed into the dialog's number boxes, becomes a call of the colour function.
    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "MAIN");
    chooseSetBackColor();
    colours = Dialog(title);
    ASSERT_NE(colours, nullptr);
    TypeInto(probe::FindChild(colours, COLOR_RED), "255");
    TypeInto(probe::FindChild(colours, COLOR_GREEN), "0");
    TypeInto(probe::FindChild(colours, COLOR_BLUE), "0");
    Click(probe::FindChild(colours, IDOK));
    ASSERT_TRUE(Gone(colours));
    const std::string red = ColorCallText(main->m_id, RGB(255, 0, 0));
    EXPECT_EQ(red, std::string("\x01") + std::to_string(main->m_id) + "\x02" "5\x03" "24\x04" "255\x05" "0\x05" "0\x05\x06");
    const std::string call = CallStart + std::to_string(main->m_id) + ObjectMark + std::to_string(main->DialogObject()->m_id) +
                             ActionMark + std::to_string(setBackColor) + ParamsStart + red + ParamEnd + CallEnd;
    std::string shown;
    FormatInstruction(project.engine, call, shown);
    EXPECT_NE(shown.find("Rgb<\"255\", \"0\", \"0\">"), std::string::npos) << shown;
    AcceptInstruction(shown);
    EXPECT_EQ(Saved(), (EventLines{Encoded(shown), Encoded("#MAIN.SetBackColor<\"-1\">"), original[0]}));
    EXPECT_EQ(Encoded(shown), call);
}

// A sub-application's dialog can be named through the sub-application, which reaches it even
// when the project has a dialog of the same name: the lists of dialog names offer it so.
TEST_F(ZtxWizard, DialogListsOfferTheSubApplicationsDialogsThroughItsName)
{
    project.AddDialog("Tools", "Mine");
    RuntimeEngine library;
    library.NewDialogRecord()->DialogObject()->m_name = "MAIN";   // left out of the file
    library.NewDialogRecord()->DialogObject()->m_name = "Tools";
    library.NewDialogRecord()->DialogObject()->m_name = "About";
    AddSubApplication("Greeter.app", library);
    Open();

    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "MAIN");
    ChooseFunction(TypeDialog, "Open");
    HWND names = Dialog("Parameter 0 : Dialog name");
    ASSERT_NE(names, nullptr);
    HWND list = probe::FindChild(names, 1002);
    EXPECT_EQ(ComboEntries(list),
              (std::vector<std::string>{"", "MAIN", "Tools", "Greeter/About", "Greeter/Tools"}));
    EXPECT_EQ(probe::Send(list, CB_GETCURSEL), 1) << "the first of the project's dialogs";
    BackOut({"Parameter 0 : Dialog name", "Choose a Function", "Choose an Object"});
}

TEST_F(ZtxWizard, ASubApplicationFunctionIsAskedForTheParametersItsFileDeclares)
{
    RuntimeEngine library;
    library.ExportNames = {"Greet"};
    library.ExportTargets = {"Greeter:Function001"};
    library.ExportReturnKinds = {"None"};
    library.ExportParameters = {{"Who\xA4" "STRING", "Times\xA4" "NUMBER"}};
    AddSubApplication("greeter.app", library);
    Open();

    PopupCommand(0, StepInsert);
    Choose("Choose an Object", "Functions");
    ChooseFunction(TypeFunctions, "CallSubApplicationFunction");
    HWND names = Dialog("Parameter 0 : Exported function name");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(ComboEntries(probe::FindChild(names, 1002)), (std::vector<std::string>{"Greet"}));
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(names));
    TypeParameter("Parameter 1 : Who (STRING)", "Ann");
    TypeParameter("Parameter 2 : Times (NUMBER)", "2");
    AcceptInstruction("#Functions.CallSubApplicationFunction<\"Greet\", \"Ann\", \"2\">");
}

// ztx in French: the wizard's pictured buttons have room for their whole French labels (that
// they draw a label whole is the image button's own test).
class FrenchZtxWizard : public ZtxWizard {
protected:
    // The label and the picture of the Call Function button side by side: the label read back
    // and measured in the dialogs' font (8 points of "MS Sans Serif"), the picture as ztx
    // carries it, and the button as wide as both with the gap the button leaves before its text.
    static void ExpectWholeLabel(HWND dialog)
    {
        HWND button = probe::FindChild(dialog, IDC_CALL_FUNCTION);
        ASSERT_NE(button, nullptr);
        const std::string label = probe::TextOf(button);
        EXPECT_EQ(label, "Appeler une fonction");
        HMODULE program = LoadLibraryExA(ProgramPath("ztx.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program, nullptr);
        HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(IDB_BUTTON_CALL), MAKEINTRESOURCEA(2));
        const auto* picture = found ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(program, found)))
                                    : nullptr;
        const LONG pictureWidth = picture ? picture->biWidth : 0;
        FreeLibrary(program);
        ASSERT_GT(pictureWidth, 0);
        HDC screen = GetDC(nullptr);
        HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, "MS Sans Serif");
        HGDIOBJ old = SelectObject(screen, font);
        SIZE text{};
        GetTextExtentPoint32A(screen, label.c_str(), static_cast<int>(label.size()), &text);
        SelectObject(screen, old);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
        RECT area{};
        GetClientRect(button, &area);
        EXPECT_GE(area.right, 3 + pictureWidth + text.cx) << "picture " << pictureWidth << ", label " << text.cx;
    }

    // The parameter dialog in front whose caption begins so.
    HWND ParameterDialog(const std::string& start)
    {
        HWND found = nullptr;
        probe::WaitUntil([&] {
            found = GetForegroundWindow();
            return found && probe::ClassOf(found) == DialogClass && probe::TextOf(found).rfind(start, 0) == 0;
        }, Patience);
        return found;
    }

    FrenchZtxWizard() { functionsCaption = "Choisir une fonction"; }

    ztxtest::FrenchInterface french;   // made before ztx starts
};

TEST_F(FrenchZtxWizard, TheObjectChooserNamesTheBuiltInObjectsAsTheProjectTreeDoes)
{
    Open();
    PopupCommand(0, StepInsert);
    HWND chooser = Dialog("Choisir un objet");
    ASSERT_NE(chooser, nullptr);
    const std::vector<std::string> shown = probe::ListViewTexts(probe::FindChild(chooser, 1000));
    const auto lists = [&shown](const char* name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    for (const char* name : {"Fonctions", "Clavier", "Souris", "Temps"}) EXPECT_TRUE(lists(name)) << name;
    for (const char* name : {"Functions", "Keyboard", "Mouse", "Time"}) EXPECT_FALSE(lists(name)) << name;

    // "Temps" stands for the Time object: its functions are offered, and the line names it as
    // instructions do.
    ChooseIn(chooser, "Temps");
    ChooseFunction(TypeTime, "GetTickCount");
    AcceptInstruction("#Time.GetTickCount<>");
    EXPECT_EQ(Saved(), (EventLines{Encoded("#Time.GetTickCount<>"), original[0]}));
}

TEST_F(FrenchZtxWizard, CallFunctionShowsItsWholeLabel)
{
    Open();
    // An If through the wizard: its first parameter typed, its second chosen from a list, its
    // third typed, then the Instruction dialog; each has the button.
    PopupCommand(0, StepInsert);
    Choose("Choisir un objet", "IfBlock");
    HWND typed = ParameterDialog("Param\xE8tre 0 : ");
    ASSERT_NE(typed, nullptr);
    ExpectWholeLabel(typed);
    probe::TypeText("a");
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(typed));
    HWND listed = ParameterDialog("Param\xE8tre 1 : ");
    ASSERT_NE(listed, nullptr);
    EXPECT_NE(probe::FindChild(listed, 1002), nullptr);
    ExpectWholeLabel(listed);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(Gone(listed));
    TypeParameter(probe::TextOf(ParameterDialog("Param\xE8tre 2 : ")), "b");
    HWND instruction = Dialog("Instruction");
    ASSERT_NE(instruction, nullptr);
    ExpectWholeLabel(instruction);
    probe::PressKey(VK_ESCAPE);
    EXPECT_TRUE(Gone(instruction));
}

}  // namespace
