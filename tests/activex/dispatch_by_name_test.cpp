// Calls by name against the system's scripting objects (real type information) and against
// objects of the test's own.
#include "runtime/services/dispatch_by_name.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/activex/test_dispatch.h"
#include "tests/support/test_support.h"

namespace {

// Creates real system objects by their ProgID. Both helpers return a null pointer when a step
// fails, so each test asserts the result before using it.
class DispatchByNameTest : public ::testing::Test {
protected:
    // A new object of the class; its IDispatch.
    static ComPtr<IDispatch> Make(const wchar_t* progId)
    {
        ComPtr<IDispatch> object;
        CLSID classId;
        if (SUCCEEDED(CLSIDFromProgID(progId, &classId)))
            CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.ReceiveVoid());
        return object;
    }

    // The class's own type information (a coclass), from the library of the object's interface.
    static ComPtr<ITypeInfo> ClassInfo(IDispatch* object, const wchar_t* progId)
    {
        ComPtr<ITypeInfo> interfaceInfo, classInfo;
        ComPtr<ITypeLib> library;
        CLSID classId;
        UINT index = 0;
        // The chain goes from ProgID to class identifier, from the object to its interface's type
        // information, from there to the containing library, and finally to the class's entry in
        // that library. The first step that fails ends it and classInfo stays null.
        if (SUCCEEDED(CLSIDFromProgID(progId, &classId)) &&
            SUCCEEDED(object->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, interfaceInfo.Receive())) &&
            SUCCEEDED(interfaceInfo->GetContainingTypeLib(library.Receive(), &index)))
            library->GetTypeInfoOfGuid(classId, classInfo.Receive());
        return classInfo;
    }

    ComScope com_;
};

// A failed call returns a null pointer. Turning it into "(failed)" makes a comparison report a
// mismatch instead of reading through null.
std::string Text(const VARIANT* value)
{
    return value ? VariantAsText(*value) : "(failed)";
}

}  // namespace

TEST_F(DispatchByNameTest, PropertiesAreFoundOnlyAsPropertiesAndNamesMatchExactly)
{
    ComPtr<IDispatch> dictionary = Make(L"Scripting.Dictionary");
    ASSERT_TRUE(dictionary);
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(dictionary.Get()));
    // Each dispatch variable counts twice, once as a get entry and once as a put entry, while a
    // function counts once.
    EXPECT_EQ(driver.MemberCount(), driver.FunctionCount() + 2 * driver.VariableCount());

    EXPECT_EQ(driver.CallMethod("CompareMode"), nullptr);
    EXPECT_EQ(driver.LastResult(), DISP_E_MEMBERNOTFOUND);
    // The name exists, but as a property, so asking for it as a method finds nothing. The get and
    // the put are separate entries with an index of their own.
    EXPECT_EQ(driver.FindMember("CompareMode", DispMethod), -1);
    EXPECT_GE(driver.FindMember("CompareMode", DispGet), 0);
    EXPECT_GE(driver.FindMember("CompareMode", DispPut), 0);
    EXPECT_EQ(driver.FindMember("comparemode", DispGet), -1);

    EXPECT_TRUE(driver.PutProperty("CompareMode", {1}));  // an enumeration takes a number
    const VARIANT* mode = driver.GetProperty("CompareMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->vt, VT_I4);
    EXPECT_EQ(mode->lVal, 1);
    // The text cannot be converted to the number the property takes, so the put fails with a type
    // mismatch rather than storing something else.
    EXPECT_FALSE(driver.PutProperty("CompareMode", {"not a number"}));
    EXPECT_EQ(driver.LastResult(), DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchByNameTest, ArgumentsTakeTheDeclaredTypesAndVoidLeavesNothing)
{
    ComPtr<IDispatch> dictionary = Make(L"Scripting.Dictionary");
    ASSERT_TRUE(dictionary);
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(dictionary.Get()));
    // Add takes two VARIANTs by reference: the driver lends them.
    const VARIANT* added = driver.CallMethod("Add", {"key", 12});
    // A method without a result still returns a pointer, to an empty variant. Null is kept for
    // failure, which is how a caller tells the two apart.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->vt, VT_EMPTY);
    EXPECT_EQ(Text(driver.GetProperty("Count")), "1");
    EXPECT_EQ(Text(driver.CallMethod("Exists", {"key"})), "-1");  // VARIANT_TRUE
    // The number 5 is another key than the text "key", so the argument has to keep its own type
    // when the parameter is a VARIANT.
    EXPECT_EQ(Text(driver.CallMethod("Exists", {5})), "0");
    const VARIANT* item = driver.GetProperty("Count");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->vt, VT_I4);

    const VARIANT* cleared = driver.CallMethod("RemoveAll");
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->vt, VT_EMPTY);
    EXPECT_EQ(Text(driver.GetProperty("Count")), "0");

    ComPtr<IDispatch> files = Make(L"Scripting.FileSystemObject");
    ASSERT_TRUE(files);
    CDispatchByName fileSystem;
    ASSERT_TRUE(fileSystem.Attach(files.Get()));
    EXPECT_EQ(Text(fileSystem.CallMethod("BuildPath", {"c:\\folder", "name.txt"})), "c:\\folder\\name.txt");
    // The parameter is text, so 12.5 is converted to "12.5" before the call, and the part after
    // the dot is "5".
    EXPECT_EQ(Text(fileSystem.CallMethod("GetExtensionName", {12.5})), "5");
}

TEST_F(DispatchByNameTest, AWrongArgumentCountIsRefusedBeforeTheCall)
{
    ComPtr<IDispatch> dictionary = Make(L"Scripting.Dictionary");
    ASSERT_TRUE(dictionary);
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(dictionary.Get()));
    // Add takes exactly two arguments, so one is too few and three are too many. Both are refused
    // with the same code.
    EXPECT_EQ(driver.CallMethod("Add", {"only a key"}), nullptr);
    EXPECT_EQ(driver.LastResult(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(driver.CallMethod("Add", {"k", 1, 2}), nullptr);
    EXPECT_EQ(driver.LastResult(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Text(driver.GetProperty("Count")), "0");  // nothing reached the object
    // Valid indexes run from 0 to MemberCount() - 1. These two calls try the nearest index on
    // either side of that range.
    EXPECT_EQ(driver.InvokeMember(-1, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(driver.InvokeMember(driver.MemberCount(), {}), DISP_E_MEMBERNOTFOUND);

    // Optional trailing parameters may be left out: DeleteFile's "force".
    ComPtr<IDispatch> files = Make(L"Scripting.FileSystemObject");
    ASSERT_TRUE(files);
    CDispatchByName fileSystem;
    ASSERT_TRUE(fileSystem.Attach(files.Get()));
    testing_support::TempFolder folder;
    std::string path = folder.File("gone.txt");
    ASSERT_TRUE(testing_support::WriteFileBytes(path, "x"));
    EXPECT_EQ(Text(fileSystem.CallMethod("FileExists", {path})), "-1");
    // The method has no result, so a pointer that is not null is the sign of success. The file's
    // absence is then checked through the object itself.
    EXPECT_NE(fileSystem.CallMethod("DeleteFile", {path}), nullptr);
    EXPECT_EQ(Text(fileSystem.CallMethod("FileExists", {path})), "0");
    // FileExists has no optional parameter, so leaving out its one argument is an error, unlike
    // the shortened DeleteFile call above.
    EXPECT_EQ(fileSystem.CallMethod("FileExists"), nullptr);
    EXPECT_EQ(fileSystem.LastResult(), DISP_E_BADPARAMCOUNT);
}

TEST_F(DispatchByNameTest, AFailedCallKeepsTheObjectsDescription)
{
    ComPtr<IDispatch> dictionary = Make(L"Scripting.Dictionary");
    ASSERT_TRUE(dictionary);
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(dictionary.Get()));
    // The first Add succeeds and leaves no exception. The second uses the same key, which the
    // dictionary rejects by raising an error of its own, so the driver's result is the general
    // DISP_E_EXCEPTION and the object's code is found in Exception()->scode.
    ASSERT_NE(driver.CallMethod("Add", {"twice", 1}), nullptr);
    EXPECT_EQ(driver.Exception(), nullptr);
    EXPECT_EQ(driver.CallMethod("Add", {"twice", 2}), nullptr);
    EXPECT_TRUE(FAILED(driver.LastResult()));
    EXPECT_EQ(driver.LastResult(), DISP_E_EXCEPTION);
    ASSERT_NE(driver.Exception(), nullptr);
    EXPECT_TRUE(FAILED(driver.Exception()->scode));  // the key is there already
    ASSERT_NE(driver.CallMethod("RemoveAll"), nullptr);
    EXPECT_EQ(driver.Exception(), nullptr);  // a call that succeeds forgets it
}

TEST_F(DispatchByNameTest, AClassIsFollowedToItsDefaultInterfaceNotItsEvents)
{
    ComPtr<IDispatch> dictionary = Make(L"Scripting.Dictionary");
    ASSERT_TRUE(dictionary);
    ComPtr<ITypeInfo> dictionaryClass = ClassInfo(dictionary.Get(), L"Scripting.Dictionary");
    ASSERT_TRUE(dictionaryClass);
    // This object shows the type information of the class but hands its calls to the real
    // dictionary. Add can be found only if Attach goes on from the class to its default interface.
    CTestDispatch byClass(dictionaryClass.Get(), dictionary.Get());
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(&byClass));
    ASSERT_NE(driver.CallMethod("Add", {"a", 1}), nullptr);
    EXPECT_EQ(Text(driver.GetProperty("Count")), "1");

    // The browser's class names its events as a default source too: they are not callable.
    ComPtr<IDispatch> browser = Make(L"Shell.Explorer.2");
    ASSERT_TRUE(browser);
    ComPtr<ITypeInfo> browserClass = ClassInfo(browser.Get(), L"Shell.Explorer.2");
    ASSERT_TRUE(browserClass);
    CTestDispatch browserByClass(browserClass.Get(), browser.Get());
    CDispatchByName browserDriver;
    ASSERT_TRUE(browserDriver.Attach(&browserByClass));
    // Navigate belongs to the interface the browser implements, BeforeNavigate2 to the one it
    // raises events on. Finding the second would mean that the wrong interface had been followed.
    EXPECT_GE(browserDriver.FindMember("Navigate", DispMethod), 0);
    EXPECT_EQ(browserDriver.FindMember("BeforeNavigate2", DispMethod), -1);
}

TEST_F(DispatchByNameTest, WithoutTypeInformationEveryCallFails)
{
    // With null type information its GetTypeInfo answers E_NOTIMPL, so Attach has nothing to build
    // a member table from.
    CTestDispatch blind(nullptr);
    CDispatchByName driver;
    EXPECT_FALSE(driver.Attach(nullptr));
    EXPECT_FALSE(driver.Attach(&blind));
    EXPECT_EQ(driver.MemberCount(), 0);
    EXPECT_EQ(driver.CallMethod("Play"), nullptr);
    EXPECT_FALSE(driver.PutProperty("Loop", {true}));
    // The calls fail in the driver; the object's Invoke is not reached.
    EXPECT_TRUE(blind.calls.empty());
}

TEST_F(DispatchByNameTest, DispatchVariablesGiveAGetAndAPutEntry)
{
    // The two variables get the identifiers 1000 for Volume and 1001 for Balance, in the order of
    // the list.
    ComPtr<ITypeInfo> info = MakeDispatchInterface(
        {{L"Pause", 1, INVOKE_FUNC, VT_VOID, {}},
         {L"Level", 2, INVOKE_FUNC, VT_I4, {VT_I2, VT_BOOL, VT_BSTR, VT_R8}}},
        {L"Volume", L"Balance"});
    ASSERT_TRUE(info);
    CTestDispatch object(info.Get());
    // The answer below takes a plain copy of this variant, which is enough because it holds a
    // number and owns nothing.
    CVariant three(3);
    object.answers.push_back({2, *three.Get()});
    CDispatchByName driver;
    ASSERT_TRUE(driver.Attach(&object));
    // The functions (the system may list those of IDispatch too), then a get per variable,
    // then a put per variable.
    const int functions = driver.FunctionCount();
    // Just a lower bound, since the listed functions of IDispatch may come on top of Pause and
    // Level. The indexes below are therefore counted from functions and not from a fixed number.
    ASSERT_GE(functions, 2);
    ASSERT_EQ(driver.VariableCount(), 2);
    // Two variables add four entries. If functions were 2, Volume and Balance would have their
    // gets at 2 and 3 and their puts at 4 and 5.
    ASSERT_EQ(driver.MemberCount(), functions + 4);
    EXPECT_EQ(driver.Member(functions).name, L"Volume");
    EXPECT_EQ(driver.Member(functions).invokeKind, DispGet);
    EXPECT_EQ(driver.Member(functions + 1).name, L"Balance");
    EXPECT_EQ(driver.Member(functions + 2).name, L"Volume");
    EXPECT_EQ(driver.Member(functions + 2).invokeKind, DispPut);

    EXPECT_TRUE(driver.PutProperty("Volume", {"7"}));
    ASSERT_NE(driver.GetProperty("Balance"), nullptr);
    // Each argument is converted to the declared type at its position: 40000 - 39999 is 1 and fits
    // VT_I2, -5 is not zero and becomes VARIANT_TRUE, 2.5 becomes the text "2.5", and true becomes
    // -1 as a VT_R8.
    EXPECT_EQ(Text(driver.CallMethod("Level", {40000 - 39999, -5, 2.5, true})), "3");
    // One put, one get and one method call, in this order. The assertion guards the indexing of
    // calls below.
    ASSERT_EQ(object.calls.size(), 3u);
    EXPECT_EQ(object.calls[0].id, 1000);
    EXPECT_EQ(object.calls[0].kind, DISPATCH_PROPERTYPUT);
    // The text "7" was given, but the variable is declared VT_I4, so it is a number by the time it
    // reaches the object.
    EXPECT_EQ(object.calls[0].types, std::vector<VARTYPE>{VT_I4});
    EXPECT_EQ(object.calls[0].args, std::vector<std::string>{"7"});
    EXPECT_EQ(object.calls[1].id, 1001);
    std::vector<VARTYPE> declared{VT_I2, VT_BOOL, VT_BSTR, VT_R8};
    EXPECT_EQ(object.calls[2].types, declared);
    std::vector<std::string> given{"1", "-1", "2.5", "-1"};  // a flag travels as VARIANT_TRUE
    EXPECT_EQ(object.calls[2].args, given);
}
