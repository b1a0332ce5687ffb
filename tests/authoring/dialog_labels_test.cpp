// The dialogs of the real ztx.exe, opened from its menus and project tree as an author opens them,
// in English and in French: every label (a static text, a check box, a radio button) shows its
// whole text, measured in the dialog's font against the label's own size, and no other control
// covers it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/french_interface.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/remote_tree.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::SourcePath;
using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::RemoteTree;
using ztxtest::Ztx;

// How a control shows its text, for the controls that are labels.
enum class Label { None, Wrapped, OneLine, Box };

Label LabelOf(const std::string& className, DWORD style)
{
    if (lstrcmpiA(className.c_str(), "Static") == 0) {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT: case SS_CENTER: case SS_RIGHT: return Label::Wrapped;
        case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return Label::OneLine;
        default: return Label::None;   // pictures, frames and rectangles
        }
    }
    if (lstrcmpiA(className.c_str(), "Button") == 0) {
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return Label::Box;
        default: return Label::None;
        }
    }
    return Label::None;
}

// What a dialog template of ztx.exe says of its font and labels.
struct DialogTemplate {
    int points = 0;
    int weight = 0;
    bool italic = false;
    std::string face;
    bool labelled = false;   // it holds a label
};

// Reads a DIALOGEX template: its header, its font and its items' classes and styles.
class TemplateReader {
public:
    TemplateReader(const void* data, size_t size)
        : at_(static_cast<const BYTE*>(data)), end_(at_ + size), start_(at_) {}

    bool Read(DialogTemplate& dialog)
    {
        if (Word() != 1 || Word() != 0xFFFF) return false;   // not an extended template
        Dword();                                            // help id
        Dword();                                            // extended style
        const DWORD style = Dword();
        int items = Word();
        Skip(8);                                            // x, y, cx, cy
        Name();                                             // menu
        Name();                                             // class
        Name();                                             // caption
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            dialog.points = Word();
            dialog.weight = Word();
            dialog.italic = Byte() != 0;
            Byte();                                         // character set
            dialog.face = Name();
        }
        for (; items > 0 && ok_; --items) {
            Align();
            Dword();                                        // help id
            Dword();                                        // extended style
            const DWORD itemStyle = Dword();
            Skip(8 + 4);                                    // x, y, cx, cy, id
            const std::string className = Name();
            Name();                                         // text
            Skip(Word());                                   // creation data
            if (LabelOf(className, itemStyle) != Label::None) dialog.labelled = true;
        }
        return ok_;
    }

private:
    void Skip(size_t count)
    {
        if (static_cast<size_t>(end_ - at_) < count) ok_ = false;
        at_ = ok_ ? at_ + count : end_;
    }
    BYTE Byte()
    {
        const BYTE* at = at_;
        Skip(1);
        return ok_ ? *at : 0;
    }
    WORD Word()
    {
        const BYTE* at = at_;
        Skip(2);
        return ok_ ? static_cast<WORD>(at[0] | at[1] << 8) : 0;
    }
    DWORD Dword() { return Word() | static_cast<DWORD>(Word()) << 16; }
    void Align() { Skip(static_cast<size_t>((4 - (at_ - start_) % 4) % 4)); }
    // A name or an ordinal; the ordinals of the two classes of labels read as their names, the
    // others as nothing.
    std::string Name()
    {
        WORD first = Word();
        if (first == 0xFFFF) {
            const WORD ordinal = Word();
            return ordinal == 0x80 ? "Button" : ordinal == 0x82 ? "Static" : "";
        }
        std::string name;
        for (; first != 0 && ok_; first = Word()) name += static_cast<char>(first < 0x80 ? first : '?');
        return name;
    }

    const BYTE* at_;
    const BYTE* end_;
    const BYTE* start_;
    bool ok_ = true;
};

// Every dialog template ztx.exe carries, by id.
std::map<int, DialogTemplate> ProgramDialogs()
{
    std::map<int, DialogTemplate> dialogs;
    HMODULE program = LoadLibraryExA(ProgramPath("ztx.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return dialogs;
    std::vector<int> ids;
    EnumResourceNamesA(program, MAKEINTRESOURCEA(5), [](HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
        if (IS_INTRESOURCE(name))
            reinterpret_cast<std::vector<int>*>(list)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
        return TRUE;
    }, reinterpret_cast<LONG_PTR>(&ids));
    for (int id : ids) {
        HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
        const void* data = found ? LockResource(LoadResource(program, found)) : nullptr;
        DialogTemplate dialog;
        if (data && TemplateReader(data, SizeofResource(program, found)).Read(dialog)) dialogs[id] = dialog;
        else ADD_FAILURE() << "dialog template " << id << " does not read";
    }
    FreeLibrary(program);
    return dialogs;
}

// The font the dialog manager makes for a template.
HFONT MakeDialogFont(const DialogTemplate& dialog)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(dialog.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, dialog.weight, dialog.italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_DONTCARE, dialog.face.c_str());
}

bool IsGroupBox(HWND control)
{
    return lstrcmpiA(probe::ClassOf(control).c_str(), "Button") == 0 &&
           (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The labels of a shown dialog whose text does not show whole: cut at the label's size, or
// covered by another control (a group box only frames them).
std::vector<std::string> HiddenLabels(HWND dialog, HFONT font)
{
    std::vector<std::string> hidden;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // A check box or radio button draws its box, then half a digit's width, then its text.
    int digit = 0;
    GetCharWidth32A(dc, '0', '0', &digit);
    const int box = GetSystemMetrics(SM_CXMENUCHECK) + digit / 2;
    const std::vector<HWND> controls = probe::ChildrenOf(dialog);
    for (HWND control : controls) {
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        const Label label = LabelOf(probe::ClassOf(control), style);
        const std::string text = probe::TextOf(control);
        if (label == Label::None || text.empty() || !(style & WS_VISIBLE)) continue;
        RECT area{};
        GetClientRect(control, &area);
        const int room = area.right - (label == Label::Box ? box : 0);
        UINT format = DT_CALCRECT | DT_EXPANDTABS;
        format |= label == Label::Wrapped || (label == Label::Box && (style & BS_MULTILINE)) ? DT_WORDBREAK : DT_SINGLELINE;
        if (label != Label::Box && (style & SS_NOPREFIX)) format |= DT_NOPREFIX;
        RECT needed{0, 0, room, 0};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &needed, format);
        if (needed.right > room || needed.bottom > area.bottom) {
            std::ostringstream what;
            what << "\"" << text << "\" needs " << needed.right << " x " << needed.bottom << ", has " << room << " x "
                 << area.bottom;
            hidden.push_back(what.str());
        }
        RECT place{}, other{}, common{};
        GetWindowRect(control, &place);
        for (HWND neighbour : controls) {
            if (neighbour != control && IsWindowVisible(neighbour) && !IsGroupBox(neighbour) &&
                GetWindowRect(neighbour, &other) && IntersectRect(&common, &place, &other)) {
                std::ostringstream what;
                what << "\"" << text << "\" lies under " << probe::ClassOf(neighbour) << " \""
                     << probe::TextOf(neighbour) << "\"";
                hidden.push_back(what.str());
            }
        }
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return hidden;
}

// The key a menu text underlines with "&".
UINT MnemonicOf(const std::string& text)
{
    const size_t at = text.find('&');
    return at + 1 < text.size() ? static_cast<UINT>(std::towupper(static_cast<unsigned char>(text[at + 1]))) : 0;
}

// A project with a button whose click has a line, and a second project to import.
class DialogLabels : public ::testing::Test {
protected:
    DialogLabels()
    {
        DialogRecord* main = project.AddDialog("MAIN", "Labels");
        ObjectRecord* button = project.AddObject(main, TypePushButton, "m_Button");
        project.SetEvent(main, button, 0, {"#MAIN.SetText<\"clicked\">"});
        project.Save();
        other.AddDialog("OTHER", "Other");
        other.Save();
    }

    // Opens every dialog of ztx that holds labels in this language and checks them; then every
    // template of ztx that holds labels must have been among them.
    void CheckEveryDialog(const std::string& language)
    {
        texts.LoadLanguageFiles(SourcePath(""), language);
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(ztx->Frame()).rfind("labels", 0) == 0; }, Patience));
        // The splash stays above every window for its first two seconds.
        ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("ZENTRIXSPLASH", "", ztx->Process().Id()); },
                                     Patience));
        const std::map<int, DialogTemplate> templates = ProgramDialogs();
        struct Opening {
            int templateId;
            const char* section;   // whose TITLE the dialog shows
            void (DialogLabels::*open)();
        };
        const Opening openings[] = {
            {IDD_APP_SETTINGS, "DIALOG_SETTING", &DialogLabels::OpenApplicationSettings},
            {IDD_IMPORT, "DIALOG_IMPORT", &DialogLabels::OpenImport},
            {IDD_SUB_APPLICATION, "DIALOG_SUBSETTING", &DialogLabels::OpenSubApplication},
            {IDD_PREFERENCES, "DIALOG_PREFERENCE", &DialogLabels::OpenPreferences},
            {IDD_DEBUG_MODE, "DIALOG_EVENT_PROPERTY", &DialogLabels::OpenEventProperties},
        };
        std::set<int> checked;
        for (const Opening& opening : openings) {
            const std::string title = texts.Lookup(opening.section, "TITLE");
            ASSERT_TRUE(ztx->Activate()) << title;
            (this->*opening.open)();
            HWND dialog = ztx->WaitForDialog(title);
            ASSERT_NE(dialog, nullptr) << title;
            ASSERT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, Patience)) << title;
            const auto found = templates.find(opening.templateId);
            ASSERT_NE(found, templates.end()) << title;
            checked.insert(opening.templateId);
            HFONT font = MakeDialogFont(found->second);
            for (const std::string& fault : HiddenLabels(dialog, font)) ADD_FAILURE() << language << ", " << title << ": " << fault;
            DeleteObject(font);
            probe::BringToFront(dialog);
            probe::PressKey(VK_ESCAPE);
            ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(dialog); }, Patience)) << title;
        }
        for (const auto& [id, dialog] : templates) {
            if (dialog.labelled) {
                EXPECT_EQ(checked.count(id), 1u) << "dialog " << id << " holds labels and was not opened";
            }
        }
    }

    // Alt and the menu's key, then the item's key, as the language file underlines them.
    void MenuCommand(const char* menuKey, const char* section, const char* itemKey)
    {
        probe::PressKey(MnemonicOf(texts.Lookup("MENU", menuKey)), {VK_MENU});
        probe::PressKey(MnemonicOf(texts.Lookup(section, itemKey)));
    }
    void OpenApplicationSettings() { MenuCommand("SETTINGS", "MENU_SETTINGS", "APPLICATION"); }
    void OpenSubApplication() { MenuCommand("SETTINGS", "MENU_SETTINGS", "SUB_APPLICATION"); }
    void OpenPreferences() { MenuCommand("SETTINGS", "MENU_SETTINGS", "PREFERENCES"); }
    void OpenImport()
    {
        MenuCommand("FILE", "MENU_FILE", "IMPORT_PROJECT");
        ztx->AnswerOpenDialog(other.path, texts.Lookup("DIALOG_IMPORT", "TITLE"));
    }
    // Properties from the popup of the button's first event in the events pane.
    void OpenEventProperties()
    {
        HWND tabs = probe::FindChildByClass(ztx->Frame(), "SysTabControl32");
        ASSERT_NE(tabs, nullptr);
        probe::ClickAt(tabs, ztx->TabCenter(tabs, 1));
        RemoteTree tree(*ztx, probe::FindChild(ztx->Frame(), ID_TREE_EVENTS));
        const std::string root = texts.Lookup("TOOLBAR_PROJECT", "TREE_EVT");
        HTREEITEM object = nullptr;
        ASSERT_TRUE(probe::WaitUntil([&] { return (object = tree.Find({root, "MAIN", "m_Button"})) != nullptr; }, Patience));
        if (tree.Center(object).x < 0) {   // its dialog folded
            probe::ClickAt(tree.Window(), tree.Center(tree.Find({root, "MAIN"})));
            probe::PressKey(VK_RIGHT);
        }
        ASSERT_TRUE(probe::WaitUntil([&] { return tree.Center(object).x >= 0; }, Patience));
        probe::ClickAt(tree.Window(), tree.Center(object));
        probe::PressKey(VK_RIGHT);
        HTREEITEM event = nullptr;
        ASSERT_TRUE(probe::WaitUntil([&] {
            const std::vector<std::string> events = tree.ChildTexts(object);
            event = events.empty() ? nullptr : tree.Child(object, events.front());
            return event && tree.Center(event).x >= 0;
        }, Patience));
        probe::RightClickAt(tree.Window(), tree.Center(event));
        ASSERT_TRUE(ztx->WaitForMenus(1));
        probe::PressKey(VK_DOWN);   // Properties
        probe::PressKey(VK_RETURN);
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "labels"};
    ProjectOnDisk other{temp.File("other"), "other"};
    CLanguageTable texts;
    std::unique_ptr<Ztx> ztx;
};

TEST_F(DialogLabels, EveryLabelShowsWholeInEnglish)
{
    CheckEveryDialog("english");
}

TEST_F(DialogLabels, EveryLabelShowsWholeInFrench)
{
    ztxtest::FrenchInterface french;
    CheckEveryDialog("french");
}

}  // namespace
