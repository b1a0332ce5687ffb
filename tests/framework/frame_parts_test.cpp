// The frame's parts in this process: recent files, command tables and prompts, menu updates,
// owner-drawn menu routing, the layout of dock sites, dropped files, and the document's open,
// save and save-changes steps.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/message_box.h"
#include "framework/owner_draw_menu.h"
#include "framework/recent_files.h"
#include "framework/tool_bar.h"
#include "framework/view.h"
#include "tests/support/test_support.h"

using testing_support::TempFolder;

namespace {

constexpr UINT kTemplateId = 300;
constexpr UINT kFirstThing = 301;
const char* const kRecentKey = "Software\\ZtxTests\\FrameParts\\Recent";

// A document that counts what reaches it and can be told to fail.
class CPartsDoc : public CDocument {
public:
    int opened = 0;
    // Looked at after the opening is counted, so a failed attempt still raises the count.
    bool failOpen = false;
    // Has an effect only together with failOpen.
    bool spoilOnFail = false;
    // Paths in the order of the saves. Each is noted before the base class saves, so an attempt
    // that fails is listed too.
    std::vector<std::string> saved;

    bool OnOpenDocument(const std::string& path) override
    {
        ++opened;
        if (failOpen) {
            // Stands for a reading that changed the document before it failed. The modified flag
            // is the only trace the caller gets of that.
            if (spoilOnFail) SetModified(true);
            return false;
        }
        return CDocument::OnOpenDocument(path);
    }
    bool OnSaveDocument(const std::string& path) override
    {
        saved.push_back(path);
        return CDocument::OnSaveDocument(path);
    }
    bool OnUpdateCommand(CCommandState& state) override
    {
        // Three ids get one kind of change each. For any other id the false result says that the
        // document has no answer, so an item such as 400 keeps its state.
        if (state.id == 401) state.Enable(false);
        else if (state.id == 402) state.SetCheck(1);
        else if (state.id == 403) state.SetText("Renamed");
        else return false;
        return true;
    }
};

// A frame with a view and two like tool bars that may dock at any side. If a part can't be made,
// OnCreate returns false.
class CPartsFrame : public CFrameWindow {
public:
    CView view;
    CToolBar first;
    CToolBar second;

protected:
    bool OnCreate(CREATESTRUCTA&) override
    {
        if (!CreateView(view)) return false;
        EnableDocking(BarAlignAny);
        for (CToolBar* bar : {&first, &second}) {
            // 48 pixels give a 16 pixel image to each of the three nonzero ids; the 0 in the list
            // has no image of its own.
            HBITMAP images = CreateBitmap(48, 15, 1, 32, nullptr);
            if (!bar->Create(*this) || !bar->LoadToolBar(images, {501, 502, 0, 503})) return false;
            bar->EnableDocking(BarAlignAny);
        }
        return true;
    }
};

// A frame with its document and template, hidden, 600 x 400.
struct Program {
    // A constructor can't use the ASSERT macros, because they return from the function; a failure
    // here is reported and the test goes on.
    Program()
        : docTemplate(kTemplateId, document, frame)
    {
        EXPECT_TRUE(docTemplate.CreateFrame());
        // A fixed size gives the layout tests known room: a bar offset of 5000 is sure to lie
        // beyond a frame 600 wide.
        SetWindowPos(frame.GetHwnd(), nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(docTemplate.NewDocument());
    }
    // The template is built from references to the document and the frame, so it's declared after
    // them. Members are destroyed in reverse order, so the template also goes before the two it
    // refers to.
    CPartsDoc document;
    CPartsFrame frame;
    CSingleDocTemplate docTemplate;
};

// Removes the parent of kRecentKey with everything below it. The registry test calls it at its
// start as well as its end, so entries left by an interrupted run can't change the result. A key
// that isn't there is no problem, as the result is not looked at.
void DeleteRecentKey()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZtxTests\\FrameParts");
}

std::string MenuText(HMENU menu, UINT position)
{
    // Starts empty, so a position without an item gives an empty string. Texts are cut at 255
    // characters.
    char text[256] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

}  // namespace

TEST(RecentFiles, NewestFirstWithoutRepeatsUpToTheCapacity)
{
    CRecentFileList list(3);
    // After a and b, "c:\A.PRT" counts as the same file as "C:\a.prt": it moves to the front and
    // brings its new spelling, giving A, b. Then c gives c, A, b, and d pushes b out of the three
    // places.
    for (const char* path : {"C:\\a.prt", "C:\\b.prt", "c:\\A.PRT", "C:\\c.prt", "C:\\d.prt"}) list.Add(path);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"C:\\d.prt", "C:\\c.prt", "c:\\A.PRT"}));
    // Index 1 is c.prt. Index 7 lies past the end and changes nothing.
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"C:\\d.prt", "c:\\A.PRT"}));
}

TEST(RecentFiles, MenuTextsNumberTheEntriesAndCutLongPathsAtTheFront)
{
    struct Case { size_t index; std::string path; std::string text; };
    std::string sixty(60, 'x');
    // The index counts from 0 and the shown number from 1, with an ampersand before it as the
    // menu's access key. An ampersand in the path is doubled, or the menu would take it for
    // another access key. 60 characters stay whole; the 61 of the last case lose the leading y and
    // get three dots instead.
    const Case cases[] = {
        {0, "C:\\a.prt", "&1 C:\\a.prt"},
        {1, "C:\\R&D\\b.prt", "&2 C:\\R&&D\\b.prt"},
        {2, sixty, "&3 " + sixty},
        {3, "y" + sixty, "&4 ..." + sixty},
    };
    for (const auto& c : cases) EXPECT_EQ(CRecentFileList::MenuText(c.index, c.path), c.text) << c.path;
}

TEST(RecentFiles, KeptInTheRegistryAndShownInTheMenu)
{
    DeleteRecentKey();
    {
        // This list is gone before the second one reads the key, so the paths found there can only
        // have come through the registry. The key was just deleted, which also shows that reading
        // a missing key gives an empty list.
        CRecentFileList list;
        list.Read(kRecentKey);
        EXPECT_TRUE(list.Paths().empty());
        list.Add("C:\\one.prt");
        list.Add("C:\\two.prt");
    }
    CRecentFileList list;
    list.Read(kRecentKey);
    ASSERT_EQ(list.Paths(), (std::vector<std::string>{"C:\\two.prt", "C:\\one.prt"}));

    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 10, "Open");
    // The item the list replaces, at position 1. Two paths take the place of this one item, so the
    // menu grows from 3 items to 4 and "Exit" moves from position 2 to 3.
    AppendMenuA(popup, MF_STRING, cmd::FileRecentFirst, "Recent File");
    AppendMenuA(popup, MF_STRING, 11, "Exit");
    list.UpdateMenu(popup, 1);
    ASSERT_EQ(GetMenuItemCount(popup), 4);
    EXPECT_EQ(MenuText(popup, 1), "&1 C:\\two.prt");
    EXPECT_EQ(MenuText(popup, 2), "&2 C:\\one.prt");
    // The entries take consecutive ids from FileRecentFirst on, so the id of a chosen item tells
    // which path is meant.
    EXPECT_EQ(GetMenuItemID(popup, 2), cmd::FileRecentFirst + 1);
    EXPECT_EQ(MenuText(popup, 3), "Exit");
    // Emptied: one greyed item, with the text an empty list shows.
    list.Remove(0);
    // Index 0 again: the second path moved up when the first was removed.
    list.Remove(0);
    // The two path items shrink back to one, 4 - 2 + 1 = 3. Their texts had overwritten "Recent
    // File", so the text can't come from the menu as it now stands.
    list.UpdateMenu(popup, 1);
    ASSERT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(MenuText(popup, 1), "Recent File");
    EXPECT_TRUE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_GRAYED);
    DestroyMenu(popup);
    DeleteRecentKey();
}

TEST(Commands, TablesRunRangesAndPromptsSplitAtTheLineFeed)
{
    struct Target {
        std::vector<UINT> ran;
        void Run(UINT id) { ran.push_back(id); }
        void Update(CCommandState& state) { state.Enable(state.id != 12); }
    } target;
    // An entry covers its first to last id, both included; a single command repeats its id. The
    // update function may be null, which leaves the state alone but still counts as handled.
    const CommandEntry<Target> table[] = {
        {10, 12, &Target::Run, &Target::Update},
        {20, 20, &Target::Run, nullptr},
    };
    EXPECT_TRUE(RunCommand(target, table, 11));
    EXPECT_TRUE(RunCommand(target, table, 20));
    // 13 lies between the two ranges, so nothing runs and the list of ids that ran stays as it
    // was.
    EXPECT_FALSE(RunCommand(target, table, 13));
    EXPECT_EQ(target.ran, (std::vector<UINT>{11, 20}));
    CCommandState twelve, twenty, other;
    twelve.id = 12;
    twenty.id = 20;
    other.id = 30;
    EXPECT_TRUE(UpdateCommand(target, table, twelve));
    EXPECT_EQ(twelve.enabled, false);
    EXPECT_TRUE(UpdateCommand(target, table, twenty));  // handled, state left alone
    // The state can also hold no value, which keeps "nobody said" apart from "disabled".
    EXPECT_FALSE(twenty.enabled.has_value());
    EXPECT_FALSE(UpdateCommand(target, table, other));

    // The text before the line feed is the status line and the text after it the tooltip. Without
    // a line feed the tooltip is empty, and an id without a text gives an empty status.
    EXPECT_EQ(CommandPrompt(kFirstThing).status, "Does the first thing");
    EXPECT_EQ(CommandPrompt(kFirstThing).tooltip, "First thing");
    EXPECT_EQ(CommandPrompt(302).status, "No tooltip here");
    EXPECT_EQ(CommandPrompt(302).tooltip, "");
    EXPECT_EQ(CommandPrompt(9999).status, "");
}

TEST(DocTemplate, FindsTheFileArgumentOfACommandLine)
{
    struct Case { const char* line; const char* file; };
    // The first word is the program and is skipped, quoted or not. Words that begin with a slash
    // or a minus are skipped as switches, and the quotes around a file name are taken off. Blanks
    // after the program don't count as an argument.
    const Case cases[] = {
        {"\"C:\\p\\a.exe\" \"Z:\\my notes.prt\"", "Z:\\my notes.prt"},
        {"a.exe Z:\\x.prt", "Z:\\x.prt"},
        {"\"C:\\p q\\a.exe\" /switch -other Z:\\y.prt", "Z:\\y.prt"},
        {"\"C:\\p\\a.exe\"", ""},
        {"\"C:\\p\\a.exe\"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CSingleDocTemplate::FileArgument(c.line), c.file) << c.line;
}

TEST(Frame, PopupMenusTakeTheStatesTheRoutingGives)
{
    Program program;
    HMENU popup = CreatePopupMenu();
    for (UINT id : {400u, 401u, 402u, 403u}) AppendMenuA(popup, MF_STRING, id, "Item");
    // Sending the message directly runs the update without showing the menu, which would wait for
    // the user.
    SendMessageA(program.frame.GetHwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // 0 means enabled and unchecked. A missing item would give -1, so this also shows that the
    // item is there.
    EXPECT_EQ(GetMenuState(popup, 400, MF_BYCOMMAND), 0u);  // nobody answers: as it was
    EXPECT_TRUE(GetMenuState(popup, 401, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(popup, 402, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(MenuText(popup, 3), "Renamed");
    DestroyMenu(popup);
}

TEST(Frame, OwnerDrawnMenuItemsGoToTheMenuObjectThatHoldsThem)
{
    // The test doesn't register its drawers anywhere; deriving from CMenuDrawer is enough for the
    // routing to find them. Each one notes the ids it was asked about, so a wrongly routed message
    // shows up in the other one's lists.
    struct Drawer : CMenuDrawer {
        HMENU menu = CreatePopupMenu();
        std::vector<UINT> measured, drawn;
        ~Drawer() override { DestroyMenu(menu); }
        HMENU MenuHandle() const override { return menu; }
        void MeasureItem(MEASUREITEMSTRUCT& item) override { measured.push_back(item.itemID); item.itemHeight = 20; }
        void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.push_back(item.itemID); }
    } first, second;
    // Both menus use id 601, so the id alone can't tell them apart; the item data can. With
    // MF_OWNERDRAW the last argument is stored as plain data and not read as a string, so any
    // number will do.
    AppendMenuA(first.menu, MF_OWNERDRAW, 601, reinterpret_cast<LPCSTR>(0x1234));
    AppendMenuA(second.menu, MF_OWNERDRAW, 601, reinterpret_cast<LPCSTR>(0x5678));
    Program program;
    HWND frame = program.frame.GetHwnd();
    HWND view = program.frame.view.GetHwnd();

    // A measure message carries no menu handle, only the id and the item data. 0x5678 belongs to
    // the second menu, so that drawer must answer and set the height.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 601, 0, 0, 0x5678};
    EXPECT_EQ(SendMessageA(frame, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(second.measured, std::vector<UINT>{601});
    EXPECT_TRUE(first.measured.empty());
    EXPECT_EQ(measure.itemHeight, 20u);

    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = 601;
    draw.itemData = 0x1234;
    // For a menu this field carries the menu handle in place of a window. The message goes to the
    // view this time, as the view has to route such messages just as the frame does.
    draw.hwndItem = reinterpret_cast<HWND>(first.menu);
    EXPECT_EQ(SendMessageA(view, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    EXPECT_EQ(first.drawn, std::vector<UINT>{601});

    MEASUREITEMSTRUCT stranger{ODT_MENU, 0, 602, 0, 0, 0x9999};  // nobody's item
    EXPECT_FALSE(RouteMenuOwnerDraw(WM_MEASUREITEM, reinterpret_cast<LPARAM>(&stranger)));
}

TEST(Frame, BarsInOneRowNeverOverlapAndStayInside)
{
    Program program;
    CPartsFrame& frame = program.frame;
    DockPlace place;
    place.side = BarAlignTop;
    place.row = 0;
    // The first bar opens the row; the second is then docked with newRow false to join it.
    place.newRow = true;
    frame.DockControlBar(frame.first, place);
    place.newRow = false;
    place.offset = 10;  // wants to start inside the first bar
    frame.DockControlBar(frame.second, place);
    RECT a = frame.first.WindowRect(), b = frame.second.WindowRect();
    EXPECT_EQ(a.top, b.top);
    // The wish for 10 gives way: the second bar starts exactly where the first one ends.
    EXPECT_EQ(b.left, a.right);
    // Far to the right: pushed back to end at the frame's edge.
    place.offset = 5000;
    frame.DockControlBar(frame.second, place);
    b = frame.second.WindowRect();
    RECT client = frame.ClientRect();
    // WindowRect gives screen coordinates and ClientRect the frame's own, so the corners are
    // converted before they are compared. The 2 is the number of points in a RECT.
    MapWindowPoints(frame.GetHwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(b.right, client.right);
    // Both bars share one row, so the view starts just one bar height down.
    EXPECT_EQ(frame.ViewArea().top, a.bottom - a.top);
    // Hidden, a bar gives its room back to the view.
    frame.ShowControlBar(frame.first, false);
    frame.ShowControlBar(frame.second, false);
    EXPECT_EQ(frame.ViewArea().top, 0);
}

TEST(Frame, DroppedFilesAreOpenedAsTheDocument)
{
    TempFolder folder;
    std::string path = folder.File("dropped.prt");
    ASSERT_TRUE(testing_support::WriteFileBytes(path, "x"));
    Program program;
    CApplication app;
    app.SetDocTemplate(&program.docTemplate);
    // The drop as the shell hands it over: a DROPFILES header and the names, doubly ended.
    size_t size = sizeof(DROPFILES) + path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    // The names are found by their distance from the start of the header; here they follow it
    // directly.
    files->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(memory);
    // The test doesn't free the memory afterwards: under the shell's rules the receiver of the
    // drop does that, with DragFinish.
    SendMessageA(program.frame.GetHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(program.document.PathName(), path);
    EXPECT_EQ(program.document.opened, 1);
    EXPECT_EQ(program.frame.GetText(), "dropped.prt - Parts");
    // The same file again only brings the frame forward.
    EXPECT_TRUE(program.docTemplate.OpenDocumentFile(path));
    EXPECT_EQ(program.document.opened, 1);
    EXPECT_EQ(program.docTemplate.RecentFiles().Paths().front(), path);
}

TEST(Document, AFailedOpenKeepsTheOldDocumentUnlessItWasSpoilt)
{
    TempFolder folder;
    std::string first = folder.File("first.prt");
    std::string second = folder.File("second.prt");
    ASSERT_TRUE(testing_support::WriteFileBytes(first, "1"));
    ASSERT_TRUE(testing_support::WriteFileBytes(second, "2"));
    Program program;
    CPartsDoc& document = program.document;
    // One good opening comes first, so that the failures below have a path to keep or to lose.
    ASSERT_TRUE(program.docTemplate.OpenDocumentFile(first));
    document.failOpen = true;
    EXPECT_FALSE(program.docTemplate.OpenDocumentFile(second));
    // The failed reading left the modified flag clear, so the document is taken as unchanged and
    // keeps the path of the first file.
    EXPECT_EQ(document.PathName(), first);  // left alone by the failed reading
    EXPECT_FALSE(document.IsModified());
    // Now the flag is set when the reading fails. The contents may no longer be those of
    // first.prt, so keeping that name would be wrong.
    document.spoilOnFail = true;
    EXPECT_FALSE(program.docTemplate.OpenDocumentFile(second));
    EXPECT_EQ(document.PathName(), "");  // spoilt: a new document instead
    EXPECT_EQ(document.Title(), "Untitled");
    EXPECT_FALSE(document.IsModified());
}

TEST(Document, TheSaveChangesQuestionSavesGoesOnOrStops)
{
    TempFolder folder;
    std::string path = folder.File("kept.prt");
    ASSERT_TRUE(testing_support::WriteFileBytes(path, "k"));
    Program program;
    CPartsDoc& document = program.document;
    ASSERT_TRUE(program.docTemplate.OpenDocumentFile(path));
    {
        // The capture answers in place of the user; without it the questions would wait on the
        // screen.
        CMessageBoxCapture boxes(IDCANCEL);
        EXPECT_TRUE(document.SaveModified());  // not modified: no question
        document.SetModified(true);
        // False tells the caller to stop what it was about to do; true, as above, lets it go on.
        EXPECT_FALSE(document.SaveModified());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to kept.prt?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Parts");
        EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
        // New is refused while the question is cancelled.
        EXPECT_FALSE(program.docTemplate.NewDocument());
        EXPECT_EQ(document.PathName(), path);
        // "No" goes on without saving and leaves the document modified, so the next call asks
        // again and "Yes" has something to save.
        boxes.SetAnswer(IDNO);
        EXPECT_TRUE(document.SaveModified());
        EXPECT_TRUE(document.saved.empty());
        boxes.SetAnswer(IDYES);
        EXPECT_TRUE(document.SaveModified());
    }
    // Just the one save, made by "Yes" under the path the document already had.
    EXPECT_EQ(document.saved, std::vector<std::string>{path});
    EXPECT_FALSE(document.IsModified());
}
