// The interpreter running programs as authors type them: evaluation of parameters, conditions,
// blocks and loops, return, end application, local variables and dialog functions.
#include <gtest/gtest.h>

#include <sstream>

#include "authoring/project/project_data_writer.h"
#include "framework/message_box.h"
#include "runtime/engine/field_source.h"
#include "tests/project/authored_program.h"

using authored::Program;

namespace {

// Runs If left op right and checks whether it holds ("yes") or not ("no").
void ExpectHolds(Program& p, const char* left, const char* op, const char* right,
                 const char* holds)
{
    // The operator is put in quotes because signs such as "<" would otherwise be read as part of
    // the line. The operands go in as given, so each caller decides whether they are quoted, plain
    // or calls.
    std::string condition = std::string(left) + ", \"" + op + "\", " + right;
    // If the condition holds, the first Return ends the run; if not, the block is skipped and the
    // run reaches the second.
    EXPECT_EQ(p.Run({"#IfBlock.If<" + condition + ">", "#Application.Return<yes>",
                     "#IfBlock.EndIf<>", "#Application.Return<no>"}),
              holds)
        << condition;
}

}  // namespace

// * and / bind first; +, - and & share the lower level and go from left to right. So 1 + 2 & 3
// joins 3 and 3 to "33", while 1 & 2 + 3 joins "12" and then adds 3 to get 15.
TEST(AuthoredPrograms, ParametersFoldByTwoPrecedenceLevels)
{
    Program p;
    p.Add(TypeTextVar, "Text");
    // The text variable keeps its value from run to run, so the cases below can read 42 from it.
    p.Run({"#Text.Set<42>"});
    struct Case { const char* parameter; const char* value; };
    const Case cases[] = {
        {"3 * 4 + 5", "17"},
        {"2 + 3 * 4", "14"},
        {"10 / 4", "2.5"},
        {"8 / 2 / 2", "2"},
        {"1 - 2 - 3", "-4"},
        {"\"0.1\" + \"0.2\"", "0.3"},
        {"\"007\"", "007"},  // one operand keeps its text
        {"\"007\" + 0", "7"},
        {"\"hello world\"", "hello world"},
        {"\"ab\" & \"cd\"", "abcd"},
        {"\"ab\" & 1 + 1", "1"},  // "ab1" counts as 0
        {"1 & 2 + 3", "15"},
        {"1 + 2 & 3", "33"},
        {"2 & 3 * 4", "212"},
        {"word + 1", "1"},
        {"-5", "-5"},
        {"\"1e3\" * 1", "1000"},
        {"\"-.5\" * 2", "-1"},
        {"1 / 0", "inf"},  // no trap
        {"#Text.Get<>", "42"},
        {"#Text.Get<> + 1", "43"},
        {"\"<\" & #Text.Get<> & \">\"", "<42>"},
        {"#Text.Get<> * #Text.Get<>", "1764"},
        {"\"\"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Evaluate(c.parameter), c.value) << c.parameter;

    // A call nested in the parameter of a nested call runs once, where its handler reads it.
    p.Add(TypeNumberVar, "Count");
    // The inner Add raises Count to 1 and hands back 1; the outer adds that and hands back 2. A
    // second run of the inner call would make the result larger.
    EXPECT_EQ(p.Evaluate("\"n=\" & #Count.Add<#Count.Add<1>>"), "n=2");
}

// Numbers are compared only if both sides are written as numbers; otherwise both are compared as
// text. The cases mark the border: "5." and "-.5" are numbers, while "+5", "1e2", a leading blank
// and the zeros "0.0", "-0" and "00" are text.
TEST(AuthoredPrograms, ConditionsCompareNumbersAsNumbersAndTheRestAsText)
{
    Program p;
    struct Case { const char* left; const char* op; const char* right; const char* holds; };
    const Case cases[] = {
        {"10", "<", "9", "no"},     {"10", "<", "9a", "yes"},  // text: "1" sorts before "9"
        {"2", "<", "10", "yes"},    {"5", "=", "\"5.0\"", "yes"},
        {"\"5.\"", "=", "5", "yes"}, {"\"-.5\"", "<", "0", "yes"},
        {"\"0.0\"", "=", "0", "no"}, {"0", "=", "\"-0\"", "no"},
        {"\"00\"", "=", "0", "no"},  {"\" 5\"", "=", "5", "no"},
        {"\"+5\"", "=", "5", "no"},  {"\"1e2\"", "=", "100", "no"},
        {"\"\"", "=", "\"\"", "yes"}, {"B", "<", "a", "yes"},
        {"abc", "<", "abd", "yes"}, {"ab", "<", "abc", "yes"},
        {"x", "!=", "x", "no"},     {"3", ">=", "3", "yes"},
        {"3", "<=", "2", "no"},     {"1", "==", "1", "no"},  // not an operator: false
    };
    for (const Case& c : cases) ExpectHolds(p, c.left, c.op, c.right, c.holds);
}

TEST(AuthoredPrograms, ConditionsOnCharactersAndOnNumbersActionsHandBack)
{
    // A one-character literal such as ";" compares as text, a number-like one as a number,
    // whatever a call on the other side hands back.
    Program p;
    p.Add(TypeTextVar, "Text");
    p.Add(TypeNumberVar, "N");
    // The characters are at index 0 "a", 1 ";", 2 "5", 3 "-" and 4 ".", so the length is 5 and
    // index 9 is past the end. N keeps "-0" as its text.
    p.Run({"#Text.Set<\"a;5-.\">", "#N.Set<\"-0\">"});
    struct Case { const char* left; const char* op; const char* right; const char* holds; };
    // Pow<10, 20> equals a literal of twenty nines because both become the same double. Sqrt<2>
    // equals "1.414214" because a number handed back is compared in its six-decimal form.
    const Case cases[] = {
        {"#Text.GetChar<1>", "=", "\";\"", "yes"},
        {"#Text.GetChar<0>", "=", "\";\"", "no"},
        {"#Text.GetChar<1>", "<", "\"<\"", "yes"},   // ";" sorts before "<"
        {"\";\"", "=", "#Text.GetChar<1>", "yes"},
        {"#Text.GetChar<2>", "=", "\"5.0\"", "yes"},  // numbers
        {"#Text.GetChar<2>", "<", "10", "yes"},
        {"#Text.GetChar<2>", "<", "\"10a\"", "no"},  // text: "5" sorts after "1"
        {"#Text.GetChar<3>", "=", "\"-\"", "yes"},   // a lone sign or point is text
        {"#Text.GetChar<4>", "<", "0", "yes"},        // "." sorts before "0"
        {"#Text.GetChar<9>", "=", "\"\"", "yes"},     // none: the empty text
        {"#Text.GetChar<9>", "=", "0", "no"},
        {"#Math.Mod<7, 4>", "=", "\"3.0\"", "yes"},
        {"#Math.Mod<7, 4>", "=", "\"03\"", "yes"},
        {"#Math.Mod<7, 4>", "<", "10", "yes"},       // as texts "3" would sort after "10"
        {"#Math.Mod<7, 4>", "=", "\";\"", "no"},
        {"#Math.Mod<7, 4>", ">", "\";\"", "no"},     // text: "3" sorts before ";"
        {"#Text.GetLength<>", ">", "\"4.5\"", "yes"},
        {"#Text.GetLength<>", "=", "\"5 \"", "no"},
        {"#Math.Pow<10, 20>", "=", "99999999999999999999", "yes"},
        {"#N.Get<>", "=", "0", "no"},                // "-0" is text
        {"#N.Get<>", "<", "0", "yes"},
        {"#Math.Sqrt<2>", "=", "\"1.414214\"", "yes"},
    };
    for (const Case& c : cases) ExpectHolds(p, c.left, c.op, c.right, c.holds);
}

TEST(AuthoredPrograms, TextActionsHandBackTheWholeTextWhereItIsRead)
{
    // Add, SetChar, ToLower and ToUpper change the text alike as lines of their own and as calls
    // nested in a parameter; nested, they hand back the whole new text.
    Program p;
    p.Add(TypeTextVar, "Text");
    p.Add(TypeLocalTextVar, "Local");
    struct Case { std::vector<std::string> lines; const char* result; };
    // The same cases run on a lasting and on a local variable. Each starts with Set, since the
    // lasting one still holds the text of the case before.
    for (std::string v : {"#Text.", "#Local."}) {
        // Left open on purpose; each line built from it adds the closing ">".
        std::string ret = "#Application.Return<";
        // Calls in one parameter run from left to right, each on the text the last one left:
        // Add<cd> gives "abcd", then Add<e> gives "abcde". In Add<Add<c>> the inner call first
        // makes "abc" and hands it back, and the outer appends it to that new text, giving
        // "abcabc".
        const Case cases[] = {
            {{v + "Set<ab>", v + "Add<cd>", ret + v + "Get<>>"}, "abcd"},
            {{v + "Set<ab>", v + "Add<cd>"}, ""},  // a line's result is not the event's
            {{v + "Set<ab>", ret + v + "Add<cd> & \"|\" & " + v + "Add<e>>"}, "abcd|abcde"},
            {{v + "Set<ab>", v + "Add<" + v + "Add<c>>", ret + v + "Get<>>"}, "abcabc"},
            {{v + "Set<abc>", v + "SetChar<1, X>", ret + v + "SetChar<0, y> & " + v + "Get<>>"},
             "yXcyXc"},
            {{v + "Set<aBc>", v + "ToUpper<>", ret + v + "Get<> & " + v + "ToLower<>>"},
             "ABCabc"},
            {{v + "Set<ab>", "#IfBlock.If<" + v + "Add<x>, \"=\", abx>", ret + "yes>",
              "#IfBlock.EndIf<>"},
             "yes"},
        };
        // Names only the last line on failure, as that is where the result is read.
        for (const Case& c : cases) EXPECT_EQ(p.Run(c.lines), c.result) << c.lines.back();
    }
}

TEST(AuthoredPrograms, LoopsWithIfElseBreakAndContinue)
{
    Program p;
    p.Add(TypeLocalNumberVar, "i");
    p.Add(TypeTextVar, "Out");
    // The counter goes up before the Continue; after it, the loop would stay at 3 for ever. Round
    // 3 writes nothing, rounds 1, 2 and 4 to 7 write their parity and number, and round 8 breaks
    // before writing, after which the final "." shows that the run goes on behind EndWhile.
    p.Run({
        "#WhileBlock.While<1, \"=\", 1>",
        "    #i.AddOne<>",
        "    #IfBlock.If<#i.Get<>, \"=\", 3>",
        "        #Application.Continue<>",
        "    #IfBlock.EndIf<>",
        "    #IfBlock.If<#i.Get<>, \">\", 7>",
        "        #IfBlock.If<1, \"=\", 1>",
        "            #Application.Break<>",  // leaves the loop from two Ifs deep
        "        #IfBlock.EndIf<>",
        "    #IfBlock.EndIf<>",
        "    #IfBlock.If<#Math.Mod<#i.Get<>, 2>, \"=\", 0>",
        "        #Out.Add<\"e\" & #i.Get<>>",
        "    #IfBlock.Else<>",
        "        #Out.Add<\"o\" & #i.Get<>>",
        "    #IfBlock.EndIf<>",
        "#WhileBlock.EndWhile<>",
        "#Out.Add<\".\">",
    });
    EXPECT_EQ(p.Value("Out"), "o1e2e4o5e6o7.");
}

TEST(AuthoredPrograms, NestedBlocksOfAnyDepth)
{
    Program p;
    p.Add(TypeNumberVar, "a");
    p.Add(TypeNumberVar, "b");
    p.Add(TypeNumberVar, "n");
    p.Add(TypeTextVar, "Out");
    // The inner counter is set back to 0 in each outer round. For a = 0, 1, 2 the inner loop finds
    // b above a 3, 2 and 1 times, so n is 6, and b equal to a once each, which gives three "=".
    p.Run({
        "#a.Set<0>",
        "#WhileBlock.While<#a.Get<>, \"<\", 3>",
        "    #b.Set<0>",
        "    #WhileBlock.While<#b.Get<>, \"<\", 4>",
        "        #IfBlock.If<#b.Get<>, \"=\", #a.Get<>>",
        "            #Out.Add<\"=\">",
        "        #IfBlock.Else<>",
        "            #IfBlock.If<#b.Get<>, \">\", #a.Get<>>",
        "                #n.AddOne<>",
        "            #IfBlock.EndIf<>",
        "        #IfBlock.EndIf<>",
        "        #b.AddOne<>",
        "    #WhileBlock.EndWhile<>",
        "    #a.AddOne<>",
        "#WhileBlock.EndWhile<>",
    });
    EXPECT_EQ(p.Value("n"), "6");  // pairs with b above a among 3 x 4
    EXPECT_EQ(p.Value("Out"), "===");
}

TEST(AuthoredPrograms, ACommentedOutLineTakesNoPlace)
{
    Program p;
    p.Add(TypeNumberVar, "n");
    // The false If must jump behind EndIf. If the commented line counted as a place, the jump
    // could land wrongly and run AddOne or miss the Return; n staying 0 and the result "after"
    // rule out both.
    EXPECT_EQ(p.Run({"#IfBlock.If<0, \"=\", 1>", "$#n.AddOne<>", "#n.AddOne<>", "#IfBlock.EndIf<>",
                     "#Application.Return<after>"}),
              "after");
    EXPECT_EQ(p.Value("n"), "0");
    // A program with nothing but comments still runs and gives the empty result.
    EXPECT_EQ(p.Run({"$ only", "$ comments"}), "");
}

TEST(AuthoredPrograms, ReturnEndsTheRunAndOtherwiseTheResultIsEmpty)
{
    Program p;
    p.Add(TypeTextVar, "Text");
    // Add hands back its new text, but only a Return sets the result of the run.
    EXPECT_EQ(p.Run({"#Text.Add<written>"}), "");
    EXPECT_EQ(p.Run({"#Application.Return<first>", "#Application.Return<second>"}), "first");
    // In a parameter, a return gives its value as the operand and does not end the run.
    EXPECT_EQ(p.Run({"#Text.Set<#Application.Return<inner>>", "#Application.Return<#Text.Get<>>"}),
              "inner");
}

TEST(AuthoredPrograms, LocalVariablesStartEmptyInEveryRun)
{
    Program p;
    p.Add(TypeLocalNumberVar, "n");
    p.Add(TypeLocalTextVar, "t");
    EXPECT_EQ(p.Run({"#n.Set<5>", "#t.Set<a>", "#Application.Return<#n.Get<> & \"|\" & #t.Get<>>"}),
              "5|a");
    // A run of its own, after the one that set both variables: the number reads as 0 again and the
    // text as empty, so nothing is carried over.
    EXPECT_EQ(p.Evaluate("#n.Get<> & \"|\" & #t.Get<>"), "0|");
}

TEST(AuthoredPrograms, EndApplicationUnlessTheCloseEventRefuses)
{
    Program p;
    p.Add(TypeNumberVar, "n");
    bool closed = false;
    // Stands in for the window's handling of messages. It answers only WM_CLOSE: -1 refuses and 0
    // accepts, and for other messages the empty optional says that no answer is given here.
    auto closeRequest = [&p, &closed](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CLOSE) return std::nullopt;
        // The close request runs MAIN's close event, whose "-1" refuses it.
        std::string answer =
            RunEvent(p.engine, p.main, p.main->DialogObject(), Program::CloseEvent, {});
        if (answer == "-1") return -1;
        closed = true;
        return 0;
    };
    program::Open(p.main).onMessage = closeRequest;
    // One AddOne on each side of EndApplication makes n tell where the run stopped: a refused
    // close adds 2, an accepted one adds 1.
    const std::vector<std::string> program = {
        "#n.AddOne<>",
        "#Application.EndApplication<>",
        "#n.AddOne<>",
    };
    // Set by hand, as no application loop runs here; an accepted close must bring it back to 0.
    p.engine.m_running = 1;

    p.SetEvent(p.main->DialogObject(), Program::CloseEvent, {"#Application.Return<-1>"});
    p.Run(program);
    EXPECT_FALSE(closed);
    EXPECT_EQ(p.Value("n"), "2");  // refused: the run went on
    EXPECT_EQ(p.engine.m_running, 1);

    // Without a Return the close event gives the empty text, which is not "-1", so the close goes
    // through.
    p.SetEvent(p.main->DialogObject(), Program::CloseEvent, {"$ no refusal"});
    p.Run(program);
    EXPECT_TRUE(closed);
    EXPECT_EQ(p.Value("n"), "3");  // accepted: the run ended there
    EXPECT_EQ(p.engine.m_running, 0);
}

namespace {

// The base for the function tests. Counter records side effects, so a test can tell from its value
// whether, and how often, an argument or a line was run.
class Functions : public ::testing::Test {
protected:
    Functions()
    {
        // Functions run only in an open dialog, so MAIN is opened before any test body starts.
        program::Open(p.main);
        p.Add(TypeNumberVar, "Counter");
    }
    Program p;
};

}  // namespace

TEST_F(Functions, TakeArgumentsAndReturnAValue)
{
    p.SetFunction(p.main, 0, "Count",
                  {"#Application.Return<\"n=\" & #Application.GetArgumentCount<>>"});
    p.SetFunction(p.main, 1, "Twice", {"#Application.Return<#Application.GetArgument<0> * 2>"});
    // Reads index 31, the thirty-second argument, which is the last one a function can get.
    p.SetFunction(p.main, 2, "Last", {
        "#Application.Return<#Application.GetArgumentCount<> & \":\" & "
        "#Application.GetArgument<31>>"});
    p.SetFunction(p.main, 3, "Silent", {"#Counter.AddOne<>"});

    std::string forty;
    // Numbers from 1, so argument index 31 is a32. The thirty-third would add 100 to Counter if it
    // were read.
    for (int k = 1; k <= 40; ++k)  // the 33rd is never read
        forty += k == 33 ? ", #Counter.Add<100>" : ", a" + std::to_string(k);

    struct Case { std::string call; const char* result; };
    // The first two parameters name the dialog and the function and are not counted as arguments,
    // so "\"\", Count" gives n=0. The nested case turns 1.5 into 3 and then into 6.
    const Case cases[] = {
        {"\"\", Count", "n=0"},
        {"MAIN, Count, x", "n=1"},
        {"MAIN, Twice, 21", "42"},
        {"\"\", Twice, #Functions.CallFunction<\"\", Twice, \"1.5\">", "6"},
        {"\"\", Last" + forty, "32:a32"},
        {"\"\", Silent, ignored", ""},
        {"\"\", Nobody, #Counter.AddOne<>", ""},  // the arguments still run
        {"Elsewhere, Count", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Evaluate("#Functions.CallFunction<" + c.call + ">"), c.result) << c.call;
    EXPECT_EQ(p.Value("Counter"), "2");  // Silent once, Nobody's argument once, the 33rd never
}

TEST_F(Functions, SeeTheirOwnArgumentsAndLocals)
{
    p.Add(TypeLocalTextVar, "Local");
    // The function's Local starts empty although the caller has set its own, so Add<in> gives "in"
    // and the result with argument f is "fin".
    p.SetFunction(p.main, 0, "Inner", {
        "#Local.Add<in>",
        "#Application.Return<#Application.GetArgument<0> & #Local.Get<>>",
    });
    // The caller reads its own argument and local after the call has returned, which shows that
    // both are back in place and were not replaced by those of the function.
    std::string result =
        p.Run({"#Local.Set<caller>",
               "#Application.Return<#Functions.CallFunction<\"\", Inner, f> & \"/\" & "
               "#Application.GetArgument<0> & \"/\" & #Local.Get<>>"},
              CallerValue{"event"});
    EXPECT_EQ(result, "fin/event/caller");
}

TEST_F(Functions, EmptyDialogNameMeansTheCallersDialogAndTheLowerSlotWins)
{
    DialogRecord* other = p.AddDialog("Other");
    program::Open(other);
    // Who is defined in both dialogs, and in Other twice. Slot 7 is filled before slot 3, so
    // "other 3" shows that the slot number decides and not the order of definition.
    p.SetFunction(p.main, 5, "Who", {"#Application.Return<main>"});
    p.SetFunction(other, 7, "Who", {"#Application.Return<\"other 7\">"});
    p.SetFunction(other, 3, "Who", {"#Application.Return<\"other 3\">"});
    p.SetEvent(other->DialogObject(), Program::StartEvent,
               {"#Application.Return<#Functions.CallFunction<\"\", Who>>"}, other);
    // The event is started directly below and not through Run or Evaluate, so the lines are
    // prepared here first.
    p.PrepareAll();
    EXPECT_EQ(RunEvent(p.engine, other, other->DialogObject(), Program::StartEvent, {}), "other 3");
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", Who>"), "main");
}

TEST_F(Functions, ReturnFromDeepInsideBlocksEndsTheFunctionAtOnce)
{
    p.Add(TypeLocalNumberVar, "i");
    // The Return is inside an If inside an endless loop, so only it can end the function. With
    // argument 4 the counter stops at 5, with argument 1 at 2; i starts afresh in each call, which
    // is why the second call does not go on from 5.
    p.SetFunction(p.main, 0, "FirstAbove", {
        "#WhileBlock.While<1, \"=\", 1>",
        "    #i.AddOne<>",
        "    #IfBlock.If<#i.Get<>, \">\", #Application.GetArgument<0>>",
        "        #Application.Return<#i.Get<>>",
        "        #Counter.Add<1000>",  // never reached
        "    #IfBlock.EndIf<>",
        "#WhileBlock.EndWhile<>",
    });
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", FirstAbove, 4> & \",\" & "
                         "#Functions.CallFunction<\"\", FirstAbove, 1>"),
              "5,2");
    EXPECT_EQ(p.Value("Counter"), "0");
}

TEST_F(Functions, OfAClosedDialogDoNotRunNorReadTheirArguments)
{
    DialogRecord* other = p.AddDialog("Other");
    // AddDialog leaves the dialog closed, so the function exists but may not run until Open is
    // called below.
    p.SetFunction(other, 0, "F", {"#Application.Return<ran>"});
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<Other, F, #Counter.AddOne<>>"), "");
    EXPECT_EQ(p.Value("Counter"), "0");
    program::Open(other);
    // The same call now runs, and its argument is read although F makes no use of it.
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<Other, F, #Counter.AddOne<>>"), "ran");
    EXPECT_EQ(p.Value("Counter"), "1");
}

TEST_F(Functions, RecurseAndStopWithAMessageWhenTheyNeverEnd)
{
    // Sum adds its argument to the sum of the smaller ones and stops at 0. For 400 that is 400 *
    // 401 / 2 = 80200 at 401 nested calls, a depth that must still work without a message.
    p.SetFunction(p.main, 0, "Sum", {
        "#IfBlock.If<#Application.GetArgument<0>, \"<=\", 0>",
        "    #Application.Return<0>",
        "#IfBlock.EndIf<>",
        "#Application.Return<#Application.GetArgument<0> + "
        "#Functions.CallFunction<\"\", Sum, #Application.GetArgument<0> - 1>>",
    });
    // AddOne stands before the nested call, so Counter ends up as the depth reached. The line
    // after the Return would add a million if any level went on.
    p.SetFunction(p.main, 1, "Forever", {
        "#Counter.AddOne<>",
        "#Application.Return<#Functions.CallFunction<\"\", Forever>>",
        "#Counter.Add<1000000>",
    });
    CMessageBoxCapture boxes;
    // The capture is set up before this call, so that the check below also proves that deep but
    // finite recursion shows no box.
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", Sum, 400>"), "80200");
    EXPECT_TRUE(boxes.Boxes().empty());

    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", Forever>"), "");
    ASSERT_EQ(boxes.Boxes().size(), 1u);  // one message, once every run has stopped
    EXPECT_NE(boxes.Boxes()[0].text.find("nested too deep"), std::string::npos);
    int depth = std::stoi(p.Value("Counter"));
    EXPECT_GE(depth, 100);      // it went deep
    EXPECT_LT(depth, 1000000);  // and nothing ran on after the stop

    // The stop must not outlast the run that caused it: a later call gives 3 + 2 + 1 = 6 and adds
    // no box.
    EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", Sum, 3>"), "6");  // runs work again
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(Functions, SubApplicationExportsPassTheDeclaredArguments)
{
    DialogRecord* library = p.AddDialog("Library");
    program::Open(library);
    // Plus and & share one level from left to right, so the sum is formed first and then joined: 2
    // and 3 give "5/2", where the part after the slash is the argument count.
    p.SetFunction(library, 4, "Add2", {
        "#Application.Return<#Application.GetArgument<0> + #Application.GetArgument<1> & \"/\" & "
        "#Application.GetArgumentCount<>>"});
    // The export lists run parallel by index: name, target, return kind and parameters. A target
    // is written as dialog, colon, function; Broken has no dialog part and calls nothing.
    p.engine.ExportNames = {"Sum", "Broken"};
    p.engine.ExportTargets = {"Library:Add2", "Add2"};
    p.engine.ExportReturnKinds = {"Number", "Number"};
    // The declared parameters limit what is passed: Sum takes two, so the third argument is not
    // even run. With one argument the count is 1 and the missing one adds 0, giving "2/1".
    p.engine.ExportParameters = {{"a", "b"}, {"a"}};
    EXPECT_EQ(p.Evaluate("#Functions.CallSubApplicationFunction<Sum, 2, 3, #Counter.AddOne<>>"),
              "5/2");
    EXPECT_EQ(p.Evaluate("#Functions.CallSubApplicationFunction<Sum, 2>"), "2/1");
    EXPECT_EQ(p.Evaluate("#Functions.CallSubApplicationFunction<Broken, 1>"), "");
    // Export names are case-sensitive, so "sum" does not find Sum.
    EXPECT_EQ(p.Evaluate("#Functions.CallSubApplicationFunction<sum, 1, 1>"), "");
    EXPECT_EQ(p.Value("Counter"), "0");  // the third argument was never read
}

// The program and the sub-application it carries both have a dialog Hello, and a MAIN, with a
// function SayHiFn each; the sub-application, as its build writes it, keeps its MAIN out.
TEST_F(Functions, SubApplicationExportsRunTheFunctionsOfTheirOwnDialogs)
{
    DialogRecord* hello = p.AddDialog("Hello");
    program::Open(hello);
    // Each function returns a text that names its program and dialog, so a call that ends up in
    // the wrong one shows in the result.
    p.SetFunction(p.main, 0, "SayHiFn", {"#Application.Return<\"program MAIN\">"});
    p.SetFunction(hello, 0, "SayHiFn", {"#Application.Return<\"program Hello\">"});

    authored::Program sub;
    DialogRecord* subHello = sub.AddDialog("Hello");
    sub.SetFunction(sub.main, 0, "SayHiFn", {"#Application.Return<\"mysub MAIN\">"});
    sub.SetFunction(subHello, 3, "SayHiFn", {"#Application.Return<\"mysub Hello\">"});
    sub.engine.ExportNames = {"SayHi", "SayMain"};
    sub.engine.ExportTargets = {"Hello:SayHiFn", "MAIN:SayHiFn"};
    sub.engine.ExportReturnKinds = {"String", "String"};
    sub.engine.ExportParameters = {{}, {}};
    // The sub-application is written to memory and read into the engine of the running program,
    // which already has its own dialogs.
    std::ostringstream data;
    ASSERT_TRUE(WriteProjectData(sub.engine, data, false));
    const std::string bytes = data.str();
    CFieldSource in(bytes);
    ASSERT_TRUE(p.engine.ReadProjectData(in, false));
    // MAIN and Hello of the program plus Hello of the sub-application, which comes last at index
    // 2. Two dialogs now have the same name.
    ASSERT_EQ(p.engine.DialogCount(), 3);
    // A dialog that has been read in is not open, and its functions would not run.
    program::Open(p.engine.DialogAt(2));

    struct Case { const char* exported; const char* result; };
    // The target's dialog name is looked up among the sub-application's own dialogs. SayMain must
    // give nothing and not "program MAIN".
    const Case cases[] = {
        {"SayHi", "mysub Hello"},
        {"SayMain", ""},   // the sub-application has no MAIN: nothing runs
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Evaluate(std::string("#Functions.CallSubApplicationFunction<") + c.exported + ">"),
                  c.result) << c.exported;

    // Closed, the sub-application's dialog is not stood in for by the program's.
    p.engine.DialogAt(2)->DialogObject()->m_pWindow.reset();
    // A search by name alone would find the program's open Hello and return "program Hello".
    EXPECT_EQ(p.Evaluate("#Functions.CallSubApplicationFunction<SayHi>"), "");
}

// A call's names written as literals are resolved when its line is prepared; names that are
// only known when the call runs are looked up then. Both must call the same function.
std::string Unresolved(const std::string& literal)
{
    // Joining an empty text leaves the value the same but makes the parameter an expression, so
    // the name is known only when the call runs.
    return literal + " & \"\"";
}

TEST_F(Functions, ArgumentsKeepTheirTextsAndTheNumbersTheseReadAs)
{
    p.Add(TypeNumberVar, "N");
    // Shows the argument plus 0, times 1, as text, and the argument count. The sum has to come
    // first: + and & go from left to right, so further on it would add to the joined text.
    p.SetFunction(p.main, 0, "Show", {
        "#Application.Return<#Application.GetArgument<0> + 0 & \"|\" & "
        "#Application.GetArgument<0> * 1 & \"|\" & #Application.GetArgument<0> & \"|\" & "
        "#Application.GetArgumentCount<>>"});
    p.Run({"#N.Set<0.1>", "#N.Add<0.2>"});  // 0.30000000000000004 as a number
    struct Case { const char* argument; const char* shown; };
    // A literal keeps its text while its number is formatted anew: "1e16" stays as it is but
    // counts as 10000000000000000. A computed value has only its formatted text, rounded to six
    // decimals, so "0.0000009" * 1 becomes 0.000001. Minus zero plus 0 is 0, but times 1 it stays
    // "-0".
    const Case cases[] = {
        {"#N.Get<>", "0.3|0.3|0.3|1"},
        {"0.1 + 0.2", "0.3|0.3|0.3|1"},
        {"\"1e16\"", "10000000000000000|10000000000000000|1e16|1"},
        {"\"1e16\" * 1", "10000000000000000|10000000000000000|10000000000000000|1"},
        {"\"1e15\" + 0", "1000000000000000|1000000000000000|1000000000000000|1"},
        {"\"9999999999999999\"", "10000000000000000|10000000000000000|9999999999999999|1"},
        {"123456789012345", "123456789012345|123456789012345|123456789012345|1"},
        {"\"-0\"", "0|-0|-0|1"},
        {"\"-0\" * 1", "0|-0|-0|1"},
        {"0", "0|0|0|1"},
        {"-17", "-17|-17|-17|1"},
        {"\"007\"", "7|7|007|1"},
        {"\"2.50\"", "2.5|2.5|2.50|1"},
        {"\"0.0000001\"", "0|0|0.0000001|1"},
        {"\"0.0000001\" * 1", "0|0|0|1"},
        {"\"0.0000009\" * 1", "0.000001|0.000001|0.000001|1"},
        {"\"1.0000004\" * 1", "1|1|1|1"},
        {"\" 5\"", "5|5| 5|1"},
        {"word", "0|0|word|1"},
        {"\"\"", "0|0||1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.Evaluate("#Functions.CallFunction<\"\", Show, " + std::string(c.argument) + ">"),
                  c.shown)
            << c.argument;
        // The same argument once more, with both names left open until the call runs; the results
        // may not differ.
        EXPECT_EQ(p.Evaluate("#Functions.CallFunction<" + Unresolved("MAIN") + ", " +
                             Unresolved("Show") + ", " + c.argument + ">"),
                  c.shown)
            << c.argument << " (names looked up as the call runs)";
    }
}

TEST_F(Functions, ResolvedAndUnresolvedNamesCallTheSameFunction)
{
    DialogRecord* other = p.AddDialog("Other");
    program::Open(other);
    p.AddDialog("Closed");
    DialogRecord* spaced = p.AddDialog("Not a name");  // no name lookup finds it
    program::Open(spaced);
    // Each dialog's Who returns a different text, so the result tells which dialog was called.
    p.SetFunction(p.main, 0, "Who", {"#Application.Return<main>"});
    p.SetFunction(other, 0, "Who", {"#Application.Return<other>"});
    p.SetFunction(spaced, 0, "Who", {"#Application.Return<spaced>"});
    // Calls Who with an empty dialog name twice, once as a literal and once computed, from the
    // dialog that no name lookup finds.
    p.SetEvent(spaced->DialogObject(), Program::StartEvent,
               {"#Application.Return<#Functions.CallFunction<\"\", Who> & "
                "#Functions.CallFunction<" + Unresolved("\"\"") + ", Who>>"},
               spaced);

    // reads is how often one call runs its argument, seen as the rise of Counter: 1 if the dialog
    // is found open, even when the function is missing, and 0 otherwise.
    struct Case { const char* dialog; const char* function; const char* result; int reads; };
    const Case cases[] = {
        {"\"\"", "Who", "main", 1},
        {"MAIN", "Who", "main", 1},
        {"Other", "Who", "other", 1},
        {"Closed", "Who", "", 0},      // not open: its arguments stay unread
        {"Nowhere", "Who", "", 0},     // no such dialog
        {"MAIN", "Nobody", "", 1},     // no such function: the arguments still run
        {"MAIN", "who", "", 1},        // names are case-sensitive
        {"\"Not a name\"", "Who", "", 0},
    };
    // A running total, as Counter is not set back between the calls.
    int reads = 0;
    for (const Case& c : cases) {
        // Each case is called with literal names and with computed ones; result and number of
        // reads must be the same both ways.
        for (bool resolved : {true, false}) {
            std::string dialog = resolved ? c.dialog : Unresolved(c.dialog);
            std::string function = resolved ? c.function : Unresolved(c.function);
            std::string call = "#Functions.CallFunction<" + dialog + ", " + function +
                               ", #Counter.AddOne<>>";
            EXPECT_EQ(p.Evaluate(call), c.result) << call;
            reads += c.reads;
            EXPECT_EQ(p.Value("Counter"), std::to_string(reads)) << call;
        }
    }

    // A call that is a line of its own; an empty name from a dialog whose name no lookup finds
    // calls nothing, however it is written.
    p.SetFunction(p.main, 1, "Count", {"#Counter.Add<10>"});
    // Here the calls are lines and not parameters, so their results are dropped and only the
    // effect on Counter is seen: each adds 10, which makes the 20 below.
    p.Run({"#Functions.CallFunction<\"\", Count>", "#Functions.CallFunction<" +
           Unresolved("\"\"") + ", Count>"});
    EXPECT_EQ(p.Value("Counter"), std::to_string(reads + 20));
    p.PrepareAll();
    // The dialog is open and has a Who function, but both ways of writing the empty name give
    // nothing, so the joined result is empty too.
    EXPECT_EQ(RunEvent(p.engine, spaced, spaced->DialogObject(), Program::StartEvent, {}), "");
}
