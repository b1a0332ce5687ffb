// The Dialog object's own actions (31 to 68): opening, closing and the questions and settings of
// the dialog window. The dialog is the one that holds the Dialog object acted on, which need
// not be the dialog whose event runs.
#pragma once
#include <string>

#include "runtime/engine/action_dispatcher.h"

void Dialog_Center(const ActionCall& call);              // 31
void Dialog_Close(const ActionCall& call);               // 32
void Dialog_SetAcceptFiles(const ActionCall& call);      // 33
void Dialog_EnableEvents(const ActionCall& call);        // 34
void Dialog_GetBackColor(const ActionCall& call);        // 35
void Dialog_GetControlCount(const ActionCall& call);     // 36
void Dialog_GetControlId(const ActionCall& call);        // 37
void Dialog_GetMaxHeight(const ActionCall& call);        // 38
void Dialog_GetMaxWidth(const ActionCall& call);         // 39
void Dialog_GetMinHeight(const ActionCall& call);        // 40
void Dialog_GetMinWidth(const ActionCall& call);         // 41
void Dialog_GetScrollLineStep(const ActionCall& call);   // 42
void Dialog_GetScrollMax(const ActionCall& call);        // 43
void Dialog_GetScrollMin(const ActionCall& call);        // 44
void Dialog_GetScrollPageStep(const ActionCall& call);   // 45
void Dialog_GetScrollPos(const ActionCall& call);        // 46
void Dialog_IsActive(const ActionCall& call);            // 47
void Dialog_IsMaximized(const ActionCall& call);         // 48
void Dialog_IsMinimized(const ActionCall& call);         // 49
void Dialog_IsOpen(const ActionCall& call);              // 50
void Dialog_Maximize(const ActionCall& call);            // 51
void Dialog_Minimize(const ActionCall& call);            // 52
void Dialog_Open(const ActionCall& call);                // 53
void Dialog_OpenModal(const ActionCall& call);           // 54
void Dialog_RedrawAll(const ActionCall& call);           // 55
void Dialog_Restore(const ActionCall& call);             // 56
void Dialog_Scroll(const ActionCall& call);              // 57
void Dialog_SetBackColor(const ActionCall& call);        // 58
void Dialog_SetFont(const ActionCall& call);             // 59
void Dialog_SetIcon(const ActionCall& call);             // 60
void Dialog_SetMaxSize(const ActionCall& call);          // 61
void Dialog_SetMinSize(const ActionCall& call);          // 62
void Dialog_SetScrollLineStep(const ActionCall& call);   // 63
void Dialog_SetScrollPageStep(const ActionCall& call);   // 64
void Dialog_SetScrollPos(const ActionCall& call);        // 65
void Dialog_SetScrollRange(const ActionCall& call);      // 66
void Dialog_SetTopMost(const ActionCall& call);          // 67
void Dialog_ShowScrollBar(const ActionCall& call);       // 68

// The opening actions' last steps: runs the opened dialog's start event with one argument (its
// result becomes the action's) and shows the dialog when its flag word asks for it and the
// event has not closed it.
void RunOpenedDialog(const ActionCall& call, DialogRecord& opened, const std::string& argument);
