// Every action number of the standard controls reaches a handler, and the ones that the edit
// box and the rich edit share reach the same one.
#include <gtest/gtest.h>

#include "runtime/actions/editbox_actions.h"
#include "runtime/engine/action_routing.h"
#include "runtime/engine/object_type.h"

// Looks up the route of each action number by control type and checks that it leads to a handler.
// The first loop walks every listed range and the number just past its end; the second compares
// the handlers of actions that two controls have in common. The first loop has to come first,
// since the second follows its routes without testing them for null.
TEST(ControlRouting, EveryNumberHasItsHandler)
{
    struct Range {
        int type;
        int first;
        int last;
    };
    const Range ranges[] = {
        {TypeToolTip, 2, 15},     {TypeImageButton, 31, 44}, {TypeCheckBox, 31, 32},
        {TypeComboBox, 31, 43},   {TypeEditBox, 31, 51},     {TypeListBox, 31, 48},
        {TypeRadioButton, 31, 34}, {TypeRichEdit, 31, 65},   {TypeScrollBar, 31, 41},
        {TypeSlider, 31, 41},     {TypeTabControl, 31, 40},
    };
    for (const Range& r : ranges) {
        for (int action = r.first; action <= r.last; ++action) {
            const ActionRoute* route = FindRoute(r.type, action);
            // These four slider numbers must have no route, so a handler added for one of them
            // fails here.
            bool sliderGap = r.type == TypeSlider && (action == 32 || action == 35 || action == 37 || action == 38);
            if (sliderGap) {
                EXPECT_EQ(route, nullptr) << action;
                continue;
            }
            // Ends the test on a missing route, so that neither the next line nor the second loop
            // reads through a null pointer.
            ASSERT_NE(route, nullptr) << r.type << " " << action;
            EXPECT_NE(route->handler, nullptr) << r.type << " " << action;
        }
        EXPECT_EQ(FindRoute(r.type, r.last + 1), nullptr) << r.type;
    }
    struct Shared {
        int richEditAction;
        ActionHandler handler;
    };
    const Shared shared[] = {
        {31, EditBox_Clear}, {32, EditBox_Copy}, {33, EditBox_Cut}, {37, EditBox_GetFirstVisibleLine},
        {38, EditBox_GetLimitText}, {40, EditBox_GetLineCount}, {53, EditBox_Paste},
        {55, EditBox_ReplaceSel}, {65, EditBox_Undo},
    };
    for (const Shared& s : shared) EXPECT_EQ(FindRoute(TypeRichEdit, s.richEditAction)->handler, s.handler);
}
