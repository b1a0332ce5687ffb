// The Table object: an in-memory table of named columns and rows of texts (a CDataTable the
// object holds from Table_Create on), searched by comparison and stored in the two table file
// formats. A column is given by number when its text is all digits (the empty text is column
// 0), otherwise by name; the format word "CSV" selects the quoted-fields format, any other the
// one-value-per-line format. Without a table every action only answers its failure result.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Table_DeleteColumn(const ActionCall& call);
void Table_DeleteRow(const ActionCall& call);
void Table_Find(const ActionCall& call);
void Table_GetColumnCount(const ActionCall& call);
void Table_FindColumn(const ActionCall& call);
void Table_GetColumnName(const ActionCall& call);
void Table_GetRowCount(const ActionCall& call);
void Table_GetCellData(const ActionCall& call);
void Table_FindRow(const ActionCall& call);
void Table_GetCell(const ActionCall& call);
void Table_Create(const ActionCall& call);
void Table_InsertColumn(const ActionCall& call);
void Table_InsertRow(const ActionCall& call);
void Table_LoadFile(const ActionCall& call);
void Table_LoadFromBuffer(const ActionCall& call);
void Table_LoadEmbedded(const ActionCall& call);
void Table_CombineResults(const ActionCall& call);
void Table_Clear(const ActionCall& call);
void Table_DeleteAllRows(const ActionCall& call);
void Table_SaveFile(const ActionCall& call);
void Table_SaveToBuffer(const ActionCall& call);
void Table_SetColumnName(const ActionCall& call);
void Table_SetCellData(const ActionCall& call);
void Table_SetCell(const ActionCall& call);
