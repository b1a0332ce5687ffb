/*
 * Builds runnable programs for the end-to-end tests and watches them from outside. A test fills an
 * engine with dialogs, objects and event lines, and Build then appends that project and the
 * embedded files to a copy of the runtime. Event lines are encoded as soon as they are set,
 * against the dialog that owns the object, so an object must belong to a dialog first. The
 * remaining functions wait for the started program's windows and read their text, size and pixels.
 */
#include "tests/e2e/generated_program.h"

#include <gtest/gtest.h>

#include "authoring/project/file_copy.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/packed_file_records.h"
#include "authoring/project/project_data_writer.h"
#include "runtime/services/image_bitmap.h"
#include "tests/support/test_support.h"

namespace {

// Every test begins with the cursor in the screen's corner, off the windows that programs
// open: a control under a resting cursor hears a mouse move as soon as its window shows, and
// its event would run before the test looks.
class CursorParking : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { SetCursorPos(0, 0); }
};

// The initializer runs before main, so the listener is in place before the first test starts. The
// listener list takes ownership of the object, which is why nothing deletes it here.
const bool cursorParked = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CursorParking);
    return true;
}();

}  // namespace

namespace e2e {

using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::WriteFileBytes;

TestProject::TestProject()
{
    // The catalogue goes into the engine before any line is encoded. A constructor cannot use the
    // ASSERT macros, which return from the function, so a failure here is recorded and the test
    // goes on.
    EXPECT_TRUE(ParseCatalogue(engine, SourcePath("data/english.lan")));
}

DialogRecord* TestProject::AddDialog(const std::string& name, int clientWidth, int clientHeight,
                                     uint32_t flags)
{
    DialogRecord* dialog = engine.NewDialogRecord();
    // Built-in objects go by their type's name ("Application", "Keyboard" ...), the Dialog
    // object by the dialog's.
    for (int slot = 0; slot < BuiltInObjectCount; ++slot)
        dialog->Slot(slot)->m_name = ObjectTypeName(slot);
    // Set after the loop, so the dialog's own name stands even if the loop has named this slot.
    // The caption, "MAIN caption" for MAIN, is what tests pass to WaitForDialog.
    ObjectRecord* self = dialog->DialogObject();
    self->m_name = name;
    self->m_caption = name + " caption";
    self->m_width = clientWidth;
    self->m_height = clientHeight;
    self->m_style = flags;
    return dialog;
}

ObjectRecord* TestProject::AddObject(DialogRecord* dialog, int type, const std::string& name,
                                     RECT rect, uint32_t style)
{
    // The rectangle holds edges while the record holds a size: {10, 70, 110, 120} becomes x 10, y
    // 70, width 100, height 50.
    ObjectRecord* object = engine.NewObjectRecord(dialog->m_id, type);
    object->m_name = name;
    object->m_caption = name;
    object->m_x = rect.left;
    object->m_y = rect.top;
    object->m_width = rect.right - rect.left;
    object->m_height = rect.bottom - rect.top;
    object->m_style = style;
    return object;
}

// Finds the owner by the object's address, not its name, and gives null for an object that is in
// no dialog of this engine.
DialogRecord* TestProject::DialogOf(const ObjectRecord* object)
{
    for (int i = 0; i < engine.DialogCount(); ++i)
        for (const auto& candidate : engine.DialogAt(i)->m_objects)
            if (candidate.get() == object) return engine.DialogAt(i);
    return nullptr;
}

// Replaces the event's earlier lines instead of adding to them. A failed ASSERT leaves only this
// function; the calling test continues with the event unchanged.
void TestProject::SetEvent(ObjectRecord* object, int event, const std::vector<std::string>& lines)
{
    DialogRecord* dialog = DialogOf(object);
    ASSERT_NE(dialog, nullptr);
    ASSERT_LT(event, object->EventCount());
    std::vector<std::string>& target = object->m_events[event].lines;
    target.clear();
    for (const std::string& text : lines) target.push_back(Encode(dialog, text));
}

std::string TestProject::Build(const std::string& folder, const std::string& fileName,
                               const std::string& runtime)
{
    std::string path = folder + "\\" + fileName;
    EXPECT_TRUE(CopyFileTo(ProgramPath(runtime), path, true));
    // Measured before anything is appended, so it is the size of the bare runtime: for a runtime
    // of 1000 bytes the trailer gets 1000.
    auto offset = static_cast<int64_t>(ReadFileBytes(path).size());
    EXPECT_TRUE(WriteProjectData(engine, path, true));
    // Written even when nothing is embedded, as a count of 0, and ahead of the files it counts.
    EXPECT_TRUE(AppendPackedFileCount(path, static_cast<int>(files_.size())));
    for (size_t i = 0; i < files_.size(); ++i) {
        // The packing function takes a path, so the bytes first become a file beside the program.
        // The name given to Embed is passed separately and need not resemble embedded0.
        std::string source = folder + "\\embedded" + std::to_string(i);
        EXPECT_TRUE(WriteFileBytes(source, files_[i].bytes));
        EXPECT_TRUE(AppendPackedFile(path, source, files_[i].name, files_[i].kind));
    }
    EXPECT_TRUE(AppendOffsetTrailer(path, offset));
    return path;
}

// A non-empty call takes the place of the first '@' in the encoded line; later ones stay. With an
// empty call, or no '@', the line is returned as encoded.
std::string TestProject::Encode(const DialogRecord* dialog, const std::string& text, const std::string& call)
{
    std::string encoded;
    EXPECT_TRUE(EncodeInstructionLine(engine, dialog->m_id, text, encoded, true)) << text;
    size_t at = encoded.find('@');
    if (!call.empty() && at != std::string::npos) encoded.replace(at, 1, call);
    return encoded;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Gives an expression that the running program evaluates, not a path. No separator is put between
// folder and name, and subfolders are written into the name, as in "data\\sub\\".
std::string Beside(const std::string& name)
{
    return "#Application.GetExeFolder<> & " + Quoted(name);
}

std::string PngFromBmp(const std::string& bmpBytes)
{
    // The image is loaded and saved by path, so the bytes pass through files in a temporary
    // folder, and the result is read while that folder is still in scope.
    testing_support::TempFolder folder;
    CImageBitmap image;
    EXPECT_TRUE(WriteFileBytes(folder.File("in.bmp"), bmpBytes));
    EXPECT_TRUE(image.LoadBmpFromFile(folder.File("in.bmp")));
    EXPECT_TRUE(image.SavePngToFile(folder.File("out.png")));
    return ReadFileBytes(folder.File("out.png"));
}

// Matches the system's dialog class, #32770, within one process. If time runs out, the returned
// box has a null window and no texts, so check the window before passing the box to Answer.
SeenBox WaitForMessageBox(DWORD processId, DWORD timeoutMs)
{
    SeenBox box;
    box.window = probe::WaitForWindow("#32770", "", timeoutMs, processId);
    if (!box.window) return box;
    box.caption = probe::TextOf(box.window);
    // The box's text is its static control of identifier 0xFFFF.
    if (HWND text = probe::FindChild(box.window, 0xFFFF)) box.text = probe::TextOf(text);
    return box;
}

void Answer(const SeenBox& box, int button)
{
    probe::Command(box.window, button);
}

HWND WaitForDialog(const probe::Process& program, const std::string& caption, DWORD timeoutMs)
{
    return probe::WaitForWindow("", caption, timeoutMs, program.Id());
}

RECT ClientRectOf(HWND window)
{
    // Zeroed first, so a failed call gives an empty rectangle. Client coordinates start at 0, 0,
    // which makes right and bottom the width and height.
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    // Reads from the screen, not the window's own device context, so the colour is what is
    // displayed there, including another window lying on top.
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool WaitForText(HWND window, const std::string& text, DWORD timeoutMs)
{
    // The whole text must match exactly; a text that appears and changes again between two looks
    // can be missed.
    return probe::WaitUntil([&] { return probe::TextOf(window) == text; }, timeoutMs);
}

}  // namespace e2e
