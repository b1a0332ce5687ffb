// Generated programs for end-to-end tests: a project written in the test (dialogs, objects and
// event lines typed as authors type them), built into a copy of the runtime, started, and
// watched and driven from outside through the probe.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/runtime_engine.h"
#include "tests/support/bmp_file.h"
#include "tools/winprobe.h"

namespace e2e {

// A dialog with a resizable captioned frame, the three boxes, shown once opened.
constexpr uint32_t FramedDialog = 0x100B0001;

class TestProject {
public:
    TestProject();

    DialogRecord* AddDialog(const std::string& name, int clientWidth = 320, int clientHeight = 240,
                            uint32_t flags = FramedDialog);
    ObjectRecord* AddObject(DialogRecord* dialog, int type, const std::string& name,
                            RECT rect = {10, 10, 110, 40}, uint32_t style = WS_CHILD | WS_VISIBLE);
    // Encodes every line for the object's dialog; a line that does not encode fails the test.
    void SetEvent(ObjectRecord* object, int event, const std::vector<std::string>& lines);
    // One encoded line; an operand "@" in it becomes the given call, which the typed form cannot
    // write (a call of an object of another dialog).
    std::string Encode(const DialogRecord* dialog, const std::string& text, const std::string& call = "");

    // A resource file carried in the program ("folder/name", the bytes, its PackedFileKind).
    void Embed(const std::string& name, const std::string& bytes, int kind = 0)
    {
        files_.push_back({name, bytes, kind});
    }

    // Writes a copy of the runtime (or of another build of it, beside the tests) with this
    // project appended; its path.
    std::string Build(const std::string& folder, const std::string& fileName = "program.exe",
                      const std::string& runtime = "ZtxExe.exe");

    RuntimeEngine engine;

private:
    DialogRecord* DialogOf(const ObjectRecord* object);
    struct File {
        std::string name;
        std::string bytes;
        int kind = 0;
    };
    std::vector<File> files_;
};

using testing_support::BmpFile;

// The same picture as a PNG file (the runtime serves embedded PNG images decoded).
std::string PngFromBmp(const std::string& bmpBytes);

// Parts of instruction lines: a text in quotes, and a path next to the program as the program
// itself names it.
std::string Quoted(const std::string& text);
std::string Beside(const std::string& name);

// A message box of the program: its caption and text, answered with a button.
struct SeenBox {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};
SeenBox WaitForMessageBox(DWORD processId, DWORD timeoutMs = 10000);
void Answer(const SeenBox& box, int button = IDOK);

// A top-level dialog window of the program by its caption.
HWND WaitForDialog(const probe::Process& program, const std::string& caption, DWORD timeoutMs = 10000);
RECT ClientRectOf(HWND window);
bool WaitForText(HWND window, const std::string& text, DWORD timeoutMs = 5000);
// The colour on the screen at a point of the window's client area.
COLORREF ScreenPixel(HWND window, int x, int y);
}  // namespace e2e
