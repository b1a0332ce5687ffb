// The builds that these tests run in process take their texts and catalogue from the language
// table, which ztx reads at start: here it is read from the sources once for the whole run.
#include <gtest/gtest.h>

#include "authoring/shell/language_table.h"
#include "tests/support/test_support.h"

namespace {

class LanguageEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        LanguageTable.LoadLanguageFiles(testing_support::SourcePath(""), "english");
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new LanguageEnvironment);

}  // namespace
