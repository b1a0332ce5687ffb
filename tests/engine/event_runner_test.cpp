// Running events where programs as authors type them cannot reach: blocks without their
// partner, local variables of another dialog, and the message pump of a suspended dialog.
#include "runtime/engine/event_runner.h"

#include <gtest/gtest.h>

#include "runtime/engine/dialog_window.h"
#include "tests/engine/program_builder.h"

using namespace program;

TEST(Blocks, CommentsTakeNoPlaceAndEndlessBlocksEndTheRun)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    Obj ifs = p.IfBlock();
    Obj loop = p.Loop();
    // A comment between If and End If shifts the prepared indices; the jump still lands right.
    EXPECT_EQ(p.Run({ifs(If, {"0", "=", "1"}), "$ a note", n(NumberVar::AddOne), ifs(EndIf),
                     p.Return("after")}),
              "after");
    ASSERT_EQ(p.main->DialogObject()->m_events[Program::StartEvent].ExecutableCount(), 4);
    EXPECT_EQ(p.Run({"$ only", "$ comments"}), "");

    // Blocks without their partner end the run: nothing outside the event runs, nothing repeats.
    const std::vector<std::string> broken[] = {
        {ifs(If, {"0", "=", "1"}), p.Return("in")},
        {loop(While, {"0", "=", "1"}), p.Return("in")},
        {n(NumberVar::AddOne), loop(EndWhile), p.Return("after")},
        {n(NumberVar::AddOne), p.App()(Application::Break), p.Return("after")},
        {n(NumberVar::AddOne), p.App()(Application::Continue), p.Return("after")},
    };
    for (const auto& lines : broken) {
        p.Object(n)->m_numbers.clear();
        EXPECT_EQ(p.Run(lines), "");
    }
    EXPECT_EQ(p.Object(n)->m_numbers.at(0), 1);  // ran once, not over again
}

TEST(LocalVariables, ASlotTheFrameDoesNotHaveIsRefused)
{
    // A local variable of another dialog names a slot of that dialog, which the running
    // frame does not have: it answers its preset and touches nothing.
    Program p;
    DialogRecord* other = p.AddDialog("Other");
    p.Add(TypeLocalNumberVar, other);
    Obj foreign = p.Add(TypeLocalNumberVar, other);  // slot 1 there
    Obj foreignText = p.Add(TypeLocalTextVar, other);
    Obj mine = p.Add(TypeLocalNumberVar);            // slot 0 here: the frame has one number
    std::string numbers = Cat({foreign(NumberVar::Set, {"9"}), foreign(NumberVar::Get)});
    EXPECT_EQ(p.Run({mine(NumberVar::Set, {"7"}), p.Return(numbers)}), "00");
    std::string texts = Cat({foreignText(TextVar::Set, {"x"}), foreignText(TextVar::GetLength),
                             foreignText(TextVar::FindChar, {"x"})});
    EXPECT_EQ(p.Run({p.Return(texts)}), "0-1");
    EXPECT_EQ(p.Run({mine(NumberVar::Set, {"7"}), p.Return(mine(NumberVar::Get))}), "7");
}

TEST(EndApplication, WithoutAMainWindowTheRunGoesOn)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    p.Run({p.App()(Application::EndApplication), n(NumberVar::AddOne)});
    EXPECT_EQ(p.Object(n)->m_numbers.at(0), 1);
}

TEST(SuspendedDialog, OneMessageIsPumpedBetweenTwoInstructions)
{
    // The suspended procedure finds its dialog in the engine that runs: this test uses it.
    RuntimeEngine& engine = theRunEngine;
    DialogRecord* dialog = engine.NewDialogRecord();
    dialog->DialogObject()->m_name = "MAIN";
    TestWindow& window = Open(dialog);
    int seen = 0;
    bool closedByOwnProcedure = false;
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP + 1) ++seen;
        if (message == WM_CLOSE) closedByOwnProcedure = true;
        return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    };
    Obj n{dialog->m_id, engine.NewObjectRecord(dialog->m_id, TypeNumberVar)->m_id};
    dialog->DialogObject()->m_events[16].lines = {n(NumberVar::AddOne), n(NumberVar::AddOne)};
    for (auto& object : dialog->m_objects) PrepareEvents(engine, *object);

    SuspendDialogEvents(*dialog);
    for (int k = 0; k < 3; ++k) PostMessageA(window.GetHwnd(), WM_APP + 1, 0, 0);
    RunEvent(engine, dialog, dialog->DialogObject(), 16, {});
    MSG left;
    int remaining = 0;
    while (PeekMessageA(&left, window.GetHwnd(), WM_APP + 1, WM_APP + 1, PM_REMOVE)) ++remaining;
    EXPECT_EQ(remaining, 1);  // two instructions, two messages
    EXPECT_EQ(seen, 0);       // the suspended procedure passes nothing to the dialog's own

    // A close request resumes the events and reaches the dialog's own procedure.
    PostMessageA(window.GetHwnd(), WM_CLOSE, 0, 0);
    RunEvent(engine, dialog, dialog->DialogObject(), 16, {});
    EXPECT_TRUE(closedByOwnProcedure);
    EXPECT_EQ(dialog->m_eventsSuspended, 0);

    // Not suspended: nothing is pumped.
    PostMessageA(window.GetHwnd(), WM_APP + 1, 0, 0);
    RunEvent(engine, dialog, dialog->DialogObject(), 16, {});
    EXPECT_TRUE(PeekMessageA(&left, window.GetHwnd(), WM_APP + 1, WM_APP + 1, PM_REMOVE));
    engine.m_dialogs.clear();
}

TEST(StatementLines, AWholeTextIsHandedBackOnlyWhereItIsShown)
{
    // The runner drops a line's result, so the text actions that hand back the whole text leave
    // none there; the single-step view shows each line's result and gets the whole text.
    Program p;
    Obj t = p.Add(TypeTextVar);
    p.Run({t(TextVar::Set, {"ab"})});
    struct Case {
        std::string line;
        const char* shown;  // the text after the line has run twice
    };
    const Case cases[] = {
        {t(TextVar::Add, {"cd"}), "abcdcd"},
        {t(TextVar::SetChar, {"0", "A"}), "Abcdcd"},
        {t(TextVar::ToUpper), "ABCDCD"},
        {t(TextVar::ToLower), "abcdcd"},
        {t(TextVar::Get), "abcdcd"},
    };
    std::vector<std::string>& lines = p.main->DialogObject()->m_events[Program::StartEvent].lines;
    lines.clear();
    for (const Case& c : cases) lines.push_back(c.line);
    p.PrepareAll();
    RunFrame frame;
    frame.engine = &p.engine;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        ExecuteInstruction(p.main, p.main->DialogObject(), Program::StartEvent, i, frame);
        EXPECT_EQ(frame.ResultText(), "") << cases[i].shown;
        ExecuteInstruction(p.main, p.main->DialogObject(), Program::StartEvent, i, frame, true);
        EXPECT_EQ(frame.ResultText(), cases[i].shown);
    }
}
