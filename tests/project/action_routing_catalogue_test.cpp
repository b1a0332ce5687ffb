// The routing tables and the shipped catalogue number the actions alike: every action an author
// can pick reaches a route, and nothing else does.
#include <gtest/gtest.h>

#include "authoring/project/instruction_catalogue.h"
#include "runtime/engine/action_routing.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/support/test_support.h"

TEST(ActionRoutingCatalogue, EveryListedActionHasARouteAndNoOtherDoes)
{
    RuntimeEngine engine;
    ASSERT_TRUE(ParseCatalogue(engine, testing_support::SourcePath("data/english.lan")));
    for (int type = 0; type < ObjectTypeCount; ++type) {
        const std::vector<std::string>& names = engine.ActionNames[type];
        for (int action = 0; action < static_cast<int>(names.size()); ++action) {
            bool reserved = names[action].rfind("_Reserved", 0) == 0;
            EXPECT_EQ(FindRoute(type, action) != nullptr, !reserved)
                << ObjectTypeName(type) << "." << names[action] << " (" << action << ")";
        }
        for (int action = static_cast<int>(names.size()); action < 100; ++action)
            EXPECT_EQ(FindRoute(type, action), nullptr) << ObjectTypeName(type) << " " << action;
    }
}
