// The project bar's tree on the real ztx.exe, driven from outside with the mouse and keys: what
// its panes show; renaming, duplicating and removing through its commands; Copy, Cut and Paste of
// lines, controls and whole dialogs between its dialogs; and the Import Project dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/french_interface.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/remote_tree.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/media_files.h"
#include "tests/support/test_support.h"
#include "tools/list_probe.h"
#include "tools/winprobe.h"

using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::RemoteTree;
using probe::ScreenPixel;
using ztxtest::WaitForFocus;
using ztxtest::Ztx;

constexpr char Resources[] = "Project Resources";
constexpr char Objects[] = "Project Objects";
constexpr char Events[] = "Project Events";

// The names of a dialog's own objects (from slot 12 on) in a saved project; empty when there is
// no such dialog.
std::vector<std::string> ObjectNames(const RuntimeEngine& project, const std::string& dialog)
{
    std::vector<std::string> names;
    if (const DialogRecord* record = project.FindDialog(project.FindDialogIdByName(dialog)))
        for (int slot = BuiltInObjectCount; slot < record->ObjectCount(); ++slot)
            names.push_back(record->Slot(slot)->m_name);
    return names;
}

// A project with MAIN (a button whose click sets the label's text and the dialog's caption, and
// a free button that nothing calls, whose click starts with a comment), ABOUT with its OK button
// (whose click sets the dialog's caption and its own text), and one picture. The buttons stand
// apart from each other, each with a caption of its own.
class ProjectTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRecord* main = project.AddDialog("MAIN", "Tree test");
        ObjectRecord* button = Place(project.AddObject(main, TypePushButton, "m_Button"), {20, 20, 120, 45}, "Button");
        Place(project.AddObject(main, TypePushButton, "m_Label"), {20, 60, 120, 85}, "Label");
        ObjectRecord* free = Place(project.AddObject(main, TypePushButton, "m_Free"), {30, 100, 170, 130}, "Free one");
        project.SetEvent(main, button, 0, {"#m_Label.SetText<\"clicked\">", "#MAIN.SetText<\"title\">"});
        project.SetEvent(main, free, 0, {"$kept with a copy", "#m_Label.SetText<\"free\">"});
        DialogRecord* about = project.AddDialog("ABOUT", "About");
        ObjectRecord* ok = Place(project.AddObject(about, TypePushButton, "m_Ok"), {20, 20, 120, 45}, "OK");
        project.SetEvent(about, ok, 0, {"#ABOUT.SetText<\"about\">", "#m_Ok.SetText<\"pressed\">"});
        project.AddResource("Image", "pic.bmp", MakeBmp(RGB(0, 128, 0)));
        project.AddResource("Sound", "tone.wav", testing_support::WaveFile(2000));
        project.AddResource("Sound", "held.wav", testing_support::WaveFile(200));
        project.AddResource("Sound", "noise.wav", "RIFF but no sound");
        project.AddResource("Music", "noise.mid", "MThd but no music");
        project.Save();
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        MoveWindow(ztx->Frame(), 0, 0, 1000, 760, TRUE);
    }

    static ObjectRecord* Place(ObjectRecord* object, RECT place, const std::string& caption)
    {
        object->m_x = place.left;
        object->m_y = place.top;
        object->m_width = place.right - place.left;
        object->m_height = place.bottom - place.top;
        object->m_caption = caption;
        return object;
    }

    RemoteTree Pane(UINT id) const
    {
        return RemoteTree(*ztx, probe::FindChild(ztx->Frame(), static_cast<int>(id)));
    }

    // Clicks a tab of the project bar and waits for its tree to show.
    RemoteTree ShowPane(int tab, UINT id)
    {
        HWND tabs = probe::FindChildByClass(ztx->Frame(), "SysTabControl32");
        EXPECT_NE(tabs, nullptr);
        probe::ClickAt(tabs, ztx->TabCenter(tabs, tab));
        RemoteTree tree = Pane(id);
        EXPECT_TRUE(probe::WaitUntil([&] { return IsWindowVisible(tree.Window()); }, Patience));
        return tree;
    }

    // Waits until the item is in the tree and shown (expanding its parents with clicks and the
    // right arrow as needed), then clicks it. An item already selected in the tree that has the
    // focus is not clicked: that click would start a rename of whatever item is selected half a
    // second later.
    HTREEITEM Select(const RemoteTree& tree, const std::vector<std::string>& path)
    {
        HTREEITEM item = nullptr;
        for (size_t depth = 1; depth <= path.size(); ++depth) {
            const std::vector<std::string> part(path.begin(), path.begin() + static_cast<long>(depth));
            const bool last = depth == path.size();
            // A folder already open is left as it is.
            if (!last) {
                std::vector<std::string> below = part;
                below.push_back(path[depth]);
                const HTREEITEM child = tree.Find(below);
                if (child && tree.Center(child).x >= 0) continue;
            }
            EXPECT_TRUE(probe::WaitUntil([&] {
                item = tree.Find(part);
                return item && tree.Center(item).x >= 0;
            }, Patience)) << part.back();
            if (!item) return nullptr;
            if (tree.Selection() != item || !ztxtest::HasFocus(tree.Window()))
                probe::ClickAt(tree.Window(), tree.Center(item));
            EXPECT_TRUE(probe::WaitUntil([&] { return tree.Selection() == item; }, Patience)) << part.back();
            if (!last) probe::PressKey(VK_RIGHT);
        }
        EXPECT_TRUE(WaitForFocus(tree.Window()));
        return item;
    }

    // A command of the item's popup menu, chosen with the arrow keys.
    void ChooseFromPopup(const RemoteTree& tree, HTREEITEM item, int downs)
    {
        probe::RightClickAt(tree.Window(), tree.Center(item));
        ASSERT_TRUE(probe::WaitUntil([&] {
            HWND menu = probe::FindTopWindow("#32768", "", ztx->Process().Id());
            return menu && IsWindowVisible(menu);
        }, Patience));
        for (int i = 0; i < downs; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
    }

    // Waits for ztx's message box with this text, and answers it with a key (Return: its
    // default button).
    bool Answer(const std::string& text, UINT key = VK_RETURN)
    {
        HWND box = ztx->WaitForDialog("ZTX");
        if (!box) return false;
        const bool shown = probe::FindChildByClass(box, "Static", text) != nullptr;
        probe::BringToFront(box);
        probe::PressKey(key);
        return probe::WaitUntil([&] { return !IsWindow(box); }, Patience) && shown;
    }

    void Rename(const RemoteTree& tree, const std::string& name)
    {
        probe::PressKey(VK_F2);
        HWND edit = nullptr;
        ASSERT_TRUE(probe::WaitUntil([&] { return (edit = probe::FindChildByClass(tree.Window(), "Edit")) != nullptr; },
                                     Patience));
        ASSERT_TRUE(WaitForFocus(edit));
        probe::TypeText(name);
        probe::PressKey(VK_RETURN);
        ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(edit) || !IsWindowVisible(edit); }, Patience));
    }

    // Ctrl+S in the main window, and the project as the saved file holds it.
    bool SaveAndRead(RuntimeEngine& reread)
    {
        DeleteFileA(project.path.c_str());
        if (!ztx->Activate()) return false;
        probe::PressKey('S', {VK_CONTROL});
        if (!probe::WaitUntil([&] { return FileExists(project.path); }, Patience)) return false;
        ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
        return LoadProjectScript(reread, project.path);
    }

    // The Click lines of a dialog's object in the saved project, as authors read them.
    std::vector<std::string> SavedClickLines(const std::string& dialog, const std::string& object)
    {
        RuntimeEngine reread;
        if (!SaveAndRead(reread)) return {"(not saved)"};
        const int dialogId = reread.FindDialogIdByName(dialog);
        const ObjectRecord* record = reread.FindObjectInDialog(dialogId, reread.FindObjectIdByName(dialogId, object));
        if (!record) return {"(no object)"};
        std::vector<std::string> shown;
        for (const std::string& line : record->m_events[0].lines) {
            shown.emplace_back();
            FormatInstruction(reread, line, shown.back());
        }
        return shown;
    }

    // File, Import Project, and the project file named in the open dialog: the import dialog,
    // once it is shown. Its window carries its title from the start, before its controls are
    // made and its list is filled; it shows only when that is done.
    HWND OpenImport(const std::string& path)
    {
        if (!ztx->Activate()) return nullptr;
        // File, then its fifth item: the menu's texts carry no key for it.
        probe::PressKey('F', {VK_MENU});
        for (int i = 0; i < 4; ++i) probe::PressKey(VK_DOWN);
        probe::PressKey(VK_RETURN);
        HWND import = ztx->AnswerOpenDialog(path, "Import Project");
        if (!import || !probe::WaitUntil([&] { return IsWindowVisible(import) != FALSE; }, Patience)) return nullptr;
        return import;
    }

    // A click on a row of a list of ztx once nothing covers it (the splash stays on top of
    // everything for its first two seconds).
    bool ClickRow(HWND list, int row, std::initializer_list<UINT> held = {})
    {
        const RECT cell = probe::ListViewCellRect(list, row, 0);
        const POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        return ztxtest::WaitUntilUncovered(list, middle) && probe::ClickAt(list, middle, held);
    }

    // OK of the import dialog refused with this message, which is answered.
    bool RefusedImport(HWND import, const std::string& text)
    {
        probe::BringToFront(import);
        probe::PressKey(VK_RETURN);
        HWND box = ztx->WaitForDialog("Error");
        if (!box) return false;
        const bool shown = probe::FindChildByClass(box, "Static", text) != nullptr;
        probe::BringToFront(box);
        probe::PressKey(VK_RETURN);
        return probe::WaitUntil([&] { return !IsWindow(box); }, Patience) && shown;
    }

    std::string Picture(const std::string& name) const { return project.folder + "\\Image\\" + name; }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "tree"};
    std::unique_ptr<Ztx> ztx;
};

TEST_F(ProjectTree, ShowsTheDialogsResourcesAndObjects)
{
    RemoteTree resources = Pane(ID_TREE_RESOURCES);
    ASSERT_TRUE(probe::WaitUntil([&] { return resources.Find({Resources, "Images", "pic.bmp"}); }, Patience));
    EXPECT_EQ(resources.ChildTexts(resources.Find({Resources})),
              (std::vector<std::string>{"Dialogs", "Images", "Animations", "Sounds", "Music",
                                        "Binary Files", "Extensions", "DLLs", "Sub Applications"}));
    EXPECT_EQ(resources.ChildTexts(resources.Find({Resources, "Dialogs"})),
              (std::vector<std::string>{"ABOUT", "MAIN"}));

    RemoteTree objects = ShowPane(2, ID_TREE_OBJECTS);
    ASSERT_TRUE(probe::WaitUntil([&] { return objects.Find({Objects, "MAIN"}); }, Patience));
    EXPECT_EQ(objects.ChildTexts(objects.Find({Objects})), (std::vector<std::string>{"ABOUT", "MAIN"}));
    EXPECT_EQ(objects.ChildTexts(objects.Find({Objects, "MAIN"})),
              (std::vector<std::string>{"m_Button", "m_Free", "m_Label"}));
}

TEST_F(ProjectTree, DuplicatesRenamesAndRemovesResourceFiles)
{
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    for (const char* copy : {"pic0.bmp", "pic1.bmp"}) {
        HTREEITEM item = Select(tree, {Resources, "Images", "pic.bmp"});
        ASSERT_NE(item, nullptr);
        ChooseFromPopup(tree, item, 3);   // New Resource, Edit, Duplicate
        ASSERT_TRUE(probe::WaitUntil([&] { return FileExists(Picture(copy)); }, Patience)) << copy;
        ASSERT_TRUE(probe::WaitUntil([&] { return tree.Find({Resources, "Images", copy}); }, Patience));
    }

    // A name that leads out of the folder renames nothing; a plain one renames the file.
    ASSERT_NE(Select(tree, {Resources, "Images", "pic0.bmp"}), nullptr);
    Rename(tree, "..\\..\\outside.bmp");
    ASSERT_NE(Select(tree, {Resources, "Images", "pic0.bmp"}), nullptr);
    Rename(tree, "photo.bmp");
    ASSERT_TRUE(probe::WaitUntil([&] { return FileExists(Picture("photo.bmp")); }, Patience));
    EXPECT_FALSE(FileExists(Picture("pic0.bmp")));
    EXPECT_FALSE(FileExists(project.folder + "\\outside.bmp"));
    EXPECT_FALSE(FileExists(temp.Path() + "\\outside.bmp"));

    ASSERT_NE(Select(tree, {Resources, "Images", "pic1.bmp"}), nullptr);
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(Answer("Remove this file from the project folder?"));
    EXPECT_TRUE(probe::WaitUntil([&] { return !FileExists(Picture("pic1.bmp")); }, Patience));
    EXPECT_TRUE(probe::WaitUntil([&] { return !tree.Find({Resources, "Images", "pic1.bmp"}); }, Patience));
    EXPECT_TRUE(FileExists(Picture("pic.bmp")));
}

// Play Sound plays the selected file with the program's own players while the "Playing..."
// dialog is open, and Stop ends both: a sound that plays, and a sound and a music file that they
// cannot load (silence here as in the program), each open the dialog. A file that cannot be
// opened at the click (another program holds it without sharing) opens none, and the preview
// shows no button any more once it is drawn again.
TEST_F(ProjectTree, PlaySoundPlaysWhileThePlayingDialogIsOpenAndAFileThatDoesNotOpenEmptiesThePreview)
{
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    const HWND view = ztx->View();
    const POINT inButton{14, 14};  // clear of its edge and its caption
    const COLORREF button = GetSysColor(COLOR_BTNFACE);
    const auto clickPlay = [&](const char* folder, const char* file) {
        return Select(tree, {Resources, folder, file}) &&
               probe::WaitUntil([&] { return ScreenPixel(view, inButton) == button; }, Patience) &&
               ztxtest::WaitUntilUncovered(view, inButton) && probe::ClickAt(view, inButton);
    };
    const std::pair<const char*, const char*> files[] = {
        {"Sounds", "tone.wav"}, {"Sounds", "noise.wav"}, {"Music", "noise.mid"}, {"Sounds", "tone.wav"},
    };
    for (const auto& [folder, file] : files) {
        ASSERT_TRUE(clickPlay(folder, file)) << file;
        const HWND playing = ztx->WaitForDialog("Playing...");
        ASSERT_NE(playing, nullptr) << file;
        probe::BringToFront(playing);
        probe::PressKey(VK_RETURN);  // its one button, Stop
        EXPECT_TRUE(probe::WaitUntil([&] { return !IsWindow(playing); }, Patience)) << file;
    }

    const std::string held = project.folder + "\\Sound\\held.wav";
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const bool clicked = clickPlay("Sounds", "held.wav");
    const HWND playing = ztx->WaitForDialog("Playing...", 2000);
    CloseHandle(holder);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(playing, nullptr);
    if (playing) {
        probe::BringToFront(playing);
        probe::PressKey(VK_RETURN);
    }
    InvalidateRect(view, nullptr, TRUE);
    EXPECT_TRUE(probe::WaitUntil([&] { return ScreenPixel(view, inButton) != button; }, Patience));
}

TEST_F(ProjectTree, MainCannotBeRemoved)
{
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "MAIN"}), nullptr);
    probe::PressKey(VK_DELETE);
    EXPECT_TRUE(Answer("The MAIN dialog starts the program and cannot be removed."));
    EXPECT_NE(tree.Find({Resources, "Dialogs", "MAIN"}), nullptr);
}

TEST_F(ProjectTree, AnObjectThatInstructionsCallStaysAndAFreeOneGoes)
{
    RemoteTree tree = ShowPane(2, ID_TREE_OBJECTS);
    ASSERT_NE(Select(tree, {Objects, "MAIN", "m_Label"}), nullptr);
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(Answer("This object is still used by instructions of other objects. Remove those "
                       "instructions first."));
    EXPECT_NE(tree.Find({Objects, "MAIN", "m_Label"}), nullptr);

    ASSERT_NE(Select(tree, {Objects, "MAIN", "m_Free"}), nullptr);
    probe::PressKey(VK_DELETE);
    EXPECT_TRUE(probe::WaitUntil([&] { return !tree.Find({Objects, "MAIN", "m_Free"}); }, Patience));
    EXPECT_NE(tree.Find({Objects, "MAIN", "m_Label"}), nullptr);
    // Saved, the project no longer holds it.
    RuntimeEngine reread;
    ASSERT_TRUE(SaveAndRead(reread));
    const int main = reread.FindDialogIdByName("MAIN");
    EXPECT_LT(reread.FindObjectIdByName(main, "m_Free"), 0);
    EXPECT_GE(reread.FindObjectIdByName(main, "m_Label"), 0);
}

TEST_F(ProjectTree, LinesCopiedFromMainArePastedIntoAboutBoundToItAndUndoTakesThemBack)
{
    const std::vector<std::string> before = SavedClickLines("ABOUT", "m_Ok");
    RemoteTree tree = ShowPane(1, ID_TREE_EVENTS);
    ASSERT_NE(Select(tree, {Events, "MAIN", "m_Button", "Click"}), nullptr);
    HWND view = ztx->View();
    ASSERT_TRUE(probe::ClickAt(view, POINT{120, 10}));
    probe::PressKey('A', {VK_CONTROL});
    probe::PressKey('C', {VK_CONTROL});

    ASSERT_NE(Select(tree, {Events, "ABOUT", "m_Ok", "Click"}), nullptr);
    RECT area{};
    GetClientRect(view, &area);
    ASSERT_TRUE(probe::ClickAt(view, POINT{120, area.bottom - 10}));   // below the rows: no selection
    probe::PressKey('V', {VK_CONTROL});
    std::vector<std::string> pasted = before;
    pasted.push_back("#m_Label.SetText<\"clicked\">");
    pasted.push_back("#ABOUT.SetText<\"title\">");
    EXPECT_EQ(SavedClickLines("ABOUT", "m_Ok"), pasted);
    // Undo takes the pasted lines back; pasting again brings them.
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('Z', {VK_CONTROL});
    EXPECT_EQ(SavedClickLines("ABOUT", "m_Ok"), before);
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('V', {VK_CONTROL});
    EXPECT_EQ(SavedClickLines("ABOUT", "m_Ok"), pasted);
    {
        RuntimeEngine reread;
        ASSERT_TRUE(SaveAndRead(reread));
        const int about = reread.FindDialogIdByName("ABOUT");
        const ObjectRecord* label = reread.FindObjectInDialog(about, reread.FindObjectIdByName(about, "m_Label"));
        ASSERT_NE(label, nullptr) << "the label the lines call is created in ABOUT";
        EXPECT_EQ(label->m_type, TypePushButton);
    }
    // The objects pane shows the new object.
    RemoteTree objects = ShowPane(2, ID_TREE_OBJECTS);
    EXPECT_TRUE(probe::WaitUntil([&] { return objects.Find({Objects, "ABOUT", "m_Label"}); }, Patience));
}

TEST_F(ProjectTree, ImportingTheProjectIntoItselfMarksEveryNameAsUsed)
{
    HWND import = OpenImport(project.path);
    ASSERT_NE(import, nullptr);
    HWND list = probe::FindChild(import, 1057);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(probe::Send(list, LVM_GETITEMCOUNT), 2);
    for (int row = 0; row < 2; ++row) EXPECT_EQ(probe::ListViewText(list, row, 3), "Name used") << row;
    EXPECT_EQ(probe::ListViewText(list, 0, 0), "MAIN");

    // OK is refused while a name is used.
    EXPECT_TRUE(RefusedImport(import, "A dialog of this name exists already in the project: remove its line with "
                                      "Delete, or rename the dialog first."));
    // Both rows picked with the mouse go with one Delete; then there is nothing to import. The
    // second click waits for the first one's selection, as a hand does.
    auto selected = [&](LRESULT count) {
        return probe::WaitUntil([&] { return probe::Send(list, LVM_GETSELECTEDCOUNT) == count; }, Patience);
    };
    ASSERT_TRUE(ClickRow(list, 0));
    ASSERT_TRUE(selected(1));
    ASSERT_TRUE(ClickRow(list, 1, {VK_CONTROL}));
    ASSERT_TRUE(selected(2));
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::Send(list, LVM_GETITEMCOUNT) == 0; }, Patience));
    EXPECT_TRUE(RefusedImport(import, "There is nothing to import."));
    probe::BringToFront(import);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(import); }, Patience));
    EXPECT_EQ(Pane(ID_TREE_RESOURCES).ChildTexts(Pane(ID_TREE_RESOURCES).Find({Resources, "Dialogs"})),
              (std::vector<std::string>{"ABOUT", "MAIN"}));
}

TEST_F(ProjectTree, ARowDeletedFromTheImportLetsTheOthersIn)
{
    ProjectOnDisk other{temp.Path() + "\\other", "other"};
    other.AddDialog("MAIN", "Other main");
    DialogRecord* helper = other.AddDialog("HELPER", "Helper");
    ObjectRecord* go = other.AddObject(helper, TypePushButton, "m_Go");
    other.SetEvent(helper, go, 0, {"#HELPER.SetText<\"going\">"});
    other.Save();

    HWND import = OpenImport(other.path);
    ASSERT_NE(import, nullptr);
    HWND list = probe::FindChild(import, 1057);
    ASSERT_EQ(probe::Send(list, LVM_GETITEMCOUNT), 2);
    EXPECT_EQ(probe::ListViewText(list, 0, 3), "Name used");
    EXPECT_EQ(probe::ListViewText(list, 1, 3), "OK");
    ASSERT_TRUE(ClickRow(list, 0));
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::Send(list, LVM_GETSELECTEDCOUNT) == 1; }, Patience));
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::Send(list, LVM_GETITEMCOUNT) == 1; }, Patience));
    EXPECT_EQ(probe::ListViewText(list, 0, 0), "HELPER");
    HWND ok = probe::FindChild(import, IDOK);
    RECT button{};
    GetClientRect(ok, &button);
    probe::ClickAt(ok, POINT{button.right / 2, button.bottom / 2});
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(import); }, Patience));

    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    EXPECT_TRUE(probe::WaitUntil([&] { return tree.Find({Resources, "Dialogs", "HELPER"}); }, Patience));
    EXPECT_EQ(SavedClickLines("HELPER", "m_Go"), (std::vector<std::string>{"#HELPER.SetText<\"going\">"}));
    EXPECT_EQ(SavedClickLines("MAIN", "m_Button"),
              (std::vector<std::string>{"#m_Label.SetText<\"clicked\">", "#MAIN.SetText<\"title\">"}));
}


TEST_F(ProjectTree, RemovingADialogAsksFirst)
{
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "ABOUT"}), nullptr);
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(Answer("Remove this dialog and its objects from the project?", 'N'));
    EXPECT_NE(tree.Find({Resources, "Dialogs", "ABOUT"}), nullptr);

    ASSERT_NE(Select(tree, {Resources, "Dialogs", "ABOUT"}), nullptr);
    probe::PressKey(VK_DELETE);
    ASSERT_TRUE(Answer("Remove this dialog and its objects from the project?", 'Y'));
    EXPECT_TRUE(probe::WaitUntil([&] { return !tree.Find({Resources, "Dialogs", "ABOUT"}); }, Patience));
    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    EXPECT_EQ(saved.FindDialogIdByName("ABOUT"), -3);
    EXPECT_EQ(ObjectNames(saved, "MAIN"), (std::vector<std::string>{"m_Button", "m_Label", "m_Free"}));
}

TEST_F(ProjectTree, ACutDialogLeavesAndPasteBringsItBackWithItsControlsAndEvents)
{
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "MAIN"}), nullptr);
    probe::PressKey('V', {VK_CONTROL});   // nothing copied yet: nothing to paste
    probe::PressKey('X', {VK_CONTROL});
    ASSERT_TRUE(Answer("The MAIN dialog starts the program and cannot be removed."));
    EXPECT_EQ(tree.ChildTexts(tree.Find({Resources, "Dialogs"})), (std::vector<std::string>{"ABOUT", "MAIN"}));

    // Cut asks nothing: the dialog is kept on the clipboard.
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "ABOUT"}), nullptr);
    probe::PressKey('X', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return !tree.Find({Resources, "Dialogs", "ABOUT"}); }, Patience));
    std::vector<std::string> dialogs;
    probe::PressKey('V', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] {
        dialogs = tree.ChildTexts(tree.Find({Resources, "Dialogs"}));
        return dialogs.size() == 2;
    }, Patience)) << "paste right after the cut";
    const std::string pasted = dialogs[0] == "MAIN" ? dialogs[1] : dialogs[0];
    EXPECT_NE(pasted, "ABOUT") << "a pasted dialog takes a fresh name";

    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    EXPECT_EQ(saved.FindDialogIdByName("ABOUT"), -3);
    EXPECT_EQ(ObjectNames(saved, pasted), (std::vector<std::string>{"m_Ok"}));
    // Its lines call its own objects under its new name.
    EXPECT_EQ(SavedClickLines(pasted, "m_Ok"),
              (std::vector<std::string>{"#" + pasted + ".SetText<\"about\">", "#m_Ok.SetText<\"pressed\">"}));
}


TEST_F(ProjectTree, ControlsCopiedInOneDialogArePastedIntoAnotherWithTheirProperties)
{
    constexpr int PreviewIdBase = 3000;
    HWND view = ztx->View();
    auto preview = [&](int id) { return probe::FindChild(view, PreviewIdBase + id); };
    auto placed = [&](int id) {
        RECT rect{};
        if (HWND window = preview(id)) {
            GetWindowRect(window, &rect);
            MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&rect), 2);
        }
        return rect;
    };
    // MAIN's m_Free (id 14) and m_Button (id 12), picked in that order: the one picked last leads
    // the selection.
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "MAIN"}), nullptr);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(14)) == "Free one"; }, Patience));
    // Each pick waits for the handle at its control's corner, as the author's eye does.
    auto handleAt = [&](POINT corner) {
        const RECT around{corner.x - 4, corner.y - 4, corner.x, corner.y};
        return probe::WaitUntil([&] { return probe::ShowsColour(view, around, GetSysColor(COLOR_HIGHLIGHT)); },
                                Patience);
    };
    probe::ClickAt(view, POINT{60, 110});
    ASSERT_TRUE(handleAt({30, 100}));
    probe::ClickAt(view, POINT{60, 30}, {VK_CONTROL});
    ASSERT_TRUE(handleAt({20, 20}));
    probe::PressKey('C', {VK_CONTROL});

    // ABOUT holds m_Ok (id 12); a click on its empty surface gives the editor the keys.
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "ABOUT"}), nullptr);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(12)) == "OK" && !preview(14); }, Patience));
    probe::ClickAt(view, POINT{250, 170});
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey('V', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return preview(13) && preview(14); }, Patience));
    EXPECT_EQ(probe::TextOf(preview(13)), "Button");
    EXPECT_EQ(probe::TextOf(preview(14)), "Free one");
    const RECT free = placed(14);
    EXPECT_EQ(free.left, 30);
    EXPECT_EQ(free.top, 100);
    EXPECT_EQ(free.right - free.left, 140);
    EXPECT_EQ(free.bottom - free.top, 30);

    // Pasted again, the copies find their names taken; Undo takes that paste back.
    probe::PressKey('V', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return preview(15) && preview(16); }, Patience));
    // The status bar names the control under the pointer: the top one, the new copy of m_Button.
    HWND status = probe::FindChildByClass(ztx->Frame(), "msctls_statusbar32");
    probe::MoveMouseTo(view, {60, 30});
    EXPECT_TRUE(probe::WaitUntil(
        [&] { return probe::TextOf(status) == "PushButton0 (PushButton) - Unlocked"; }, Patience))
        << probe::TextOf(status);
    probe::PressKey('Z', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return !preview(15) && !preview(16); }, Patience));
    EXPECT_TRUE(preview(13) && preview(14));

    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    EXPECT_EQ(ObjectNames(saved, "ABOUT"), (std::vector<std::string>{"m_Ok", "m_Button", "m_Free"}));
    EXPECT_EQ(ObjectNames(saved, "MAIN"), (std::vector<std::string>{"m_Button", "m_Label", "m_Free"}));
    const int about = saved.FindDialogIdByName("ABOUT");
    const ObjectRecord* copy = saved.FindObjectInDialog(about, saved.FindObjectIdByName(about, "m_Free"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_type, TypePushButton);
    EXPECT_EQ(copy->m_caption, "Free one");
    // A copy leaves its instructions behind, all but the leading comments.
    EXPECT_EQ(SavedClickLines("ABOUT", "m_Free"), (std::vector<std::string>{"$kept with a copy"}));
    EXPECT_TRUE(SavedClickLines("ABOUT", "m_Button").empty());
}


TEST_F(ProjectTree, ACutControlLeavesItsDialogAndIsPastedIntoAnother)
{
    HWND view = ztx->View();
    auto preview = [&](int id) { return probe::FindChild(view, 3000 + id); };
    RemoteTree tree = Pane(ID_TREE_RESOURCES);
    ASSERT_NE(Select(tree, {Resources, "Dialogs", "MAIN"}), nullptr);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(14)) == "Free one"; }, Patience));
    probe::ClickAt(view, POINT{60, 110});   // m_Free, id 14
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey('X', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return !preview(14); }, Patience));
    // Undo puts it back; cut again, it goes to ABOUT.
    probe::PressKey('Z', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(14)) == "Free one"; }, Patience));
    probe::ClickAt(view, POINT{60, 110});
    probe::PressKey('X', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return !preview(14); }, Patience));

    ASSERT_NE(Select(tree, {Resources, "Dialogs", "ABOUT"}), nullptr);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(12)) == "OK"; }, Patience));
    probe::ClickAt(view, POINT{250, 170});
    ASSERT_TRUE(WaitForFocus(view));
    probe::PressKey('V', {VK_CONTROL});
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::TextOf(preview(13)) == "Free one"; }, Patience));

    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    EXPECT_EQ(ObjectNames(saved, "MAIN"), (std::vector<std::string>{"m_Button", "m_Label"}));
    EXPECT_EQ(ObjectNames(saved, "ABOUT"), (std::vector<std::string>{"m_Ok", "m_Free"}));
}

// The same project with ztx started in French: the frame, the project tree, the new events and
// the dialogs say what they say in French, while the project keeps its own words.
class FrenchProjectTree : public ProjectTree {
protected:
    ztxtest::FrenchInterface french;   // made before ztx starts in SetUp
};

constexpr char FrenchResources[] = "Ressources du projet";
constexpr char FrenchEvents[] = "\xC9v\xE9nements du projet";
constexpr char FrenchDialogs[] = "Bo\xEEtes de dialogue";

TEST_F(FrenchProjectTree, TheFrameTheTreeAndNewEventsSpeakFrench)
{
    HWND frame = ztx->Frame();
    HWND status = probe::FindChildByClass(frame, "msctls_statusbar32");
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(status) == "Pr\xEAt"; }, Patience)) << probe::TextOf(status);
    // "&Fichier" opens on its first item, "Nouveau", whose prompt the status bar shows.
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('F', {VK_MENU});
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(status) == "Cr\xE9" "er un nouveau projet"; }, Patience))
        << probe::TextOf(status);
    probe::PressKey(VK_ESCAPE);
    probe::PressKey(VK_ESCAPE);
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(status) == "Pr\xEAt"; }, Patience)) << probe::TextOf(status);
    EXPECT_NE(probe::FindChildByClass(frame, "ZtxSizingBar", "Projet"), nullptr);
    EXPECT_NE(probe::FindChildByClass(frame, "ZtxSizingBar", "Propri\xE9t\xE9"), nullptr);

    // The built-in objects that have events show their French names.
    RemoteTree events = ShowPane(1, ID_TREE_EVENTS);
    ASSERT_TRUE(probe::WaitUntil([&] { return events.Find({FrenchEvents, "MAIN"}); }, Patience));
    const std::vector<std::string> shown = events.ChildTexts(events.Find({FrenchEvents, "MAIN"}));
    for (const char* name : {"Fonctions", "Clavier", "Souris", "Temps"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
    for (const char* name : {"Functions", "Keyboard", "Mouse", "Time"})
        EXPECT_EQ(std::find(shown.begin(), shown.end(), name), shown.end()) << name;

    // A new dialog: its objects' events start with the French header.
    RemoteTree resources = ShowPane(0, ID_TREE_RESOURCES);
    const HTREEITEM dialogs = Select(resources, {FrenchResources, FrenchDialogs});
    ASSERT_NE(dialogs, nullptr);
    ChooseFromPopup(resources, dialogs, 1);   // "Nouvelle ressource"
    std::string added;
    ASSERT_TRUE(probe::WaitUntil([&] {
        for (const std::string& name : resources.ChildTexts(resources.Find({FrenchResources, FrenchDialogs})))
            if (name != "MAIN" && name != "ABOUT") added = name;
        return !added.empty();
    }, Patience));

    // Its "Souris" stands for its Mouse object: the first event opens in the event editor,
    // whose first row is the header's comment.
    events = ShowPane(1, ID_TREE_EVENTS);
    ASSERT_TRUE(probe::WaitUntil([&] { return events.Find({FrenchEvents, added, "Souris"}); }, Patience));
    const std::vector<std::string> mouseEvents = events.ChildTexts(events.Find({FrenchEvents, added, "Souris"}));
    ASSERT_FALSE(mouseEvents.empty());
    ASSERT_NE(Select(events, {FrenchEvents, added, "Souris", mouseEvents.front()}), nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::ShowsColour(ztx->View(), RECT{200, 2, 300, 14}, RGB(170, 210, 174)); },
                                 Patience));

    // New asks, in French, whether to save the changes first; Cancel keeps everything open.
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('N', {VK_CONTROL});
    HWND box = ztx->WaitForDialog("Zentrix");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(probe::FindChildByClass(box, "Static", "Enregistrer les modifications de tree.ztx ?"), nullptr);
    probe::BringToFront(box);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(box); }, Patience));
    ASSERT_TRUE(IsWindow(frame));

    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    const int dialogId = saved.FindDialogIdByName(added);
    const ObjectRecord* mouse = saved.FindObjectInDialog(dialogId, saved.FindObjectIdByName(dialogId, "Mouse"));
    ASSERT_NE(mouse, nullptr);
    ASSERT_GE(mouse->m_events[0].lines.size(), 2u);
    EXPECT_EQ(mouse->m_events[0].lines[0], "$Type d'objet : Mouse");
    EXPECT_EQ(mouse->m_events[0].lines[1].rfind("$Nom de l'\xE9v\xE9nement : ", 0), 0u) << mouse->m_events[0].lines[1];
}

TEST_F(FrenchProjectTree, SubApplicationListsShowFrenchAndStoreTheProjectsWords)
{
    // "&Param\xE8tres", "&Sous-application...".
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('P', {VK_MENU});
    probe::PressKey('S');
    HWND dialog = ztx->WaitForDialog("Propri\xE9t\xE9s de la sous-application");
    ASSERT_NE(dialog, nullptr);
    HWND target = probe::FindChild(dialog, IDC_SUBAPP_TARGET);
    EXPECT_EQ(probe::TextOf(target), "Aucune");
    EXPECT_EQ(probe::TextOf(probe::FindChild(dialog, IDC_SUBAPP_RETURN)), "Aucun");
    // The splash stays above every window for its first two seconds.
    ASSERT_TRUE(probe::WaitUntil([&] { return !probe::FindTopWindow("ZENTRIXSPLASH", "", ztx->Process().Id()); },
                                 Patience));
    HWND name = probe::FindChild(dialog, IDC_SUBAPP_NAME);
    probe::ClickAt(name, POINT{5, 5});
    ASSERT_TRUE(WaitForFocus(name));
    probe::TypeText("Go");
    probe::ClickAt(probe::FindChild(dialog, IDC_SUBAPP_ADD), POINT{5, 5});
    HWND functions = probe::FindChild(dialog, IDC_SUBAPP_FUNCTIONS);
    ASSERT_TRUE(probe::WaitUntil([&] { return probe::ListViewText(functions, 0, 0) == "Go"; }, Patience));
    probe::ClickAt(probe::FindChild(dialog, IDOK), POINT{5, 5});
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(dialog); }, Patience));

    RuntimeEngine saved;
    ASSERT_TRUE(SaveAndRead(saved));
    EXPECT_EQ(saved.ExportNames, (std::vector<std::string>{"Go"}));
    EXPECT_EQ(saved.ExportTargets, (std::vector<std::string>{"None"}));
    EXPECT_EQ(saved.ExportReturnKinds, (std::vector<std::string>{"None"}));
}

}  // namespace
