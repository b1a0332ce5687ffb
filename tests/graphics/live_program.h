// Programs typed as authors type them, run by the runtime in this process on the one run engine,
// with "MAIN" opened as a real dialog window when a test needs windows.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "framework/window.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

namespace graphics {

class LiveProgram : public ::testing::Test {
protected:
    static constexpr int StartEvent = 16;

    void SetUp() override
    {
        engine.UnloadProject();
        ASSERT_TRUE(ParseCatalogue(engine, testing_support::SourcePath("data/english.lan")));
        main = engine.NewDialogRecord();
        main->DialogObject()->m_name = "MAIN";
        main->DialogObject()->m_width = 320;
        main->DialogObject()->m_height = 240;
        RegisterDialogClass(GetModuleHandleA(nullptr));
    }
    void TearDown() override
    {
        engine.m_running = 0;
        if (HWND window = main->GetHwnd()) DestroyWindow(window);
        engine.UnloadProject();
    }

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
        SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        UpdateWindow(window);
        return window;
    }

    // Runs the lines as MAIN's start event; its result.
    std::string Run(const std::vector<std::string>& lines)
    {
        ObjectRecord* self = main->DialogObject();
        std::vector<std::string>& event = self->m_events[StartEvent].lines;
        event.clear();
        for (const std::string& line : lines) {
            std::string token;
            EXPECT_TRUE(EncodeInstructionLine(engine, main->m_id, line, token, true)) << line;
            event.push_back(token);
        }
        PrepareEvents(engine, *self);
        return RunEvent(engine, main, self, StartEvent, {});
    }
    // What one typed parameter evaluates to.
    std::string Evaluate(const std::string& parameter) { return Run({"#Application.Return<" + parameter + ">"}); }

    RuntimeEngine& engine = theRunEngine;
    DialogRecord* main = nullptr;
};

}  // namespace graphics
