/*
 * Connects the table actions to the CDataTable held by the object. A handler reads all its
 * parameters, writes the failure answer where it has one, and then calls the table method if
 * TableOf finds a table. Column references pass through ColumnIndex and format words through
 * FormatOf, while range checks are left to the table, whose return value becomes the answer. The
 * table exists only after Table_Create; loading fills an existing table and does not make one.
 */
#include "runtime/actions/table_actions.h"

#include <memory>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"
#include "runtime/services/data_table.h"
#include "runtime/services/table_files.h"

namespace {

// Null until Table_Create has run. The object keeps ownership, so the pointer is for use within
// the current action only.
CDataTable* TableOf(const ActionCall& call)
{
    return call.object.m_pTable.get();
}

// The comparison is exact: "csv" in small letters selects the line format.
int FormatOf(const std::string& word)
{
    return word == "CSV" ? TableFormatFields : TableFormatLines;
}

// A column given as a number or as a name; a name no column has is -1, out of every range.
int ColumnIndex(const CDataTable& table, const std::string& reference)
{
    // Digits win over names, so "2" means position 2 even if some column is called "2". Such a
    // column can be reached only by its position.
    return IsAllDigits(reference) ? TextToInt(reference) : table.FindColumn(reference);
}

void SetTruth(const ActionCall& call, bool truth)
{
    call.SetResult(truth ? "1" : "0");
}

// The actions that take a column and a row: their column, row and (for the setters) text are
// read first, then the failure result is written.
struct CellArguments {
    PooledText column;
    int row;

    // The reads are in the body, in the order of the action's parameters. Handlers that need a
    // further text must build this object before reading it.
    CellArguments(const ActionCall& call) : column(call.Texts())
    {
        call.Read(*column);
        row = call.ReadInt();
    }
};

}  // namespace

void Table_DeleteColumn(const ActionCall& call)
{
    PooledText column(call.Texts());
    call.Read(*column);
    call.SetResult("0");
    // An unknown name arrives at the table as -1 and is refused there, so no separate test is
    // needed.
    if (CDataTable* table = TableOf(call))
        SetTruth(call, table->DeleteColumn(ColumnIndex(*table, *column)));
}

void Table_DeleteRow(const ActionCall& call)
{
    int row = call.ReadInt();
    call.SetResult("0");
    if (CDataTable* table = TableOf(call)) SetTruth(call, table->DeleteRow(row));
}

void Table_Find(const ActionCall& call)
{
    PooledText column(call.Texts());
    PooledText op(call.Texts());
    PooledText value(call.Texts());
    call.Read(*column);
    call.Read(*op);
    call.Read(*value);
    call.SetResult("-1");
    if (CDataTable* table = TableOf(call))
        call.SetResult(table->Find(ColumnIndex(*table, *column), *op, *value));
}

void Table_GetColumnCount(const ActionCall& call)
{
    CDataTable* table = TableOf(call);
    call.SetResultInt(table ? table->GetColumnCount() : 0);
}

void Table_FindColumn(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    CDataTable* table = TableOf(call);
    // Looks the text up as a name even when it is all digits, unlike the actions that go through
    // ColumnIndex. This is how to find the position of a column named "2".
    call.SetResultInt(table ? table->FindColumn(*name) : -1);
}

void Table_GetColumnName(const ActionCall& call)
{
    int column = call.ReadInt();
    // Takes a position only, not a name. Without a table the result stays untouched.
    if (CDataTable* table = TableOf(call)) call.SetResult(table->GetColumnName(column));
}

void Table_GetRowCount(const ActionCall& call)
{
    CDataTable* table = TableOf(call);
    call.SetResultInt(table ? table->GetRowCount() : 0);
}

// Like Table_GetCell, it writes no default answer, so without a table the result stays as it was.
void Table_GetCellData(const ActionCall& call)
{
    CellArguments cell(call);
    if (CDataTable* table = TableOf(call))
        call.SetResult(table->GetCellData(ColumnIndex(*table, *cell.column), cell.row));
}

void Table_FindRow(const ActionCall& call)
{
    PooledText column(call.Texts());
    PooledText value(call.Texts());
    call.Read(*column);
    call.Read(*value);
    CDataTable* table = TableOf(call);
    // Gives -1 without a table; otherwise the answer is whatever the table's search returns.
    call.SetResultInt(table ? table->FindRow(ColumnIndex(*table, *column), *value) : -1);
}

void Table_GetCell(const ActionCall& call)
{
    CellArguments cell(call);
    if (CDataTable* table = TableOf(call))
        call.SetResult(table->GetCell(ColumnIndex(*table, *cell.column), cell.row));
}

// A second create keeps the table that is there, with its contents.
void Table_Create(const ActionCall& call)
{
    call.SetResult("0");
    // The existing table is kept and the answer stays "0", so "0" here does not mean that there is
    // no table.
    if (TableOf(call)) return;
    call.object.m_pTable = std::make_unique<CDataTable>();
    call.SetResult("1");
}

void Table_InsertColumn(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    // The position follows the name in the parameter list and must be read even when there is no
    // table to use it.
    int position = call.ReadInt();
    CDataTable* table = TableOf(call);
    call.SetResultInt(table ? table->InsertColumn(*name, position) : -1);
}

void Table_InsertRow(const ActionCall& call)
{
    int position = call.ReadInt();
    CDataTable* table = TableOf(call);
    call.SetResultInt(table ? table->InsertRow(position) : -1);
}

// "1" only when the file holds a table of the format.
void Table_LoadFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    PooledText format(call.Texts());
    call.Read(*path);
    call.Read(*format);
    call.SetResult("0");
    if (CDataTable* table = TableOf(call)) SetTruth(call, table->Load(*path, FormatOf(*format)));
}

// Reads from the buffer's start and leaves its position where it was. An empty buffer leaves
// the table unchanged.
void Table_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    PooledText format(call.Texts());
    call.Read(*format);
    call.SetResult("0");
    CMemoryFile* buffer = FindBufferFile(call, id);
    CDataTable* table = TableOf(call);
    // All three tests come before the read, so a wrong id, an empty buffer or a missing table ends
    // with "0" and an unchanged table.
    if (!buffer || buffer->GetLength() == 0 || !table) return;
    SetTruth(call, table->ReadFromFile(buffer, FormatOf(*format)));
}

void Table_LoadEmbedded(const ActionCall& call)
{
    PooledText name(call.Texts());
    PooledText format(call.Texts());
    call.Read(*name);
    call.Read(*format);
    call.SetResult("0");
    CDataTable* table = TableOf(call);
    // Tested before the embedded item is opened, so nothing is opened that could not be used.
    if (!table) return;
    if (CMemoryFile* item = call.engine.OpenEmbeddedFile(*name))
        SetTruth(call, table->ReadFromFile(item, FormatOf(*format)));
}

void Table_CombineResults(const ActionCall& call)
{
    PooledText first(call.Texts());
    PooledText second(call.Texts());
    call.Read(*first);
    // The mode stands between the two result texts in the parameter list, so the three reads
    // cannot be regrouped.
    int mode = call.ReadInt();
    call.Read(*second);
    call.SetResult("-1");
    // The combination works on the two texts alone and uses no table data; the table is merely
    // required to exist, otherwise the answer is "-1".
    if (TableOf(call)) call.SetResult(CDataTable::CombineResults(*first, *second, mode != 0));
}

void Table_Clear(const ActionCall& call)
{
    CDataTable* table = TableOf(call);
    // The table is tested first, so Clear is not called on a null pointer and a missing table
    // answers "0".
    SetTruth(call, table && table->Clear());
}

// Deletes from the end: 3 rows go as 2, 1, 0. The loop ends because each deletion lowers the row
// count, which DeleteRow has to keep true. A table that has no rows answers "1" at once.
void Table_DeleteAllRows(const ActionCall& call)
{
    CDataTable* table = TableOf(call);
    call.SetResult("0");
    if (!table) return;
    while (table->GetRowCount() > 0) table->DeleteRow(table->GetRowCount() - 1);
    call.SetResult("1");
}

// Fails, leaving any file of that name as it was, when the table holds a text the format
// cannot store.
void Table_SaveFile(const ActionCall& call)
{
    PooledText path(call.Texts());
    PooledText format(call.Texts());
    call.Read(*path);
    call.Read(*format);
    call.SetResult("0");
    if (CDataTable* table = TableOf(call)) SetTruth(call, table->Save(*path, FormatOf(*format)));
}

// Writes at the buffer's position, over what is there and beyond its end as needed; a buffer
// without a memory file gets an empty one first, with or without a table to write.
void Table_SaveToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    PooledText format(call.Texts());
    call.Read(*format);
    call.SetResult("0");
    // Fetches the object itself and not just its memory file, because a file may have to be
    // attached to it below.
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    if (!buffer->m_pMemFile) buffer->m_pMemFile = std::make_unique<CMemoryFile>(1024);
    if (CDataTable* table = TableOf(call))
        SetTruth(call, table->WriteToFile(buffer->m_pMemFile.get(), FormatOf(*format)));
}

void Table_SetColumnName(const ActionCall& call)
{
    PooledText column(call.Texts());
    PooledText name(call.Texts());
    call.Read(*column);
    call.Read(*name);
    call.SetResult("0");
    // The reference is resolved against the names as they are before the change, so a column can
    // be renamed by its present name.
    if (CDataTable* table = TableOf(call))
        SetTruth(call, table->SetColumnName(ColumnIndex(*table, *column), *name));
}

void Table_SetCellData(const ActionCall& call)
{
    // Reads column and row first; the text that follows them in the parameter list is read next.
    // Table_SetCell depends on the same order.
    CellArguments cell(call);
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResult("0");
    if (CDataTable* table = TableOf(call))
        SetTruth(call, table->SetCellData(ColumnIndex(*table, *cell.column), cell.row, *text));
}

void Table_SetCell(const ActionCall& call)
{
    CellArguments cell(call);
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResult("0");
    // Differs from Table_SetCellData only in the table method called, so a change to the
    // parameters of one belongs in the other too.
    if (CDataTable* table = TableOf(call))
        SetTruth(call, table->SetCell(ColumnIndex(*table, *cell.column), cell.row, *text));
}
