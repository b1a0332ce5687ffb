#include "runtime/services/table_files.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/file.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_splitter.h"
#include "runtime/services/cell_limit.h"
#include "runtime/services/data_table.h"

namespace {

const char LineEnd[] = "\r\n";

// Lines of a stream, read through a small buffer. A line ends at CR, and the byte after the CR
// (the LF) goes with it. A last line without a line end still counts: files made by hand or by
// other programs often end so.
class LineReader {
public:
    explicit LineReader(CStreamFile& stream) : stream_(stream) {}

    // With quoteAware, a CR between two double quotes is part of the line (format 1 fields).
    bool ReadLine(std::string& line, bool quoteAware = false)
    {
        line.clear();
        char c;
        if (!NextByte(c)) return false;
        bool quoted = false;
        do {
            if (c == '\r' && !quoted) {
                NextByte(c);
                return true;
            }
            if (c == '"' && quoteAware) quoted = !quoted;
            line += c;
        } while (NextByte(c));
        return true;
    }

private:
    bool NextByte(char& c)
    {
        if (next_ == end_) {
            end_ = stream_.Read(buffer_, sizeof buffer_);
            next_ = 0;
            if (end_ == 0) return false;
        }
        c = buffer_[next_++];
        return true;
    }

    CStreamFile& stream_;
    char buffer_[4096];
    size_t next_ = 0;
    size_t end_ = 0;
};

bool HoldsCarriageReturn(const CDataTable& table)
{
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (table.GetColumnName(column).find('\r') != std::string::npos) return true;
        for (int row = 0; row < table.GetRowCount(); ++row)
            if (table.GetCell(column, row).find('\r') != std::string::npos) return true;
    }
    return false;
}

std::string FormatLines(const CDataTable& table)
{
    std::string text = IntToText(table.GetColumnCount()) + LineEnd;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        text += table.GetColumnName(column) + LineEnd;
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int column = 0; column < table.GetColumnCount(); ++column)
            text += table.GetCell(column, row) + LineEnd;
    return text;
}

void AppendField(std::string& line, const std::string& text)
{
    line += '"';
    for (char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

template <typename TextAt>
std::string FieldsLine(int count, TextAt textAt)
{
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0) line += ';';
        AppendField(line, textAt(i));
    }
    return line + LineEnd;
}

std::string FormatFields(const CDataTable& table)
{
    const int columns = table.GetColumnCount();
    std::string text = FieldsLine(columns, [&](int c) { return table.GetColumnName(c); });
    for (int row = 0; row < table.GetRowCount(); ++row)
        text += FieldsLine(columns, [&](int c) { return table.GetCell(c, row); });
    return text;
}

bool ReadLines(CDataTable& table, LineReader& reader)
{
    std::string line;
    if (!reader.ReadLine(line)) return false;
    const int count = std::atoi(line.c_str());
    // An empty table is stored with the count 0; any other count that is not positive means
    // the stream is not a table.
    if (count <= 0) return count == 0 && !line.empty() && IsAllDigits(line);
    if (!CanHoldCells(0, count)) return false;
    for (int column = 0; column < count; ++column) {
        if (!reader.ReadLine(line)) return false;
        table.InsertColumn(line, -1);
    }
    for (;;) {
        for (int column = 0; column < count; ++column) {
            if (!reader.ReadLine(line)) return true;
            if (column == 0 && table.InsertRow(-1) < 0) return false;
            table.SetCell(column, table.GetRowCount() - 1, line);
        }
    }
}

// Fields of format 1: split at ';', trimmed, quote-aware.
int SplitFields(CTextSplitter& splitter, size_t keep)
{
    return splitter.Split(";", '"', CTextSplitter::Trim | CTextSplitter::QuoteAware, keep);
}

bool ReadFields(CDataTable& table, LineReader& reader)
{
    std::string line;
    if (!reader.ReadLine(line, true)) return false;
    CTextSplitter splitter;
    splitter.SetText(std::move(line));  // lines can be long: the splitter takes them over
    // Counted before any is kept, so that a line of more names than a table holds fails the
    // read without taking memory for them.
    const int columns = SplitFields(splitter, 0);
    if (!CanHoldCells(0, columns)) return false;
    const size_t kept = static_cast<size_t>(columns);
    SplitFields(splitter, kept);
    for (const std::string& name : splitter.GetTokens()) table.InsertColumn(name, -1);
    while (reader.ReadLine(line, true)) {
        splitter.SetText(std::move(line));
        // Fields beyond the columns are dropped, so they are never made.
        if (SplitFields(splitter, kept) == 0) continue;  // an empty line adds no row
        const int row = table.InsertRow(-1);
        if (row < 0) return false;
        const std::vector<std::string>& fields = splitter.GetTokens();
        for (size_t column = 0; column < fields.size(); ++column)
            table.SetCell(static_cast<int>(column), row, fields[column]);
    }
    return true;
}

}  // namespace

bool WriteTableFile(const CDataTable& table, CStreamFile& stream, int format)
{
    std::string text;
    if (format == TableFormatLines && !HoldsCarriageReturn(table)) text = FormatLines(table);
    else if (format == TableFormatFields) text = FormatFields(table);
    else return false;
    return stream.Write(text.data(), text.size());
}

bool ReadTableFile(CDataTable& table, CStreamFile& stream, int format)
{
    LineReader reader(stream);
    if (format == TableFormatLines) return ReadLines(table, reader);
    if (format == TableFormatFields) return ReadFields(table, reader);
    return false;
}
