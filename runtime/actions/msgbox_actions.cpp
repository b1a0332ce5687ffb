/*
 * Shows a modal message box over the dialog and answers with the word for the button pressed.
 * Small tables translate words to style flags on the way in and button codes to words on the way
 * out.
 */
#include "runtime/actions/msgbox_actions.h"

#include <windows.h>

#include "framework/message_box.h"
#include "runtime/engine/engine_records.h"

namespace {

struct StyleWord {
    const char* word;
    unsigned style;
};

constexpr StyleWord ButtonWords[] = {
    {"OK", MB_OK},
    {"OKCANCEL", MB_OKCANCEL},
    {"YESNO", MB_YESNO},
    {"YESNOCANCEL", MB_YESNOCANCEL},
    {"RETRYCANCEL", MB_RETRYCANCEL},
};

constexpr StyleWord IconWords[] = {
    {"STOP", MB_ICONSTOP},
    {"QUESTION", MB_ICONQUESTION},
    {"EXCLAMATION", MB_ICONEXCLAMATION},
    {"INFORMATION", MB_ICONINFORMATION},
};

struct AnswerWord {
    int answer;
    const char* word;
};

constexpr AnswerWord AnswerWords[] = {
    {IDOK, "OK"}, {IDCANCEL, "CANCEL"}, {IDRETRY, "RETRY"}, {IDYES, "YES"}, {IDNO, "NO"},
};

// Words match exactly, case included; one without an entry yields the fallback.
template <size_t N>
unsigned StyleOf(const StyleWord (&words)[N], const std::string& word, unsigned fallback)
{
    for (const StyleWord& entry : words)
        if (word == entry.word) return entry.style;
    return fallback;
}

}  // namespace

unsigned MessageBoxStyle(const std::string& buttons, const std::string& icon)
{
    // Icon and buttons occupy separate bits, so they combine: "YESNO" with "QUESTION" gives 0x04 |
    // 0x20 = 0x24. Unknown words give a stop icon and a single OK button.
    return StyleOf(IconWords, icon, MB_ICONSTOP) | StyleOf(ButtonWords, buttons, MB_OK);
}

const char* MessageBoxAnswerWord(int answer)
{
    for (const AnswerWord& entry : AnswerWords)
        if (answer == entry.answer) return entry.word;
    // Covers codes outside the table, such as 0 for a box that could not be shown.
    return "";
}

void MsgBox_Show(const ActionCall& call)
{
    PooledText title(call.Texts());
    PooledText text(call.Texts());
    PooledText buttons(call.Texts());
    PooledText icon(call.Texts());
    // The reads consume the arguments in order: title, text, buttons, icon.
    call.Read(*title);
    call.Read(*text);
    call.Read(*buttons);
    call.Read(*icon);
    HWND owner = call.dialog.GetHwnd();
    // Without a window no box appears and no result is set.
    if (!owner) return;
    // Modal: the owner is disabled, not frozen, so timers and other events still run meanwhile.
    int answer = ShowMessageBox(owner, *text, *title, MessageBoxStyle(*buttons, *icon));
    call.SetResult(MessageBoxAnswerWord(answer));
}
