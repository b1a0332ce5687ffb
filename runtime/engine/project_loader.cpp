// Reads the project appended to a generated program: the offset trailer at the end of the
// file, the project data it points to, the directory of embedded items, and, in place, the
// sub-applications packed among those items.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "framework/app.h"
#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/dialog_series.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_splitter.h"

namespace {

// Sub-applications nest inside each other's items; deeper than this is not a project.
constexpr int MaxNestingDepth = 32;

// Fields of the project data in reading order. Every read reports whether the field was there
// whole; after the end of the data every text reads empty and every number 0.
class FieldReader {
public:
    explicit FieldReader(CFieldSource& in) : in_(in) {}

    bool Text(std::string& out) { return ReadField(out, in_, FieldTerminator, AppendedDataShift); }
    std::string Text()
    {
        std::string out;
        Text(out);
        return out;
    }
    bool Number(int& out)
    {
        std::string text;
        bool whole = Text(text);
        out = whole ? ParseFieldNumber(text) : 0;
        return whole;
    }
    int Number()
    {
        int out;
        Number(out);
        return out;
    }
private:
    CFieldSource& in_;
};

// A field holding a list in which every item is followed by byte 1.
std::vector<std::string> SplitItemList(const std::string& field)
{
    CTextSplitter splitter;
    splitter.SplitText(field, std::string(1, '\x01'), '"', 0);
    std::vector<std::string> items = splitter.GetTokens();
    if (!items.empty()) items.pop_back();   // the text after the last byte 1 is no item
    return items;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void ReadObjectFields(FieldReader& fields, ObjectRecord& object)
{
    object.m_caption = fields.Text();
    object.m_x = fields.Number();
    object.m_y = fields.Number();
    object.m_width = fields.Number();
    object.m_height = fields.Number();
    object.m_style = static_cast<uint32_t>(fields.Number());
    object.m_exStyle = static_cast<uint32_t>(fields.Number());
    object.m_typeStyle1 = static_cast<uint32_t>(fields.Number());
    object.m_typeStyle2 = static_cast<uint32_t>(fields.Number());
    object.m_flags = fields.Number();
    object.m_anchor = fields.Number();
    object.m_color1 = fields.Number();
    object.m_color2 = fields.Number();
    object.m_text = fields.Text();

    object.m_properties.clear();
    std::string entry;
    while (fields.Text(entry) && entry != PropertyListEnd) object.m_properties.push_back(entry);
}

// A line whose calls nest deeper than an author can write them is no instruction: it is left
// out, as it would exhaust the stack when prepared or run.
bool IsMalformedLine(const std::string& line)
{
    const bool comment = !line.empty() && line[0] == InstructionCodes::CommentMark;
    return !comment && CallNestingDepth(line) > InstructionCodes::MaxCallNesting;
}

// Events beyond the type's count are read over so the fields after them stay in step, but
// they have nowhere to go.
void ReadObjectEvents(FieldReader& fields, ObjectRecord& object)
{
    int eventCount = fields.Number();
    object.m_strings.clear();
    object.m_numbers.clear();
    object.m_texts.clear();
    object.m_numberList.clear();
    for (int k = 0; k < eventCount; ++k) {
        int lineCount;
        if (!fields.Number(lineCount)) return;
        EventRecord* event = k < object.EventCount() ? &object.m_events[k] : nullptr;
        if (event) {
            event->debugFlag = 0;
            event->lines.clear();
        }
        std::string line;
        for (int i = 0; i < lineCount; ++i) {
            if (!fields.Text(line)) return;
            if (event && !IsMalformedLine(line)) event->lines.push_back(line);
        }
    }
}

}  // namespace

bool RuntimeEngine::FailLoad()
{
    UnloadProject();
    return false;
}

bool RuntimeEngine::LoadProject()
{
    return LoadProject(ModuleFilePath());
}

bool RuntimeEngine::LoadProject(const std::string& path)
{
    if (path.empty()) return false;
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeRead)) return false;

    UnloadProject();
    ExecutablePath = path;
    ExecutableFolder = FolderOf(path);

    const int64_t length = file.GetLength();
    if (length < TrailerLength) return false;
    char digits[TrailerDigits + 1] = {};
    if (file.Seek(length - TrailerLength, CStreamFile::FromBegin) != length - TrailerLength ||
        file.Read(digits, TrailerDigits) != TrailerDigits)
        return false;
    for (char& c : digits) c = static_cast<char>(UnshiftByte(static_cast<unsigned char>(c), AppendedDataShift));
    digits[TrailerDigits] = '\0';
    const long offset = std::atol(digits);

    if (offset < 0 || offset >= length || file.Seek(offset, CStreamFile::FromBegin) != offset)
        return FailLoad();
    CFieldSource in(file, length - TrailerLength);
    if (!ReadProjectData(in, true)) return false;
    if (!ExpandClones()) return FailLoad();
    PreloadEmbeddedFiles();
    return true;
}

bool RuntimeEngine::ReadProjectData(CFieldSource& in, bool topLevel)
{
    const int subApplication = topLevel ? 0 : AddSubApplication("", 0);
    return ReadProjectData(in, subApplication, 0, ItemReading::OnFirstUse);
}

int RuntimeEngine::AddSubApplication(const std::string& itemName, int parent)
{
    // Dialogs name it by its file name, without folder and extension.
    SubApplications.push_back({GetFileTitleOfPath(itemName), parent});
    return static_cast<int>(SubApplications.size());
}

bool RuntimeEngine::ReadProjectData(CFieldSource& in, int subApplication, int depth,
                                    ItemReading items)
{
    const bool topLevel = subApplication == 0;
    FieldReader fields(in);
    if (depth > MaxNestingDepth || fields.Text() != ProjectDataMagic) return FailLoad();

    if (topLevel) {
        std::string name;
        for (auto& names : ActionNames)
            while (fields.Text(name) && name != ActionListEnd) names.push_back(name);
        DebugEnabled = 0;
        AppName = fields.Text();
        AuthorName = fields.Text();
    } else {
        size_t firstExport = ExportNames.size();
        for (auto* list : {&ExportNames, &ExportTargets, &ExportReturnKinds}) {
            std::vector<std::string> items = SplitItemList(fields.Text());
            list->insert(list->end(), items.begin(), items.end());
        }
        // Keep the four lists in step even when the target or kind lists are short.
        ExportTargets.resize(ExportNames.size());
        ExportReturnKinds.resize(ExportNames.size());
        ExportSubApplications.resize(firstExport, 0);
        ExportSubApplications.resize(ExportNames.size(), subApplication);
        for (size_t i = firstExport; i < ExportNames.size(); ++i)
            ExportParameters.push_back(SplitItemList(fields.Text()));
    }

    // Lines of a sub-application address its dialogs by their position in its own file.
    DialogIdMap fileIds;
    fileIds.unknown = DialogIdMap::UnknownToOwn;   // the data cannot tell: the dialog itself

    int dialogCount = fields.Number();
    DialogSeries dialogs(*this);
    for (int d = 0; d < dialogCount; ++d) {
        int objectCount;
        if (!fields.Number(objectCount)) break;
        DialogRecord* dialog = dialogs.New();
        dialog->m_subApplication = subApplication;
        fileIds.ids[d] = dialog->m_id;
        dialog->m_functionNames.clear();
        for (int n = 0; n < DialogFunctionCount; ++n) dialog->m_functionNames.push_back(fields.Text());

        for (int j = 0; j < objectCount; ++j) {
            std::string name;
            int type;
            if (!fields.Text(name) || !fields.Number(type)) break;
            ObjectRecord* object;
            if (j < BuiltInObjectCount) {
                object = dialog->Slot(j);   // built-in objects keep the type of their slot
            } else {
                if (!IsValidObjectType(type)) return FailLoad();
                object = NewObjectRecord(dialog->m_id, type);
            }
            object->m_name = name;
            ReadObjectFields(fields, *object);
            ReadObjectEvents(fields, *object);
        }
    }
    if (!topLevel)
        for (const auto& [written, id] : fileIds.ids) RebindDialogId(FindDialog(id), fileIds);

    int itemCount = fields.Number();
    for (int i = 0; i < itemCount; ++i) {
        int kind;
        if (!fields.Number(kind)) return FailLoad();
        std::string name;
        int size;
        if (!fields.Text(name) || !fields.Number(size)) break;
        if (kind == PackedApplication) {
            const int inner = AddSubApplication(name, subApplication);
            if (!ReadProjectData(in, inner, depth + 1, items)) return false;
            continue;
        }
        if (size < 0) return FailLoad();
        EmbeddedItem item;
        item.file = std::make_unique<CMemoryFile>(1024);
        item.kind = kind;
        item.name = ToLowerText(name);
        // A size beyond the end of the data claims bytes that are not there: the item holds
        // what is there, and nothing is taken, read or written out for the rest.
        item.size = std::min<int64_t>(size, in.Remaining());
        if (items == ItemReading::AtOnce) {
            if (!ReadItemContents(in, item.size, true, *item.file)) return FailLoad();
            KeepEmbeddedImageAsBmp(item.name, *item.file);
        } else {
            item.offset = in.Position();
            in.Skip(size);
        }
        EmbeddedFiles.push_back(std::move(item));
    }
    return true;
}
