// The Registry object in the real (Wine) registry, under a key of our own removed after.
#include "runtime/actions/registry_actions.h"

#include <gtest/gtest.h>

#include "tests/files/files_program.h"

using namespace program;
using namespace files;

namespace {

// Everything below this key is deleted before and after each test, so it must never name a key
// that something else uses.
const char* const TestKey = "Software\\ZtxRegistryActionsTest";

class RegistryActions : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left. The result is ignored because the key is
    // normally absent, which the call reports as an error.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); }

    std::string Do(int action, const std::vector<std::string>& parameters)
    {
        return p.Evaluate(registry(action, parameters));
    }
    // Asks the Windows API directly, so the object's own answers are checked against something
    // independent. It looks under HKEY_CURRENT_USER only, and any failure to open counts as
    // absent.
    static bool KeyExists(const std::string& subKey)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    Program p;
    Obj registry = p.Add(TypeRegistry);
    const std::string key = std::string(TestKey) + "\\Settings";
};

// ReadString gives "" for an empty value, a missing value and a missing key alike. Only
// DeleteValue tells them apart: "1" for the emptied Colour, which still exists, then "0" once it
// is gone.
TEST_F(RegistryActions, WritesReadsAndDeletesStringValues)
{
    // SetUp has removed the key, so this write also has to create it.
    EXPECT_EQ(Do(Registry::WriteValue, {"HKEY_CURRENT_USER", key, "Colour", "dark blue"}), "1");
    EXPECT_EQ(Do(Registry::ReadString, {"HKEY_CURRENT_USER", key, "Colour"}), "dark blue");
    EXPECT_EQ(Do(Registry::WriteValue, {"HKEY_CURRENT_USER", key, "Colour", ""}), "1");
    EXPECT_EQ(Do(Registry::ReadString, {"HKEY_CURRENT_USER", key, "Colour"}), "");
    EXPECT_EQ(Do(Registry::DeleteValue, {"HKEY_CURRENT_USER", key, "Colour"}), "1");
    EXPECT_EQ(Do(Registry::DeleteValue, {"HKEY_CURRENT_USER", key, "Colour"}), "0");
    EXPECT_EQ(Do(Registry::ReadString, {"HKEY_CURRENT_USER", key, "Missing"}), "");
    EXPECT_EQ(Do(Registry::ReadString, {"HKEY_CURRENT_USER", key + "\\None", "Colour"}), "");
}

TEST_F(RegistryActions, OnlyKeysWithoutSubKeysAreDeleted)
{
    // One write creates both Settings and Inner, which gives Settings the sub key that blocks its
    // deletion until Inner is gone.
    ASSERT_EQ(Do(Registry::WriteValue, {"HKEY_CURRENT_USER", key + "\\Inner", "v", "1"}), "1");
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_CURRENT_USER", key}), "0");
    EXPECT_TRUE(KeyExists(key + "\\Inner"));
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_CURRENT_USER", key + "\\Inner"}), "1");
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_CURRENT_USER", key}), "1");
    EXPECT_FALSE(KeyExists(key));
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_CURRENT_USER", key}), "0");
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_CURRENT_USER", ""}), "0");  // never the root itself
}

// Roots go by their exact names; any other text does nothing at all.
TEST_F(RegistryActions, RootsByTheirExactNames)
{
    // Wrong case, a real Windows root that the object does not take, no name, and a common short
    // form.
    const char* const others[] = {"hkey_current_user", "HKEY_PERFORMANCE_DATA", "", "HKCU"};
    for (const char* root : others) {
        EXPECT_EQ(Do(Registry::WriteValue, {root, key, "v", "x"}), "0") << root;
        EXPECT_EQ(Do(Registry::ReadString, {root, key, "v"}), "") << root;
        EXPECT_EQ(Do(Registry::DeleteValue, {root, key, "v"}), "0") << root;
        EXPECT_EQ(Do(Registry::DeleteKey, {root, key}), "0") << root;
    }
    // Shows that no unknown root fell back to HKEY_CURRENT_USER, where the writes would have
    // created this key.
    EXPECT_FALSE(KeyExists(key));

    // The HKEY_LOCAL_MACHINE row is only read, so its text must match what the system already
    // holds. The other two rows are written first and then read back.
    const struct {
        const char* root;
        const char* key;
        const char* value;
        const char* text;
    } known[] = {
        {"HKEY_LOCAL_MACHINE", "Software\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion", "6.1"},
        {"HKEY_USERS", ".Default\\Software\\ZtxRegistryActionsTest", "v", "users"},
        {"HKEY_CURRENT_USER", TestKey, "v", "user"},
    };
    for (const auto& k : known) {
        if (std::string(k.root) != "HKEY_LOCAL_MACHINE") {
            EXPECT_EQ(Do(Registry::WriteValue, {k.root, k.key, k.value, k.text}), "1") << k.root;
        }
        EXPECT_EQ(Do(Registry::ReadString, {k.root, k.key, k.value}), k.text) << k.root;
    }
    // TearDown cleans HKEY_CURRENT_USER only, so the key made under HKEY_USERS has to be removed
    // here.
    EXPECT_EQ(Do(Registry::DeleteValue, {"HKEY_USERS", known[1].key, "v"}), "1");
    EXPECT_EQ(Do(Registry::DeleteKey, {"HKEY_USERS", known[1].key}), "1");
}

}  // namespace
