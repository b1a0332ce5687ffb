// Running events: conditions, blocks and loops, return, end application, local variables, and
// the message pump of a suspended dialog.
#include "runtime/engine/event_runner.h"

#include <gtest/gtest.h>

#include "runtime/engine/dialog_window.h"
#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// "yes" when the condition holds, else "no".
std::string Check(Program& p, const std::string& left, const std::string& op,
                  const std::string& right)
{
    Obj ifs = p.IfBlock();
    return p.Run({ifs(If, {left, op, right}), p.Return("yes"), ifs(EndIf), p.Return("no")});
}

}  // namespace

TEST(Conditions, NumbersCompareAsNumbersAndEverythingElseAsText)
{
    Program p;
    struct Case { const char* left; const char* op; const char* right; const char* holds; };
    const Case cases[] = {
        {"10", "<", "9", "no"},     {"10", "<", "9a", "yes"},  // text: "1" sorts before "9"
        {"2", "<", "10", "yes"},    {"5", "=", "5.0", "yes"},  {"5.", "=", "5", "yes"},
        {"-.5", "<", "0", "yes"},   {"0.0", "=", "0", "no"},   {"0", "=", "-0", "no"},
        {"00", "=", "0", "no"},     {" 5", "=", "5", "no"},    {"+5", "=", "5", "no"},
        {"1e2", "=", "100", "no"},  {"1.2.3", ">", "1", "yes"}, {"", "=", "", "yes"},
        {"", "<", "0", "yes"},      {"B", "<", "a", "yes"},    {"abc", "<", "abd", "yes"},
        {"ab", "<", "abc", "yes"},  {"x", "!=", "x", "no"},    {"3", ">=", "3", "yes"},
        {"3", "<=", "2", "no"},     {"3", ">", "2", "yes"},    {"\xE9", ">", "z", "yes"},
        {"1", "==", "1", "no"},     {"1", "", "1", "no"},      {"1", "=<", "1", "no"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(p, c.left, c.op, c.right), c.holds)
            << c.left << " " << c.op << " " << c.right;
}

TEST(Blocks, IfElseAndNestedBlocksTakeTheRightBranch)
{
    Program p;
    Obj out = p.Add(TypeTextVar);
    Obj ifs = p.IfBlock();
    auto trace = [&](const std::string& mark) { return out(TextVar::Add, {mark}); };
    struct Case { const char* a; const char* b; const char* trace; };
    const Case cases[] = {
        {"1", "1", "ABDE"}, {"1", "0", "ACXDE"}, {"0", "1", "E"}, {"0", "0", "E"},
    };
    for (const Case& c : cases) {
        p.Object(out)->m_strings.clear();
        p.Run({
            ifs(If, {c.a, "=", "1"}),
                trace("A"),
                ifs(If, {c.b, "=", "1"}),
                    trace("B"),
                ifs(Else),
                    trace("C"),
                    ifs(If, {"1", "=", "1"}),  // skipped as a whole when its branch is
                        trace("X"),
                    ifs(EndIf),
                ifs(EndIf),
                trace("D"),
            ifs(Else),
            ifs(EndIf),
            trace("E"),
        });
        EXPECT_EQ(p.Object(out)->m_strings.at(0), c.trace) << c.a << c.b;
    }
}

TEST(Blocks, LoopsWithIfElseBreakAndContinue)
{
    Program p;
    Obj i = p.Add(TypeLocalNumberVar);
    Obj out = p.Add(TypeTextVar);
    Obj ifs = p.IfBlock();
    Obj loop = p.Loop();
    Obj math = p.Math();
    p.Run({
        i(NumberVar::Set, {"0"}),
        loop(While, {"1", "=", "1"}),
            i(NumberVar::AddOne),
            ifs(If, {i(NumberVar::Get), "=", "3"}),
                p.App()(Application::Continue),
            ifs(EndIf),
            ifs(If, {i(NumberVar::Get), ">", "7"}),
                ifs(If, {"1", "=", "1"}),
                    p.App()(Application::Break),  // leaves the loop from two Ifs deep
                ifs(EndIf),
            ifs(EndIf),
            ifs(If, {math(15 /* Mod */, {i(NumberVar::Get), "2"}), "=", "0"}),
                out(TextVar::Add, {"e" + Amp + i(NumberVar::Get)}),
            ifs(Else),
                out(TextVar::Add, {"o" + Amp + i(NumberVar::Get)}),
            ifs(EndIf),
        loop(EndWhile),
        out(TextVar::Add, {"."}),
    });
    EXPECT_EQ(p.Object(out)->m_strings.at(0), "o1e2e4o5e6o7.");
}

TEST(Blocks, NestedLoopsRetestTheirHeads)
{
    Program p;
    Obj a = p.Add(TypeNumberVar);
    Obj b = p.Add(TypeNumberVar);
    Obj n = p.Add(TypeNumberVar);
    Obj loop = p.Loop();
    p.Run({
        a(NumberVar::Set, {"0"}),
        loop(While, {a(NumberVar::Get), "<", "3"}),
            b(NumberVar::Set, {"0"}),
            loop(While, {b(NumberVar::Get), "<", "4"}),
                n(NumberVar::AddOne),
                b(NumberVar::AddOne),
            loop(EndWhile),
            a(NumberVar::AddOne),
        loop(EndWhile),
    });
    EXPECT_EQ(p.Object(n)->m_numbers.at(0), 12);
}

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

TEST(Blocks, TheResultIsEmptyUnlessTheEventReturns)
{
    Program p;
    Obj text = p.Add(TypeTextVar);
    EXPECT_EQ(p.Run({text(TextVar::Add, {"written"})}), "");
    EXPECT_EQ(p.Run({p.Return("first"), p.Return("second")}), "first");
    // A return inside a parameter gives its value as the operand and does not end the run.
    EXPECT_EQ(p.Run({text(TextVar::Set, {p.Return("inner")}), p.Return(text(TextVar::Get))}),
              "inner");
}

TEST(LocalVariables, StartEmptyInEveryRunAndStayInTheirFrame)
{
    Program p;
    Obj n = p.Add(TypeLocalNumberVar);
    Obj t = p.Add(TypeLocalTextVar);
    Obj t2 = p.Add(TypeLocalTextVar);
    const std::vector<std::string> lines = {
        p.Return(Cat({n(NumberVar::Get), "|", t(TextVar::Get), "|", t2(TextVar::Get)})),
    };
    const std::vector<std::string> set = {
        n(NumberVar::Set, {"5"}), t(TextVar::Set, {"a"}), t2(TextVar::Set, {"b"}), lines[0],
    };
    EXPECT_EQ(p.Run(set), "5|a|b");
    EXPECT_EQ(p.Run(lines), "0||");
    EXPECT_EQ(p.Object(n)->m_numbers.size(), 0u);  // nothing lands in the object itself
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

namespace {

// MAIN's window answers a close request by running MAIN's close event: "-1" refuses it.
void CloseThroughCloseEvent(Program& p, TestWindow& window, bool& closed)
{
    window.onMessage = [&p, &closed](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CLOSE) return std::nullopt;
        std::string answer =
            RunEvent(p.engine, p.main, p.main->DialogObject(), Program::CloseEvent, {});
        if (answer == "-1") return -1;
        closed = true;
        return 0;
    };
}

}  // namespace

TEST(EndApplication, ClosesMainUnlessItsCloseEventRefuses)
{
    Program p;
    Obj n = p.Add(TypeNumberVar);
    bool closed = false;
    CloseThroughCloseEvent(p, Open(p.main), closed);
    auto& closeEvent = p.main->DialogObject()->m_events[Program::CloseEvent].lines;
    const std::vector<std::string> program = {
        n(NumberVar::AddOne), p.App()(Application::EndApplication), n(NumberVar::AddOne),
    };

    closeEvent = {p.Return("-1")};
    p.engine.m_running = 1;
    p.Run(program);
    EXPECT_FALSE(closed);
    EXPECT_EQ(p.Object(n)->m_numbers.at(0), 2);  // refused: the run went on
    EXPECT_EQ(p.engine.m_running, 1);

    closeEvent = {p.Return("0")};
    p.Run(program);
    EXPECT_TRUE(closed);
    EXPECT_EQ(p.Object(n)->m_numbers.at(0), 3);  // accepted: the run ended there
    EXPECT_EQ(p.engine.m_running, 0);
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
