// The single-step debugger inside this process: what the debug window's two lines say at each
// step, what F12 during a step does, and that nothing waits while stepping is off. The keys are
// answered by the test; the real keyboard is the end-to-end test's.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/project_script.h"
#include "authoring/shell/single_step_debugger.h"
#include "runtime/engine/debug_window.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/run_application.h"
#include "tests/authoring/project_on_disk.h"
#include "tests/support/test_support.h"

using testing_support::SourcePath;
using testing_support::TempFolder;
using StepKey = CSingleStepDebugger::StepKey;

namespace {

constexpr int StartEvent = 16;

class SingleStepDebugger : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogRecord* main = project.AddDialog("MAIN", "Waiting");
        project.engine.AppName = "Runner";
        project.SetEvent(main, main->DialogObject(), StartEvent,
                         {"#Application.GetName<>", "#MAIN.SetText<\"x\">"});
        main->DialogObject()->m_events[StartEvent].debugFlag = 1;
        project.Save();

        engine.UnloadProject();
        engine.ClearProjectTables();
        ASSERT_TRUE(ParseCatalogue(engine, SourcePath("data/english.lan")));
        ASSERT_TRUE(LoadProjectScript(engine, project.path));
        engine.m_hInstance = GetModuleHandleA(nullptr);
        PrepareDialogsForRun();
    }
    void TearDown() override
    {
        engine.Stepper = nullptr;
        engine.UnloadProject();
        engine.ClearProjectTables();
    }

    // Runs MAIN's start event with the debugger answering keys in turn (Next once they run
    // out); gives the two status lines as each step showed them.
    std::vector<std::pair<std::string, std::string>> RunStart(std::vector<StepKey> keys)
    {
        std::vector<std::pair<std::string, std::string>> shown;
        CSingleStepDebugger debugger(engine, [&] {
            shown.emplace_back(engine.DebugEventText, engine.DebugInstructionText);
            return shown.size() <= keys.size() ? keys[shown.size() - 1] : StepKey::Next;
        });
        engine.Stepper = &debugger;
        DialogRecord* main = engine.FindDialogByName("MAIN");
        RunEvent(engine, main, main->DialogObject(), StartEvent, {""});
        engine.Stepper = nullptr;
        return shown;
    }

    TempFolder temp;
    ProjectOnDisk project{temp.Path(), "stepper"};
    RuntimeEngine& engine = theRunEngine;
};

TEST_F(SingleStepDebugger, EachStepShowsTheEventAndTheInstructionWithItsResult)
{
    CDebugWindowScope window;
    ASSERT_TRUE(window.Ready());
    ASSERT_NE(engine.DebugWindow, nullptr);
    const auto shown = RunStart({});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "MAIN : MAIN : Start");
    EXPECT_EQ(shown[0].second, "\"Runner\" = #Application.GetName<>");
    EXPECT_EQ(shown[1].first, "MAIN : MAIN : Start");
    EXPECT_EQ(shown[1].second, "\"\" = #MAIN.SetText<\"x\">");
    // Both lines are emptied once the event has run to its end.
    EXPECT_EQ(engine.DebugEventText, "");
    EXPECT_EQ(engine.DebugInstructionText, "");
    EXPECT_EQ(engine.DebuggerActive, 1);
}

TEST_F(SingleStepDebugger, F12DuringAStepLetsTheRestRunFreely)
{
    CDebugWindowScope window;
    ASSERT_TRUE(window.Ready());
    EXPECT_EQ(RunStart({StepKey::Stop}).size(), 1u);
    EXPECT_EQ(engine.DebuggerActive, 0);
    EXPECT_EQ(engine.DebugInstructionText, "");
    EXPECT_EQ(RunStart({}).size(), 0u);

    // F12 in the debug window switches stepping on again.
    SendMessageA(engine.DebugWindow, WM_KEYDOWN, VK_F12, 0);
    EXPECT_EQ(engine.DebuggerActive, 1);
    EXPECT_EQ(RunStart({}).size(), 2u);
}

TEST_F(SingleStepDebugger, WithDebuggingOffNothingWaits)
{
    engine.DebugEnabled = 0;
    CDebugWindowScope window;
    ASSERT_TRUE(window.Ready());
    EXPECT_EQ(engine.DebugWindow, nullptr);
    EXPECT_EQ(RunStart({}).size(), 0u);
    EXPECT_EQ(engine.DebugEventText, "");
}

}  // namespace
