// The routing of (type, action) pairs: common actions, statements, gaps and the handlers that
// are not built yet.
#include "runtime/engine/action_routing.h"

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

// Looks pairs up with FindRoute, then runs small programs to see how a route, or the lack of one,
// affects a run. A route carries a code and, for some pairs, a handler; a pair without a route
// yields nullptr. The middle tests go through Program, which turns objects and action numbers into
// program lines, while the last one calls DispatchAction directly with a frame built by hand.
TEST(ActionRouting, CommonActionsBelongToTheRightTypes)
{
    for (int type = 0; type < ObjectTypeCount; ++type) {
        // Actions 0 and 1 are expected on dialogs and on every type from TypeByteArray up, actions
        // 2 to 30 only on dialogs and controls. A type outside both groups is not checked for
        // these numbers.
        bool common = type == TypeDialog || type >= TypeByteArray;
        bool window = type == TypeDialog || type >= FirstControlType;
        for (int action = 0; action <= 1 && common; ++action)
            EXPECT_NE(FindRoute(type, action), nullptr) << type;
        for (int action = 2; action <= 30 && window; ++action)
            EXPECT_NE(FindRoute(type, action), nullptr) << type << " " << action;
        // Action numbers just outside 0 to 70 must give nullptr for every type, so the lookup has
        // to check its bounds before it reads a route.
        EXPECT_EQ(FindRoute(type, -1), nullptr);
        EXPECT_EQ(FindRoute(type, 71), nullptr);
    }
    EXPECT_EQ(FindRoute(-1, 0), nullptr);
    EXPECT_EQ(FindRoute(74, 0), nullptr);
    // PushButton and GroupBox have nothing of their own.
    for (int type : {TypePushButton, TypeGroupBox}) {
        EXPECT_NE(FindRoute(type, 30), nullptr);
        for (int action = 31; action < 71; ++action) EXPECT_EQ(FindRoute(type, action), nullptr);
    }
}

TEST(ActionRouting, StatementsAnswerTheirCodes)
{
    struct Case { int type; int action; int code; bool handler; };
    const Case cases[] = {
        {TypeIfBlock, 0, CodeIfTrue, true},       {TypeIfBlock, 1, CodeElse, false},
        {TypeIfBlock, 2, CodeEndIf, false},       {TypeWhileBlock, 0, CodeLoopTrue, true},
        {TypeWhileBlock, 1, CodeLoopEnd, false},  {TypeApplication, 0, CodeLoopBreak, false},
        {TypeApplication, 1, CodeLoopContinue, false},
        {TypeApplication, 2, CodeEndApplication, false},
        {TypeApplication, 23, CodeReturn, true},  {TypeApplication, 24, CodeContinue, true},
        {TypeFunctions, 0, CodeContinue, true},   {TypeFunctions, 1, CodeContinue, true},
    };
    for (const Case& c : cases) {
        const ActionRoute* route = FindRoute(c.type, c.action);
        // Stops the test on a missing route, since the next lines dereference it.
        ASSERT_NE(route, nullptr) << c.type << " " << c.action;
        EXPECT_EQ(route->code, c.code);
        EXPECT_EQ(route->handler != nullptr, c.handler);
    }
    EXPECT_EQ(FindRoute(TypeIfBlock, 3), nullptr);
    EXPECT_EQ(FindRoute(TypeApplication, 27), nullptr);
}

TEST(ActionRouting, GapsAndUnbuiltHandlersDoNothing)
{
    Program p;
    Obj slider = p.Add(TypeSlider);
    Obj list = p.Add(TypeListBox);
    Obj button = p.Add(TypePushButton);
    Obj n = p.Add(TypeNumberVar);
    // Each answers nothing, and the nested call in its parameter still runs exactly once where
    // a handler would read it, or not at all where none reads.
    EXPECT_EQ(p.Evaluate(slider(32) + Amp + list(99) + Amp + button(31) + Amp + p.Math()(29)), "");
    EXPECT_EQ(p.Run({slider(32, {n(NumberVar::AddOne)}), p.Return("went on")}), "went on");
    // AddOne would have stored a number here, so an empty vector proves that the unrouted slider
    // action never evaluated its parameter.
    EXPECT_TRUE(p.Object(n)->m_numbers.empty());
}

TEST(ActionRouting, ObjectIdAndNameOnEveryTypeThatHasThem)
{
    Program p;
    for (int type = TypeByteArray; type < ObjectTypeCount; ++type) {
        Obj object = p.Add(type);
        std::string name = std::string("o").append(std::to_string(type));
        p.Object(object)->m_name = name;
        EXPECT_EQ(p.Evaluate(Cat({object(0), ":", object(1)})),
                  std::to_string(object.id) + ":" + name);
    }
    EXPECT_EQ(p.Evaluate(Obj{0, 3}(0)), "3");
    // A type's own action wins over the common one: the answer is 4, not the id of the Math
    // object.
    EXPECT_EQ(p.Evaluate(p.Math()(0, {"-4"})), "4");  // Math's own action 0 is Abs
}

TEST(ActionRouting, NullDialogOrObjectChangesNothing)
{
    Program p;
    RunFrame frame;
    frame.engine = &p.engine;
    // Filled beforehand so that any write to the result would show.
    frame.result = "kept";
    ParameterString none;
    EXPECT_EQ(DispatchAction(nullptr, p.main->DialogObject(), 0, none, frame), CodeContinue);
    EXPECT_EQ(DispatchAction(p.main, nullptr, 0, none, frame), CodeContinue);
    EXPECT_EQ(frame.result, "kept");
}
