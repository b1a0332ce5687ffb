// Programs typed as authors type them, run by the runtime in this process on the one run engine,
// with "MAIN" opened as a real dialog window when a test needs windows.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "framework/file.h"
#include "framework/window.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"
#include "tests/support/bmp_file.h"
#include "tests/support/test_support.h"

namespace graphics {

// Gives a test a small program of its own on the shared run engine: SetUp unloads the old project,
// reads the instruction catalogue and makes the MAIN record, and Add puts objects on it. Run
// encodes typed lines into MAIN's start event and runs it; Evaluate wraps one expression in a
// Return call to get its value. Open is needed just for tests that use real windows, and TearDown
// takes the window and the project away again. Snapshot and PixelOf read a picture's pixels back
// for checking.
class LiveProgram : public ::testing::Test {
protected:
    // The index in m_events of the event that Run fills and runs.
    static constexpr int StartEvent = 16;

    void SetUp() override
    {
        // The engine is one global object, so what an earlier test loaded has to go first.
        engine.UnloadProject();
        ASSERT_TRUE(ParseCatalogue(engine, testing_support::SourcePath("data/english.lan")));
        main = engine.NewDialogRecord();
        main->DialogObject()->m_name = "MAIN";
        main->DialogObject()->m_width = 320;
        main->DialogObject()->m_height = 240;
        // Open can create MAIN's window only once its class is registered.
        RegisterDialogClass(GetModuleHandleA(nullptr));
    }
    void TearDown() override
    {
        engine.m_running = 0;
        // The window goes before the project, because DestroyWindow calls the window procedure at
        // once, while the records still exist. The handle is null if the test did not call Open.
        if (HWND window = main->GetHwnd()) DestroyWindow(window);
        engine.UnloadProject();
    }

    // The rectangle gives edges, while the record keeps a size: the default {10, 10, 110, 40}
    // becomes 100 wide and 30 high at (10, 10).
    ObjectRecord* Add(int type, const std::string& name, RECT rect = {10, 10, 110, 40})
    {
        ObjectRecord* object = engine.NewObjectDefaults(main->m_id, type);
        object->m_name = name;
        object->m_x = rect.left;
        object->m_y = rect.top;
        object->m_width = rect.right - rect.left;
        object->m_height = rect.bottom - rect.top;
        return object;
    }
    static std::string Id(const ObjectRecord* object) { return std::to_string(object->m_id); }

    // MAIN as the runtime opens it.
    HWND Open()
    {
        PrepareDialogsForRun();
        CreateDialogWindow(main->m_id, -1, 0);
        engine.m_running = 1;
        HWND window = main->GetHwnd();
        // SWP_NOSIZE makes the two zeros count for nothing, so MAIN keeps its size.
        SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        // Paints now, since no message loop runs here.
        UpdateWindow(window);
        return window;
    }

    // Runs the lines as MAIN's start event; its result.
    std::string Run(const std::vector<std::string>& lines)
    {
        ObjectRecord* self = main->DialogObject();
        std::vector<std::string>& event = self->m_events[StartEvent].lines;
        // Each call replaces the event, so lines from an earlier Run do not run again; what they
        // did to the objects stays.
        event.clear();
        for (const std::string& line : lines) {
            std::string token;
            // A line that cannot be encoded fails the test with its text but does not stop it:
            // ASSERT_TRUE cannot be used in a function that returns a value.
            EXPECT_TRUE(EncodeInstructionLine(engine, main->m_id, line, token, true)) << line;
            event.push_back(token);
        }
        // Comes after the lines are in place and before the event runs.
        PrepareEvents(engine, *self);
        return RunEvent(engine, main, self, StartEvent, {});
    }
    // What one typed parameter evaluates to.
    std::string Evaluate(const std::string& parameter) { return Run({"#Application.Return<" + parameter + ">"}); }

    // An item of the program's embedded files, already read.
    void Embed(const std::string& name, const std::string& bytes)
    {
        EmbeddedItem item;
        item.name = name;
        item.file = std::make_unique<CMemoryFile>();
        item.file->Write(bytes.data(), bytes.size());
        item.size = static_cast<int64_t>(bytes.size());
        // Moved because the item owns its memory file through a unique_ptr and cannot be copied.
        engine.EmbeddedFiles.push_back(std::move(item));
    }
    // A DataBuffer's bytes, or "(none)" without a memory file.
    static std::string BufferBytes(const ObjectRecord* buffer)
    {
        const CMemoryFile* file = buffer->m_pMemFile.get();
        if (!file) return "(none)";
        // Takes the data from the start over its full length, whatever the file's position.
        return std::string(reinterpret_cast<const char*>(file->Data()), static_cast<size_t>(file->GetLength()));
    }
    static void SetBuffer(ObjectRecord* buffer, const std::string& bytes)
    {
        // Replaces the memory file, so a pointer to the earlier one must not be used afterwards.
        buffer->m_pMemFile = std::make_unique<CMemoryFile>();
        buffer->m_pMemFile->Write(bytes.data(), bytes.size());
        // Writing leaves the position at the end; back at the start, a reader gets the first byte.
        buffer->m_pMemFile->SeekToBegin();
    }

    RuntimeEngine& engine = theRunEngine;
    DialogRecord* main = nullptr;
};

// The pixels of a picture, read once.
class Snapshot {
public:
    explicit Snapshot(const CImageBitmap* picture)
    {
        // A null or empty picture leaves the size 0 x 0, so At answers CLR_INVALID for any point.
        if (!picture || picture->IsEmpty()) return;
        size_ = picture->GetSize();
        pixels_.resize(static_cast<size_t>(size_.cx) * static_cast<size_t>(size_.cy));
        BITMAPINFO info = TopDown32Info(size_);
        CClientDc screen(nullptr);
        GetDIBits(screen.Get(), picture->GetHandle(), 0, static_cast<UINT>(size_.cy), pixels_.data(), &info,
                  DIB_RGB_COLORS);
    }
    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= size_.cx || y >= size_.cy) return CLR_INVALID;
        DWORD p = pixels_[static_cast<size_t>(y) * size_.cx + x];
        // A 32-bit DIB pixel keeps red in bits 16 to 23, a COLORREF in bits 0 to 7, so the ends
        // swap: 0x00FF0000 becomes 255, which is red.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The right and bottom edges are left out, so {0, 0, 3, 3} covers nine pixels.
    int Count(RECT rect, COLORREF colour) const
    {
        int count = 0;
        for (LONG y = rect.top; y < rect.bottom; ++y)
            for (LONG x = rect.left; x < rect.right; ++x) count += At(x, y) == colour;
        return count;
    }
    SIZE Size() const { return size_; }

private:
    SIZE size_{0, 0};
    std::vector<DWORD> pixels_;
};

// Reads the whole picture for one pixel; for many pixels, keep one Snapshot and ask it.
inline COLORREF PixelOf(const CImageBitmap* picture, int x, int y)
{
    return Snapshot(picture).At(x, y);
}

}  // namespace graphics
