/*
 * Keeps a table of text cells in memory, edits and searches it, and moves it to and from files.
 * Column names stand in one list and each row holds two texts lists, cells and cell data, which
 * may be shorter than the column count; the helpers at the top hide that difference. The calls
 * that take a column name look up its index and go on to the call that takes an index, where the
 * range is checked. Searches give comma-ended row lists that CombineResults can parse and merge.
 * Loading and saving pass through a memory stream, and the table file functions handle the
 * formats.
 */
#include "runtime/services/data_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_set>

#include "framework/file.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/text_number.h"
#include "runtime/services/cell_limit.h"
#include "runtime/services/stream_copy.h"
#include "runtime/services/table_files.h"

namespace {

// A value compares as a number only when it is written as one plainly: a digit, '-' or '.'
// first, then digits and at most one point, and not a zero written otherwise than "0".
bool IsNumericValue(const std::string& value)
{
    if (value.empty()) return false;
    // Text without a number reads as 0 in atof, so this turns away "abc" and "-" as well as "0.0"
    // and "-0".
    if (std::atof(value.c_str()) == 0.0 && value != "0") return false;
    char first = value[0];
    if (!(first >= '0' && first <= '9') && first != '-' && first != '.') return false;
    // The loop starts at the second character, so a leading point is counted here: ".5" has one
    // point and passes, ".5.1" has two and fails.
    int points = first == '.' ? 1 : 0;
    for (size_t i = 1; i < value.size(); ++i) {
        char c = value[i];
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return false;
    }
    return points <= 1;
}

// Turns a comparison's sign (below, equal or above 0) into the operator's answer.
struct Operator {
    const char* text;
    bool (*holds)(int order);
};

const Operator Operators[] = {
    {"=", [](int order) { return order == 0; }},
    {"!=", [](int order) { return order != 0; }},
    {"<", [](int order) { return order < 0; }},
    {">", [](int order) { return order > 0; }},
    {"<=", [](int order) { return order <= 0; }},
    {">=", [](int order) { return order >= 0; }},
};

const Operator* FindOperator(const std::string& text)
{
    for (const Operator& op : Operators)
        if (text == op.text) return &op;
    // Null stands for an unknown operator; otherwise the pointer leads into the static table and
    // stays valid.
    return nullptr;
}

int CompareNumbers(double left, double right)
{
    return left < right ? -1 : left > right ? 1 : 0;
}

// Every entry of a row list that a ',' ends, as atoi reads it.
std::vector<int> ParseRowList(const std::string& list)
{
    std::vector<int> numbers;
    // Text after the last comma is dropped: "0,3,7" gives 0 and 3, and "-1" gives nothing. An
    // entry that is no number, or is empty, counts as 0.
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string::npos;
         start = comma + 1, comma = list.find(',', start))
        numbers.push_back(std::atoi(list.substr(start, comma - start).c_str()));
    return numbers;
}

template <typename Cells>
void EraseAt(Cells& cells, int index)
{
    cells.erase(cells.begin() + index);
}

// A row's cells (or cell data) as far as they are held; every one beyond is "".
const std::string& TextAt(const std::vector<std::string>& texts, int column)
{
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none;
    return static_cast<size_t>(column) < texts.size() ? texts[column] : none;
}

void SetTextAt(std::vector<std::string>& texts, int column, const std::string& text)
{
    if (static_cast<size_t>(column) >= texts.size()) {
        // An unheld cell already reads as "", so storing "" there need not lengthen the row.
        if (text.empty()) return;
        // The gap fills with empty texts: a row holding 2 cells that gets a text in column 4 grows
        // to 5, with columns 2 and 3 empty.
        texts.resize(static_cast<size_t>(column) + 1);
    }
    texts[column] = text;
}

void InsertTextAt(std::vector<std::string>& texts, int column)
{
    // When the new column lies past the held cells, none of them has to move and the new cell
    // reads as "" anyway.
    if (static_cast<size_t>(column) < texts.size())
        texts.insert(texts.begin() + column, std::string());
}

void EraseTextAt(std::vector<std::string>& texts, int column)
{
    if (static_cast<size_t>(column) < texts.size()) EraseAt(texts, column);
}

}  // namespace

CDataTable::~CDataTable() = default;

bool CDataTable::IsCell(int column, int row) const
{
    // Guards the direct indexing of rows_ in the cell calls. It tests against the column count,
    // not the row's held length, which may be smaller.
    return column >= 0 && column < GetColumnCount() && row >= 0 && row < GetRowCount();
}

int CDataTable::InsertColumn(const std::string& name, int index)
{
    if (index == -1) index = GetColumnCount();
    // Checked before anything changes, so a refusal leaves the table as it was. With 2000 rows the
    // 2000th column still fits (4000000 cells) and the 2001st does not.
    if (index < 0 || index > GetColumnCount() || !CanHoldCells(GetRowCount(), GetColumnCount() + 1))
        return -1;
    columns_.insert(columns_.begin() + index, name);
    // Both lists of every row shift together with the names; otherwise texts to the right of index
    // would end up under the wrong column.
    for (Row& row : rows_) {
        InsertTextAt(row.cells, index);
        InsertTextAt(row.data, index);
    }
    return index;
}

bool CDataTable::DeleteColumn(int index)
{
    if (index < 0 || index >= GetColumnCount()) return false;
    EraseAt(columns_, index);
    for (Row& row : rows_) {
        EraseTextAt(row.cells, index);
        EraseTextAt(row.data, index);
    }
    return true;
}

bool CDataTable::DeleteColumnByName(const std::string& name)
{
    // An unknown name becomes -1, which DeleteColumn refuses; only the insert calls read -1 as the
    // end.
    return DeleteColumn(FindColumn(name));
}

int CDataTable::FindColumn(const std::string& name) const
{
    auto found = std::find(columns_.begin(), columns_.end(), name);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

std::string CDataTable::GetColumnName(int index) const
{
    return index >= 0 && index < GetColumnCount() ? columns_[index] : std::string();
}

bool CDataTable::SetColumnName(int index, const std::string& name)
{
    if (index < 0 || index >= GetColumnCount()) return false;
    columns_[index] = name;
    return true;
}

bool CDataTable::SetColumnNameByName(const std::string& oldName, const std::string& newName)
{
    return SetColumnName(FindColumn(oldName), newName);
}

int CDataTable::InsertRow(int index)
{
    if (index == -1) index = GetRowCount();
    if (index < 0 || index > GetRowCount() || !CanHoldCells(GetRowCount() + 1, GetColumnCount()))
        return -1;
    // The new row holds no texts at all, so its cells read as "" whatever the column count.
    rows_.insert(rows_.begin() + index, Row());
    return index;
}

bool CDataTable::DeleteRow(int index)
{
    if (index < 0 || index >= GetRowCount()) return false;
    EraseAt(rows_, index);
    return true;
}

bool CDataTable::Clear()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<Row>().swap(rows_);
    std::vector<std::string>().swap(columns_);
    return true;
}

std::string CDataTable::GetCell(int column, int row) const
{
    return IsCell(column, row) ? TextAt(rows_[row].cells, column) : std::string();
}

bool CDataTable::SetCell(int column, int row, const std::string& text)
{
    if (!IsCell(column, row)) return false;
    SetTextAt(rows_[row].cells, column, text);
    return true;
}

std::string CDataTable::GetCellData(int column, int row) const
{
    return IsCell(column, row) ? TextAt(rows_[row].data, column) : std::string();
}

bool CDataTable::SetCellData(int column, int row, const std::string& text)
{
    if (!IsCell(column, row)) return false;
    SetTextAt(rows_[row].data, column, text);
    return true;
}

std::string CDataTable::GetCellByName(const std::string& column, int row) const
{
    return GetCell(FindColumn(column), row);
}

bool CDataTable::SetCellByName(const std::string& column, int row, const std::string& text)
{
    return SetCell(FindColumn(column), row, text);
}

std::string CDataTable::GetCellDataByName(const std::string& column, int row) const
{
    return GetCellData(FindColumn(column), row);
}

bool CDataTable::SetCellDataByName(const std::string& column, int row, const std::string& text)
{
    return SetCellData(FindColumn(column), row, text);
}

int CDataTable::FindRow(int column, const std::string& text) const
{
    if (column < 0 || column >= GetColumnCount()) return -1;
    // A cell never written reads as "", so a search for "" finds such rows too.
    for (int row = 0; row < GetRowCount(); ++row)
        if (TextAt(rows_[row].cells, column) == text) return row;
    return -1;
}

int CDataTable::FindRowByName(const std::string& column, const std::string& text) const
{
    return FindRow(FindColumn(column), text);
}

std::string CDataTable::Find(int column, const std::string& op, const std::string& value) const
{
    const Operator* comparison = FindOperator(op);
    if (column < 0 || column >= GetColumnCount() || !comparison) return "-1";
    // The value alone decides how the whole column compares. Against "5" a cell "abc" is read by
    // atof as 0 and so satisfies "<".
    const bool numeric = IsNumericValue(value);
    const double number = numeric ? std::atof(value.c_str()) : 0.0;
    std::string result;
    for (int row = 0; row < GetRowCount(); ++row) {
        const std::string& cell = TextAt(rows_[row].cells, column);
        int order = numeric ? CompareNumbers(std::atof(cell.c_str()), number)
                            : CompareText(cell, value);
        if (!comparison->holds(order)) continue;
        // Each hit ends with a comma, the last one too, because ParseRowList counts only entries
        // that do: rows 0 and 3 give "0,3,".
        result += IntToText(row);
        result += ',';
    }
    return result.empty() ? "-1" : result;
}

std::string CDataTable::FindByName(const std::string& column, const std::string& op,
                                   const std::string& value) const
{
    return Find(FindColumn(column), op, value);
}

std::string CDataTable::CombineResults(const std::string& a, const std::string& b,
                                       bool intersect)
{
    std::vector<int> first = ParseRowList(a);
    std::vector<int> second = ParseRowList(b);
    std::vector<int> combined;
    // Duplicates in a survive the intersection but not the union: "3,1,3," with "3,5," gives
    // "3,3," when intersecting and "1,3,5," when uniting.
    if (intersect) {
        std::unordered_set<int> inSecond(second.begin(), second.end());
        for (int n : first)
            if (inSecond.count(n)) combined.push_back(n);
    } else {
        std::unordered_set<int> seen;
        for (const std::vector<int>* list : {&first, &second})
            for (int n : *list)
                if (seen.insert(n).second) combined.push_back(n);
    }
    // Unsigned, so that a negative entry sorts after every row index.
    std::stable_sort(combined.begin(), combined.end(), [](int x, int y) {
        return static_cast<uint32_t>(x) < static_cast<uint32_t>(y);
    });
    std::string result;
    for (int n : combined) {
        result += IntToText(n);
        result += ',';
    }
    return result;
}

bool CDataTable::WriteToFile(CStreamFile* stream, int format) const
{
    return stream && WriteTableFile(*this, *stream, format);
}

bool CDataTable::ReadFromFile(CStreamFile* stream, int format)
{
    // Tested before Clear, so a null stream leaves the table's contents alone.
    if (!stream) return false;
    // Taken before the rewind, so the seek at the end can put the stream back after a success, a
    // failed read or a lack of memory.
    int64_t position = stream->GetPosition();
    stream->SeekToBegin();
    Clear();
    bool read = false;
    try {
        read = ReadTableFile(*this, *stream, format);
    } catch (const std::bad_alloc&) {
        Clear();  // what was half read goes, and the memory with it
    }
    stream->Seek(position, CStreamFile::FromBegin);
    return read;
}

bool CDataTable::Load(const std::string& path, int format)
{
    CMemoryFile contents;
    // A missing or empty file returns before ReadFromFile runs, so the present table is kept; a
    // file in the wrong format is noticed only after the table has been emptied.
    if (!ReadFileToStream(path, contents) || contents.GetLength() == 0) return false;
    return ReadFromFile(&contents, format);
}

bool CDataTable::Save(const std::string& path, int format) const
{
    // The table is first written in full to memory, so a format that refuses it is known before
    // the file at path is touched.
    CMemoryFile contents;
    if (!WriteToFile(&contents, format)) return false;
    return WriteStreamToFile(contents, path);
}
