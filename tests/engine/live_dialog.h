// theRunEngine with a dialog "MAIN" whose window is made by the runtime itself, for tests of
// the dialog window procedure, the object factory and the actions on live controls.
#pragma once
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "framework/window.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/engine/program_builder.h"

// theRunEngine with "MAIN", opened as the runtime opens it; everything goes again at the end.
class LiveDialog : public ::testing::Test {
protected:
    static constexpr int SetTextAction = 24, GetArgumentAction = 19;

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
    ObjectRecord* Add(int type, RECT rect, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        ObjectRecord* object = engine.NewObjectRecord(main->m_id, type);
        object->m_x = rect.left;
        object->m_y = rect.top;
        object->m_width = rect.right - rect.left;
        object->m_height = rect.bottom - rect.top;
        object->m_style = style;
        return object;
    }
    // A line that writes the event's first arguments, joined by ",", into MAIN's caption.
    std::string WriteArguments(int count) const
    {
        std::string parameter;
        for (int i = 0; i < count; ++i) {
            if (i) parameter += program::Amp + "," + program::Amp;
            parameter += program::Call(main->m_id, TypeApplication, GetArgumentAction, {std::to_string(i)});
        }
        return program::Call(main->m_id, DialogObjectSlot, SetTextAction, {parameter});
    }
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
    std::string Caption() const { return GetWindowTextString(main->GetHwnd()); }
    // The value a parameter evaluates to, as a line of MAIN's start event (run at once).
    std::string Evaluate(const std::string& parameter)
    {
        ObjectRecord* self = main->DialogObject();
        self->m_events[program::Program::StartEvent].lines = {
            program::Call(main->m_id, TypeApplication, program::Application::Return, {parameter})};
        PrepareEvents(engine, *self);
        return RunEvent(engine, main, self, program::Program::StartEvent, {});
    }

    RuntimeEngine& engine = theRunEngine;
    DialogRecord* main = nullptr;
};

