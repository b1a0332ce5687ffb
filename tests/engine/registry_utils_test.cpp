// Registry values in the real (Wine) registry, under a key of our own that is removed after.
#include "runtime/engine/registry_utils.h"

#include <gtest/gtest.h>

#include <aclapi.h>

namespace {

// The path is relative to HKEY_CURRENT_USER. Everything the tests create lies at or below it, so
// one tree deletion clears it all. The delete of a value under the absent None key spells the path
// out again, so a rename has to change both places.
const char* const TestKey = "Software\\ZtxUtilsTest";

// Each test starts and ends without the key. Clearing in SetUp as well as TearDown keeps values
// left by an interrupted run from changing the results of the next one.
class RegistryUtils : public ::testing::Test {
protected:
    void SetUp() override { RemoveTestKey(); }
    void TearDown() override { RemoveTestKey(); }

    // Access has to be restored before the deletion: a ReadOnly key left with KEY_READ alone
    // grants no right to delete it, and the tree would stay behind. Both results are ignored
    // because the keys often don't exist.
    static void RemoveTestKey()
    {
        GrantFullAccess(std::string(TestKey) + "\\ReadOnly");
        RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
    }

    // Stores a value of any registry type, creating the key if needed; size counts bytes. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    static void SetRaw(const std::string& name, DWORD type, const void* data, DWORD size)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &key, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Replaces the key's permissions by one entry for everyone.
    static bool SetEveryoneAccess(const std::string& subKey, DWORD rights)
    {
        HKEY key;
        // Asking for WRITE_DAC alone is what makes the change reversible: a key's owner keeps that
        // right even when the permission list grants only reading. A key that doesn't exist gives
        // false.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS)
            return false;
        EXPLICIT_ACCESSA entry = {};
        entry.grfAccessPermissions = rights;
        entry.grfAccessMode = SET_ACCESS;
        entry.grfInheritance = NO_INHERITANCE;
        entry.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
        entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        entry.Trustee.ptstrName = const_cast<char*>("EVERYONE");
        PACL acl = nullptr;
        // With no old list passed in, the new one holds just this entry. The PROTECTED flag keeps
        // the parent's inheritable entries out; they could otherwise bring write access back. If
        // building the list fails, acl stays null and LocalFree accepts that.
        bool done = SetEntriesInAclA(1, &entry, nullptr, &acl) == ERROR_SUCCESS &&
                    SetSecurityInfo(key, SE_REGISTRY_KEY,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
        LocalFree(acl);
        RegCloseKey(key);
        return done;
    }
    static void GrantFullAccess(const std::string& subKey) { SetEveryoneAccess(subKey, KEY_ALL_ACCESS); }
};

}  // namespace

TEST_F(RegistryUtils, WritesReadsAndDeletesValues)
{
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Name"), "");  // no key yet
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, TestKey, "Name", "first value"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Name"), "first value");
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, TestKey, "Name", ""));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Name"), "");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Missing"), "");

    // Unlike reading, deleting reports whether there was something to act on: the first call
    // succeeds, the second finds the value gone.
    EXPECT_TRUE(RegDeleteNamedValue(HKEY_CURRENT_USER, TestKey, "Name"));
    EXPECT_FALSE(RegDeleteNamedValue(HKEY_CURRENT_USER, TestKey, "Name"));
    EXPECT_FALSE(RegDeleteNamedValue(HKEY_CURRENT_USER, "Software\\ZtxUtilsTest\\None", "Name"));
}

TEST_F(RegistryUtils, ReadsOnlyStringsThatFit)
{
    DWORD number = 7;
    SetRaw("Number", REG_DWORD, &number, sizeof(number));
    SetRaw("Expand", REG_EXPAND_SZ, "%TEMP%\\x", 10);
    // The two lengths sit on either side of the reading limit. With a terminating zero they take
    // 1024 and 1025 bytes; the first comes back whole, the second is not returned even in part.
    // Both writes succeed, so the limit belongs to reading alone.
    std::string fits(1023, 'f');
    std::string tooLong(1024, 'l');
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, TestKey, "Fits", fits));
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, TestKey, "TooLong", tooLong));

    // A number is not turned into text: the 7 reads just like a missing value.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Number"), "");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Expand"), "%TEMP%\\x");  // unexpanded
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "Fits"), fits);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, TestKey, "TooLong"), "");
}

TEST_F(RegistryUtils, ReadsKeysThatRefuseWriting)
{
    const std::string readOnly = std::string(TestKey) + "\\ReadOnly";
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, readOnly, "Value", "readable"));
    // The value has to be written before this point, since the key accepts no writes afterwards.
    ASSERT_TRUE(SetEveryoneAccess(readOnly, KEY_READ));

    HKEY probe;  // the key really refuses writing now
    ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, readOnly.c_str(), 0, KEY_WRITE, &probe),
              ERROR_SUCCESS);
    // This passes only if reading opens the key without asking for write access.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, readOnly, "Value"), "readable");
    EXPECT_FALSE(RegWriteValue(HKEY_CURRENT_USER, readOnly, "Value", "changed"));
    EXPECT_FALSE(RegDeleteNamedValue(HKEY_CURRENT_USER, readOnly, "Value"));
}

TEST_F(RegistryUtils, DeletesOnlyKeysWithoutSubKeys)
{
    const std::string child = std::string(TestKey) + "\\Child";
    // Creating the child also creates TestKey above it, which gives the parent its subkey for the
    // next check.
    ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, child, "Value", "x"));
    EXPECT_FALSE(RegDeleteSubKey(HKEY_CURRENT_USER, TestKey));  // still has a child
    EXPECT_TRUE(RegDeleteSubKey(HKEY_CURRENT_USER, child));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, child, "Value"), "");
    // The same call that failed above now succeeds, the only difference being that the child is
    // gone.
    EXPECT_TRUE(RegDeleteSubKey(HKEY_CURRENT_USER, TestKey));
    EXPECT_FALSE(RegDeleteSubKey(HKEY_CURRENT_USER, TestKey));
    EXPECT_FALSE(RegDeleteSubKey(HKEY_CURRENT_USER, ""));
}
