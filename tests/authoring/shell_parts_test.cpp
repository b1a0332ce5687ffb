// Parts of the authoring program's shell that need no window: the recent-file list and its
// menu texts, where a new project goes, the default project, the editors' small utilities,
// the open command of a built program, the owner-drawn menus' texts and the two catalogues.
#include <gtest/gtest.h>

#include <windows.h>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/app_settings_dialog.h"
#include "authoring/shell/editor_utils.h"
#include "authoring/shell/new_project.h"
#include "authoring/shell/run_file.h"
#include "authoring/shell/template_dialog.h"
#include "authoring/shell/ztx_app.h"
#include "runtime/engine/folder_utils.h"
#include "framework/gdi.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/ini_file.h"
#include "runtime/services/thumbnail_list.h"
#include "runtime/services/owner_draw_menu.h"
#include "tests/support/test_support.h"

using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The limit is 60 characters. A text of 60 comes back whole, while one of 61 loses its first
// character and gets three dots in front, which makes 63. An empty entry gives the dots alone.
TEST(RecentFiles, MenuTextsShowTheEndOfLongPaths)
{
    const std::string sixty(60, 'a');
    EXPECT_EQ(RecentFileMenuText(""), "...");
    EXPECT_EQ(RecentFileMenuText(sixty), sixty);
    EXPECT_EQ(RecentFileMenuText("b" + sixty), "..." + sixty);
}

// The list keeps its length of five. In the second case C.ztx is already third under another
// spelling, so it moves to the front and a and b shift down by one. In the last case the path is
// new, so "5" drops off the end. The comparison ignores case because the stored path is in lower
// case.
TEST(RecentFiles, APathComesFirstOnceInLowerCase)
{
    const struct {
        std::vector<std::string> before;
        const char* path;
        std::vector<std::string> after;
    } cases[] = {
        {{"", "", "", "", ""}, "C:\\P\\A.ztx", {"c:\\p\\a.ztx", "", "", "", ""}},
        {{"c:\\a.ztx", "c:\\b.ztx", "c:\\c.ztx", "", ""}, "C:\\C.ztx",
         {"c:\\c.ztx", "c:\\a.ztx", "c:\\b.ztx", "", ""}},
        {{"c:\\a.ztx", "c:\\b.ztx", "", "", ""}, "C:\\A.ZTX", {"c:\\a.ztx", "c:\\b.ztx", "", "", ""}},
        {{"1", "2", "3", "4", "5"}, "6", {"6", "1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        // The function changes the list in place, so each case works on a copy of its starting
        // list.
        std::vector<std::string> list = c.before;
        PutFirstInRecentList(list, c.path);
        EXPECT_EQ(list, c.after) << c.path;
    }
}

// The flag tells whether the chosen file exists already. If not, the file's name without its
// extension becomes a folder: Game.ztx in C:\w gives C:\w\Game\Game.ztx. With the flag set the
// path stays as chosen.
TEST(NewProject, GetsAFolderOfItsOwnUnlessTheFileExists)
{
    EXPECT_EQ(NewProjectPath("C:\\w\\Game.ztx", false), "C:\\w\\Game\\Game.ztx");
    EXPECT_EQ(NewProjectPath("C:\\w\\Game.ztx", true), "C:\\w\\Game.ztx");
}

TEST(NewProject, TheDefaultProjectSavesAndReadsBack)
{
    TempFolder temp;
    RuntimeEngine project;
    ASSERT_TRUE(ParseCatalogue(project, SourcePath("data/english.lan")));
    project.UnloadProject();
    BuildDefaultProject(project, 2031);
    const std::string path = temp.File("Game.ztx");
    ASSERT_TRUE(SaveProjectScript(project, path));

    // A second engine, so that nothing left over from building the project can satisfy the checks.
    // It needs a catalogue of its own because each engine holds its own tables.
    RuntimeEngine reread;
    ASSERT_TRUE(ParseCatalogue(reread, SourcePath("data/english.lan")));
    ASSERT_TRUE(LoadProjectScript(reread, path));
    ASSERT_EQ(reread.DialogCount(), 2);
    const DialogRecord* about = reread.DialogAt(1);
    EXPECT_EQ(about->DialogObject()->m_caption, "About...");
    EXPECT_EQ(about->DialogObject()->m_style, 0x10080002u);
    ASSERT_EQ(about->ObjectCount(), BuiltInObjectCount + 3);
    // The dialog's own objects follow the built-in ones, so its first is at BuiltInObjectCount and
    // the last of the three at BuiltInObjectCount + 2.
    const ObjectRecord* ok = about->Slot(BuiltInObjectCount);
    EXPECT_EQ(ok->m_name, "m_ButtonOk");
    EXPECT_EQ(ok->m_x, 265);
    // The space after \xA9 ends the escape. Without it the digits of the year would be read as
    // more hexadecimal digits of the same character.
    EXPECT_EQ(about->Slot(BuiltInObjectCount + 2)->m_caption, "Copyright \xA9 2031 MyName");
    // Every line reads back as it was made: none became a comment.
    for (const auto& lines : {ok->m_events[0].lines, about->DialogObject()->m_events[16].lines})
        for (const std::string& line : lines) EXPECT_NE(line.front(), '$') << line;
}

// Only the project file takes the new name: Game.ztx arrives as New.ztx, while the picture keeps
// its name and its subfolder.
TEST(NewProject, TemplatesCopyTheirFilesAndTheProjectFileTakesTheNewName)
{
    TempFolder temp;
    // The trailing backslash matters, as the template paths below are made by plain joining.
    const std::string templates = temp.File("Templates") + "\\";
    CreateFolderPath(templates + "Game\\Image");
    ASSERT_TRUE(WriteFileBytes(templates + "Game\\Game.ztx", "project"));
    ASSERT_TRUE(WriteFileBytes(templates + "Game\\Image\\bg.bmp", "picture"));
    // Has .ztx inside its name but ends in .txt, so it must be neither listed as a project nor
    // renamed when copied.
    ASSERT_TRUE(WriteFileBytes(templates + "Game\\notes.ztx.txt", "notes"));
    EXPECT_EQ(ListTemplateProjects(templates), std::vector<std::string>{templates + "Game\\Game.ztx"});

    const std::string target = temp.File("New") + "\\New.ztx";
    CreateFolderPath(temp.File("New"));
    ASSERT_TRUE(CopyTemplateFiles(templates + "Game\\", target));
    EXPECT_EQ(testing_support::ReadFileBytes(target), "project");
    EXPECT_EQ(testing_support::ReadFileBytes(temp.File("New") + "\\Image\\bg.bmp"), "picture");
    EXPECT_TRUE(FileExists(temp.File("New") + "\\notes.ztx.txt"));
}

// A range may end exactly at the end of the text: 4 + 2 = 6 is the length of "abcdef" and is
// replaced. 5 + 2 = 7 runs past it, so the text stays whole instead of being cut to fit, and a
// negative index likewise changes nothing.
TEST(EditorUtils, ReplacesOnlyARangeInsideTheText)
{
    const struct {
        int index;
        int count;
        const char* result;
    } cases[] = {
        {1, 2, "aXYdef"}, {4, 2, "abcdXY"}, {5, 2, "abcdef"}, {-1, 1, "abcdef"}, {0, 6, "XY"},
    };
    for (const auto& c : cases) {
        std::string text = "abcdef";
        ReplaceStringRange(text, c.index, c.count, "XY");
        EXPECT_EQ(text, c.result) << c.index << "," << c.count;
    }
}

// Numbers start at 0 and go up to the first that no file has. The folder may come with or without
// its closing backslash and the extension with or without its dot. An empty extension becomes
// "tmp".
TEST(EditorUtils, MakesTheFirstFreeFileName)
{
    TempFolder temp;
    EXPECT_EQ(MakeUniqueFileName(temp.Path(), "Image", "bmp"), temp.File("Image0.bmp"));
    ASSERT_TRUE(WriteFileBytes(temp.File("Image0.bmp"), "x"));
    EXPECT_EQ(MakeUniqueFileName(temp.Path() + "\\", "Image", ".bmp"), temp.File("Image1.bmp"));
    EXPECT_EQ(MakeUniqueFileName(temp.Path(), "t", ""), temp.File("t0.tmp"));
}

TEST(EditorUtils, AMissingFileIsNotHandedToTheShell)
{
    // A fresh folder, so the file is certain to be absent.
    TempFolder temp;
    EXPECT_FALSE(ShellOpenFile(temp.File("missing.htm"), "", SW_SHOWNORMAL));
}

// Uses the real clipboard of the session, so whatever it held before the test is replaced.
TEST(EditorUtils, ClipboardTextTravelsApartFromPlainText)
{
    CopyTextToClipboard("#Label1.Clear<>");
    EXPECT_EQ(PasteTextFromClipboard(), "#Label1.Clear<>");
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Windows also offers CF_TEXT when only Unicode or OEM text was put there, so this rules those
    // formats out as well. The clipboard is held open meanwhile, which keeps other programs from
    // changing it.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

// The command is cut where its %1 begins, together with the quotes around it, then a space and the
// quoted path are added. The space before the mark stays, which gives two spaces in the first two
// lines, and whatever follows the mark, such as /x, is dropped. Without a mark the path simply
// goes to the end, after one space.
TEST(RunFile, TheRegisteredCommandGetsTheQuotedPath)
{
    const struct {
        const char* command;
        const char* line;
    } cases[] = {
        {"\"C:\\p\\run.exe\" \"%1\"", "\"C:\\p\\run.exe\"  \"C:\\My Games\\a.exe\""},
        {"run.exe %1 /x", "run.exe  \"C:\\My Games\\a.exe\""},
        {"run.exe", "run.exe \"C:\\My Games\\a.exe\""},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenCommandFor(c.command, "C:\\My Games\\a.exe"), c.line);
}

TEST(AppSettings, AnInstallFolderEndsInABackslash)
{
    EXPECT_EQ(InstallFolderText("C:\\Games"), "C:\\Games\\");
    EXPECT_EQ(InstallFolderText("C:\\Games\\"), "C:\\Games\\");
    // An empty folder stays empty, since a lone backslash would mean the root of the current
    // drive.
    EXPECT_EQ(InstallFolderText(""), "");
}

// The bar parts the text from its shortcut, and five spaces are put after it so that the measured
// width leaves a gap. A single & marks the mnemonic and is taken out, while && stands for one &
// and gives no mnemonic. The mnemonic is returned as a capital.
TEST(OwnerDrawMenu, MeasuresTextsWithoutMarksAndRoomForTheShortcut)
{
    EXPECT_EQ(MenuMeasureText("Open|Ctrl+O"), "Open|     Ctrl+O");
    EXPECT_EQ(MenuMeasureText("&File"), "File");
    EXPECT_EQ(MenuMeasureText("A&&B"), "A&B");
    EXPECT_EQ(MenuMnemonic("Affic&hage"), 'H');
    EXPECT_EQ(MenuMnemonic("A&&B"), 0);
}

TEST(OwnerDrawMenu, EditsItsItemsInPlace)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    menu.AppendItem("&Open|Ctrl+O", 100, MF_STRING);
    menu.AppendItem("", 0, MF_SEPARATOR);
    menu.AppendItem("E&xit", 101, MF_STRING);
    // Goes in before the separator, which moves to position 2 and the exit item to 3. Its 70
    // characters are cut to 63.
    menu.InsertItemAt(1, std::string(70, 'x'), 102, MF_BYPOSITION | MF_STRING);
    ASSERT_EQ(menu.ItemCount(), 4);
    EXPECT_EQ(std::string(menu.Item(1)->text), std::string(63, 'x'));
    EXPECT_EQ(GetMenuItemID(menu.MenuHandle(), 1), 102u);
    menu.RenameItemAt(3, "&Quitter");
    EXPECT_EQ(std::string(menu.Item(3)->text), "&Quitter");
    // The answer to WM_MENUCHAR holds the item's position in the low word and the action in the
    // high word. The lower-case q matches the capital in the new text, so renaming an item also
    // changes its key.
    EXPECT_EQ(menu.MenuChar('q'), MAKELRESULT(3, MNC_EXECUTE));
    menu.RemoveItemAt(1, MF_BYPOSITION);
    // The count is asked of Windows, not of the class, so both the menu itself and the class's own
    // list are seen to lose the item.
    EXPECT_EQ(GetMenuItemCount(menu.MenuHandle()), 3);
    EXPECT_EQ(GetMenuItemID(menu.MenuHandle(), 2), 101u);
    // A position beyond the last item is ignored and the list keeps its three items.
    menu.RemoveItemAt(7, MF_BYPOSITION);
    EXPECT_EQ(menu.ItemCount(), 3);

    COwnerDrawMenu other;
    other.m_clrSelBack = RGB(1, 2, 3);
    // The look is taken from the argument into the menu it is called on, not the other way round.
    menu.CopyItemLook(&other);
    EXPECT_EQ(menu.m_clrSelBack, RGB(1, 2, 3));
}

// Names and kinds have to be equal in both languages, type by type. Descriptions are translated,
// so only their number is compared. Someone adding an action or event must therefore add it to
// both files at the same place.
TEST(Catalogues, TheFrenchCatalogueHasTheShapeOfTheEnglishOne)
{
    RuntimeEngine english, french;
    ASSERT_TRUE(ParseCatalogue(english, SourcePath("data/english.lan")));
    ASSERT_TRUE(ParseCatalogue(french, SourcePath("data/french.lan")));
    const CatalogueTables& e = english.Catalogue;
    const CatalogueTables& f = french.Catalogue;
    EXPECT_EQ(f.TypeNames, e.TypeNames);
    for (int t = 0; t < ObjectTypeCount; ++t) {
        EXPECT_EQ(french.ActionNames[t], english.ActionNames[t]) << t;
        EXPECT_EQ(f.EventNames[t], e.EventNames[t]) << t;
        EXPECT_EQ(f.ReturnKinds[t], e.ReturnKinds[t]) << t;
        EXPECT_EQ(f.ParamKinds[t], e.ParamKinds[t]) << t;
        EXPECT_EQ(f.ParamValueTypes[t], e.ParamValueTypes[t]) << t;
        EXPECT_EQ(f.ParamCounts[t], e.ParamCounts[t]) << t;
        EXPECT_EQ(f.EventDescriptions[t].size(), e.EventDescriptions[t].size()) << t;
    }
    // The texts are French.
    EXPECT_NE(f.ParamNames, e.ParamNames);
}

TEST(Catalogues, BothLanguageFilesHoldTheSameKeys)
{
    IniRows english, french;
    // One call both fills the rows and looks up a key. A negative result stops the test before
    // empty tables could compare as equal.
    ASSERT_GE(IniFileRead(SourcePath("data/english.int"), english, "GENERAL", "VERSION"), 0);
    ASSERT_GE(IniFileRead(SourcePath("data/french.int"), french, "GENERAL", "VERSION"), 0);
    // These compare the order as well as the names, so a key moved in one file alone fails. The
    // same order is also what lets the values be paired by index below.
    EXPECT_EQ(french.sections, english.sections);
    EXPECT_EQ(french.keys, english.keys);
    // Every English text has its French one.
    for (size_t i = 0; i < english.Count() && i < french.Count(); ++i)
        EXPECT_EQ(french.values[i].empty(), english.values[i].empty())
            << english.sections[i] << " " << english.keys[i];
    // A section absent from both files would pass the comparison above, so these are looked for by
    // name. English alone is searched, as the sections were already compared with the French ones.
    for (const char* section : {"MENU", "MENU_FILE", "MSG", "DIALOG_SETTING", "DIALOG_TEMPLATE",
                                "TOOLBAR_PROJECT", "POPUP_DIALOG", "SETUP", "RESOURCE_NAME",
                                "STATUS_PROMPT", "TOOLTIP", "EVENT_HEADER", "EVENT_TREE", "DEBUG_WINDOW"}) {
        bool found = false;
        for (size_t i = 0; i < english.Count(); ++i) found = found || english.sections[i] == section;
        EXPECT_TRUE(found) << section;
    }
}

}  // namespace

namespace {

TEST(EditorMembers, BitmapsComeFromTheProgramsResources)
{
    CImageBitmap image;
    // A failed load must leave the object empty, with bounds of zero size, and still usable: the
    // same object is given a bitmap below.
    EXPECT_FALSE(image.LoadFromResourceId(4321));
    EXPECT_TRUE(image.IsEmpty());
    const RECT none = image.GetBoundsRect();
    EXPECT_EQ(none.right, 0);
    // The tests carry the working dialog's resources, not the shell's pictures: a bitmap made
    // here stands for one.
    CClientDc screen(nullptr);
    ASSERT_TRUE(image.CreateCompatible(screen.Get(), 16, 15));
    const RECT bounds = image.GetBoundsRect();
    EXPECT_EQ(bounds.right, 16);
    EXPECT_EQ(bounds.bottom, 15);
}

// Adding the same rectangle twice by exclusive or takes it out again, while by union it stays. The
// point 5, 5 lies well inside, away from the right and bottom edges, which a region does not
// include.
TEST(EditorMembers, RegionsTakeRectanglesByExclusiveOrAndByUnion)
{
    CRegionHandle region(CreateRectRgn(0, 0, 0, 0));
    AddRectToRegion(0, 0, 10, 10, region.Get());
    EXPECT_TRUE(PtInRegion(region.Get(), 5, 5));
    AddRectToRegion(0, 0, 10, 10, region.Get());
    EXPECT_FALSE(PtInRegion(region.Get(), 5, 5));
    // The two calls above cancelled each other, so the union starts from an empty region.
    AddRectToRegion2(region.Get(), 0, 0, 10, 10);
    AddRectToRegion2(region.Get(), 0, 0, 10, 10);
    EXPECT_TRUE(PtInRegion(region.Get(), 5, 5));
    AddRectToRegion(0, 0, 10, 10, nullptr);   // nothing to change, no fault
}

}  // namespace

namespace {

TEST(EditorMembers, AThumbnailListTakesACopyAtAPlace)
{
    // The list is a child window and needs a parent. This one is never shown.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    {
        // The inner block ends the list's life before the parent window is destroyed below it.
        CThumbnailList list;
        ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 0, 250, 250}, parent, 1));
        CImageBitmap image;
        CClientDc screen(nullptr);
        ASSERT_TRUE(image.CreateCompatible(screen.Get(), 20, 20));
        // In an empty list -1 gives index 0. A refused insert also returns -1, so the result has
        // to be told apart from the argument.
        EXPECT_EQ(list.InsertBitmapAt(&image, -1), 0);
        EXPECT_EQ(list.InsertBitmapAt(&image, 1), 1);        // the count: appends
        EXPECT_EQ(list.InsertBitmapAt(&image, 3), -1);       // beyond the count
        EXPECT_EQ(list.InsertBitmapAt(nullptr, 0), -1);
        // The two refused calls added nothing.
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_FALSE(image.IsEmpty());                       // the caller keeps its own
    }
    DestroyWindow(parent);
}

}  // namespace
