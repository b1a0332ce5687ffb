// The two text formats in which tables are stored, every line ended by CR LF.
//   Format 0: the column count, then the column names one per line, then the cells row by row,
//   one per line. A text holding CR cannot be stored in it.
//   Format 1: the column names as one line of fields, then one line of fields per row. A field
//   is the text in double quotes with every double quote doubled; fields are joined by ';'.
//   Line ends inside a field belong to the field.
// Cell data is stored in neither.
#pragma once

class CDataTable;
class CStreamFile;

enum TableFileFormat {
    TableFormatLines = 0,
    TableFormatFields = 1,
};

// Writes at the stream's position. False, with nothing written, for another format or a table
// that format 0 cannot hold.
bool WriteTableFile(const CDataTable& table, CStreamFile& stream, int format);

// Reads from the stream's position into an empty table. False when the stream holds no table
// of the format (no first line, a count that is not a number, fewer column names than the
// count), when its cells would be more than a table holds, or for another format; what was
// read so far stays in the table. Memory running out throws std::bad_alloc.
bool ReadTableFile(CDataTable& table, CStreamFile& stream, int format);
