// Dialogs: modal and modeless, from resources and from memory, with their hooks and controls.
#include "framework/app.h"
#include "framework/dialog.h"

#include <gtest/gtest.h>

namespace {

const int kResourceDialog = 100;  // in test_dialogs.rc: edit 1001 "start", OK, Cancel, label 1002
const int kEdit = 1001;

// Builds in memory a counterpart of the resource dialog, with the same edit id and a progress bar
// besides. extraStyle lets the modeless test add WS_VISIBLE.
CDialogTemplateBuilder MemoryLayout(DWORD extraStyle = 0)
{
    CDialogTemplateBuilder layout("Memory dialog",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle,
                                  0, 0, 160, 60);
    layout.AddControl("EDIT", "start", kEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                      7, 7, 100, 14)
        .AddControl("BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 7, 40, 14)
        .AddControl("BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 110, 24, 40, 14)
        .AddControl("msctls_progress32", "", 1003, WS_VISIBLE, 7, 40, 100, 10);
    return layout;
}

// A visible top-level window to own the dialogs.
struct COwnerWindow : CWindow {
    COwnerWindow()
    {
        RegisterWindowClass("ZtxFrameworkDialogOwner");
        Create(0, "ZtxFrameworkDialogOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
               200, nullptr, 0);
    }
};

// Notes what it sees while starting, then ends itself with 42 from a timer, so DoModal returns
// without any input.
class CTimedDialog : public CDialogBox {
public:
    using CDialogBox::CDialogBox;
    HWND owner = nullptr;
    // Starts as true, the wrong answer, so the test also fails if OnInitDialog never runs.
    bool ownerEnabledWhileRunning = true;
    bool shown = false;
    std::string initialText;
    HWND progress = nullptr;

protected:
    bool OnInitDialog() override
    {
        initialText = ItemText(kEdit);
        progress = Item(1003);
        // Read while the dialog starts, by which time a modal dialog must have disabled its owner.
        // The owner field has to be set before DoModal.
        ownerEnabledWhileRunning = IsWindowEnabled(owner);
        SetTimer(GetHwnd(), 1, 30, nullptr);
        return true;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // wParam is nonzero when the window is being shown and zero when it is being hidden.
        if (message == WM_SHOWWINDOW && wParam) shown = true;
        if (message == WM_TIMER) {
            // Stopped first, so that no second tick can end the dialog again.
            KillTimer(GetHwnd(), 1);
            EndDialog(42);
            return 0;
        }
        return CDialogBox::WindowProc(message, wParam, lParam);
    }
};

// Types into its edit, then presses a key or closes itself; OnOK keeps what was typed.
class CKeyedDialog : public CDialogBox {
public:
    using CDialogBox::CDialogBox;
    // message and key are chosen by the test before DoModal, since OnInitDialog reads them.
    UINT message = WM_KEYDOWN;
    WPARAM key = 0;
    std::string taken;
    int okCalls = 0, cancelCalls = 0;

protected:
    bool OnInitDialog() override
    {
        SetItemText(kEdit, "typed");
        SetFocus(Item(kEdit));
        // Posted so that it is handled by the running dialog loop, after initialisation. The keys
        // go to the edit, as if typed there, and the loop must turn them into OK or Cancel.
        if (message == WM_CLOSE) PostMessageA(GetHwnd(), WM_CLOSE, 0, 0);
        else PostMessageA(Item(kEdit), WM_KEYDOWN, key, 0);
        // False tells the dialog manager that the focus has been set here; true would let it
        // choose the control itself.
        return false;
    }
    void OnOK() override
    {
        ++okCalls;
        // Read before the base class ends the dialog, while the edit is sure to be there.
        taken = ItemText(kEdit);
        CDialogBox::OnOK();
    }
    void OnCancel() override
    {
        ++cancelCalls;
        CDialogBox::OnCancel();
    }
};

}  // namespace

TEST(Dialog, ModalDialogFromMemoryEndedByATimerGivesItsResult)
{
    COwnerWindow owner;
    CTimedDialog dialog(MemoryLayout());
    dialog.owner = owner.GetHwnd();
    EXPECT_EQ(dialog.DoModal(owner.GetHwnd()), 42);
    EXPECT_EQ(dialog.initialText, "start");
    EXPECT_NE(dialog.progress, nullptr);  // a control of a class given by name
    EXPECT_TRUE(dialog.shown);
    EXPECT_FALSE(dialog.ownerEnabledWhileRunning);
    EXPECT_TRUE(IsWindowEnabled(owner.GetHwnd()));
    EXPECT_EQ(dialog.GetHwnd(), nullptr);
    // The same object can run again, so ending a dialog must leave nothing behind that blocks a
    // second start.
    EXPECT_EQ(dialog.DoModal(owner.GetHwnd()), 42);  // and again
}

TEST(Dialog, ResourceDialogEndsThroughItsOkAndCancelHooks)
{
    // One row for each way out: Enter must call OnOK once, while Escape and closing the window
    // must each call OnCancel once.
    struct Case { UINT message; WPARAM key; INT_PTR result; int ok; int cancel; };
    const Case cases[] = {
        {WM_KEYDOWN, VK_RETURN, IDOK, 1, 0},
        {WM_KEYDOWN, VK_ESCAPE, IDCANCEL, 0, 1},
        {WM_CLOSE, 0, IDCANCEL, 0, 1},
    };
    COwnerWindow owner;
    for (const auto& c : cases) {
        CKeyedDialog dialog(kResourceDialog);
        dialog.message = c.message;
        dialog.key = c.key;
        EXPECT_EQ(dialog.DoModal(owner.GetHwnd()), c.result) << c.key;
        EXPECT_EQ(dialog.okCalls, c.ok) << c.key;
        EXPECT_EQ(dialog.cancelCalls, c.cancel) << c.key;
        // Text is kept by OnOK alone, so a cancelled dialog leaves taken empty although "typed"
        // was in the edit.
        EXPECT_EQ(dialog.taken, c.ok ? "typed" : "");
    }
}

TEST(Dialog, DialogEndedWhileInitialisingIsNeverShown)
{
    struct CQuickDialog : CDialogBox {
        using CDialogBox::CDialogBox;
        bool shown = false;
        bool OnInitDialog() override
        {
            // Ends the dialog before it has been shown. The result 5 must still come back from
            // DoModal, with no flash of a window on the screen.
            EndDialog(5);
            return true;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SHOWWINDOW && wParam) shown = true;
            return CDialogBox::WindowProc(message, wParam, lParam);
        }
    } dialog(kResourceDialog);
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_FALSE(dialog.shown);
}

TEST(Dialog, MissingTemplateGivesMinusOneAndLeavesTheOwnerEnabled)
{
    COwnerWindow owner;
    CDialogBox dialog(999);
    // -1 stands for a dialog that could not be created, which keeps it apart from the button ids.
    EXPECT_EQ(dialog.DoModal(owner.GetHwnd()), -1);
    EXPECT_TRUE(IsWindowEnabled(owner.GetHwnd()));
}

TEST(Dialog, ModelessDialogNavigatesByKeyboardThroughTheMessageLoop)
{
    COwnerWindow owner;
    struct CModeless : CDialogBox {
        using CDialogBox::CDialogBox;
        int cancelCalls = 0;
        void OnCancel() override
        {
            ++cancelCalls;
            CDialogBox::OnCancel();
        }
    } dialog(MemoryLayout(WS_VISIBLE));
    ASSERT_TRUE(dialog.CreateModeless(owner.GetHwnd()));
    EXPECT_TRUE(IsWindowVisible(dialog.GetHwnd()));
    // Unlike a modal dialog, a modeless one leaves its owner usable.
    EXPECT_TRUE(IsWindowEnabled(owner.GetHwnd()));
    EXPECT_EQ(GetWindow(dialog.GetHwnd(), GW_OWNER), owner.GetHwnd());
    EXPECT_EQ(dialog.ItemText(kEdit), "start");

    // The same key, but meant for the owner: the dialog must not swallow messages for windows
    // outside it.
    MSG unrelated{owner.GetHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(PreTranslateThroughWindows(unrelated));
    // Goes to the edit inside the dialog, so it is consumed as a dialog key and reaches OnCancel
    // before the call returns.
    MSG escape{dialog.Item(kEdit), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(PreTranslateThroughWindows(escape));
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_EQ(dialog.GetHwnd(), nullptr);  // a modeless dialog ends by going away
}
