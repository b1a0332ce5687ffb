// The DllCall object calling kernel32 and a library of our own (tests/testdll) with every
// declared type, in both conventions, and with more arguments than registers.
#include "runtime/actions/dllcall_actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/file.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "tests/files/files_program.h"

using namespace program;
using namespace files;
using testing_support::ProgramPath;
using testing_support::ReadFileBytes;

namespace {

const std::string TestLibrary = ProgramPath("ztx_testdll.dll");

// GoogleTest builds a new fixture for each test, so a test starts with its own program and object:
// no library loaded, no function declared, the convention at STDCALL. Nothing one test declares
// reaches the next.
class DllCallActions : public ::testing::Test {
protected:
    // Answers come back as text, numbers too, which is why the tests compare with "1" or "0". A
    // failed action shows as "0" or as an empty text.
    std::string Do(int action, const std::vector<std::string>& parameters = {})
    {
        return p.Evaluate(dll(action, parameters));
    }
    // Declares the types, then calls name with the values.
    std::string Call(const std::vector<std::string>& types, const std::string& name,
                     std::vector<std::string> values = {})
    {
        // The first type is the result's and the rest are the parameters', so types is one longer
        // than values for a proper call. {"INT", "INT", "INT"} with {"2", "3"} calls AddInts(2,
        // 3). The declaration has to come first because Call takes its types from the object.
        Do(DllCall::DeclareFunction, types);
        values.insert(values.begin(), name);
        return Do(DllCall::Call, values);
    }

    Program p;
    Obj dll = p.Add(TypeDllCall);
};

TEST_F(DllCallActions, LoadsOneLibraryAtATime)
{
    EXPECT_EQ(Do(DllCall::IsLoaded), "0");
    EXPECT_EQ(Do(DllCall::Free), "0");
    EXPECT_EQ(Do(DllCall::Load, {TestLibrary}), "1");
    EXPECT_EQ(Do(DllCall::IsLoaded), "1");
    EXPECT_EQ(Do(DllCall::Load, {"kernel32.dll"}), "0");  // the loaded one stays
    // AddInts is an export of the test library, so this answer shows that the refused load of
    // kernel32 did not replace it.
    EXPECT_EQ(Call({"INT", "INT", "INT"}, "AddInts", {"2", "3"}), "5");
    EXPECT_EQ(Do(DllCall::Free), "1");
    EXPECT_EQ(Do(DllCall::Free), "0");
    EXPECT_EQ(Do(DllCall::IsLoaded), "0");
    // Tried after Free, so each "0" comes from the failed load itself and not from a library that
    // is still in place.
    const std::string bad[] = {"", ProgramPath("none.dll"), ProgramPath(""), ProgramPath("test_files.exe") + ".txt"};
    for (const std::string& path : bad) EXPECT_EQ(Do(DllCall::Load, {path}), "0") << path;
    EXPECT_EQ(Do(DllCall::IsLoaded), "0");
}

TEST_F(DllCallActions, ConventionIsStdcallUntilChanged)
{
    EXPECT_EQ(Do(DllCall::GetConvention), "STDCALL");
    const struct {
        const char* word;
        const char* convention;
    } cases[] = {{"CDECL", "CDECL"}, {"STDCALL", "STDCALL"}, {"stdcall", "CDECL"}, {"", "CDECL"}};
    // The rows run in order on one object. "stdcall" follows "STDCALL", so its CDECL answer shows
    // that an unknown word switches the convention instead of leaving the last one.
    for (const auto& c : cases) {
        Do(DllCall::SetConvention, {c.word});
        EXPECT_EQ(Do(DllCall::GetConvention), c.convention) << c.word;
    }
}

TEST_F(DllCallActions, CallsKernel32)
{
    ASSERT_EQ(Do(DllCall::Load, {"kernel32.dll"}), "1");
    EXPECT_EQ(Call({"INT", "STRING"}, "lstrlenA", {"hello"}), "5");
    // Type words are accepted in any mix of cases, unlike the export names below. 7 * 6 / 3 gives
    // 14.
    EXPECT_EQ(Call({"int", "int", "Int", "INT"}, "MulDiv", {"7", "6", "3"}), "14");
    EXPECT_EQ(Call({"INT"}, "GetCurrentProcessId"), std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(Call({"INT"}, "getcurrentprocessid"), "");  // export names are case-sensitive
}

TEST_F(DllCallActions, EveryDeclaredTypeBothWays)
{
    ASSERT_EQ(Do(DllCall::Load, {TestLibrary}), "1");
    const struct {
        std::vector<std::string> types;
        const char* name;
        std::vector<std::string> values;
        const char* result;
    } cases[] = {
        {{"INT", "INT", "INT"}, "AddInts", {"2", "-3"}, "-1"},
        {{"DOUBLE", "DOUBLE"}, "SameDouble", {"0.25"}, "0.25"},
        {{"DOUBLE", "DOUBLE"}, "SameDouble", {"2"}, "2"},
        {{"STRING", "STRING"}, "SameText", {"abc"}, "abc"},
        {{"STRING", "STRING"}, "SameText", {""}, ""},
        {{"STRING"}, "NoText", {}, ""},
        {{"string", "int", "float", "Double", "STRING", "INT", "DOUBLE", "FLOAT", "STRING"},
         "Describe", {"7", "1.5", "-2.25", "abc", "-9", "1024.5", "0.125", "xyz"},
         "7|1.5|-2.25|abc|-9|1024.5|0.125|xyz"},
        {{"DOUBLE", "DOUBLE", "INT", "FLOAT", "DOUBLE", "INT", "FLOAT"}, "SumOfSix",
         {"0.5", "2", "0.25", "10", "-3", "1.5"}, "11.25"},
        {{"DOUBLE", "DOUBLE", "INT", "FLOAT", "DOUBLE", "INT", "FLOAT", "INT"}, "SumOfSix",
         {"0.5", "2", "0.25", "10", "-3", "1.5"}, ""},  // one value too few calls nothing
        {{"INT", "INT"}, "NoSuchExport", {"1"}, ""},
    };
    // Each row declares its own types again, so no row depends on the one before. The fractions
    // are sums of powers of two, which FLOAT and DOUBLE hold exactly, so results can be compared
    // as text. SumOfSix adds 0.5 + 2 + 0.25 + 10 - 3 + 1.5 = 11.25.
    for (const auto& c : cases) EXPECT_EQ(Call(c.types, c.name, c.values), c.result) << c.name;

    // The rows above ran under the default STDCALL, so the switch has to stay below the loop.
    Do(DllCall::SetConvention, {"CDECL"});
    // Subtraction also shows the order of the arguments: reversed, they would give -6.
    EXPECT_EQ(Call({"INT", "INT", "INT"}, "SubtractInts", {"10", "4"}), "6");
    EXPECT_EQ(Call({"FLOAT", "FLOAT"}, "HalfFloat", {"5"}), "2.5");
}

// A result nobody reads: the function runs all the same. The wrong number of values runs nothing.
TEST_F(DllCallActions, IgnoredResultsAndWrongValueCounts)
{
    ASSERT_EQ(Do(DllCall::Load, {TestLibrary}), "1");
    EXPECT_EQ(Call({"VOID", "INT"}, "Bump", {"5"}), "");
    EXPECT_EQ(Call({"VOID", "INT"}, "Bump", {"5", "6"}), "");
    EXPECT_EQ(Call({"VOID", "INT"}, "Bump", {}), "");
    // All three Bump calls answer an empty text, so only the counter tells which of them ran. It
    // holds the 5 of the first call and nothing of the other two.
    EXPECT_EQ(Call({"INT"}, "Counter"), "5");
}

// Declarations need a library, and outlive it.
TEST_F(DllCallActions, DeclarationsBelongToTheObject)
{
    // Made before Load, this declaration is dropped, and the call below finds no types to use.
    Do(DllCall::DeclareFunction, {"INT", "INT"});
    ASSERT_EQ(Do(DllCall::Load, {TestLibrary}), "1");
    EXPECT_EQ(Do(DllCall::Call, {"SameDouble", "1"}), "");
    Do(DllCall::DeclareFunction, {"DOUBLE", "DOUBLE"});
    ASSERT_EQ(Do(DllCall::Free), "1");
    EXPECT_EQ(Do(DllCall::Call, {"SameDouble", "1"}), "");
    ASSERT_EQ(Do(DllCall::Load, {TestLibrary}), "1");
    // Called without declaring again: the DOUBLE types set before Free still hold after the
    // library is loaded anew.
    EXPECT_EQ(Do(DllCall::Call, {"SameDouble", "1.5"}), "1.5");
}

TEST_F(DllCallActions, LoadsTheCopyOfALibraryTheProgramCarries)
{
    auto carry = [&](const std::string& name, int kind) {
        EmbeddedItem item;
        item.name = name;
        item.kind = kind;
        item.file = std::make_unique<CMemoryFile>();
        const std::string bytes = ReadFileBytes(TestLibrary);
        // The size is kept apart from the file, so it has to be set to the same number of bytes.
        // The item owns its file through a unique_ptr and can only be moved into the list.
        item.file->Write(bytes.data(), bytes.size());
        item.size = static_cast<int64_t>(bytes.size());
        p.engine.EmbeddedFiles.push_back(std::move(item));
    };
    carry("dll/test.dll", PackedDll);
    carry("data/test.dll", PackedOther);
    // Has to follow both carry calls, as it prepares the items that are in the list at that
    // moment.
    p.engine.PreloadEmbeddedFiles();

    EXPECT_EQ(Do(DllCall::LoadEmbedded, {"data/test.dll"}), "0");  // no library kind: no copy
    EXPECT_EQ(Do(DllCall::LoadEmbedded, {"dll/none.dll"}), "0");
    // The carried name is found without regard to case.
    EXPECT_EQ(Do(DllCall::LoadEmbedded, {"DLL/Test.dll"}), "1");
    EXPECT_EQ(Do(DllCall::LoadEmbedded, {"dll/test.dll"}), "0");   // one at a time
    EXPECT_EQ(Call({"INT", "INT", "INT"}, "AddInts", {"20", "22"}), "42");
    EXPECT_EQ(Do(DllCall::Free), "1");
    EXPECT_EQ(Do(DllCall::LoadEmbedded, {"dll/test.dll"}), "1");    // the same copy again
    // Uses the declaration made before Free, so only the library was loaded again.
    EXPECT_EQ(Do(DllCall::Call, {"AddInts", "1", "1"}), "2");
}

}  // namespace
