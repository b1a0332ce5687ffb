// The authoring program's main window, driven from outside as its users drive it: started on a
// project, with real keys for its menus, accelerators and dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/language_table.h"
#include "authoring/shell/shell_resource_ids.h"
#include "authoring/shell/shell_settings.h"
#include "framework/message_box.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/object_type.h"
#include "runtime/engine/registry_utils.h"
#include "tests/authoring/french_interface.h"
#include "tests/authoring/program_icons.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/authoring/ztx_program.h"
#include "tests/support/test_support.h"
#include "tools/list_probe.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;
using testing_support::TempFolder;

namespace {

using ztxtest::Patience;
using ztxtest::Quoted;
using ztxtest::Ztx;

constexpr char LanguageKey[] = "Software\\Korvath\\ZTX\\1.1\\Default\\Settings";

// A project whose MAIN dialog shows the caption "Hello from ztx".
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRecord* main = project.AddDialog("MAIN", "Hello from ztx");
        project.AddObject(main, 46, "m_Button");
        project.AddFile("demo.ico", MakeProgramIcon(RGB(0, 128, 255)));
        project.Save();
    }

    // ztx on the project with MAIN open in the dialog editor: the preview window of the button,
    // which the editor keeps while it shows the dialog; null when it did not come.
    HWND ShowMainDialog(Ztx& ztx) const
    {
        if (!ztx.Frame() || !probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience) ||
            !probe::WaitUntil([&] { return !probe::FindTopWindow("ZENTRIXSPLASH", "", ztx.Process().Id()); },
                              Patience) ||
            !ztx.OpenFirstDialog())
            return nullptr;
        HWND preview = nullptr;
        probe::WaitUntil([&] { return (preview = ButtonPreview(ztx)) != nullptr; }, Patience);
        return preview;
    }
    HWND ButtonPreview(const Ztx& ztx) const
    {
        return probe::FindChild(ztx.View(), 3000 + project.engine.FindObjectIdInDialog(0, "m_Button"));
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "demo"};
};

TEST_F(MainWindow, OpensTheProjectNamedOnTheCommandLine)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience))
        << ztx.Title();
    EXPECT_NE(ztx.Title().find(" - Zentrix"), std::string::npos) << ztx.Title();
}

TEST_F(MainWindow, F7BuildsTheProgramAndItRuns)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey(VK_F7);
    const std::string program = project.ReleasePath(".exe");
    // The build is over when the program is there and the working dialog has gone.
    ASSERT_TRUE(probe::WaitUntil(
        [&] { return FileExists(program) && !probe::FindTopWindow("#32770", "", ztx.Process().Id()); },
        60000));
    probe::Process built;
    ASSERT_TRUE(built.Start(program));
    HWND shown = probe::WaitForWindow("", "Hello from ztx", Patience, built.Id());
    ASSERT_NE(shown, nullptr);
    PostMessageA(shown, WM_CLOSE, 0, 0);
    built.Wait(10000);
}

TEST_F(MainWindow, NewWithTheDefaultTemplateMakesAProjectFolder)
{
    Ztx ztx("");
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey('N', {VK_CONTROL});
    HWND templates = ztx.WaitForDialog("New Project");
    ASSERT_NE(templates, nullptr);
    probe::BringToFront(templates);
    probe::PressKey(VK_RETURN);   // "Default" is chosen
    HWND save = probe::WaitForWindow("#32770", "Save As", Patience, ztx.Process().Id());
    ASSERT_NE(save, nullptr);
    probe::BringToFront(save);
    probe::TypeText(temp.File("Game.ztx"));
    probe::PressKey(VK_RETURN);

    const std::string folder = temp.File("Game");
    ASSERT_TRUE(probe::WaitUntil([&] { return FileExists(folder + "\\Game.bmp"); }, Patience));
    EXPECT_TRUE(FileExists(folder + "\\Game.ztx"));
    EXPECT_TRUE(FileExists(folder + "\\Game.ico"));
    EXPECT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("Game", 0) == 0; }, Patience))
        << ztx.Title();
    // The project reads back: MAIN and the About box with its three controls.
    RuntimeEngine reread;
    ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
    ASSERT_TRUE(LoadProjectScript(reread, folder + "\\Game.ztx"));
    ASSERT_EQ(reread.DialogCount(), 2);
    EXPECT_EQ(reread.DialogAt(0)->DialogObject()->m_name, "MAIN");
    EXPECT_EQ(reread.DialogAt(1)->DialogObject()->m_name, "ABOUT");
    EXPECT_EQ(reread.DialogAt(1)->ObjectCount(), BuiltInObjectCount + 3);
    EXPECT_EQ(reread.DialogAt(1)->DialogObject()->m_events[16].lines.size(), 3u);
}

TEST_F(MainWindow, AModifiedProjectAsksOnExitAndCancelKeepsItOpen)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    // Settings > Application, OK: the project is modified.
    probe::PressKey('S', {VK_MENU});
    probe::PressKey('A');
    HWND settings = ztx.WaitForDialog("Application Settings");
    ASSERT_NE(settings, nullptr);
    probe::BringToFront(settings);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(settings); }, Patience));

    ASSERT_TRUE(ztx.Activate());
    probe::PressKey(VK_F4, {VK_MENU});
    HWND question = ztx.WaitForDialog("Zentrix");
    ASSERT_NE(question, nullptr);
    probe::BringToFront(question);
    probe::PressKey(VK_ESCAPE);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(question); }, Patience));
    EXPECT_EQ(ztx.Process().Wait(500), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(IsWindowVisible(ztx.Frame()));
}

TEST_F(MainWindow, TheFrenchLanguageFileRetextsTheMenus)
{
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language", "french"));
    struct Restore {
        ~Restore() { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language"); }
    } restore;
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    // "&Aide", then "À &propos de Zentrix...": the menus answer the French letters.
    probe::PressKey('A', {VK_MENU});
    probe::PressKey('P');
    HWND about = ztx.WaitForDialog("Zentrix VELL 1.10");
    ASSERT_NE(about, nullptr);
    probe::BringToFront(about);
    probe::PressKey(VK_RETURN);
    ASSERT_TRUE(probe::WaitUntil([&] { return !IsWindow(about); }, Patience));
    // "&Paramètres", "&Application...": the dialog has its French title.
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('P', {VK_MENU});
    probe::PressKey('A');
    HWND settings = ztx.WaitForDialog("Param\xE8tres de l'application");
    EXPECT_NE(settings, nullptr);
    if (settings) PostMessageA(settings, WM_CLOSE, 0, 0);
}

// File > Open with the keys, and the file's path typed into the system's open dialog.
void OpenThroughTheOpenDialog(Ztx& ztx, const std::string& path)
{
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('O', {VK_CONTROL});
    HWND open = probe::WaitForWindow("#32770", "Open", Patience, ztx.Process().Id());
    ASSERT_NE(open, nullptr);
    probe::BringToFront(open);
    probe::TypeText(path);
    probe::PressKey(VK_RETURN);
}

// The text of a message box of ztx with this caption, answered with Enter; "" when none came.
std::string AnswerBox(DWORD processId, const std::string& caption)
{
    HWND box = probe::WaitForWindow("#32770", caption, Patience, processId);
    if (!box) return "";
    const std::string text = probe::TextOf(probe::FindChild(box, 0xFFFF));
    probe::BringToFront(box);
    probe::PressKey(VK_RETURN);
    probe::WaitUntil([&] { return !IsWindow(box); }, Patience);
    return text;
}

// The names of the dialogs and objects a project file holds; empty when it does not read.
std::vector<std::string> NamesIn(const std::string& path)
{
    RuntimeEngine reread;
    ParseCatalogue(reread, testing_support::SourcePath("data/english.lan"));
    std::vector<std::string> names;
    CMessageBoxCapture quiet;
    if (!LoadProjectScript(reread, path)) return names;
    for (int d = 0; d < reread.DialogCount(); ++d) {
        const DialogRecord* dialog = reread.DialogAt(d);
        names.push_back(dialog->DialogObject()->m_name);
        for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
            names.push_back(dialog->Slot(slot)->m_name);
    }
    return names;
}

}  // namespace

TEST_F(MainWindow, AFailedOpenLeavesTheOpenProjectItsNameItsEditorsAndItsBackupAlone)
{
    // A project file cut short: its first line still says it is one.
    const std::string whole = ReadFileBytes(project.path);
    const std::string cut = temp.File("cut.ztx");
    ASSERT_TRUE(WriteFileBytes(cut, whole.substr(0, whole.size() / 2)));
    const std::vector<std::string> names = NamesIn(project.path);
    ASSERT_EQ(names, (std::vector<std::string>{"MAIN", "m_Button"}));

    Ztx ztx(Quoted(project.path));
    HWND preview = ShowMainDialog(ztx);
    ASSERT_NE(preview, nullptr);
    const std::string title = ztx.Title();

    OpenThroughTheOpenDialog(ztx, cut);
    // The box names the file, as the one for a file that is no project does.
    const std::string said = AnswerBox(ztx.Process().Id(), "Error #0");
    EXPECT_EQ(said.rfind("Bad File\n\n" + LanguageLookup("MSG", "READ_BAD_FILE") + "\n" + cut + "\n", 0), 0u)
        << said;
    EXPECT_EQ(ztx.Title(), title);
    EXPECT_EQ(ButtonPreview(ztx), preview) << "the dialog editor let go of MAIN";

    // Saved twice: the file, and the backup of the first save, both still hold the project.
    ASSERT_TRUE(ztx.SaveWithTheKeys(project.path));
    EXPECT_EQ(NamesIn(project.path), names);
    ASSERT_TRUE(ztx.SaveWithTheKeys(project.path));
    EXPECT_EQ(NamesIn(project.path), names);
    EXPECT_EQ(NamesIn(project.path + ".sav"), names);
}

TEST_F(MainWindow, AFileThatIsNoProjectIsNamedAndTheOpenProjectStays)
{
    std::string noise;
    for (unsigned n = 1; noise.size() < 3000; n = n * 1103515245u + 12345u)
        noise.push_back(static_cast<char>(n >> 16));
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"noise.ztx", noise},
        {"empty.ztx", ""},
        {"notes.txt", "SCRIPT notes\r\nbread, milk\r\n"},
    };
    Ztx ztx(Quoted(project.path));
    HWND preview = ShowMainDialog(ztx);
    ASSERT_NE(preview, nullptr);
    const std::string title = ztx.Title();
    const struct {
        const char* name;
        std::function<void(const std::string&)> open;
    } ways[] = {
        {"Open", [&](const std::string& path) { OpenThroughTheOpenDialog(ztx, path); }},
        {"drop", [&](const std::string& path) { EXPECT_TRUE(probe::DropFiles(ztx.Frame(), {path})); }},
    };
    for (const auto& way : ways) {
        for (const auto& file : files) {
            const std::string path = temp.File(file.name);
            ASSERT_TRUE(WriteFileBytes(path, file.bytes));
            way.open(path);
            EXPECT_EQ(AnswerBox(ztx.Process().Id(), "ZTX"),
                      LanguageLookup("MSG", "FILE_NOT_PROJECT") + "\n" + path)
                << way.name << " " << file.name;
            EXPECT_EQ(ztx.Title(), title) << way.name << " " << file.name;
            EXPECT_EQ(ButtonPreview(ztx), preview) << way.name << " " << file.name;
        }
    }
    ASSERT_TRUE(ztx.SaveWithTheKeys(project.path));
    EXPECT_EQ(NamesIn(project.path), (std::vector<std::string>{"MAIN", "m_Button"}));
}

// However many of its lines are wrong, a project opens after one box: the author is never
// kept answering one box after another.
TEST_F(MainWindow, AProjectWithManyIncorrectLinesOpensAfterOneBox)
{
    DialogRecord* main = project.engine.DialogAt(0);
    project.SetEvent(main, main->DialogObject(), 16, {"#MAIN.SetText<\"placeholder\">"});
    project.Save();
    std::string bad;
    for (int i = 0; i < 60; ++i) bad += "#Nowhere.Do<\"" + std::to_string(i) + "\">\r\n\t\t\t\t\t";
    std::string text = ReadFileBytes(project.path);
    const std::string line = "#MAIN.SetText<\"placeholder\">";
    ASSERT_NE(text.find(line), std::string::npos);
    text.replace(text.find(line), line.size(), bad + line);
    ASSERT_TRUE(WriteFileBytes(project.path, text));

    probe::Process ztx;
    ASSERT_TRUE(ztx.Start(ProgramPath("ztx.exe"), Quoted(project.path)));
    const std::string said = AnswerBox(ztx.Id(), "Read Error");
    EXPECT_EQ(said.rfind(LanguageFormat("MSG", "READ_LINES_NOT_CORRECT", {"60"}) +
                             "\n\nMAIN : Start\n#Nowhere.Do<\"0\">",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find(LanguageFormat("MSG", "LIST_MORE", {"55"})), std::string::npos) << said;
    HWND frame = probe::WaitForWindow(ztxtest::FrameClass, "", Patience, ztx.Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::TextOf(frame).rfind("demo", 0) == 0; }, Patience));
    EXPECT_EQ(probe::FindTopWindow("#32770", "Read Error", ztx.Id()), nullptr) << "a second box came";
    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_NE(ztx.Wait(Patience), static_cast<DWORD>(STILL_ACTIVE));
}

// The reader's and the writer's own words under the boxes' fixed captions come from the
// language file too.
TEST_F(MainWindow, ABadFileAndASaveErrorAreToldInTheLanguageChosen)
{
    ztxtest::FrenchInterface french;
    // Cut inside the settings, after the line of the application name.
    const std::string whole = ReadFileBytes(project.path);
    const std::string cut = temp.File("cut.ztx");
    ASSERT_TRUE(WriteFileBytes(cut, whole.substr(0, whole.find("\tMyName"))));
    {
        probe::Process ztx;
        ASSERT_TRUE(ztx.Start(ProgramPath("ztx.exe"), Quoted(cut)));
        EXPECT_EQ(AnswerBox(ztx.Id(), "Error #0"),
                  "Bad File\n\nCe fichier de projet ne peut pas \xEAtre lu :\n" + cut +
                      "\nLe fichier s'arr\xEAte apr\xE8s la ligne 3, l\xE0 o\xF9 il fallait un r\xE9glage ou "
                      "\"DIALOGS:\" : il est incomplet.");
        EXPECT_NE(ztx.Wait(Patience), static_cast<DWORD>(STILL_ACTIVE));
    }
    // A backup that cannot be replaced: the save is refused whole.
    const std::string backup = project.path + ".sav";
    ASSERT_TRUE(WriteFileBytes(backup, "older"));
    ASSERT_TRUE(SetFileAttributesA(backup.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Writable {
        std::string path;
        ~Writable() { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    } writable{backup};
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    ASSERT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience));
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('S', {VK_CONTROL});
    EXPECT_EQ(AnswerBox(ztx.Process().Id(), "Save Error"),
              "Le projet n'a pas \xE9t\xE9 enregistr\xE9 dans " + project.path +
                  ".\n\nLa copie de sauvegarde " + backup +
                  " est en lecture seule.\n\nLe fichier pr\xE9" "c\xE9" "dent et sa copie de "
                  "sauvegarde sont rest\xE9s tels quels.");
    EXPECT_EQ(ReadFileBytes(backup), "older");
}

TEST_F(MainWindow, AFileThatIsNoProjectOnTheCommandLineIsNamedInTheLanguageChosen)
{
    const std::string path = temp.File("notes.txt");
    ASSERT_TRUE(WriteFileBytes(path, "bread, milk\r\n"));
    const struct {
        const char* language;
        std::string text;
    } cases[] = {
        {"english", LanguageLookup("MSG", "FILE_NOT_PROJECT")},
        {"french", "Ce fichier n'est pas un fichier de projet ZTX ; il n'a donc pas \xE9t\xE9 ouvert :"},
    };
    struct Restore {
        ~Restore() { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language"); }
    } restore;
    for (const auto& c : cases) {
        ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language", c.language));
        probe::Process ztx;
        ASSERT_TRUE(ztx.Start(ProgramPath("ztx.exe"), Quoted(path)));
        EXPECT_EQ(AnswerBox(ztx.Id(), "ZTX"), c.text + "\n" + path) << c.language;
        EXPECT_NE(ztx.Wait(Patience), static_cast<DWORD>(STILL_ACTIVE)) << c.language;
    }
}

namespace {

// A file at a path that may be longer than the ANSI calls take (the wide ones take it), removed
// again when this goes.
class WideFile {
public:
    WideFile(const std::string& path, const std::string& bytes) : path_(path.begin(), path.end())
    {
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD done = 0;
        written_ = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                   done == bytes.size();
        CloseHandle(file);
    }
    ~WideFile() { DeleteFileW(path_.c_str()); }
    WideFile(const WideFile&) = delete;
    WideFile& operator=(const WideFile&) = delete;
    bool Written() const { return written_; }

private:
    std::wstring path_;
    bool written_ = false;
};

}  // namespace

TEST_F(MainWindow, ADroppedPathTooLongIsRefusedInTheLanguageChosenAndNoOtherFileOpens)
{
    // A project under a path of more than 259 characters, and another one at that path cut to
    // 259 characters, which a cut path would open instead.
    const std::string folder = temp.File(std::string(200, 'd'));
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    std::string path = folder + "\\long";
    path.resize(MAX_PATH + 20, 'x');
    path += ".ztx";
    const std::string bytes = ReadFileBytes(project.path);
    WideFile whole(path, bytes), cut(path.substr(0, MAX_PATH - 1), bytes);
    ASSERT_TRUE(whole.Written() && cut.Written());

    const struct {
        const char* language;
        std::string text;
    } cases[] = {
        {"english", LanguageLookup("MSG", "FILE_PATH_TOO_LONG")},
        {"french", "Ce chemin d\xE9passe les 259 caract\xE8res que ZTX peut utiliser ; le fichier n'a donc pas "
                   "\xE9t\xE9 ouvert :"},
    };
    struct Restore {
        ~Restore() { RegDeleteNamedValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language"); }
    } restore;
    for (const auto& c : cases) {
        ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, LanguageKey, "Pref_Language", c.language));
        Ztx ztx(Quoted(project.path));
        ASSERT_NE(ztx.Frame(), nullptr);
        ASSERT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience));
        const std::string title = ztx.Title();
        EXPECT_TRUE(probe::DropFiles(ztx.Frame(), {path}));
        EXPECT_EQ(AnswerBox(ztx.Process().Id(), "ZTX"), c.text + "\n" + path) << c.language;
        EXPECT_EQ(ztx.Title(), title) << c.language;
    }
}

namespace {

// ztx.exe and its language files copied into a folder, so that the Templates folder beside the
// copy is the test's own; path is "" when the copy could not be made. The copy points the
// project files' association at itself: it points back where it did afterwards.
class CopyOfZtx {
public:
    explicit CopyOfZtx(const std::string& folder)
        : association_(RegReadString(HKEY_CLASSES_ROOT, AssociationKey, ""))
    {
        const std::string data = folder + "\\Data";
        bool copied = CreateFolderPath(data);
        for (const char* file : {"english.int", "english.lan", "french.int", "french.lan"})
            copied = copied && CopyFileA((ProgramPath("Data") + "\\" + file).c_str(),
                                         (data + "\\" + file).c_str(), FALSE);
        const std::string program = folder + "\\ztx.exe";
        if (copied && CopyFileA(ProgramPath("ztx.exe").c_str(), program.c_str(), FALSE)) path = program;
    }
    ~CopyOfZtx() { RegWriteValue(HKEY_CLASSES_ROOT, AssociationKey, "", association_); }
    CopyOfZtx(const CopyOfZtx&) = delete;
    CopyOfZtx& operator=(const CopyOfZtx&) = delete;

    std::string path;

private:
    std::string association_;
};

// Every file and folder below the folder, with a hash of each file's bytes.
std::map<std::string, size_t> Below(const std::string& folder)
{
    std::vector<std::string> paths;
    ListFolderRecursive(folder + "\\*.*", paths, true, true, true);
    std::map<std::string, size_t> found;
    for (const std::string& path : paths)
        found[path] = path.back() == '\\' ? 0 : std::hash<std::string>{}(ReadFileBytes(path));
    return found;
}

// File > New with the keys, and the entry of the New Project dialog with this text clicked and
// taken with Enter.
void ChooseInTheNewDialog(Ztx& ztx, const std::string& entry)
{
    ASSERT_TRUE(ztx.Activate());
    probe::PressKey('N', {VK_CONTROL});
    HWND templates = ztx.WaitForDialog(LanguageLookup("DIALOG_TEMPLATE", "TITLE"));
    ASSERT_NE(templates, nullptr);
    HWND list = probe::FindChild(templates, IDC_TEMPLATE_LIST);
    int row = -1;
    const int rows = static_cast<int>(probe::Send(list, LVM_GETITEMCOUNT));
    for (int r = 0; r < rows && row < 0; ++r)
        if (probe::ListViewText(list, r, 0) == entry) row = r;
    ASSERT_GE(row, 0) << entry << " is not offered";
    const RECT cell = probe::ListViewCellRect(list, row, 0);
    const POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    probe::BringToFront(templates);
    ASSERT_TRUE(ztxtest::WaitUntilUncovered(list, middle));
    ASSERT_TRUE(probe::ClickAt(list, middle));
    probe::PressKey(VK_RETURN);
}

}  // namespace

TEST_F(MainWindow, AFailedNewLeavesTheOpenProjectItsNameItsEditorsAndItsFilesAlone)
{
    // Beside a copy of ztx: a template cut short (its first line still says it is a project)
    // and a template whose file is no project at all.
    TempFolder programFolder;
    CopyOfZtx program(programFolder.Path());
    ASSERT_FALSE(program.path.empty());
    const std::string templates = programFolder.File("Templates");
    const std::string cut = templates + "\\Cut\\Cut.ztx";
    const std::string notes = templates + "\\Notes\\Notes.ztx";
    ASSERT_TRUE(CreateFolderPath(templates + "\\Cut") && CreateFolderPath(templates + "\\Notes"));
    const std::string whole = ReadFileBytes(project.path);
    ASSERT_TRUE(WriteFileBytes(cut, whole.substr(0, whole.size() / 2)));
    ASSERT_TRUE(WriteFileBytes(notes, "SCRIPT notes\r\nbread, milk\r\n"));
    // A file stands where the folder of a project saved as Game.ztx would go.
    ASSERT_TRUE(WriteFileBytes(temp.File("Game"), "in the way"));

    const std::string unread = LanguageLookup("MSG", "TEMPLATE_READ_FAILED") + "\n";
    const struct {
        const char* entry;
        const char* savedAs;   // typed into the save dialog, should one come
        std::vector<std::pair<std::string, std::string>> boxes;   // caption and start of the text
    } cases[] = {
        {"Cut.ztx", "Cut.ztx", {{"Error #0", "Bad File"}, {"ZTX", unread + cut}}},
        {"Notes.ztx", "Notes.ztx", {{"ZTX", unread + notes}}},
        {"Default", "Game.ztx",
         {{"ZTX", LanguageLookup("MSG", "FOLDER_CREATE_FAILED") + "\n" + temp.File("Game")}}},
    };

    Ztx ztx(Quoted(project.path), program.path);
    HWND preview = ShowMainDialog(ztx);
    ASSERT_NE(preview, nullptr);
    const std::string title = ztx.Title();
    const auto files = Below(temp.Path());
    const DWORD id = ztx.Process().Id();
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(ChooseInTheNewDialog(ztx, c.entry));
        HWND save = nullptr;
        probe::WaitUntil([&] {
            save = probe::FindTopWindow("#32770", "Save As", id);
            return save || probe::FindTopWindow("#32770", c.boxes.front().first, id);
        }, Patience);
        if (save) {
            probe::BringToFront(save);
            probe::TypeText(temp.File(c.savedAs));
            probe::PressKey(VK_RETURN);
        }
        for (const auto& [caption, text] : c.boxes)
            EXPECT_EQ(AnswerBox(id, caption).substr(0, text.size()), text) << c.entry;
        EXPECT_EQ(ztx.Title(), title) << c.entry;
        EXPECT_EQ(ButtonPreview(ztx), preview) << c.entry << ": the dialog editor let go of MAIN";
        EXPECT_EQ(Below(temp.Path()), files) << c.entry << ": files were written";
    }
    // Saved twice: the file, and the backup of the first save, both still hold the project.
    const std::vector<std::string> names{"MAIN", "m_Button"};
    ASSERT_TRUE(ztx.SaveWithTheKeys(project.path));
    ASSERT_TRUE(ztx.SaveWithTheKeys(project.path));
    EXPECT_EQ(NamesIn(project.path), names);
    EXPECT_EQ(NamesIn(project.path + ".sav"), names);
}

TEST_F(MainWindow, NewFromATemplateTakesItsProjectAndCopiesItsFiles)
{
    TempFolder programFolder;
    CopyOfZtx program(programFolder.Path());
    ASSERT_FALSE(program.path.empty());
    ASSERT_TRUE(CreateFolderPath(programFolder.File("Templates")));
    ProjectOnDisk game{programFolder.File("Templates") + "\\Game", "Game"};
    game.AddObject(game.AddDialog("MAIN", "Game"), 46, "m_Start");
    game.AddResource("Docs", "plan.txt", "what the game is");
    game.Save();

    Ztx ztx(Quoted(project.path), program.path);
    ASSERT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("demo", 0) == 0; }, Patience));
    ASSERT_NO_FATAL_FAILURE(ChooseInTheNewDialog(ztx, "Game.ztx"));
    HWND save = probe::WaitForWindow("#32770", "Save As", Patience, ztx.Process().Id());
    ASSERT_NE(save, nullptr);
    probe::BringToFront(save);
    probe::TypeText(temp.File("New.ztx"));
    probe::PressKey(VK_RETURN);

    const std::string made = temp.File("New") + "\\New.ztx";
    ASSERT_TRUE(probe::WaitUntil([&] { return ztx.Title().rfind("New", 0) == 0; }, Patience))
        << ztx.Title();
    EXPECT_EQ(ReadFileBytes(temp.File("New") + "\\Docs\\plan.txt"), "what the game is");
    // The dialog editor shows the template's MAIN, and Save writes the template's project.
    ASSERT_TRUE(ztx.Activate());
    ASSERT_TRUE(ztx.OpenFirstDialog());
    const int start = game.engine.FindObjectIdInDialog(0, "m_Start");
    EXPECT_TRUE(probe::WaitUntil([&] { return probe::FindChild(ztx.View(), 3000 + start); }, Patience));
    ASSERT_TRUE(ztx.SaveWithTheKeys(made));
    EXPECT_EQ(NamesIn(made), (std::vector<std::string>{"MAIN", "m_Start"}));
    EXPECT_EQ(NamesIn(project.path), (std::vector<std::string>{"MAIN", "m_Button"}));
}

TEST_F(MainWindow, F1WithNothingOpenShowsTheHelpStartPage)
{
    Ztx ztx(Quoted(project.path));
    ASSERT_NE(ztx.Frame(), nullptr);
    probe::PressKey(VK_F1);
    EXPECT_EQ(ztxtest::TakeHelpViewerEntry(), "Welcome");
}
