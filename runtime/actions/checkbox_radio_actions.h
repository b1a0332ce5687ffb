// CheckBox (type 48) and RadioButton (type 64) actions: check states and radio groups.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void CheckBox_GetCheck(const ActionCall& call);       // 31
void CheckBox_SetCheck(const ActionCall& call);       // 32

void RadioButton_Check(const ActionCall& call);       // 31
void RadioButton_GetGroup(const ActionCall& call);    // 32
void RadioButton_GetCheck(const ActionCall& call);    // 33
void RadioButton_SetGroup(const ActionCall& call);    // 34
