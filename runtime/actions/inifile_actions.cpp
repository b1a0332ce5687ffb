#include "runtime/actions/inifile_actions.h"

#include <windows.h>

#include <string>
#include <vector>

#include "framework/file.h"
#include "runtime/services/ini_file.h"
#include "runtime/services/protocol_line.h"

namespace {

// The stored path, or null when the object has none.
const std::string* IniPath(const ActionCall& call)
{
    const std::vector<std::string>& strings = call.object.m_strings;
    return strings.size() == 1 && !strings[0].empty() ? &strings[0] : nullptr;
}

// Nothing stands under the path, or an empty file: writing it cannot lose anything.
bool HoldsNothing(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeHigh == 0 &&
           data.nFileSizeLow == 0;
}

bool IsEntry(const IniRows& rows, size_t row, const std::string& section, const std::string& key)
{
    return !rows.IsHeader(row) && rows.sections[row] == section && rows.keys[row] == key;
}

// Where a new key of section goes: after the first run of that section's rows.
size_t InsertionRow(const IniRows& rows, const std::string& section)
{
    bool met = false;
    for (size_t row = 0; row < rows.Count(); ++row) {
        if (rows.sections[row] == section) met = true;
        else if (met) return row;
    }
    return rows.Count();
}

void DeleteSectionFrom(const ActionCall& call, size_t firstRow)
{
    PooledText section(call.Texts());
    call.Read(*section);
    const std::string* path = IniPath(call);
    if (!path) return;
    IniRows rows;
    const int found = IniFileRead(*path, rows, *section, "");
    if (found < 0 || (found & IniSectionMissing)) return;
    std::vector<bool> marked(rows.Count(), false);
    for (size_t row = firstRow; row < rows.Count(); ++row)
        marked[row] = rows.sections[row] == *section;
    rows.EraseMarked(marked);
    IniFileWrite(*path, rows);
}

}  // namespace

void IniFile_Close(const ActionCall& call)
{
    if (call.object.m_strings.size() == 1) call.object.m_strings[0].clear();
}

void IniFile_ReadValue(const ActionCall& call)
{
    PooledText section(call.Texts());
    PooledText key(call.Texts());
    call.Read(*section);
    call.Read(*key);
    const std::string* path = IniPath(call);
    if (!path) return;
    IniRows rows;
    if (IniFileRead(*path, rows, *section, *key) != 0) return;
    for (size_t row = 0; row < rows.Count(); ++row) {
        if (!IsEntry(rows, row, *section, *key)) continue;
        call.SetResult(rows.values[row]);
        return;
    }
}

// A missing file is made empty; an existing one is never emptied.
void IniFile_Open(const ActionCall& call)
{
    PooledText path(call.Texts());
    call.Read(*path);
    call.SetResult("0");
    CDiskFile file;
    if (!file.Open(*path, CDiskFile::ModeRead) &&
        !file.Open(*path, CDiskFile::ModeWrite | CDiskFile::ModeCreate | CDiskFile::ModeNoTruncate))
        return;
    call.object.m_strings.assign({*path});
    call.SetResult("1");
}

void IniFile_DeleteSection(const ActionCall& call)
{
    DeleteSectionFrom(call, 0);
}

// The file's first row always stays: a section heading the file keeps its header.
void IniFile_DeleteSectionKeepFirstRow(const ActionCall& call)
{
    DeleteSectionFrom(call, 1);
}

void IniFile_DeleteKey(const ActionCall& call)
{
    PooledText section(call.Texts());
    PooledText key(call.Texts());
    call.Read(*section);
    call.Read(*key);
    const std::string* path = IniPath(call);
    if (!path) return;
    IniRows rows;
    if (IniFileRead(*path, rows, *section, *key) != 0) return;
    std::vector<bool> marked(rows.Count(), false);
    for (size_t row = 0; row < rows.Count(); ++row)
        marked[row] = IsEntry(rows, row, *section, *key);
    rows.EraseMarked(marked);
    IniFileWrite(*path, rows);
}

// A file that exists but cannot be read is left alone: writing it would lose its content. An
// empty key writes nothing, since no line of it could ever be read back; nor does a line break
// in the section, key or value, which would write lines of the project's making (a header and
// entries of another section) into the file.
void IniFile_WriteValue(const ActionCall& call)
{
    PooledText section(call.Texts());
    PooledText key(call.Texts());
    PooledText value(call.Texts());
    call.Read(*section);
    call.Read(*key);
    call.Read(*value);
    const std::string* path = IniPath(call);
    if (!path || key->empty()) return;
    if (!IsSingleLine(*section) || !IsSingleLine(*key) || !IsSingleLine(*value)) return;
    IniRows rows;
    int found = IniFileRead(*path, rows, *section, *key);
    if (found < 0) {
        if (!HoldsNothing(*path)) return;
        found = IniSectionMissing | IniKeyMissing;
    }
    if (found & IniSectionMissing) rows.Append(*section, "", "");
    if (found & IniKeyMissing) {
        rows.Insert(InsertionRow(rows, *section), *section, *key, *value);
    } else {
        for (size_t row = 0; row < rows.Count(); ++row) {
            if (!IsEntry(rows, row, *section, *key)) continue;
            rows.values[row] = *value;
            break;
        }
    }
    IniFileWrite(*path, rows);
}
