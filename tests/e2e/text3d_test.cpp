// The Text-3D extension library: its exports against a window of this process, and inside a
// generated program that draws the turning text and changes its colour on a click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "runtime/engine/extension_call_block.h"
#include "runtime/engine/project_data_format.h"
#include "tests/e2e/generated_program.h"
#include "tests/support/test_support.h"

using namespace e2e;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;

namespace {

// Loads the extension DLL into the test process and calls its exports by name, with script
// arguments and results travelling in an ExtensionCallBlock. Four tests work this way, from the
// function descriptions to a scene created in a host window. The library accepts one scene at a
// time, so a test that creates one destroys it before it ends. The last test packs the same DLL
// into a generated program instead, and judges it by the pixels on screen and by a log the program
// writes.
const char LibraryName[] = "ZTX TEXT3D.ext";

// The library loaded for one test, freed at its end.
class Text3DLibrary {
public:
    // A failed load leaves module_ null. Each test asserts the bool conversion before it binds
    // anything.
    Text3DLibrary() : module_(LoadLibraryA(ProgramPath(LibraryName).c_str())) {}
    ~Text3DLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    template <class Proc>
    Proc Bind(const char* name) const
    {
        // The step through void* avoids compiler warnings about casting between unrelated function
        // types. An export that isn't found comes back as null.
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    explicit operator bool() const { return module_ != nullptr; }

    // Calls ZTX_<name> with the argument pointers; the block as the library left it.
    ExtensionCallBlock Call(const std::string& name, std::vector<void*> arguments = {}) const
    {
        // The kind starts as ExtensionNoResult, so a function that answers nothing can be told
        // from one that does. The argument pointer refers to this call's own vector and is stale
        // in the returned block; callers read only the results.
        ExtensionCallBlock block{0, static_cast<int32_t>(arguments.size()), arguments.data(), nullptr, 0.0,
                                 ExtensionNoResult};
        auto function = Bind<void(__cdecl*)(ExtensionCallBlock*)>(("ZTX_" + name).c_str());
        EXPECT_NE(function, nullptr) << name;
        // ASSERT macros can't be used in a function that returns a value, so a missing export is
        // reported by EXPECT and the call is skipped here.
        if (function) function(&block);
        return block;
    }
    double Number(const std::string& name) const
    {
        // Without an answer numberResult keeps its initial 0.0, which would satisfy a test that
        // expects 0. The check of the kind is what catches that case.
        ExtensionCallBlock block = Call(name);
        EXPECT_EQ(block.resultKind, ExtensionNumberResult) << name;
        return block.numberResult;
    }

private:
    HMODULE module_;
};

// Returns the text the export wrote and stores its return code in answer. The buffer starts
// zeroed, so a call that writes nothing gives an empty string. Both indices count from 0.
std::string ParamName(const Text3DLibrary& library, int function, int param, int* answer)
{
    char out[256] = {};
    *answer = library.Bind<int(__cdecl*)(int, int, char*)>("GetParamName")(function, param, out);
    return out;
}

// A visible window with a static host child of 200 x 100.
struct HostWindows {
    HostWindows()
    {
        top = CreateWindowExA(0, "STATIC", "Text3D host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 240,
                              nullptr, nullptr, nullptr, nullptr);
        host = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, top, nullptr, nullptr,
                               nullptr);
    }
    // Destroying the top window also destroys host and whatever the library still has inside it.
    ~HostWindows() { DestroyWindow(top); }
    HWND top = nullptr;
    HWND host = nullptr;
};

// How many pixels of the window's client area, as the screen shows it, pass the test.
int CountPixels(HWND window, const std::function<bool(COLORREF)>& test)
{
    RECT client = ClientRectOf(window);
    POINT origin{0, 0};
    // Turns the client area's corner into screen coordinates, because the copy below reads from
    // the screen.
    ClientToScreen(window, &origin);
    BITMAPINFO info{};
    // Rows of 32-bit pixels have no padding, so the loop below can walk the bits as one run: a
    // client area of 200 x 100 is 20000 DWORDs. The negative height puts the top row first.
    info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    CMemoryDc memory(nullptr);
    void* bits = nullptr;
    CBitmapHandle bitmap(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return 0;
    {
        CSelectScope select(memory.Get(), bitmap.Get());
        // The screen's DC gives what is really visible, including anything that covers the window,
        // so the window has to be in front.
        HDC screen = GetDC(nullptr);
        BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    }
    int count = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (LONG i = 0; i < client.right * client.bottom; ++i) {
        // A DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR. Pure red arrives as 0x00FF0000
        // and is passed to the test as RGB(255, 0, 0), which is 0x000000FF.
        const DWORD p = pixels[i];
        if (test(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))) ++count;
    }
    return count;
}

// The limits leave room for darker shades and blended edges: RGB(200, 30, 30) counts, while white
// fails on its green and blue.
bool IsRed(COLORREF c)
{
    return GetRValue(c) > 128 && GetGValue(c) < 64 && GetBValue(c) < 64;
}

bool IsGreen(COLORREF c)
{
    return GetGValue(c) > 128 && GetRValue(c) < 64 && GetBValue(c) < 64;
}

}  // namespace

TEST(Text3DLibrary, DescribesItsFunctions)
{
    Text3DLibrary library;
    ASSERT_TRUE(library);
    EXPECT_EQ(library.Bind<int(__cdecl*)()>("GetFunctionCount")(), 21);
    auto name = library.Bind<int(__cdecl*)(int, char*)>("GetFunctionName");
    // The filler shows that a refused index leaves the caller's buffer untouched. With 21
    // functions the last valid index is 20, so 21 is refused.
    char out[128] = "unchanged";
    EXPECT_EQ(name(21, out), 0);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(name(4, out), 1);
    EXPECT_STREQ(out, "SetPosition");
    auto count = library.Bind<int(__cdecl*)(int)>("GetParamCount");
    EXPECT_EQ(count(17), 3);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(count(-1), 0);
    int answer = 0;
    EXPECT_EQ(ParamName(library, 3, 1, &answer), "Height");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(ParamName(library, 14, 0, &answer), "Bool (1 or 0)");
    // Function 3 has Height at index 1, and index 2 is past its end, so the answer is 0.
    ParamName(library, 3, 2, &answer);
    EXPECT_EQ(answer, 0);
    auto type = library.Bind<int(__cdecl*)(int, int)>("GetParamType");
    EXPECT_EQ(type(13, 0), 3);
    EXPECT_EQ(type(13, 1), 1);
    EXPECT_EQ(type(11, 0), 2);
    auto typeOf = library.Bind<int(__cdecl*)(const char*, int)>("GetParamTypeFromString");
    EXPECT_EQ(typeOf("SetText", 0), 3);
    // Names are matched with their case; an unknown name answers 0, just as a parameter index past
    // the end does.
    EXPECT_EQ(typeOf("settext", 0), 0);
    EXPECT_EQ(typeOf("SetText", 1), 0);
    // Ordinals are part of the interface.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(ProgramPath(LibraryName).c_str()),
                                                     MAKEINTRESOURCEA(104))),
              reinterpret_cast<void*>(library.Bind<void*>("ZTX_SetPosition")));
}

TEST(Text3DLibrary, DrawsItsPreviewWithoutAnObject)
{
    Text3DLibrary library;
    ASSERT_TRUE(library);
    CMemoryDc dc(nullptr);
    // A new memory DC holds only a 1 x 1 monochrome bitmap, so the preview needs a real one
    // selected.
    CBitmapHandle bitmap(CreateBitmap(120, 40, 1, 32, nullptr));
    CSelectScope select(dc.Get(), bitmap.Get());
    EXPECT_GT(library.Bind<int(__cdecl*)(HDC, int, int)>("DrawPreview")(dc.Get(), 120, 40), 0);
    // A point in the middle near the top edge must show the dialog face colour. The mask keeps the
    // three colour bytes.
    EXPECT_EQ(GetPixel(dc.Get(), 60, 2), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

TEST(Text3DLibrary, KeepsItsSceneInTheHostWindow)
{
    Text3DLibrary library;
    ASSERT_TRUE(library);
    // Declared after the library, so the windows go first, while the DLL is still loaded, even
    // when an assertion ends the test early.
    HostWindows windows;
    auto create = library.Bind<CreateExtensionProc>("CreateExtension");
    auto destroy = library.Bind<DestroyExtensionProc>("DestroyExtension");
    // With no scene there is nothing to destroy and the answer is 0; the same call answers 1 at
    // the end of the test.
    EXPECT_EQ(destroy(), 0);
    // Script functions without an object do nothing.
    EXPECT_EQ(library.Call("GetText").resultKind, ExtensionNoResult);
    ASSERT_EQ(create("Z:\\app.exe", windows.top, windows.host, 1, 2), 1);
    // A second create is refused while the first scene lives.
    EXPECT_EQ(create("Z:\\app.exe", windows.top, windows.host, 1, 2), 0);

    HWND scene = FindWindowExA(windows.host, nullptr, "D3D Window", nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ClientRectOf(scene).right, 200);
    EXPECT_EQ(ClientRectOf(scene).bottom, 100);

    ExtensionCallBlock text = library.Call("GetText");
    ASSERT_EQ(text.resultKind, ExtensionTextResult);
    EXPECT_STREQ(text.textResult, "Text 3D");
    // 255 is RGB(255, 0, 0), so the text starts out red.
    EXPECT_EQ(library.Number("GetTextColor"), 255);
    EXPECT_EQ(library.Number("GetSpeed"), 1);
    EXPECT_EQ(library.Number("GetTextX"), 0);
    EXPECT_EQ(library.Number("GetX"), 0);
    EXPECT_EQ(library.Number("GetWidth"), 200);

    char empty[] = "";
    // An empty text is ignored and the default stays.
    library.Call("SetText", {empty});
    EXPECT_STREQ(library.Call("GetText").textResult, "Text 3D");
    // Missing arguments change nothing.
    library.Call("SetText");
    library.Call("SetPosition", {});
    EXPECT_EQ(library.Number("GetX"), 0);

    // Pixel positions and sizes are passed as pointers to 32-bit integers, the text's position in
    // the scene as pointers to doubles.
    int32_t x = 10, y = 20, width = 150, height = 60;
    library.Call("SetPosition", {&x, &y});
    EXPECT_EQ(library.Number("GetX"), 10);
    EXPECT_EQ(library.Number("GetY"), 20);
    // Resizing must keep the position set just before.
    library.Call("SetSize", {&width, &height});
    EXPECT_EQ(library.Number("GetX"), 10);
    EXPECT_EQ(library.Number("GetY"), 20);
    EXPECT_EQ(library.Number("GetHeight"), 60);

    double position[] = {0.5, 2.0, -1.0};
    library.Call("SetTextPosition", {&position[0], &position[1], &position[2]});
    EXPECT_EQ(library.Number("GetTextY"), 2);
    EXPECT_EQ(library.Number("GetTextZ"), -1);

    // A text result stays readable until the next one.
    char hello[] = "Hello";
    library.Call("SetText", {hello});
    ExtensionCallBlock kept = library.Call("GetText");
    library.Number("GetSpeed");
    EXPECT_STREQ(kept.textResult, "Hello");

    // Speed 0, a long face name and a text with bytes past 126 draw without harm.
    double still = 0.0;
    library.Call("SetSpeed", {&still});
    // A LOGFONT face name holds 31 characters and a terminator, so 120 is far too long for it.
    std::string face(120, 'F');
    int32_t size = 30;
    library.Call("SetTextFont", {face.data(), &size});
    char accented[] = "caf\xE9 \x01\xFF";
    library.Call("SetText", {accented});
    Sleep(20);
    library.Call("Refresh");
    EXPECT_EQ(library.Number("GetSpeed"), 0);

    EXPECT_EQ(destroy(), 1);
    EXPECT_FALSE(IsWindow(scene));
    EXPECT_TRUE(IsWindow(windows.host));
}

// A scene whose window is closed (as a fatal Direct3D error closes it) stops drawing and leaves
// the host program running: no quit message reaches its thread.
TEST(Text3DLibrary, AClosedSceneLeavesTheHostRunning)
{
    Text3DLibrary library;
    ASSERT_TRUE(library);
    HostWindows windows;
    ASSERT_EQ(library.Bind<CreateExtensionProc>("CreateExtension")("Z:\\app.exe", windows.top, windows.host, 1, 2), 1);
    HWND scene = FindWindowExA(windows.host, nullptr, "D3D Window", nullptr);
    ASSERT_NE(scene, nullptr);
    // The scene belongs to this thread, so the message is handled before SendMessageA returns and
    // the window can be checked at once.
    SendMessageA(scene, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(scene));
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    library.Call("Refresh");
    char face[] = "Arial";
    int32_t size = 20;
    library.Call("SetTextFont", {face, &size});
    // The object outlives its window: the text is still known, the width reads 0, and destroying
    // it still answers 1.
    EXPECT_STREQ(library.Call("GetText").textResult, "Text 3D");
    EXPECT_EQ(library.Number("GetWidth"), 0);
    EXPECT_EQ(library.Bind<DestroyExtensionProc>("DestroyExtension")(), 1);
    EXPECT_TRUE(IsWindow(windows.host));
}

// The text turns red in its window, and green after a click that sets the colour 65280.
TEST(Text3DProgram, DrawsTheTurningTextAndTakesItsColour)
{
    TestProject project;
    project.Embed("extension/text3d.ext", ReadFileBytes(ProgramPath(LibraryName)), PackedExtension);
    DialogRecord* main = project.AddDialog("MAIN");
    ObjectRecord* text = project.AddObject(main, TypeExtension, "Text", {10, 10, 210, 110});
    // The path must be the one the library was embedded under above.
    text->m_properties = {std::string("Extension") + PropertySeparator + "extension/text3d.ext"};
    ObjectRecord* green = project.AddObject(main, TypePushButton, "Green", {220, 10, 300, 40});
    project.AddObject(main, TypeFile, "Log");
    project.SetEvent(main->DialogObject(), 16, {
        R"(#Log.Open<#Application.GetExeFolder<> & "log.txt", "WRITE">)",
        "#Log.WriteLine<#Text.GetExtensionFunctionCount<>>",
        R"(#Log.WriteLine<#Text.CallExtensionFunction<"GetText">>)",
        R"(#Log.WriteLine<"[" & #Text.CallExtensionFunction<"setText", "lower"> & "]">)",
        R"(#Log.WriteLine<#Text.CallExtensionFunction<"GetTextColor">>)",
        R"(#Log.WriteLine<#Text.CallExtensionFunction<"SetText", "Text 3D">>)",
        "#Log.Close<>",
        "#Time.SetTimer<1, 40>",
    });
    // The timer started at the end of the previous event's lines fires this one, which asks for a
    // new frame each time.
    project.SetEvent(main->Slot(TypeTime), 0, {R"(#Text.CallExtensionFunction<"Refresh">)"});
    // 65280 is 0x00FF00, which is RGB(0, 255, 0).
    project.SetEvent(green, 0, {R"(#Text.CallExtensionFunction<"SetTextColor", "65280">)"});

    TempFolder folder;
    probe::Process program;
    ASSERT_TRUE(program.Start(project.Build(folder.Path())));
    HWND window = WaitForDialog(program, "MAIN caption");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(probe::BringToFront(window));
    // A control's window id is its object id plus 3000.
    HWND host = probe::FindChild(window, text->m_id + 3000);
    ASSERT_NE(host, nullptr);
    EXPECT_NE(FindWindowExA(host, nullptr, "D3D Window", nullptr), nullptr);

    // The text turns and the first frame takes time, so the count is polled. The black and white
    // counts are taken only on failure, to show what was on screen instead.
    EXPECT_TRUE(probe::WaitUntil([&] { return CountPixels(host, IsRed) > 40; }, 5000))
        << CountPixels(host, [](COLORREF c) { return c == 0; }) << " black, "
        << CountPixels(host, [](COLORREF c) { return c == 0xFFFFFF; }) << " white";
    RECT button = ClientRectOf(probe::FindChild(window, green->m_id + 3000));
    probe::ClickAt(probe::FindChild(window, green->m_id + 3000), {button.right / 2, button.bottom / 2});
    // Requiring no red as well as enough green shows that the old colour is gone from the whole
    // picture.
    EXPECT_TRUE(probe::WaitUntil(
        [&] { return CountPixels(host, IsGreen) > 40 && CountPixels(host, IsRed) == 0; }, 15000));

    probe::Send(window, WM_CLOSE);
    EXPECT_EQ(program.Wait(10000), 0u);
    // Line by line: the function count, the default text, nothing between the brackets because
    // "setText" has the wrong case, the colour before the click, and an empty line because SetText
    // returns no result.
    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), "21\r\nText 3D\r\n[]\r\n255\r\n\r\n");
}
