// Controls of a dialog opened in this process the way the runtime opens it, and their actions
// run one at a time as the answer of an event.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "framework/window.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/engine/program_builder.h"

namespace controls {

// One action with its parameters and the result it must answer.
struct Case {
    int action;
    std::vector<std::string> parameters;
    std::string result;
};

// theRunEngine with the dialog "MAIN"; its objects get their windows from Open. Everything goes
// again at the end of the test.
class LiveControls : public ::testing::Test {
protected:
    static constexpr int ReturnAction = 23;
    static constexpr int RunEventNumber = 16;

    void SetUp() override
    {
        engine.UnloadProject();
        main = engine.NewDialogRecord();
        main->DialogObject()->m_name = "MAIN";
        main->DialogObject()->m_width = 400;
        main->DialogObject()->m_height = 300;
        RegisterDialogClass(GetModuleHandleA(nullptr));
    }
    void TearDown() override
    {
        engine.m_running = 0;
        if (HWND window = main->GetHwnd()) DestroyWindow(window);
        engine.UnloadProject();
    }

    ObjectRecord* Add(int type, RECT rect = {10, 10, 200, 120}, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        ObjectRecord* object = engine.NewObjectRecord(main->m_id, type);
        object->m_x = rect.left;
        object->m_y = rect.top;
        object->m_width = rect.right - rect.left;
        object->m_height = rect.bottom - rect.top;
        object->m_style = style;
        return object;
    }
    void SetProperty(ObjectRecord* object, const std::string& name, const std::string& value)
    {
        std::string entry = name;
        entry += PropertySeparator;
        entry += value;
        object->m_properties.push_back(entry);
    }
    // Creates the dialog's window with every object's window, shown and painted.
    HWND Open()
    {
        PrepareDialogsForRun();
        CreateDialogWindow(main->m_id, -1, 0);
        engine.m_running = 1;
        HWND window = main->GetHwnd();
        SetWindowPos(window, HWND_TOP, 50, 50, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        UpdateWindow(window);
        return window;
    }

    // One call of an action of the object, as a parameter.
    std::string CallOf(const ObjectRecord* object, int action, const std::vector<std::string>& parameters = {}) const
    {
        return program::Call(main->m_id, object->m_id, action, parameters);
    }
    // Runs the action and answers its result.
    std::string Do(const ObjectRecord* object, int action, const std::vector<std::string>& parameters = {})
    {
        ObjectRecord* self = main->DialogObject();
        self->m_events[RunEventNumber].lines = {
            program::Call(main->m_id, TypeApplication, ReturnAction, {CallOf(object, action, parameters)})};
        PrepareEvents(engine, *self);
        return RunEvent(engine, main, self, RunEventNumber, {});
    }
    // Runs the cases one after the other on the object.
    void Run(const ObjectRecord* object, const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            std::string shown;
            for (const std::string& p : c.parameters) shown += p + ",";
            EXPECT_EQ(Do(object, c.action, c.parameters), c.result) << c.action << " (" << shown << ")";
        }
    }
    static std::string Id(const ObjectRecord* object) { return std::to_string(object->m_id); }

    RuntimeEngine& engine = theRunEngine;
    DialogRecord* main = nullptr;
};

}  // namespace controls

namespace controls {

// Puts an item into the engine's embedded files, already read into memory.
inline void Embed(RuntimeEngine& engine, const std::string& name, const std::string& bytes)
{
    EmbeddedItem item;
    item.name = name;
    item.file = std::make_unique<CMemoryFile>();
    item.file->Write(bytes.data(), bytes.size());
    item.size = static_cast<int64_t>(bytes.size());
    engine.EmbeddedFiles.push_back(std::move(item));
}

inline COLORREF PixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

}  // namespace controls
