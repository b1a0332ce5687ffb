// The Math object's actions, through the interpreter as a project calls them.
#include "runtime/actions/math_actions.h"

#include <gtest/gtest.h>

#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// Only Abs has a number; the others count on from it, up to PointTowardY at 28. The value itself
// goes into the call as the action number, so a name inserted or moved here would silently make
// the rows below it call a different action.
enum MathAction {
    Abs = 0, Acos, Asin, Atan, BitAnd, GetBit, BitLength, BitOr, BitXor, Cos, Distance, Distance3D,
    Exp, GetAngle, Log, Mod, Pi, PointInCircle, PointInRect, PointInTriangle, Pow, Random, Round,
    RoundTo, Sin, Sqrt, Tan, PointTowardX, PointTowardY,
};

// Parameters are texts, as they stand in a call, and the result is compared as text too, so "-0"
// and "0" differ and trailing digits count.
struct Case {
    int action;
    std::vector<std::string> parameters;
    const char* result;
};

}  // namespace

TEST(MathActions, AnswerAsProjectsExpect)
{
    Program p;
    Obj math = p.Math();
    // Angles are in degrees: a quarter turn is 1.570796 * 180 / 3.141593 = 89.99999, and the
    // opposite direction is 360 less that. GetBit counts from the highest set bit: 6 is 110, so
    // position 0 gives 1, position 2 gives 0 and position 3 lies outside. A circle answers 1
    // inside, 0 on the rim and -1 outside. A rectangle leaves out its right edge, also with a
    // negative width: 10 and -5 span 5 to 10, with 7 inside and 10 not. For Round and RoundTo the
    // second parameter is the mode: 0 down, 1 up, 2 nearest.
    const Case cases[] = {
        // pi is 3.141593 in every conversion, so right angles come out a little off
        {Acos, {"0"}, "89.99999"},          {Acos, {"-1"}, "179.99998"},
        {Atan, {"1"}, "44.999995"},         {Asin, {"1"}, "89.99999"},
        {Cos, {"90"}, "-0"},                {Sin, {"30"}, "0.5"},
        {Tan, {"45"}, "1"},                 {Pi, {}, "3.141593"},
        {GetAngle, {"0", "0", "0", "10"}, "89.99999"},
        {GetAngle, {"0", "0", "0", "-10"}, "270.00001"},
        {GetAngle, {"0", "0", "10", "0"}, "0"},
        {GetAngle, {"3", "4", "3", "4"}, "-1"},
        {PointTowardY, {"0", "0", "0", "-10", "5"}, "-5"},
        {PointTowardX, {"0", "0", "0", "-10", "5"}, "0.000003"},
        {PointTowardX, {"2", "3", "2", "3", "5"}, "2"},
        {Abs, {"-5"}, "5"},                 {Abs, {"-2147483648"}, "-2147483648"},
        {BitAnd, {"12", "10"}, "8"},        {BitOr, {"12", "10"}, "14"},
        {BitXor, {"12", "10"}, "6"},
        {GetBit, {"6", "0"}, "1"},          {GetBit, {"6", "2"}, "0"},
        {GetBit, {"6", "3"}, "-1"},         {GetBit, {"6", "-1"}, "-1"},
        {BitLength, {"0"}, "1"},            {BitLength, {"255"}, "8"},
        {BitLength, {"-1"}, "32"},
        {Distance, {"0", "0", "3", "4"}, "5"},
        {Distance3D, {"0", "0", "0", "1", "2", "2"}, "3"},
        {Exp, {"0"}, "1"},                  {Pow, {"2", "10"}, "1024"},
        {Sqrt, {"16"}, "4"},
        {Log, {"1"}, "0"},                  {Log, {"0"}, "0"},
        {Log, {"-1"}, "0"},
        {Mod, {"-7", "3"}, "-1"},           {Mod, {"7", "-3"}, "1"},
        // no trap: a remainder by 0, and the most negative value by -1
        {Mod, {"7", "0"}, "0"},             {Mod, {"-2147483648", "-1"}, "0"},
        {PointInCircle, {"3", "4", "0", "0", "5"}, "0"},
        {PointInCircle, {"3", "4", "0", "0", "6"}, "1"},
        {PointInCircle, {"3", "4", "0", "0", "4"}, "-1"},
        {PointInRect, {"10", "10", "10", "10", "5", "5"}, "1"},
        {PointInRect, {"15", "12", "10", "10", "5", "5"}, "0"},
        {PointInRect, {"7", "12", "10", "10", "-5", "5"}, "1"},
        {PointInRect, {"10", "12", "10", "10", "-5", "5"}, "0"},
        {PointInTriangle, {"1", "1", "0", "0", "4", "0", "0", "4"}, "1"},
        {PointInTriangle, {"1", "1", "0", "0", "0", "4", "4", "0"}, "1"},
        {PointInTriangle, {"2", "2", "0", "0", "4", "0", "0", "4"}, "1"},
        {PointInTriangle, {"3", "3", "0", "0", "4", "0", "0", "4"}, "0"},
        {Random, {"1"}, "0"},               {Random, {"0"}, "0"},
        {Round, {"2.5", "2"}, "2"},         {Round, {"2.6", "2"}, "3"},
        {Round, {"-2.5", "2"}, "-3"},       {Round, {"-0.5", "2"}, "-1"},
        {Round, {"2.1", "1"}, "3"},         {Round, {"2.9", "0"}, "2"},
        {RoundTo, {"3.14159", "2", "2"}, "3.14"},
        {RoundTo, {"3.14159", "1", "2"}, "3.15"},
        {RoundTo, {"3.14159", "2", "0"}, "3"},
        {RoundTo, {"1.005", "2", "2"}, "1"},   // halves go down
        {RoundTo, {"1.005", "1", "2"}, "1.01"},
        {RoundTo, {"2.9999999", "0", "2"}, "3"},  // shows as 3.000000: stays 3
        {RoundTo, {"-3.14159", "0", "2"}, "-3.15"},
        {RoundTo, {"-3.14159", "1", "2"}, "-3.14"},
        {RoundTo, {"3.14159265", "2", "9"}, "3.141593"},
        {RoundTo, {"3.7", "2", "-1"}, "4"},
    };
    for (const Case& c : cases) {
        // Calling the object only builds the text of the call; nothing runs before Evaluate.
        std::string call = math(c.action, c.parameters);
        EXPECT_EQ(p.Evaluate(call), c.result) << "action " << c.action;
    }
}

TEST(MathActions, OddResultsAreTextsNotFailures)
{
    Program p;
    Obj math = p.Math();
    // Half of 3.141593 lies about 0.00000017 past the true right angle, so the tangent has already
    // changed sign and is huge but finite.
    std::string tan90 = p.Evaluate(math(Tan, {"90"}));
    EXPECT_EQ(tan90.substr(0, 4), "-577");  // about 5.77 million, not an error
    // The point and six decimals make 7 characters.
    EXPECT_EQ(tan90.size() - tan90.find('.'), 7u);
    // Neither call has a real result; the test only asks that some text comes back and does not
    // fix its wording.
    EXPECT_FALSE(p.Evaluate(math(Sqrt, {"-1"})).empty());
    EXPECT_FALSE(p.Evaluate(math(Acos, {"2"})).empty());
}

TEST(MathActions, RandomStaysInItsRange)
{
    Program p;
    Obj math = p.Math();
    // The limit itself is never returned, for either sign. Fifty draws each way are a sample, so a
    // rare value out of range could still slip through a single run.
    for (int k = 0; k < 50; ++k) {
        int up = std::stoi(p.Evaluate(math(Random, {"10"})));
        int down = std::stoi(p.Evaluate(math(Random, {"-10"})));
        EXPECT_TRUE(up >= 0 && up <= 9) << up;
        EXPECT_TRUE(down >= -9 && down <= 0) << down;
    }
}
