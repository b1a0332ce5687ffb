// The MsgBox object's one action: a modal message box owned by the dialog, answering the name
// of the button pressed.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

// The MB_ style of a buttons word and of an icon word ("YESNO", "QUESTION"...), compared exactly;
// a single OK button and the stop icon for any other word.
unsigned MessageBoxStyle(const std::string& buttons, const std::string& icon);
// The word of a message box answer (IDYES gives "YES"...); "" for any other answer.
const char* MessageBoxAnswerWord(int answer);

void MsgBox_Show(const ActionCall& call);
