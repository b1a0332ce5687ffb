// Common dialogs, driven while they run: a timer of this thread finds the dialog and fills it in
// or presses its buttons.
#include "framework/common_dialogs.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <colordlg.h>

#include <functional>

namespace {

// Acts on the visible dialog of this thread at every tick until the action says it is done.
class CDialogDriver {
public:
    // Give the action before any dialog runs. DoModal and the Choose functions block, so the timer
    // is the one way in, and the dialog's own message loop is what dispatches its ticks.
    explicit CDialogDriver(std::function<bool(HWND)> action)
    {
        // Stored before the timer starts, so that a tick finds the action in place. A driver made
        // later replaces the action of an earlier one.
        action_ = std::move(action);
        timer_ = SetTimer(nullptr, 0, 100, Tick);
    }
    ~CDialogDriver() { KillTimer(nullptr, timer_); }
    CDialogDriver(const CDialogDriver&) = delete;
    CDialogDriver& operator=(const CDialogDriver&) = delete;

private:
    // Window enumeration callback: returning TRUE goes on to the next window and FALSE stops, so
    // the first match is the one that reaches found.
    static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
    {
        char name[16] = "";
        GetClassNameA(window, name, sizeof(name));
        // "#32770" is the system's window class for dialogs. A dialog that is still hidden is
        // passed over and found at a later tick.
        if (strcmp(name, "#32770") || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    // With no dialog up yet, the tick does nothing and the next one, 100 ms later, looks again.
    // The action runs inside this callback, so it must not wait for the dialog to close.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
        // Emptying the action once it returns true keeps later ticks from pressing buttons twice
        // while the dialog is closing.
        if (dialog && action_ && action_(dialog)) action_ = nullptr;
    }

    // Static because a timer callback gets no pointer of ours. The action is therefore shared by
    // the drivers, and one dialog at a time can be driven.
    static inline std::function<bool(HWND)> action_;
    UINT_PTR timer_;
};

void Press(HWND dialog, int button)
{
    // Posted, not sent: the dialog handles the click from its own loop after the tick has
    // returned, rather than closing inside the callback.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

// Types into the file name box (a combo box in the explorer style, an edit in the old one).
void TypeFileName(HWND dialog, const std::string& name)
{
    HWND box = GetDlgItem(dialog, cmb13);
    if (!box) box = GetDlgItem(dialog, edt1);
    SetWindowTextA(box, name.c_str());
}

}  // namespace

TEST(CommonDialogs, OpenDialogGivesTheChosenFilesAsFullPaths)
{
    testing_support::TempFolder folder;
    testing_support::WriteFileBytes(folder.File("a.txt"), "a");
    testing_support::WriteFileBytes(folder.File("b.txt"), "b");

    FileDialogOptions options;
    options.filter = "Text (*.txt)|*.txt|All Files (*.*)|*.*||";
    options.initialName = folder.File("a.txt");
    std::vector<std::string> paths;
    {
        // initialName has already filled the name box, so pressing OK is enough.
        CDialogDriver driver([](HWND dialog) { Press(dialog, IDOK); return true; });
        ASSERT_TRUE(ChooseFilesToOpen(options, paths));
    }
    EXPECT_EQ(paths, std::vector<std::string>{folder.File("a.txt")});

    // initialName is kept from the first run, so the bare names typed below have to be resolved
    // against its folder to give the full paths expected.
    options.flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    options.bufferSize = 100000;
    {
        CDialogDriver driver([](HWND dialog) {
            TypeFileName(dialog, "\"a.txt\" \"b.txt\"");
            Press(dialog, IDOK);
            return true;
        });
        ASSERT_TRUE(ChooseFilesToOpen(options, paths));
    }
    EXPECT_EQ(paths, (std::vector<std::string>{folder.File("a.txt"), folder.File("b.txt")}));

    {
        // paths still holds the two files of the previous run, which shows that cancelling clears
        // the list and does not merely leave it alone.
        CDialogDriver driver([](HWND dialog) { Press(dialog, IDCANCEL); return true; });
        EXPECT_FALSE(ChooseFilesToOpen(options, paths));
    }
    EXPECT_TRUE(paths.empty());
}

TEST(CommonDialogs, SaveDialogAddsTheDefaultExtension)
{
    testing_support::TempFolder folder;
    FileDialogOptions options;
    options.initialName = folder.File("out");
    options.defaultExtension = "txt";
    // Nothing named out.txt has been written to the folder, so the prompt has no cause to appear.
    // The driver presses once and would leave a second dialog waiting.
    options.flags = OFN_OVERWRITEPROMPT;
    std::vector<std::string> paths;
    CDialogDriver driver([](HWND dialog) { Press(dialog, IDOK); return true; });
    ASSERT_TRUE(ChooseFilesToSave(options, paths));
    EXPECT_EQ(paths, std::vector<std::string>{folder.File("out.txt")});
}

TEST(CommonDialogs, ColourDialogRunsItsHooksAndCanRefuseOk)
{
    // Counts the hooks and keeps the colour seen in OnColorOK, so that the test can tell what was
    // known at that moment from what remains after closing.
    struct CCountingColorDialog : CColorDialogBox {
        using CColorDialogBox::CColorDialogBox;
        int initCalls = 0, okCalls = 0;
        COLORREF colorAtOk = 0;
        bool OnInitDialog() override
        {
            ++initCalls;
            SetText("Pick one");
            return true;
        }
        bool OnColorOK() override
        {
            colorAtOk = GetColor();
            // True refuses the OK and keeps the dialog open. The first call makes okCalls 1 and
            // gives true, the second makes it 2 and gives false, which lets the dialog close.
            return ++okCalls == 1;  // the first OK is refused
        }
    } dialog(RGB(10, 20, 30), CC_FULLOPEN);

    std::string caption;
    int presses = 0;
    CDialogDriver driver([&](HWND box) {
        caption = GetWindowTextString(box);
        SetDlgItemInt(box, COLOR_RED, 200, FALSE);  // the author types a red value
        Press(box, IDOK);
        // False after the first press keeps the action alive, so the next tick presses OK again on
        // the dialog that refused to close.
        return ++presses == 2;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(dialog.okCalls, 2);
    EXPECT_EQ(caption, "Pick one");
    // Only red was typed over; 20 and 30 come from the starting colour RGB(10, 20, 30).
    EXPECT_EQ(dialog.colorAtOk, RGB(200, 20, 30));
    EXPECT_EQ(dialog.GetColor(), RGB(200, 20, 30));
    EXPECT_EQ(dialog.GetHwnd(), nullptr);

    CColorDialogBox cancelled(RGB(1, 2, 3));
    // The first driver is still in scope, but its action was emptied by the second press, so this
    // action is the one that now runs.
    CDialogDriver cancel([](HWND box) { Press(box, IDCANCEL); return true; });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(CommonDialogs, FontDialogGivesTheFontAndItsPointSize)
{
    LOGFONTA font{};
    strcpy(font.lfFaceName, "Tahoma");
    font.lfHeight = -16;  // 12 points on a 96-dpi screen
    font.lfWeight = FW_BOLD;
    int tenths = 0;
    CDialogDriver driver([](HWND dialog) { Press(dialog, IDOK); return true; });
    ASSERT_TRUE(ChooseFontFor(nullptr, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, font, tenths));
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // The size comes in tenths of a point: 16 pixels * 72 / 96 = 12 points, hence 120.
    EXPECT_EQ(tenths, 120);
}

TEST(CommonDialogs, FolderBrowserCancelledGivesNoPath)
{
    CDialogDriver driver([](HWND dialog) { Press(dialog, IDCANCEL); return true; });
    EXPECT_EQ(ChooseFolder(nullptr, "Where?"), "");
}
