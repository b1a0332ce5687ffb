// Temporary copies held unchanged while a library is loaded from them.
#include "runtime/engine/held_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/test_support.h"

using testing_support::OpensForWriting;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// A copy is held only as it was written: one that another writer changed before it was held is
// refused. While held, nobody writes, renames or deletes it; readers still can.
TEST(HeldFile, HoldsATemporaryCopyOnlyAsItWasWritten)
{
    const std::string bytes("MZ\x90\0code", 8);
    HeldFile hold;
    const std::string path = CreateHeldTempFile(bytes.data(), bytes.size(), hold);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(hold.IsHeld());
    EXPECT_FALSE(OpensForWriting(path));
    EXPECT_FALSE(MoveFileA(path.c_str(), (path + ".moved").c_str()));
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path), bytes);
    hold.Release();

    const std::string changed[] = {
        std::string("MZ\x90\0evil", 8), std::string("MZ\x90\0code!", 9), std::string("MZ\x90", 3), "",
    };
    for (const std::string& other : changed) {
        ASSERT_TRUE(WriteFileBytes(path, other));
        EXPECT_FALSE(HeldFile(path, bytes.data(), bytes.size()).IsHeld()) << other.size();
    }
    EXPECT_FALSE(HeldFile(path + ".none", bytes.data(), bytes.size()).IsHeld());
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    HeldFile again(path, bytes.data(), bytes.size());
    EXPECT_TRUE(again.IsHeld());
    HeldFile moved = std::move(again);
    EXPECT_FALSE(again.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_FALSE(DeleteFileA(path.c_str()));
    moved.Release();
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}
