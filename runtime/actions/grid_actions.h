// The Grid object: a grid control of text cells (CGridCtrl). Its actions change rows and
// columns, sizes, fixed counts, colours and the selected cell, read and write cell texts, and
// save and load the whole grid as a grid file. Cells are given column first, then row. Without
// a window every action does nothing and getters answer "0" ("-1" for the selection's bounds).
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Grid_DeleteColumn(const ActionCall& call);
void Grid_DeleteRow(const ActionCall& call);
void Grid_GetBackColor(const ActionCall& call);
void Grid_GetCellBackColor(const ActionCall& call);
void Grid_GetCellText(const ActionCall& call);
void Grid_GetCellTextColor(const ActionCall& call);
void Grid_GetColumnCount(const ActionCall& call);
void Grid_GetColumnWidth(const ActionCall& call);
void Grid_GetFixedBackColor(const ActionCall& call);
void Grid_GetFixedColumnCount(const ActionCall& call);
void Grid_GetFixedRowCount(const ActionCall& call);
void Grid_GetFixedTextColor(const ActionCall& call);
void Grid_GetFocusColumn(const ActionCall& call);
void Grid_GetFocusRow(const ActionCall& call);
void Grid_GetLineColor(const ActionCall& call);
void Grid_GetSelectionMaxColumn(const ActionCall& call);
void Grid_GetSelectionMaxRow(const ActionCall& call);
void Grid_GetSelectionMinColumn(const ActionCall& call);
void Grid_GetSelectionMinRow(const ActionCall& call);
void Grid_GetRowCount(const ActionCall& call);
void Grid_GetRowHeight(const ActionCall& call);
void Grid_GetSelectedCount(const ActionCall& call);
void Grid_InsertColumn(const ActionCall& call);
void Grid_InsertRow(const ActionCall& call);
void Grid_LoadFile(const ActionCall& call);
void Grid_DeleteAllItems(const ActionCall& call);
void Grid_SaveFile(const ActionCall& call);
void Grid_SetBackColor(const ActionCall& call);
void Grid_SetCellBackColor(const ActionCall& call);
void Grid_SetCellText(const ActionCall& call);
void Grid_SetCellTextColor(const ActionCall& call);
void Grid_SetColumnWidth(const ActionCall& call);
void Grid_SetFixedBackColor(const ActionCall& call);
void Grid_SetFixedColumnCount(const ActionCall& call);
void Grid_SetFixedRowCount(const ActionCall& call);
void Grid_SetFixedTextColor(const ActionCall& call);
void Grid_SelectCell(const ActionCall& call);
void Grid_SetLineColor(const ActionCall& call);
void Grid_SetRowHeight(const ActionCall& call);
