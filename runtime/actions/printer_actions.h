// The Printer object: rich text, images and text printed through its print job, each document
// from the print dialog on, and the job's margins in centimetres, which apply to documents
// printed afterwards.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Printer_GetBottomMargin(const ActionCall& call);
void Printer_GetLeftMargin(const ActionCall& call);
void Printer_GetRightMargin(const ActionCall& call);
void Printer_GetTopMargin(const ActionCall& call);
void Printer_PrintRichEdit(const ActionCall& call);
void Printer_PrintImage(const ActionCall& call);
void Printer_PrintTextFile(const ActionCall& call);
void Printer_PrintTextFromBuffer(const ActionCall& call);
void Printer_SetBottomMargin(const ActionCall& call);
void Printer_SetLeftMargin(const ActionCall& call);
void Printer_SetRightMargin(const ActionCall& call);
void Printer_SetTopMargin(const ActionCall& call);
