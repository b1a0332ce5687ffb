// The three views' hosts: the Flash host's calls by name (against an object of the test's own,
// as no Flash control exists here), the views whose controls are missing, and the web browser
// without a page to show.
#include "runtime/services/activex_views.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/activex/test_dispatch.h"
#include "tests/support/test_support.h"

namespace {

// A visible top-level window for the hosts to be created in as children. Registering the class
// comes first because Create names it.
struct CParentWindow : CWindow {
    CParentWindow()
    {
        RegisterWindowClass("ZtxActiveXViewParent");
        Create(0, "ZtxActiveXViewParent", "views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
               nullptr, 0);
    }
};

class ActiveXViewsTest : public ::testing::Test {
protected:
    // Declared before parent_, so it is constructed first and destroyed last. A test's own hosts
    // and objects are locals of the test body, so they are gone before both members.
    ComScope com_;
    CParentWindow parent_;
    const RECT place_{10, 10, 210, 160};
};

// CurrentFrame is declared as a method but TotalFrames as a property get, and Loop stands twice
// under identifier 9, once to put and once to get. A lookup therefore has to match the kind of
// access as well as the name.
const std::vector<TestMember> MovieMembers = {
    {L"Play", 1, INVOKE_FUNC, VT_VOID, {}},
    {L"Stop", 2, INVOKE_FUNC, VT_VOID, {}},
    {L"Back", 3, INVOKE_FUNC, VT_VOID, {}},
    {L"Forward", 4, INVOKE_FUNC, VT_VOID, {}},
    {L"Zoom", 5, INVOKE_FUNC, VT_VOID, {VT_INT}},
    {L"GotoFrame", 6, INVOKE_FUNC, VT_VOID, {VT_I4}},
    {L"CurrentFrame", 7, INVOKE_FUNC, VT_I4, {}},
    {L"TotalFrames", 8, INVOKE_PROPERTYGET, VT_I4, {}},
    {L"Loop", 9, INVOKE_PROPERTYPUT, VT_VOID, {VT_BOOL}},
    {L"Loop", 9, INVOKE_PROPERTYGET, VT_BOOL, {}},
    {L"LoadMovie", 10, INVOKE_FUNC, VT_VOID, {VT_INT, VT_BSTR}},
};

// The value owns no memory, so the answer table may copy it bit by bit and needs no VariantClear.
VARIANT Short(short value)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I2;
    variant.iVal = value;
    return variant;
}

}  // namespace

TEST_F(ActiveXViewsTest, FlashHostCallsItsControlsMembersByName)
{
    ComPtr<ITypeInfo> info = MakeDispatchInterface(MovieMembers);
    ASSERT_TRUE(info);
    CTestDispatch movie(info.Get());
    movie.answers = {{7, Short(12)}, {8, Short(250)}};  // answers narrower than declared
    CFlashHost flash;
    ASSERT_TRUE(flash.Driver().Attach(&movie));

    EXPECT_TRUE(flash.Play());
    EXPECT_TRUE(flash.Stop());
    EXPECT_TRUE(flash.Back());
    EXPECT_TRUE(flash.Forward());
    EXPECT_TRUE(flash.Zoom(50));
    EXPECT_TRUE(flash.GotoFrame(9));
    EXPECT_EQ(flash.GetCurrentFrame(), 12);
    EXPECT_EQ(flash.GetTotalFrames(), 250);
    EXPECT_TRUE(flash.SetLoop(true));
    // The path goes to the text parameter; the layer number before it gets 0.
    EXPECT_TRUE(flash.LoadMovie("c:\\movies\\intro.swf"));

    // One recorded call: its identifier, its kind, and the arguments both as text and as the
    // variant types they arrived in.
    struct Expected {
        DISPID id;
        WORD kind;
        std::vector<std::string> args;
        std::vector<VARTYPE> types;
    };
    // The rows stand in the order of the calls above, since the loop compares by position. The
    // "-1" for Loop is VARIANT_TRUE written as a number.
    const Expected expected[] = {
        {1, DISPATCH_METHOD, {}, {}},
        {2, DISPATCH_METHOD, {}, {}},
        {3, DISPATCH_METHOD, {}, {}},
        {4, DISPATCH_METHOD, {}, {}},
        {5, DISPATCH_METHOD, {"50"}, {VT_INT}},
        {6, DISPATCH_METHOD, {"9"}, {VT_I4}},
        {7, DISPATCH_METHOD, {}, {}},
        {8, DISPATCH_PROPERTYGET, {}, {}},
        {9, DISPATCH_PROPERTYPUT, {"-1"}, {VT_BOOL}},
        {10, DISPATCH_METHOD, {"0", "c:\\movies\\intro.swf"}, {VT_INT, VT_BSTR}},
    };
    // This must stop the test on a difference, because the loop indexes expected by the number of
    // recorded calls.
    ASSERT_EQ(movie.calls.size(), std::size(expected));
    for (size_t i = 0; i < movie.calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(movie.calls[i].id, expected[i].id);
        EXPECT_EQ(movie.calls[i].kind, expected[i].kind);
        EXPECT_EQ(movie.calls[i].args, expected[i].args);
        EXPECT_EQ(movie.calls[i].types, expected[i].types);
    }
}

TEST_F(ActiveXViewsTest, FlashHostWithoutTheMembersAnswersItsFailures)
{
    // A LoadMovie that takes no text cannot be given a path; the other members are missing.
    ComPtr<ITypeInfo> info = MakeDispatchInterface({{L"LoadMovie", 10, INVOKE_FUNC, VT_VOID, {VT_INT}}});
    ASSERT_TRUE(info);
    CTestDispatch movie(info.Get());
    CFlashHost flash;
    ASSERT_TRUE(flash.Driver().Attach(&movie));
    EXPECT_FALSE(flash.LoadMovie("intro.swf"));
    EXPECT_FALSE(flash.Play());
    EXPECT_FALSE(flash.SetLoop(false));
    // The two getters fail with different values: -1 for the current frame, but 0 for the number
    // of frames.
    EXPECT_EQ(flash.GetCurrentFrame(), -1);
    EXPECT_EQ(flash.GetTotalFrames(), 0);
    // Even LoadMovie, which does exist here, was refused before Invoke, so nothing was recorded.
    EXPECT_TRUE(movie.calls.empty());

    // A host that was never attached gives the same failure values as one whose object lacks the
    // members.
    CFlashHost unattached;
    EXPECT_FALSE(unattached.GotoFrame(3));
    EXPECT_EQ(unattached.GetCurrentFrame(), -1);
}

TEST_F(ActiveXViewsTest, ViewsWhoseControlIsNotInstalledAreNotCreated)
{
    CFlashHost flash;
    EXPECT_FALSE(flash.CreateFlashHost("movie", WS_VISIBLE, place_, parent_.GetHwnd(), 3001));
    EXPECT_FALSE(flash.IsBound());
    CPdfHost pdf;
    EXPECT_FALSE(pdf.CreatePdfHost("document", WS_VISIBLE, place_, parent_.GetHwnd(), 3002));
    EXPECT_FALSE(pdf.IsBound());
    EXPECT_FALSE(pdf.LoadFile("c:\\manual.pdf"));
    // A failed creation must not leave a child window behind on the parent.
    EXPECT_EQ(GetWindow(parent_.GetHwnd(), GW_CHILD), nullptr);
}

TEST_F(ActiveXViewsTest, BrowserWithoutAPageAnswersEmpty)
{
    CWebBrowserHost browser;
    ASSERT_TRUE(browser.CreateBrowserHost("web", WS_VISIBLE, place_, parent_.GetHwnd(), 3003));
    EXPECT_EQ(GetDlgCtrlID(browser.GetHwnd()), 3003);
    EXPECT_EQ(browser.GetText(), "web");
    EXPECT_GT(browser.Driver().MemberCount(), 0);  // attached, though its calls go by identifier
    EXPECT_EQ(browser.GetLocationName(), "");
    EXPECT_FALSE(browser.GetBusy());
    browser.PrintPreview();  // nothing to preview: nothing happens

    testing_support::TempFolder folder;
    std::string page = folder.File("page.htm");
    ASSERT_TRUE(testing_support::WriteFileBytes(page, "<html><title>Page</title>hello</html>"));
    EXPECT_TRUE(browser.Navigate(page));
    // Just the file name is looked for, because the browser reports the location as a URL and not
    // as the path that was passed in.
    EXPECT_NE(browser.GetLocationURL().find("page.htm"), std::string::npos) << browser.GetLocationURL();
    browser.PrintPreview();
    EXPECT_TRUE(browser.Stop());
}
