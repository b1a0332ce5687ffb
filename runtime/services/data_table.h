// The in-memory table behind the Table object: named columns, rows of text cells, and beside
// every cell a second, hidden text (its cell data). Indexes count from 0; everything crosses the
// actions as text, so searches answer row lists such as "0,3,7," and "-1" for none.
#pragma once
#include <string>
#include <vector>

class CStreamFile;

class CDataTable {
public:
    CDataTable() = default;
    virtual ~CDataTable();
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    int GetRowCount() const { return static_cast<int>(rows_.size()); }

    // Index -1 appends; an index below -1 or above the count gives -1, otherwise the index. -1
    // too when the table would hold more cells than a grid does (cell_limit.h).
    int InsertColumn(const std::string& name, int index);
    bool DeleteColumn(int index);
    bool DeleteColumnByName(const std::string& name);
    // The first column with exactly this name (names need not be unique), or -1.
    int FindColumn(const std::string& name) const;
    std::string GetColumnName(int index) const;
    bool SetColumnName(int index, const std::string& name);
    bool SetColumnNameByName(const std::string& oldName, const std::string& newName);

    int InsertRow(int index);
    bool DeleteRow(int index);
    bool Clear();  // rows and columns

    // "" (Get) or false (Set) when the column or the row is out of range.
    std::string GetCell(int column, int row) const;
    bool SetCell(int column, int row, const std::string& text);
    std::string GetCellData(int column, int row) const;
    bool SetCellData(int column, int row, const std::string& text);
    std::string GetCellByName(const std::string& column, int row) const;
    bool SetCellByName(const std::string& column, int row, const std::string& text);
    std::string GetCellDataByName(const std::string& column, int row) const;
    bool SetCellDataByName(const std::string& column, int row, const std::string& text);

    // The first row whose cell in the column is exactly the text, or -1.
    int FindRow(int column, const std::string& text) const;
    int FindRowByName(const std::string& column, const std::string& text) const;

    // The rows whose cell compares with value by the operator (= != < > <= >=) as a row list;
    // "-1" when none does, the column is out of range or the operator is another text. The
    // value compares as a number when it reads as one ("5", "-2.5", ".5", "0"; not "0.0",
    // "-0", "1e5"), otherwise every cell compares with it as text.
    std::string Find(int column, const std::string& op, const std::string& value) const;
    std::string FindByName(const std::string& column, const std::string& op,
                           const std::string& value) const;
    // Only entries followed by "," count (so "-1" and a last entry without one add nothing).
    // Intersection: the entries of a, in a's order, that b holds; union: every distinct entry.
    // Either way sorted ascending as unsigned numbers; "" when nothing remains.
    static std::string CombineResults(const std::string& a, const std::string& b,
                                      bool intersect);

    // Table files (table_files.h): format 0 one value per line, format 1 quoted fields.
    // Writes at the stream's position; false, with nothing written, for another format or a
    // table the format cannot hold.
    bool WriteToFile(CStreamFile* stream, int format) const;
    // Empties the table and reads it from the start of the stream, which is left where it was.
    // False when the stream does not hold a table of that format, when it holds more cells than
    // a table takes, or when memory runs out (the table is then emptied again).
    bool ReadFromFile(CStreamFile* stream, int format);
    // False when the file cannot be opened, is empty or does not hold a table of that format.
    bool Load(const std::string& path, int format);
    // False, with no file made or changed, when WriteToFile refuses; false when the file
    // cannot be created or written.
    bool Save(const std::string& path, int format) const;

private:
    // A row holds its cells only as far as its last one ever written, so that the short lines
    // of a file whose first line is wide stay short; the cells beyond read as "".
    struct Row {
        std::vector<std::string> cells;
        std::vector<std::string> data;  // cell data, beside the cells
    };

    bool IsCell(int column, int row) const;

    std::vector<Row> rows_;
    std::vector<std::string> columns_;
};
