// Dialog functions and sub-application exports: arguments, return values, nesting, and the
// end of a function that calls itself without end.
#include "runtime/engine/dialog_functions.h"

#include <gtest/gtest.h>

#include "framework/message_box.h"
#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// Defines functions in the slots of a dialog, calls them from program text and compares the text
// that comes back. The fixture opens the main dialog and adds a NumberVar, counter, whose value
// records side effects: a parameter or line that adds to it leaves a trace if it was evaluated.
// CallOf builds a call as an operand, so calls can be nested or joined with other text, and
// nothing runs until Evaluate, Run or RunEvent is given the lines. Each test has its own Program,
// so counts start at zero.
class Functions : public ::testing::Test {
protected:
    Functions()
    {
        Open(p.main);
        counter = p.Add(TypeNumberVar);
    }

    Obj App(const DialogRecord* dialog) const { return Program::BuiltIn(dialog, TypeApplication); }
    std::string Argument(int index, const DialogRecord* dialog = nullptr) const
    {
        return App(dialog ? dialog : p.main)(Application::GetArgument, {std::to_string(index)});
    }
    // A call of a function, as an operand.
    std::string CallOf(const std::string& dialog, const std::string& name,
                       std::vector<std::string> arguments = {}) const
    {
        // The call action takes the dialog and the function name as its first two parameters, so
        // the function's argument 0 is the third.
        arguments.insert(arguments.begin(), {dialog, name});
        return p.Functions()(CallFunctionAction, arguments);
    }
    double Counted() const
    {
        const std::vector<double>& numbers = p.Object(counter)->m_numbers;
        // The vector stays empty until the variable is first written, which counts as 0 here.
        return numbers.empty() ? 0 : numbers[0];
    }

    Program p;
    Obj counter;
};

}  // namespace

TEST_F(Functions, PassArgumentsAndReturnTheirValue)
{
    Obj app = p.App();
    p.SetFunction(p.main, 0, "Count", {p.Return(Cat({"n=", app(Application::GetArgumentCount)}))});
    p.SetFunction(p.main, 1, "Twice", {p.Return(Argument(0) + Times + "2")});
    // Argument indexes start at 0, so 31 is the last of the 32 arguments that a call passes on.
    p.SetFunction(p.main, 2, "Last",
                  {p.Return(Cat({app(Application::GetArgumentCount), ":", Argument(31)}))});
    p.SetFunction(p.main, 3, "Silent", {counter(NumberVar::AddOne)});

    std::vector<std::string> forty;
    for (int k = 1; k <= 40; ++k) forty.push_back(std::string("a").append(std::to_string(k)));
    forty[32] = counter(NumberVar::Add, {"100"});  // the 33rd argument is never evaluated

    struct Case { std::string call; const char* result; };
    const Case cases[] = {
        {CallOf("", "Count"), "n=0"},
        {CallOf("MAIN", "Count", {"x"}), "n=1"},
        {CallOf("MAIN", "Twice", {"21"}), "42"},
        {CallOf("", "Twice", {CallOf("", "Twice", {"1.5"})}), "6"},
        {CallOf("", "Last", forty), "32:a32"},
        {CallOf("", "Silent", {"ignored"}), ""},
        {CallOf("", "Nobody", {counter(NumberVar::AddOne)}), ""},  // arguments are still evaluated
        {CallOf("Elsewhere", "Count"), ""},
        {CallOf("not a name", "Count"), ""},
    };
    // The nested Twice case runs from the inside out: 1.5 becomes 3, then 6.
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.call), c.result) << c.result;
    EXPECT_EQ(Counted(), 2);  // Silent once, Nobody's argument once, the 33rd never
}

TEST_F(Functions, SeeTheirOwnArgumentsAndLocals)
{
    Obj local = p.Add(TypeLocalTextVar);
    // Inner adds to its local without setting it first, so "fin" also proves that the local starts
    // empty and does not hold the caller's text.
    p.SetFunction(p.main, 0, "Inner",
                  {local(TextVar::Add, {"in"}), p.Return(Cat({Argument(0), local(TextVar::Get)}))});
    std::string seen =
        Cat({CallOf("", "Inner", {"f"}), "/", Argument(0), "/", local(TextVar::Get)});
    // The caller's argument and local are read after the call returns, so they must have survived
    // it: "event" and "caller".
    std::string result =
        p.Run({local(TextVar::Set, {"caller"}), p.Return(seen)}, CallerValue{"event"});
    EXPECT_EQ(result, "fin/event/caller");
}

TEST_F(Functions, OfAClosedDialogDoNotRunNorReadTheirArguments)
{
    DialogRecord* other = p.AddDialog("Other");
    p.SetFunction(other, 0, "F", {App(other)(Application::Return, {"ran"})});
    EXPECT_EQ(p.Evaluate(CallOf("Other", "F", {counter(NumberVar::AddOne)})), "");
    // The closed dialog's call left its argument unread, unlike a call to an unknown function in
    // an open dialog, which still evaluates its arguments.
    EXPECT_EQ(Counted(), 0);

    Open(other);
    EXPECT_EQ(p.Evaluate(CallOf("Other", "F", {counter(NumberVar::AddOne)})), "ran");
    EXPECT_EQ(Counted(), 1);
}

TEST_F(Functions, EmptyDialogNameMeansTheCallersDialogAndTheLowerSlotWins)
{
    DialogRecord* other = p.AddDialog("Other");
    Open(other);
    p.SetFunction(p.main, 5, "Who", {App(p.main)(Application::Return, {"main"})});
    p.SetFunction(other, 7, "Who", {App(other)(Application::Return, {"other 7"})});
    // Set after slot 7 on purpose: the slot number decides, not the order in which the functions
    // were added.
    p.SetFunction(other, 3, "Who", {App(other)(Application::Return, {"other 3"})});
    // Other's event calls "" / "Who": its own function.
    Obj otherFunctions = Program::BuiltIn(other, TypeFunctions);
    other->DialogObject()->m_events[Program::StartEvent].lines = {
        App(other)(Application::Return, {otherFunctions(CallFunctionAction, {"", "Who"})})};
    p.PrepareAll();
    EXPECT_EQ(RunEvent(p.engine, other, other->DialogObject(), Program::StartEvent, {}), "other 3");
    EXPECT_EQ(p.Evaluate(CallOf("", "Who")), "main");
}

TEST_F(Functions, ReturnFromDeepInsideBlocksEndsTheFunctionAtOnce)
{
    Obj app = p.App();
    Obj ifs = p.IfBlock();
    Obj loop = p.Loop();
    Obj i = p.Add(TypeLocalNumberVar);
    // The loop condition always holds, so only Return can end the function. With argument 4, i
    // climbs from 0 to 5, the first value above it.
    p.SetFunction(p.main, 0, "FirstAbove", {
        loop(While, {"1", "=", "1"}),
            i(NumberVar::AddOne),
            ifs(If, {i(NumberVar::Get), ">", Argument(0)}),
                app(Application::Return, {i(NumberVar::Get)}),
                counter(NumberVar::Add, {"1000"}),  // never reached
            ifs(EndIf),
        loop(EndWhile),
    });
    // The second call gives 2 only because i starts from 0 again; a value kept from the first call
    // would give 6.
    std::string both = Cat({CallOf("", "FirstAbove", {"4"}), ",", CallOf("", "FirstAbove", {"1"})});
    EXPECT_EQ(p.Evaluate(both), "5,2");
    EXPECT_EQ(Counted(), 0);
}

TEST_F(Functions, RecurseAndStopCleanlyWhenTheyNeverEnd)
{
    Obj app = p.App();
    Obj ifs = p.IfBlock();
    // Sum adds its argument to the sum of the numbers below it and stops at 0: 3 + 2 + 1 + 0 is 6.
    p.SetFunction(p.main, 0, "Sum", {
        ifs(If, {Argument(0), "<=", "0"}),
            app(Application::Return, {"0"}),
        ifs(EndIf),
        p.Return(Argument(0) + Plus + CallOf("", "Sum", {Argument(0) + Minus + "1"})),
    });
    // The counter goes up before the nested call, so it records how deep the runs went; the line
    // after Return would add a million if a stopped run went on.
    p.SetFunction(p.main, 1, "Forever", {
        counter(NumberVar::AddOne),
        p.Return(CallOf("", "Forever")),
        counter(NumberVar::Add, {"1000000"}),
    });

    CMessageBoxCapture boxes;
    // 400 * 401 / 2 is 80200. The 401 nested runs must fit within the depth limit without a
    // message.
    EXPECT_EQ(p.Evaluate(CallOf("", "Sum", {"400"})), "80200");
    EXPECT_TRUE(boxes.Boxes().empty());

    EXPECT_EQ(p.Evaluate(CallOf("", "Forever")), "");
    ASSERT_EQ(boxes.Boxes().size(), 1u);  // one message, after every run has stopped
    EXPECT_NE(boxes.Boxes()[0].text.find("nested too deep"), std::string::npos);
    EXPECT_GE(Counted(), 100);             // it went deep
    EXPECT_LT(Counted(), 1000000);         // and no run went on after the stop
    // Every stopped run must also have left the stack, or later calls would start with less room.
    EXPECT_EQ(p.engine.m_runStack.Depth(), 0);

    EXPECT_EQ(p.Evaluate(CallOf("", "Sum", {"3"})), "6");  // runs work again afterwards
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(Functions, SubApplicationExportsPassTheDeclaredArguments)
{
    DialogRecord* library = p.AddDialog("Library");
    Open(library);
    std::string sum = Argument(0, library) + Plus + Argument(1, library);
    p.SetFunction(library, 4, "Add2",
                  {App(library)(Application::Return,
                                {Cat({sum, "/", App(library)(Application::GetArgumentCount)})})});
    // The four lists run in parallel: the same index gives an export's name, its target as
    // dialog:function, its return kind and its declared parameters.
    p.engine.ExportNames = {"Sum", "Broken", "Lost"};
    p.engine.ExportTargets = {"Library:Add2", "Add2", "Nowhere:Add2"};
    p.engine.ExportReturnKinds = {"Number", "Number", "Number"};
    p.engine.ExportParameters = {{"a", "b"}, {"a"}, {"a"}};
    Obj functions = p.Functions();
    // Sum declares two parameters, so only 2 and 3 are passed: their sum is 5 and the argument
    // count 2.
    EXPECT_EQ(p.Evaluate(functions(CallExport, {"Sum", "2", "3", counter(NumberVar::AddOne)})),
              "5/2");
    EXPECT_EQ(Counted(), 0);  // the third was never read
    // The missing second argument adds nothing to the sum, and the count reports the one argument
    // given.
    EXPECT_EQ(p.Evaluate(functions(CallExport, {"Sum", "2"})), "2/1");
    EXPECT_EQ(p.Evaluate(functions(CallExport, {"Broken", "1"})), "");  // no dialog named ""
    EXPECT_EQ(p.Evaluate(functions(CallExport, {"Lost", counter(NumberVar::AddOne)})), "");
    EXPECT_EQ(p.Evaluate(functions(CallExport, {"sum", "1", "1"})), "");  // names are exact
    // Still zero: Lost names a dialog that does not exist, so its argument was not evaluated.
    EXPECT_EQ(Counted(), 0);
}
