/*
 * Builds a project in an engine, saves it with its resource files, and runs ztx.exe while
 * answering its message boxes. The constructor reads the instruction catalogue into the engine
 * that SetEvent later encodes lines with. Dialogs, objects and events stay in memory until Save
 * writes them, while AddResource and AddFile write to disk at once. RunZtx polls the process
 * through WatchWindows, which gathers titles and box texts in the ZtxRun, and adds the time, exit
 * code and output once the process has ended.
 */
#include "tests/authoring/project_on_disk.h"

#include <gtest/gtest.h>

#include <set>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "runtime/engine/object_type.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"
#include "tools/winprobe.h"

using testing_support::ProgramPath;
using testing_support::SourcePath;
using testing_support::WriteFileBytes;

ProjectOnDisk::ProjectOnDisk(const std::string& folder, const std::string& name)
    : folder(folder), name(name), path(folder + "\\" + name + ".ztx")
{
    // Creates only the last folder of the path, so its parent must exist. The result is ignored,
    // so a folder that is already there does no harm.
    CreateDirectoryA(folder.c_str(), nullptr);
    EXPECT_TRUE(ParseCatalogue(engine, SourcePath("data/english.lan")));
    engine.UnloadProject();
}

DialogRecord* ProjectOnDisk::AddDialog(const std::string& dialogName, const std::string& caption)
{
    DialogRecord* dialog = engine.NewDialogRecord();
    for (int slot = 0; slot < BuiltInObjectCount; ++slot)
        dialog->Slot(slot)->m_name = ObjectTypeName(slot);
    ObjectRecord* self = dialog->DialogObject();
    // Has to follow the loop, which gave this object its type name like the other built-in ones.
    self->m_name = dialogName;
    self->m_caption = caption;
    self->m_width = 320;
    self->m_height = 200;
    self->m_style = ShownFramedDialog;
    return dialog;
}

ObjectRecord* ProjectOnDisk::AddObject(DialogRecord* dialog, int type,
                                       const std::string& objectName)
{
    ObjectRecord* object = engine.NewObjectDefaults(dialog->m_id, type);
    // EXPECT, because ASSERT needs a function returning void. After a failure the caller receives
    // null.
    EXPECT_NE(object, nullptr);
    if (object) object->m_name = objectName;
    return object;
}

void ProjectOnDisk::SetEvent(DialogRecord* dialog, ObjectRecord* object, int event,
                             const std::vector<std::string>& lines)
{
    // A failed ASSERT leaves only this method; the calling test goes on unless it checks for
    // failures itself.
    ASSERT_LT(event, object->EventCount());
    std::vector<std::string>& target = object->m_events[event].lines;
    // The given lines replace those the event had, so a second call for the same event does not
    // append.
    target.clear();
    for (const std::string& text : lines) {
        std::string encoded;
        EXPECT_TRUE(EncodeInstructionLine(engine, dialog->m_id, text, encoded, true)) << text;
        target.push_back(encoded);
    }
}

void ProjectOnDisk::AddResource(const std::string& kindFolder, const std::string& fileName,
                                const std::string& bytes)
{
    CreateDirectoryA((folder + "\\" + kindFolder).c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(folder + "\\" + kindFolder + "\\" + fileName, bytes));
}

void ProjectOnDisk::AddFile(const std::string& fileName, const std::string& bytes)
{
    ASSERT_TRUE(WriteFileBytes(folder + "\\" + fileName, bytes));
}

void ProjectOnDisk::Save()
{
    ASSERT_TRUE(SaveProjectScript(engine, path));
}

namespace {

// The windows the program shows, and among them the message boxes (dialogs with the box's
// text control), which are answered.
void WatchWindows(DWORD processId, std::set<HWND>& seen, ZtxRun& run)
{
    // Called again on every poll: the set of seen windows keeps each title and box text from being
    // recorded twice.
    for (HWND window : probe::TopWindowsOf(processId)) {
        if (!IsWindowVisible(window)) continue;
        const bool first = seen.insert(window).second;
        if (first) run.windows.push_back(probe::TextOf(window));
        HWND text = probe::ClassOf(window) == "#32770" ? probe::FindChild(window, 0xFFFF) : nullptr;
        if (!text) continue;
        if (first) run.boxes.push_back(probe::TextOf(window) + ": " + probe::TextOf(text));
        // Sent on every pass, not just the first, so a box still open at the next poll is answered
        // again.
        probe::Command(window, IDOK);
    }
}

// Splits at line feeds and drops one carriage return before each. Empty lines inside the text are
// kept, but a final line end adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

ZtxRun RunZtx(const std::string& arguments, DWORD timeoutMs)
{
    ZtxRun run;
    testing_support::TempFolder temp;
    const std::string output = temp.File("output.txt");
    probe::Process ztx;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!ztx.Start(ProgramPath("ztx.exe"), arguments, "", output)) {
        ADD_FAILURE() << "ztx.exe did not start";
        return run;
    }
    std::set<HWND> seen;
    const DWORD began = GetTickCount();
    // The 20 ms wait is also the polling interval; it returns early when the process ends.
    while (WaitForSingleObject(ztx.Handle(), 20) == WAIT_TIMEOUT) {
        WatchWindows(ztx.Id(), seen, run);
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (GetTickCount() - began > timeoutMs) {
            ADD_FAILURE() << "ztx.exe did not end";
            // The run keeps the windows and boxes seen so far, but exitCode is still STILL_ACTIVE,
            // seconds 0 and output empty.
            return run;
        }
    }
    QueryPerformanceCounter(&end);
    run.seconds = static_cast<double>(end.QuadPart - start.QuadPart) /
                  static_cast<double>(frequency.QuadPart);
    run.exitCode = ztx.Wait(0);
    run.output = LinesOf(testing_support::ReadFileBytes(output));
    return run;
}

std::string MakeBmp(COLORREF color)
{
    return testing_support::BmpFile(16, 16, [color](int, int) { return color; });
}
