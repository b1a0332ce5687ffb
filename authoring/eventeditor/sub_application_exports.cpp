#include "authoring/eventeditor/sub_application_exports.h"

#include "authoring/shell/sub_application_dialog.h"
#include "framework/file.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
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

// Read as a program reads it, its own files passed over: the sub-application numbered 1 is the
// file itself, those after it the ones it carries.
void ReadDialogs(const std::string& path, std::vector<std::string>& names)
{
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return;
    CFieldSource in(file, file.GetLength());
    RuntimeEngine engine;
    if (!engine.ReadProjectData(in, false) || engine.SubApplications.empty()) return;
    engine.SubApplications[0].name = GetFileTitleOfPath(path);
    for (int k = 0; k < engine.DialogCount(); ++k) {
        const DialogRecord* dialog = engine.DialogAt(k);
        const size_t holder = static_cast<size_t>(dialog->m_subApplication);
        if (dialog->DialogObject() && holder >= 1 && holder <= engine.SubApplications.size())
            names.push_back(engine.SubApplications[holder - 1].name + "/" + dialog->DialogObject()->m_name);
    }
}

std::vector<std::string> SubApplicationFiles(const std::string& folder)
{
    std::vector<std::string> files;
    ListFolderRecursive(folder + "\\*.*", files, true, false, true);
    return files;
}

}  // namespace

std::vector<SubApplicationExport> ReadSubApplicationExports(const std::string& folder)
{
    std::vector<SubApplicationExport> exports;
    for (const std::string& path : SubApplicationFiles(folder)) ReadExports(path, exports);
    return exports;
}

std::vector<std::string> ReadSubApplicationDialogs(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& path : SubApplicationFiles(folder)) ReadDialogs(path, names);
    return names;
}

std::string ExportParameterTitle(const std::string& declared)
{
    const size_t mark = declared.find('\xA4');
    if (mark == std::string::npos) return declared;
    return declared.substr(0, mark) + " (" + ExportKindShown(declared.substr(mark + 1)) + ")";
}
