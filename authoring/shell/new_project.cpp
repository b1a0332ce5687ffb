/*
 * Prepares the content of a new project, either built in code or copied from a template folder.
 * BuildDefaultProject creates a main window and an ABOUT box, and writes the box's events as
 * encoded instruction lines put together by Call. TemplateProjectFile and CopyTemplateFiles walk
 * the same folder listing and share one test for project files. NewProjectPath works on text alone
 * and creates no folder.
 */
#include "authoring/shell/new_project.h"

#include <windows.h>

#include <vector>

#include "authoring/project/file_copy.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The bytes of an encoded instruction line.
constexpr char CallStart = '\x01';
constexpr char ObjectMark = '\x02';
constexpr char ActionMark = '\x03';
constexpr char ParametersMark = '\x04';
constexpr char ParameterEnd = '\x05';
constexpr char CallEnd = '\x06';
constexpr char Concatenate = '\x0F';

constexpr int PushButton = 46;
constexpr int ScrollingText = 70;
constexpr int ClickEvent = 0;
constexpr int StartEvent = 16;
constexpr int ApplicationSlot = 5;

// A call of an action of an object of dialog 1 (the ABOUT box), with its parameters.
std::string Call(int objectId, int action, const std::string& parameters)
{
    // Call(5, 6, "") gives the bytes 01 "1" 02 "5" 03 "6" 04 05 06: an empty parameter still gets
    // its end mark. A parameter may itself be a Call, which nests. The dialog number is fixed, so
    // the lines fit only a box whose id is 1.
    return std::string(1, CallStart) + "1" + ObjectMark + std::to_string(objectId) + ActionMark +
           std::to_string(action) + ParametersMark + parameters + ParameterEnd + CallEnd;
}

// The right and bottom of the rectangle are taken as width and height, not as edges.
ObjectRecord* AddObject(RuntimeEngine& project, int dialogId, int type, const char* name,
                        const std::string& caption, RECT place)
{
    ObjectRecord* object = project.NewObjectDefaults(dialogId, type);
    if (!object) return nullptr;
    object->m_name = name;
    object->m_caption = caption;
    object->m_x = place.left;
    object->m_y = place.top;
    object->m_width = place.right;
    object->m_height = place.bottom;
    return object;
}

// Every file below the template folder (ending in a backslash), in listing order.
std::vector<std::string> TemplateFiles(const std::string& templateFolder)
{
    std::vector<std::string> files;
    ListFolderRecursive(templateFolder + "*.*", files, true, false, true);
    return files;
}

// Its extension, from its last dot, is exactly ".ztx".
bool IsProjectFile(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && path.substr(dot) == ".ztx";
}

}  // namespace

// A new "C:\Work\Game.ztx" becomes "C:\Work\Game\Game.ztx", so the project gets a folder of its
// own; an existing file keeps its path.
std::string NewProjectPath(const std::string& chosen, bool chosenExists)
{
    if (chosenExists) return chosen;
    const size_t slash = chosen.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1);
    const std::string file = chosen.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = file.rfind('.');
    const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    return folder + name + "\\" + file;
}

void BuildDefaultProject(RuntimeEngine& project, int year)
{
    DialogRecord* main = project.NewDialogRecord();
    DialogRecord* about = project.NewDialogRecord();
    if (!main || !about) return;
    main->DialogObject()->m_name = "MAIN";
    main->DialogObject()->m_caption = "Main Window";

    ObjectRecord* box = about->DialogObject();
    box->m_name = "ABOUT";
    box->m_caption = "About...";
    box->m_width = 350;
    box->m_height = 100;
    box->m_style = 0x10080002;   // visible, with its system menu, border and caption

    // The space after the hex escape ends it; a digit or a letter from A to F there would be read
    // as part of the number.
    const std::string notice = "Copyright \xA9 " + std::to_string(year) + " ";
    ObjectRecord* ok = AddObject(project, about->m_id, PushButton, "m_ButtonOk", "OK",
                                 RECT{box->m_x + box->m_width - 85, 15, 80, 25});
    ObjectRecord* name = AddObject(project, about->m_id, ScrollingText, "m_TextName",
                                   "My Program Name", RECT{55, 20, 200, 25});
    ObjectRecord* copyright = AddObject(project, about->m_id, ScrollingText, "m_TextCopyright",
                                        notice + "MyName", RECT{55, 50, 200, 25});
    if (!ok || !name || !copyright) return;

    // OK closes the box; the box shows the application's name and author when it starts.
    ok->m_events[ClickEvent].lines = {Call(DialogObjectSlot, 32, "")};
    box->m_events[StartEvent].lines = {
        Call(name->m_id, 24, Call(ApplicationSlot, 6, "")),
        Call(copyright->m_id, 24, notice + "- " + Concatenate + Call(ApplicationSlot, 4, "")),
        Call(DialogObjectSlot, 31, "1"),   // centred on its owner
    };
}

// If the template holds several project files the last one listed counts; with none the result is
// empty.
std::string TemplateProjectFile(const std::string& templateFolder)
{
    std::string last;
    for (const std::string& file : TemplateFiles(templateFolder))
        if (IsProjectFile(file)) last = file;
    return last;
}

bool CopyTemplateFiles(const std::string& templateFolder, const std::string& projectPath)
{
    const size_t slash = projectPath.rfind('\\');
    const std::string projectFolder = projectPath.substr(0, slash + 1);
    bool copied = true;
    for (const std::string& file : TemplateFiles(templateFolder)) {
        // The project file takes the new project's name, and other files keep their place below
        // the folder: with template "T\" and project "P\Game.ztx", "T\img\a.png" goes to
        // "P\img\a.png".
        const std::string target =
            IsProjectFile(file) ? projectPath : projectFolder + file.substr(templateFolder.size());
        const size_t targetSlash = target.rfind('\\');
        if (targetSlash != std::string::npos) CreateFolderPath(target.substr(0, targetSlash));
        // The copy stands before the &&, so one failure does not stop the remaining files but
        // still makes the result false.
        copied = CopyFileTo(file, target, true) && copied;
    }
    return copied;
}
