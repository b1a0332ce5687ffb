// The project bar's tree on the real ztx.exe, driven from outside with the mouse and keys: what
// its panes show, and renaming, duplicating and removing through its commands.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/shell_resource_ids.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/remote_tree.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::RemoteTree;
using ztxtest::WaitForFocus;
using ztxtest::Ztx;

constexpr char Resources[] = "Project Resources";
constexpr char Objects[] = "Project Objects";
constexpr char Events[] = "Project Events";

// A project with MAIN (a button whose click sets the label's text and the dialog's caption, and
// a free label), ABOUT with its OK button, and one picture.
class ProjectTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRecord* main = project.AddDialog("MAIN", "Tree test");
        ObjectRecord* button = project.AddObject(main, TypePushButton, "m_Button");
        project.AddObject(main, TypePushButton, "m_Label");
        project.AddObject(main, TypePushButton, "m_Free");
        project.SetEvent(main, button, 0, {"#m_Label.SetText<\"clicked\">", "#MAIN.SetText<\"title\">"});
        DialogRecord* about = project.AddDialog("ABOUT", "About");
        project.AddObject(about, TypePushButton, "m_Ok");
        project.AddResource("Image", "pic.bmp", MakeBmp(RGB(0, 128, 0)));
        project.Save();
        ztx = std::make_unique<Ztx>(Quoted(project.path));
        ASSERT_NE(ztx->Frame(), nullptr);
        MoveWindow(ztx->Frame(), 0, 0, 1000, 760, TRUE);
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
    // right arrow as needed), then clicks it.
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

    // Waits for ztx's message box with this text, and answers it with Return.
    bool Answer(const std::string& text)
    {
        HWND box = ztx->WaitForDialog("ZTX");
        if (!box) return false;
        const bool shown = probe::FindChildByClass(box, "Static", text) != nullptr;
        probe::BringToFront(box);
        probe::PressKey(VK_RETURN);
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
    ASSERT_TRUE(ztx->Activate());
    probe::PressKey('S', {VK_CONTROL});
    EXPECT_TRUE(probe::WaitUntil([&] {
        RuntimeEngine reread;
        ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
        if (!LoadProjectScript(reread, project.path)) return false;
        const int main = reread.FindDialogIdByName("MAIN");
        return reread.FindObjectIdByName(main, "m_Free") < 0 && reread.FindObjectIdByName(main, "m_Label") >= 0;
    }, Patience));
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
    ASSERT_TRUE(ztx->Activate());
    // File, then its fifth item: the menu's texts carry no key for it.
    probe::PressKey('F', {VK_MENU});
    for (int i = 0; i < 4; ++i) probe::PressKey(VK_DOWN);
    probe::PressKey(VK_RETURN);
    // The file is named in the open dialog until the import dialog comes.
    HWND import = nullptr;
    ASSERT_TRUE(probe::WaitUntil(
        [&] {
            if ((import = probe::FindTopWindow("#32770", "Import Project", ztx->Process().Id()))) return true;
            HWND open = probe::FindTopWindow("#32770", "", ztx->Process().Id());
            if (!open || !IsWindowVisible(open)) return false;
            HWND box = probe::FindChild(open, 1148);
            if (!box) box = probe::FindChild(open, 1152);
            if (!box) return false;
            if (HWND edit = probe::FindChildByClass(box, "Edit")) box = edit;
            SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(project.path.c_str()),
                                SMTO_ABORTIFHUNG, 2000, nullptr);
            probe::Command(open, IDOK);
            Sleep(250);   // time for the dialog to take the answer before it is given again
            return false;
        },
        Patience));
    HWND list = probe::FindChild(import, 1057);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(probe::Send(list, LVM_GETITEMCOUNT), 2);
    for (int row = 0; row < 2; ++row) EXPECT_EQ(ztx->ListViewText(list, row, 3), "Name used") << row;
    EXPECT_EQ(ztx->ListViewText(list, 0, 0), "MAIN");

    // OK is refused while a name is used.
    probe::BringToFront(import);
    probe::PressKey(VK_RETURN);
    HWND box = ztx->WaitForDialog("Error");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(probe::FindChildByClass(box, "Static", "A dialog of this name exists already in the project: remove its "
                                                      "line with Delete, or rename the dialog first."),
              nullptr);
    probe::BringToFront(box);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(box); }, Patience));
    probe::BringToFront(import);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(import); }, Patience));
}

}  // namespace
