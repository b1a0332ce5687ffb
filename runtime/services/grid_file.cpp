/*
 * Turns a grid into a flat run of bytes and back. Writing asks the grid for its counts and texts;
 * reading takes the four counts first, checks them, and only then clears the grid and refills it
 * through its own insert and set calls.
 */
#include "runtime/services/grid_file.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/engine/text_number.h"
#include "runtime/services/cell_limit.h"
#include "runtime/services/grid_ctrl.h"

namespace {

constexpr char FieldEnd = '\x01';
constexpr char Escape = '\x02';
// The file holds no formats, so the columns of a loaded grid are centred.
constexpr UINT InsertedColumnFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

void AppendField(std::string& file, const std::string& text)
{
    for (char c : text) {
        if (c == FieldEnd || c == Escape) file += Escape;
        file += c;
    }
    file += FieldEnd;
}

// Reads the fields of a grid file one by one.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    // The next field; false at the end. A last field without its end byte is dropped unless
    // keepUnended (the counts are read up to the end of the file).
    bool Next(std::string& field, bool keepUnended = false)
    {
        field.clear();
        while (position_ < bytes_.size()) {
            char c = bytes_[position_++];
            if (c == FieldEnd) return true;
            // The bytes 02 01 41 01 read as the one field 01 41. A 02 that is the very last byte
            // stays a plain character.
            if (c == Escape && position_ < bytes_.size() &&
                (bytes_[position_] == FieldEnd || bytes_[position_] == Escape))
                c = bytes_[position_++];
            field += c;
        }
        return keepUnended && !field.empty();
    }

private:
    std::string_view bytes_;
    size_t position_ = 0;
};

int CountField(FieldReader& reader)
{
    std::string field;
    // A missing count leaves the field empty and reads as 0: the text 3, a byte 01 and the text 5
    // give 3 columns, 5 rows and nothing fixed.
    reader.Next(field, true);
    return std::atoi(field.c_str());
}

}  // namespace

std::string WriteGridFile(const CGridCtrl& grid)
{
    std::string file;
    int columns = grid.GetColumnCount(), rows = grid.GetRowCount();
    for (int count : {columns, rows, grid.GetFixedColumnCount(), grid.GetFixedRowCount()})
        AppendField(file, IntToText(count));
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) AppendField(file, grid.GetItemText(row, column));
    return file;
}

bool ReadGridFile(CGridCtrl& grid, std::string_view bytes)
{
    if (bytes.empty()) return false;
    FieldReader reader(bytes);
    int columns = std::max(CountField(reader), 0);
    int rows = std::max(CountField(reader), 0);
    int fixedColumns = CountField(reader);
    int fixedRows = CountField(reader);
    // One fixed line is let through even for a count of 0, as SetFixedColumnCount and
    // SetFixedRowCount add the line they lack.
    if (fixedColumns > std::max(columns, 1) || fixedRows > std::max(rows, 1) ||
        !CanHoldCells(rows, columns))
        return false;

    grid.DeleteAllItems();
    for (int c = 0; c < columns; ++c) grid.InsertColumn("", InsertedColumnFormat, -1);
    // Starts at 1 because the first InsertColumn has already made row 0.
    for (int r = 1; r < rows; ++r) grid.InsertRow("", -1);

    std::vector<bool> filled(static_cast<size_t>(grid.GetColumnCount()), false);
    std::string text;
    int row = 0, column = 0;
    while (reader.Next(text)) {
        // SetItemText refuses cells outside the grid, so column is a valid index whenever filled
        // is written.
        if (grid.SetItemText(row, column, text)) filled[static_cast<size_t>(column)] = true;
        if (++row == rows) {
            row = 0;
            ++column;
        }
    }
    // Columns that no field reached keep their default width.
    for (size_t c = 0; c < filled.size(); ++c)
        if (filled[c]) grid.AutoSizeColumn(static_cast<int>(c));
    if (fixedColumns > 0) grid.SetFixedColumnCount(fixedColumns);
    if (fixedRows > 0) grid.SetFixedRowCount(fixedRows);
    return true;
}
