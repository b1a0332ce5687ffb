#include "authoring/eventeditor/sub_application_exports.h"

#include "framework/file.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/text_splitter.h"

namespace {

// The entries of a list field: each is followed by byte 1, so the last piece is empty.
std::vector<std::string> ListEntries(const std::string& field)
{
    CTextSplitter splitter;
    const int count = splitter.SplitText(field, "\x01", '"', 0);
    std::vector<std::string> entries;
    for (int k = 0; k + 1 < count; ++k) entries.push_back(splitter.GetAt(k));
    return entries;
}

bool ReadListField(CFieldSource& in, std::vector<std::string>& entries)
{
    std::string field;
    if (!ReadField(field, in, FieldTerminator, AppendedDataShift)) return false;
    entries = ListEntries(field);
    return true;
}

// The head of a sub-application: the magic word, the names, targets and return kinds of its
// exports, then one field of parameters per export.
void ReadExports(const std::string& path, std::vector<SubApplicationExport>& exports)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return;
    CFieldSource in(file, file.GetLength());
    std::string magic;
    std::vector<std::string> names, targets, kinds;
    if (!ReadField(magic, in, FieldTerminator, AppendedDataShift) || magic != ProjectDataMagic) return;
    if (!ReadListField(in, names) || !ReadListField(in, targets) || !ReadListField(in, kinds)) return;
    for (const std::string& name : names) {
        SubApplicationExport entry{name, {}};
        // A file cut short still names its exports; their parameters are then unknown.
        ReadListField(in, entry.parameters);
        exports.push_back(std::move(entry));
    }
}

}  // namespace

std::vector<SubApplicationExport> ReadSubApplicationExports(const std::string& folder)
{
    std::vector<std::string> files;
    ListFolderRecursive(folder + "\\*.*", files, true, false, true);
    std::vector<SubApplicationExport> exports;
    for (const std::string& path : files) ReadExports(path, exports);
    return exports;
}

std::string ExportParameterTitle(const std::string& declared)
{
    const size_t mark = declared.find('\xA4');
    if (mark == std::string::npos) return declared;
    return declared.substr(0, mark) + " (" + declared.substr(mark + 1) + ")";
}
