// The Printer object: its print job's margins, in centimetres, which apply to documents printed
// afterwards.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Printer_GetBottomMargin(const ActionCall& call);
void Printer_GetLeftMargin(const ActionCall& call);
void Printer_GetRightMargin(const ActionCall& call);
void Printer_GetTopMargin(const ActionCall& call);
void Printer_SetBottomMargin(const ActionCall& call);
void Printer_SetLeftMargin(const ActionCall& call);
void Printer_SetRightMargin(const ActionCall& call);
void Printer_SetTopMargin(const ActionCall& call);
