// Window objects: bound from the first message, messages routed with chaining, released when
// the window goes.
#include "framework/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Drives window objects through real windows and checks three ties between object and handle:
// created by the object, subclassed, or only attached. A recording window notes the messages that
// reach it, and a plain window procedure with different answers shows which end of the chain
// replied. Messages are sent, not posted, so their effects can be checked on the next line without
// a message loop. The remaining tests cover lifetime: destruction from either side, nested and
// failed creation, and objects deleted while a call is still running.
const char* const kTestClass = "ZtxFrameworkTestWindow";

// Records what it sees; answers WM_APP itself and leaves everything else to the chain.
class CRecordingWindow : public CWindow {
public:
    std::vector<UINT> seen;
    int destroyedCalls = 0;
    int preSubclassCalls = 0;

    bool Saw(UINT message) const { return std::find(seen.begin(), seen.end(), message) != seen.end(); }

protected:
    // The message is recorded before it is answered, so seen also holds WM_APP. Answering 42
    // without calling the base keeps that message from the previous procedure; the others go on
    // down the chain.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        if (message == WM_APP) return 42;
        return CWindow::WindowProc(message, wParam, lParam);
    }
    void PreSubclassWindow() override { ++preSubclassCalls; }
    void OnDestroyed() override { ++destroyedCalls; }
};

// A window procedure of the plain API, standing for a window that is not ours.
int rawCalls = 0;
LRESULT CALLBACK RawProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The answer 7 differs from the 42 of CRecordingWindow and the 99 of ForeignProc, so a test
    // can tell from the result alone who handled a message. rawCalls counts these two messages
    // only, not the ones that go to DefWindowProcA.
    if (message == WM_APP || message == WM_APP + 1) {
        ++rawCalls;
        return 7;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The procedure ForeignProc passes messages on to. It has to hold the value SetWindowLongPtrA
// returned before the window gets its next message, because CallWindowProcA uses it for everything
// but WM_APP + 2.
WNDPROC foreignPrevious = nullptr;
LRESULT CALLBACK ForeignProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP + 2) return 99;
    return CallWindowProcA(foreignPrevious, window, message, wParam, lParam);
}

// Makes a hidden window whose procedure is RawProc. From the second call on the class already
// exists and registering it again fails; that result is ignored because creation needs only the
// class name. The caller owns the window and destroys it, or lets a bound object do so.
HWND CreateRawWindow()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = RawProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZtxFrameworkRawWindow";
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, "ZtxFrameworkRawWindow", "raw", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This runs before each test of the fixture, so in one process registering the same class
        // again has to succeed as well.
        ASSERT_TRUE(RegisterWindowClass(kTestClass));
        // The counter is global and would otherwise carry calls over from an earlier test.
        rawCalls = 0;
    }
};

}  // namespace

TEST_F(WindowTest, CreatedWindowIsBoundBeforeItsFirstMessageAndReleasedWhenDestroyed)
{
    CRecordingWindow window;
    ASSERT_TRUE(window.Create(0, kTestClass, "Test", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, 0));
    HWND handle = window.GetHwnd();
    EXPECT_EQ(CWindow::FromHandle(handle), &window);
    auto nccreate = std::find(window.seen.begin(), window.seen.end(), WM_NCCREATE);
    auto create = std::find(window.seen.begin(), window.seen.end(), WM_CREATE);
    // WM_NCCREATE arrives while CreateWindowExA is still running, before any handle is returned,
    // so finding it in seen proves the early binding. A missing WM_NCCREATE would give the end
    // iterator and fail the first comparison.
    EXPECT_TRUE(nccreate < create && create != window.seen.end());
    EXPECT_EQ(window.preSubclassCalls, 1);
    EXPECT_EQ(SendMessageA(handle, WM_APP, 0, 0), 42);
    EXPECT_EQ(window.GetText(), "Test");

    DestroyWindow(handle);
    EXPECT_FALSE(IsWindow(handle));
    // The object outlives its window here: it has let go of the handle and had OnDestroyed once,
    // yet still got WM_NCDESTROY, the last message, through WindowProc.
    EXPECT_EQ(window.GetHwnd(), nullptr);
    EXPECT_EQ(window.destroyedCalls, 1);
    EXPECT_TRUE(window.Saw(WM_NCDESTROY));
}

TEST_F(WindowTest, ObjectDestructorDestroysItsWindow)
{
    // The handle is kept outside the inner block because the object that knows it is gone by the
    // time it is checked.
    HWND handle;
    {
        CRecordingWindow window;
        ASSERT_TRUE(window.Create(0, kTestClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
        handle = window.GetHwnd();
    }
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(WindowTest, SelfOwnedObjectDeletesItselfAfterTheLastMessage)
{
    // Static because a local class cannot use the automatic variables of the function around it.
    static int alive = 0;
    struct CSelfOwned : CWindow {
        CSelfOwned() { ++alive; }
        ~CSelfOwned() override { --alive; }
        // Deleting in OnDestroyed means that nothing may touch the object after this call returns,
        // and that such an object must come from new.
        void OnDestroyed() override { delete this; }
    };
    auto* window = new CSelfOwned;
    ASSERT_TRUE(window->Create(0, kTestClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(alive, 1);
    // DestroyWindow sends its messages before it returns, so the object is already deleted on the
    // next line and the pointer must not be used again.
    DestroyWindow(window->GetHwnd());
    EXPECT_EQ(alive, 0);
}

// What an event run from inside a window procedure may do to the procedure's own object.
TEST_F(WindowTest, AWatchTellsWhetherItsObjectOutlivedACall)
{
    struct Case {
        const char* what;
        // The pointer is passed by reference so that a case can delete the object or put another
        // one in its place.
        std::function<void(std::unique_ptr<CRecordingWindow>& object)> call;
        bool alive;
    };
    auto makeWindow = [] {
        auto object = std::make_unique<CRecordingWindow>();
        // EXPECT_TRUE and not ASSERT_TRUE, since the fatal form returns without a value and this
        // lambda has to return the object.
        EXPECT_TRUE(object->Create(0, kTestClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
        return object;
    };
    const Case cases[] = {
        {"nothing", [](auto&) {}, true},
        {"a message to the window", [](auto& object) { SendMessageA(object->GetHwnd(), WM_APP, 0, 0); }, true},
        {"the object deleted", [](auto& object) { object.reset(); }, false},
        {"the window destroyed", [](auto& object) { DestroyWindow(object->GetHwnd()); }, false},
        {"the object deleted and another made",
         [&](auto& object) {
             object.reset();
             // The new object may be given the address of the one just deleted. The watch must
             // still answer false, so comparing addresses would not be enough to tell the two
             // apart.
             object = makeWindow();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CRecordingWindow> object = makeWindow();
        // The watch is set up before the call, while the object is surely there. A destroyed
        // window counts as not alive even though the C++ object still exists in that case.
        CWindowWatch watch(*object);
        c.call(object);
        EXPECT_EQ(watch.Alive(), c.alive);
    }
}

TEST_F(WindowTest, SubclassedWindowChainsToItsPreviousProcedure)
{
    HWND raw = CreateRawWindow();
    ASSERT_TRUE(raw);
    CRecordingWindow window;
    ASSERT_TRUE(window.Subclass(raw));
    EXPECT_EQ(window.preSubclassCalls, 1);
    // The refused temporary is destroyed at the end of this line. That must not disturb the
    // existing binding, which the 42 answered to the next message confirms.
    EXPECT_FALSE(CRecordingWindow().Subclass(raw));  // one object per window

    EXPECT_EQ(SendMessageA(raw, WM_APP, 0, 0), 42);     // handled: the old procedure never sees it
    EXPECT_EQ(rawCalls, 0);
    EXPECT_EQ(SendMessageA(raw, WM_APP + 1, 0, 0), 7);  // passed on
    EXPECT_EQ(rawCalls, 1);

    // Nothing has been placed above the object's procedure, so Detach can put RawProc back
    // directly. Compare the test with ForeignProc, where it cannot.
    EXPECT_EQ(window.Detach(), raw);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(raw, GWLP_WNDPROC)), RawProc);
    EXPECT_EQ(CWindow::FromHandle(raw), nullptr);
    EXPECT_EQ(SendMessageA(raw, WM_APP, 0, 0), 7);
    // After Detach no object owns the window, so the test destroys it itself.
    DestroyWindow(raw);
}

TEST_F(WindowTest, SystemControlKeepsWorkingUnderItsObject)
{
    CRecordingWindow parent;
    ASSERT_TRUE(parent.Create(0, kTestClass, "", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, parent.GetHwnd(),
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
    CRecordingWindow control;
    ASSERT_TRUE(control.Subclass(edit));
    // The text travels as WM_SETTEXT through the object and on to the edit control's own
    // procedure. Seeing the message and reading the text back check both halves of that path.
    control.SetText("typed");
    EXPECT_TRUE(control.Saw(WM_SETTEXT));
    EXPECT_EQ(GetWindowTextString(edit), "typed");
    parent.Destroy();  // the child goes with its parent and releases its object
    EXPECT_EQ(control.GetHwnd(), nullptr);
    EXPECT_EQ(control.destroyedCalls, 1);
}

TEST_F(WindowTest, ProcedureBelowAnotherSubclassKeepsPassingMessagesOn)
{
    HWND raw = CreateRawWindow();
    CRecordingWindow window;
    ASSERT_TRUE(window.Subclass(raw));
    // The chain is now ForeignProc, then the framework's procedure, then RawProc. The value
    // returned here is the framework's procedure, not RawProc.
    foreignPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignProc)));
    window.Detach();
    // Putting RawProc back would have cut ForeignProc out of the chain, so Detach leaves the
    // window's procedure as it finds it.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(raw, GWLP_WNDPROC)), ForeignProc);
    EXPECT_EQ(SendMessageA(raw, WM_APP + 2, 0, 0), 99);
    EXPECT_EQ(SendMessageA(raw, WM_APP, 0, 0), 7);  // through the orphaned procedure to the old one
    size_t seenBefore = window.seen.size();
    SendMessageA(raw, WM_APP + 1, 0, 0);
    // The message still passes through the framework's procedure, but the detached object must not
    // be given it.
    EXPECT_EQ(window.seen.size(), seenBefore);
    DestroyWindow(raw);
}

// Windows of two threads are routed at the same time, each message to its own window's object
// and on to its own previous procedure.
TEST_F(WindowTest, WindowsOfTwoThreadsReachTheirOwnObjects)
{
    // Each round creates, subclasses and destroys its window on the calling thread, as Windows
    // lets only the creating thread destroy a window. With routing in order, WM_APP stops at the
    // object and WM_GETTEXTLENGTH goes on to DefWindowProcA, so neither thread touches the shared
    // rawCalls.
    const auto subclassAndSend = [](int& routed) {
        for (int i = 0; i < 50; ++i) {
            HWND raw = CreateRawWindow();
            CRecordingWindow window;
            if (!window.Subclass(raw)) continue;
            const bool handled = SendMessageA(raw, WM_APP, 0, 0) == 42;
            const bool passedOn = SendMessageA(raw, WM_GETTEXTLENGTH, 0, 0) == 3;   // "raw"
            DestroyWindow(raw);
            // A round counts only if the object answered, the old procedure answered, the object
            // saw the passed message, and the destroyed window released it. A message routed to
            // the other thread's object would miss at least one of these.
            if (handled && passedOn && window.Saw(WM_GETTEXTLENGTH) && !window.GetHwnd()) ++routed;
        }
    };
    int routedThere = 0, routedHere = 0;
    std::thread other(subclassAndSend, std::ref(routedThere));
    subclassAndSend(routedHere);
    // The other thread's count may be read only after the join.
    other.join();
    EXPECT_EQ(routedHere, 50);
    EXPECT_EQ(routedThere, 50);
}

TEST_F(WindowTest, AttachedWindowIsFoundButKeepsItsProcedure)
{
    HWND raw = CreateRawWindow();
    CRecordingWindow window;
    // Attach ties handle and object together without replacing the window procedure: FromHandle
    // finds the object, but RawProc answers 7 and nothing is recorded.
    ASSERT_TRUE(window.Attach(raw));
    EXPECT_EQ(CWindow::FromHandle(raw), &window);
    EXPECT_EQ(SendMessageA(raw, WM_APP, 0, 0), 7);
    EXPECT_TRUE(window.seen.empty());
    EXPECT_EQ(window.Detach(), raw);
    EXPECT_TRUE(IsWindow(raw));
    DestroyWindow(raw);
}

TEST_F(WindowTest, ChildOwnedAndPopUpWindowsGoWithTheirParentOrOwner)
{
    CRecordingWindow frame, child, owned, popup;
    ASSERT_TRUE(frame.Create(0, kTestClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    ASSERT_TRUE(child.Create(0, kTestClass, "child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50,
                             frame.GetHwnd(), 1001));
    // For a WS_POPUP window the handle passed as parent becomes its owner, while for the WS_CHILD
    // window above it is the real parent. Windows destroys both kinds along with the frame.
    ASSERT_TRUE(owned.Create(0, kTestClass, "owned", WS_POPUP | WS_CAPTION, 20, 20, 80, 60,
                             frame.GetHwnd(), 0));
    ASSERT_TRUE(popup.Create(WS_EX_TOOLWINDOW, kTestClass, "popup", WS_POPUP, 0, 0, 30, 30, nullptr, 0));
    EXPECT_EQ(GetParent(child.GetHwnd()), frame.GetHwnd());
    EXPECT_EQ(GetDlgCtrlID(child.GetHwnd()), 1001);
    EXPECT_EQ(GetWindow(owned.GetHwnd(), GW_OWNER), frame.GetHwnd());
    EXPECT_EQ(GetWindow(popup.GetHwnd(), GW_OWNER), nullptr);

    frame.Destroy();
    EXPECT_EQ(child.GetHwnd(), nullptr);
    EXPECT_EQ(owned.GetHwnd(), nullptr);
    EXPECT_EQ(child.destroyedCalls + owned.destroyedCalls, 2);
    // The popup has no owner, so it survives the frame and goes with its own object at the end of
    // the test.
    EXPECT_NE(popup.GetHwnd(), nullptr);
}

TEST_F(WindowTest, WindowsCreatedWhileCreatingAnotherAreBoundToTheirOwnObjects)
{
    struct CFrame : CRecordingWindow {
        CRecordingWindow inner;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The inner window is created while the outer Create is still running. The outer
            // object must therefore already have its handle, used here as parent, and the inner
            // window's first messages must not be taken for the outer object's.
            if (message == WM_CREATE)
                inner.Create(0, kTestClass, "inner", WS_CHILD, 0, 0, 10, 10, GetHwnd(), 7);
            return CRecordingWindow::WindowProc(message, wParam, lParam);
        }
    } frame;
    ASSERT_TRUE(frame.Create(0, kTestClass, "outer", WS_POPUP, 0, 0, 100, 100, nullptr, 0));
    ASSERT_NE(frame.inner.GetHwnd(), nullptr);
    EXPECT_EQ(GetParent(frame.inner.GetHwnd()), frame.GetHwnd());
    EXPECT_EQ(frame.inner.GetText(), "inner");
    EXPECT_EQ(frame.GetText(), "outer");
}

TEST_F(WindowTest, FailedCreationLeavesTheObjectUnbound)
{
    CRecordingWindow window;
    // With an unknown class no window comes into being and no message arrives, so whatever Create
    // prepared for the first message has to be undone by Create itself.
    EXPECT_FALSE(window.Create(0, "NoSuchClassHere", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(window.GetHwnd(), nullptr);
    CRecordingWindow next;  // the failed attempt left nothing waiting for the next window
    ASSERT_TRUE(next.Create(0, kTestClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(window.GetHwnd(), nullptr);
}

TEST_F(WindowTest, CentresOverItsOwner)
{
    CRecordingWindow owner, box;
    ASSERT_TRUE(owner.Create(0, kTestClass, "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0));
    ASSERT_TRUE(box.Create(0, kTestClass, "", WS_POPUP, 0, 0, 100, 50, owner.GetHwnd(), 0));
    CenterWindowOver(box.GetHwnd());
    RECT rect = box.WindowRect();
    // Centred across: 100 + (400 - 100) / 2 = 250. Downwards: 100 + (300 - 50) / 2 = 225. WS_POPUP
    // without a border keeps the outer sizes as given.
    EXPECT_EQ(rect.left, 250);
    EXPECT_EQ(rect.top, 225);
}
