// The MsgBox object's action: the box it asks for and the word of the answer.
#include "runtime/actions/msgbox_actions.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/message_box.h"
#include "tests/engine/program_builder.h"

using namespace program;

TEST(MsgBoxActions, TheBoxIsOwnedByTheDialogAndAnswersTheButtonsWord)
{
    Program p;
    Obj box = Program::BuiltIn(p.main, TypeMsgBox);
    // The box takes its owner from the dialog's window, so the window has to be open before the
    // action runs.
    TestWindow& window = Open(p.main);
    CMessageBoxCapture boxes(IDNO);
    EXPECT_EQ(p.Evaluate(box(0, {"Leave", "Save first?", "YESNO", "QUESTION"})), "NO");
    // An assertion that stops the test, because the next line indexes the first record.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBoxCall& shown = boxes.Boxes()[0];
    EXPECT_EQ(shown.owner, window.GetHwnd());
    EXPECT_EQ(shown.caption, "Leave");
    EXPECT_EQ(shown.text, "Save first?");
    EXPECT_EQ(shown.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

    struct Case { int answer; const char* word; };
    // The answer is translated whatever buttons were asked for: the call below asks for OKCANCEL,
    // and IDYES still gives YES. Codes without a word, and the 0 that MessageBox returns on
    // failure, give an empty text.
    const Case answers[] = {
        {IDOK, "OK"}, {IDCANCEL, "CANCEL"}, {IDRETRY, "RETRY"}, {IDYES, "YES"}, {IDNO, "NO"},
        {IDABORT, ""}, {IDIGNORE, ""}, {0, ""},
    };
    for (const Case& c : answers) {
        boxes.SetAnswer(c.answer);
        EXPECT_EQ(p.Evaluate(box(0, {"t", "x", "OKCANCEL", "STOP"})), c.word) << c.answer;
    }
}

TEST(MsgBoxActions, WordsChooseButtonsAndIconExactly)
{
    struct Case { const char* buttons; const char* icon; unsigned style; };
    // The two words are looked up independently: an unknown button word falls back to OK and
    // leaves the icon alone, and an unknown icon word falls back to the stop icon and leaves the
    // buttons alone.
    const Case cases[] = {
        {"OK", "STOP", MB_OK | MB_ICONSTOP},
        {"OKCANCEL", "QUESTION", MB_OKCANCEL | MB_ICONQUESTION},
        {"YESNO", "EXCLAMATION", MB_YESNO | MB_ICONEXCLAMATION},
        {"YESNOCANCEL", "INFORMATION", MB_YESNOCANCEL | MB_ICONINFORMATION},
        {"RETRYCANCEL", "", MB_RETRYCANCEL | MB_ICONSTOP},
        {"", "INFORMATON", MB_OK | MB_ICONSTOP},  // misspelt icon: the stop icon
        {"yesno", "question", MB_OK | MB_ICONSTOP},  // words are upper case
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxStyle(c.buttons, c.icon), c.style) << c.buttons << " " << c.icon;
}

TEST(MsgBoxActions, NoBoxWithoutTheDialogWindow)
{
    Program p;
    Obj box = Program::BuiltIn(p.main, TypeMsgBox);
    // The dialog is never opened here. The capture would answer IDYES, so an empty result below
    // means that no box was asked for.
    CMessageBoxCapture boxes(IDYES);
    EXPECT_EQ(p.Evaluate(box(0, {"t", "x", "YESNO", "QUESTION"})), "");
    EXPECT_TRUE(boxes.Boxes().empty());
}
