// Every action number of the data object types reaches a handler.
#include <gtest/gtest.h>

#include "runtime/actions/numberlist_actions.h"
#include "runtime/engine/action_routing.h"
#include "runtime/engine/object_type.h"

TEST(DataObjectRouting, EveryNumberHasItsHandler)
{
    struct Range {
        int type;
        int first;
        int last;
    };
    const Range ranges[] = {
        {TypeByteArray, 2, 10}, {TypeTable, 2, 25},      {TypeFile, 2, 17},
        {TypeDataBuffer, 2, 26}, {TypeNumberList, 2, 16}, {TypeObjectRef, 2, 5},
        {TypeObjectList, 2, 15}, {TypeStringList, 2, 19},
    };
    for (const Range& r : ranges) {
        for (int action = r.first; action <= r.last; ++action) {
            const ActionRoute* route = FindRoute(r.type, action);
            ASSERT_NE(route, nullptr) << r.type << " " << action;
            EXPECT_NE(route->handler, nullptr) << r.type << " " << action;
        }
        EXPECT_EQ(FindRoute(r.type, r.last + 1), nullptr) << r.type;
    }
    // The object list counts and empties itself with the number list's handlers.
    EXPECT_EQ(FindRoute(TypeObjectList, 4)->handler, NumberList_GetCount);
    EXPECT_EQ(FindRoute(TypeObjectList, 12)->handler, NumberList_Clear);
}
