// Check boxes and radio buttons: check states through the actions, and radio groups.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/controls/live_controls.h"

using namespace controls;

namespace {

// Runs check boxes and radio buttons through their numbered actions, first without a window and
// then after Open has given them one. Each control type numbers its own actions from 31, so the
// same number means something else for a check box than for a radio button. The expected strings
// depend on the order of the steps, because each step starts from the state the one before it
// left.
enum CheckBoxAction { CheckBoxGetCheck = 31, CheckBoxSetCheck };
enum RadioAction { Check = 31, GetGroup, GetCheck, SetGroup };

}  // namespace

TEST_F(LiveControls, CheckBoxAnswersItsStateBeforeEachChange)
{
    ObjectRecord* box = Add(TypeCheckBox);
    EXPECT_EQ(Do(box, CheckBoxGetCheck), "-1");
    EXPECT_EQ(Do(box, CheckBoxSetCheck, {"1"}), "-1");
    Open();
    struct Case { int action; const char* parameter; const char* result; };
    const Case cases[] = {
        {CheckBoxGetCheck, "", "0"}, {CheckBoxSetCheck, "1", "0"}, {CheckBoxGetCheck, "", "1"},
        {CheckBoxSetCheck, "-1", "1"}, {CheckBoxGetCheck, "", "0"},  // no toggle: -1 unchecks
        {CheckBoxSetCheck, "1", "0"}, {CheckBoxSetCheck, "7", "1"}, {CheckBoxGetCheck, "", "0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> parameters;
        // An empty string stands for no parameter at all, so the queries run with an empty list.
        if (*c.parameter) parameters.push_back(c.parameter);
        EXPECT_EQ(Do(box, c.action, parameters), c.result) << c.action << " " << c.parameter;
    }
}

TEST_F(LiveControls, RadioButtonsCheckWithinTheirGroup)
{
    ObjectRecord* radios[4];
    const char* groups[] = {"1", "1", "2", "0"};
    for (int i = 0; i < 4; ++i) {
        radios[i] = Add(TypeRadioButton, {10, 10 + 30 * i, 150, 30 + 30 * i});
        SetProperty(radios[i], "Group", groups[i]);
    }
    ObjectRecord* ungrouped = Add(TypeRadioButton, {10, 130, 150, 150});  // group 0 by default
    EXPECT_EQ(Do(radios[0], GetGroup), "");
    EXPECT_EQ(Do(radios[0], GetCheck), "0");
    Open();
    // One digit per button, the four in the array first and the ungrouped one last: 10110 means
    // that buttons 0, 2 and 3 are checked.
    auto states = [&] {
        std::string text;
        for (ObjectRecord* radio : radios) text += Do(radio, GetCheck);
        text += Do(ungrouped, GetCheck);
        return text;
    };
    Do(radios[0], Check, {"1"});
    Do(radios[2], Check, {"1"});
    Do(radios[3], Check, {"1"});
    EXPECT_EQ(states(), "10110");
    // Button 1 unchecks button 0 in group 1, the ungrouped one unchecks button 3 in group 0, and
    // button 2, alone in group 2, stays checked.
    Do(radios[1], Check, {"1"});
    Do(ungrouped, Check, {"1"});
    EXPECT_EQ(states(), "01101");
    Do(radios[2], Check, {"2"});  // anything but 1 unchecks this one alone
    EXPECT_EQ(states(), "01001");

    EXPECT_EQ(Do(radios[2], GetGroup), "2");
    EXPECT_EQ(Do(ungrouped, GetGroup), "0");
    // Button 2 moves from group 2 to group 1, so checking it now unchecks button 1.
    Do(radios[2], SetGroup, {"1"});
    Do(radios[2], Check, {"1"});
    EXPECT_EQ(states(), "00101");
    // A radio without a group number: none until one is set, and checking it unchecks nobody.
    radios[3]->m_numbers.clear();
    EXPECT_EQ(Do(radios[3], GetGroup), "-1");
    Do(radios[3], Check, {"1"});
    EXPECT_EQ(states(), "00111");
    EXPECT_EQ(Do(radios[3], GetGroup), "-1");
    Do(radios[3], SetGroup, {"1"});
    EXPECT_EQ(Do(radios[3], GetGroup), "1");
}
