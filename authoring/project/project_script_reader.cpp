// Reading the project file of either form into an engine: records are made as the file names
// them, ids in read order, and every instruction line is encoded again against the catalogue
// and the dialog just read.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/project/style_names.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr const char* PropertiesEnd = "END\xA4";
constexpr int64_t LargestScript = 256 * 1024 * 1024;

// The text after the line's last TAB; the whole line when it has none.
std::string ValueOf(const std::string& line)
{
    size_t tab = line.rfind('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

// "a,b," gives a, b and an empty last piece.
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

int NumberAfter(const std::string& line, size_t colon)
{
    return colon == std::string::npos ? 0 : ParseFieldNumber(line.substr(colon + 1));
}

std::string DialogName(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    return self ? self->m_name : std::string();
}

class ScriptReader {
public:
    ScriptReader(RuntimeEngine& engine, bool current) : engine_(engine), current_(current) {}

    bool Read(const std::string& path);

private:
    bool NextLine(std::string& line);
    // The next line into line; a missing line, or one without a TAB when a TAB is required,
    // fails the file with what was expected there.
    bool Expect(std::string& line, const std::string& what, bool tab = true);
    bool Fail(const std::string& detail);
    std::string At() const { return "Line " + std::to_string(lineNumber_) + ": "; }

    bool ReadGeneral(std::string& line);
    bool ReadExports(std::string& line);
    bool ReadExportList(std::vector<std::string>& list, const std::string& what);
    bool ReadDialog(int index, int count);
    bool ReadObject(DialogRecord& dialog, int slot);
    bool ReadNumbers(std::vector<std::string>& pieces, size_t count, const std::string& what);
    bool ReadColor(int& color, const std::string& what);
    bool ReadEvent(DialogRecord& dialog, ObjectRecord& object, std::vector<bool>& placed);
    void ReportLeftOut();

    RuntimeEngine& engine_;
    bool current_;  // "SCRIPT v1.00": objects have a flags line; the path is made full
    std::string contents_;
    std::optional<CFieldSource> in_;
    int lineNumber_ = 0;
    std::vector<std::string> leftOut_;
};

bool ScriptReader::NextLine(std::string& line)
{
    if (!ReadField(line, *in_, LineTerminator, 0)) return false;
    ++lineNumber_;
    return true;
}

bool ScriptReader::Expect(std::string& line, const std::string& what, bool tab)
{
    if (!NextLine(line))
        return Fail("The file ends after line " + std::to_string(lineNumber_) + ", where " + what +
                    " was expected: it is incomplete.");
    if (tab && line.find('\t') == std::string::npos) return Fail(At() + what + " was expected.");
    return true;
}

bool ScriptReader::Fail(const std::string& detail)
{
    engine_.ProjectFilePath.clear();
    engine_.ProjectFolder.clear();
    engine_.ReleaseFolder.clear();
    ShowMessageBox(nullptr, "Bad File\n\n" + detail, "Error #0", MB_OK);
    return false;
}

bool ScriptReader::Read(const std::string& path)
{
    if (path.empty()) return false;
    engine_.UnloadProject();
    if (!ReadWholeFile(path, contents_, LargestScript))
        return Fail("The file " + path + " cannot be read.");
    in_.emplace(contents_);

    std::string line;
    if (!Expect(line, "the format line", false) || !Expect(line, "\"GENERAL\"", false))
        return false;

    std::string projectPath = path;
    if (current_) {
        char full[MAX_PATH];
        DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
        if (length > 0 && length < sizeof full) projectPath = full;
    }
    SetProjectPaths(engine_, projectPath);

    if (!ReadGeneral(line)) return false;
    if (line.rfind("DIALOGS:", 0) != 0) return Fail(At() + "\"DIALOGS:\" was expected.");
    int count = NumberAfter(line, line.find(':'));
    for (int d = 0; d < count; ++d)
        if (!ReadDialog(d, count)) return false;

    if (NextLine(line) || !line.empty())
        leftOut_.push_back("The file goes on after its last dialog (line " +
                           std::to_string(lineNumber_ + 1) + "); the rest was not read.");
    ReportLeftOut();
    return true;
}

// Settings by position up to the export section or the dialog count; line is left at the
// "DIALOGS:" line.
bool ScriptReader::ReadGeneral(std::string& line)
{
    std::string* texts[] = {&engine_.AppName, &engine_.AuthorName, &engine_.InstallFolder,
                            &engine_.SetupPicture, &engine_.StartMenuShortcut};
    for (int position = 1;; ++position) {
        if (!Expect(line, "a setting or \"DIALOGS:\"", false)) return false;
        std::string value = ValueOf(line);
        if (value == "SUB APPLICATION") return ReadExports(line);
        if (line.substr(0, line.find(':')) == "DIALOGS") return true;
        if (position <= 5)
            *texts[position - 1] = value;
        else if (position == 6)
            engine_.DebugEnabled = ParseFieldNumber(value) != 0;
        else if (position == 7)
            engine_.CompressRuntime = ParseFieldNumber(value) != 0;
        else if (position == 8)
            engine_.WorkingFolder = value;
        // Later settings belong to newer forms of the file: they are passed over.
    }
}

bool ScriptReader::ReadExportList(std::vector<std::string>& list, const std::string& what)
{
    std::string line;
    if (!Expect(line, what)) return false;
    std::vector<std::string> pieces = SplitAt(ValueOf(line), '|');
    list.insert(list.end(), pieces.begin(), pieces.end() - 1);  // the last follows the final "|"
    return true;
}

bool ScriptReader::ReadExports(std::string& line)
{
    if (!ReadExportList(engine_.ExportNames, "the names of the exported functions") ||
        !ReadExportList(engine_.ExportTargets, "the targets of the exported functions") ||
        !ReadExportList(engine_.ExportReturnKinds, "the return kinds of the exported functions"))
        return false;
    size_t count = engine_.ExportNames.size();
    if (engine_.ExportTargets.size() != count || engine_.ExportReturnKinds.size() != count)
        return Fail(At() + "the lists of exported functions differ in length.");
    for (size_t i = 0; i < count; ++i) {
        engine_.ExportParameters.emplace_back();
        if (!ReadExportList(engine_.ExportParameters.back(),
                            "the parameters of the exported function " + engine_.ExportNames[i]))
            return false;
    }
    return Expect(line, "\"DIALOGS:\"", false);
}

bool ScriptReader::ReadDialog(int index, int count)
{
    DialogRecord* dialog = engine_.NewDialogRecord();
    std::string line;
    std::string cut = "the file holds only " + std::to_string(index) + " of its " +
                      std::to_string(count) + " dialogs.";
    if (!NextLine(line) || line.find(':') == std::string::npos) {
        // Nothing of this dialog was read: it must not stay behind as an empty dialog.
        engine_.RemoveDialog(dialog->m_id);
        if (line.empty() && in_->AtEnd())
            return Fail("The file ends after line " + std::to_string(lineNumber_) + ": " + cut);
        return Fail(At() + "a dialog was expected; " + cut);
    }
    int objects = NumberAfter(line, line.find(':'));

    if (!Expect(line, "the function names of the dialog")) return false;
    std::vector<std::string> names = SplitAt(line, ',');
    if (names.size() <= DialogFunctionCount)
        return Fail(At() + std::to_string(DialogFunctionCount) +
                    " function names, each followed by \",\", were expected.");
    names[0] = ValueOf(names[0]);
    dialog->m_functionNames.assign(names.begin(), names.begin() + DialogFunctionCount);

    for (int slot = 0; slot < objects; ++slot)
        if (!ReadObject(*dialog, slot)) return false;
    CheckDialogLines(engine_, *dialog);
    return true;
}

bool ScriptReader::ReadNumbers(std::vector<std::string>& pieces, size_t count,
                               const std::string& what)
{
    std::string line;
    if (!Expect(line, what)) return false;
    pieces = SplitAt(ValueOf(line), ',');
    if (pieces.size() < count) return Fail(At() + what + " was expected.");
    return true;
}

bool ScriptReader::ReadColor(int& color, const std::string& what)
{
    std::vector<std::string> rgb;
    if (!ReadNumbers(rgb, 3, what)) return false;
    int red = ParseFieldNumber(rgb[0]);
    color = red == -1 ? -1
                      : (red & 0xFF) | (ParseFieldNumber(rgb[1]) & 0xFF) << 8 |
                            (ParseFieldNumber(rgb[2]) & 0xFF) << 16;
    return true;
}

bool ScriptReader::ReadObject(DialogRecord& dialog, int slot)
{
    std::string name, line;
    if (!Expect(name, "the name of an object")) return false;
    name = ValueOf(name);
    std::string of = " of object " + name;
    if (!Expect(line, "the type" + of)) return false;

    ObjectRecord* object = dialog.Slot(slot);
    if (slot >= BuiltInObjectCount) {
        int type = FindTypeByName(engine_, ValueOf(line));
        if (type < 0)
            return Fail(At() + "\"" + ValueOf(line) +
                        "\" is not the name of an object type (object " + name + ").");
        object = engine_.NewObjectDefaults(dialog.m_id, type);
    }
    if (!object) return Fail(At() + "the object " + name + " cannot be made.");
    object->m_name = name;

    if (!Expect(line, "the caption" + of)) return false;
    object->m_caption = ValueOf(line);

    std::vector<std::string> numbers;
    if (!ReadNumbers(numbers, 4, "a position \"x,y,width,height\"" + of)) return false;
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = ParseFieldNumber(numbers[i]);
    object->m_x = values[0] < 0 ? 0 : values[0];
    object->m_y = values[1] < 0 ? 0 : values[1];
    object->m_width = values[2] < 0 ? 100 : values[2];
    object->m_height = values[3] < 0 ? 100 : values[3];

    uint32_t* styles[StyleListCount] = {&object->m_style, &object->m_exStyle, &object->m_typeStyle1,
                                        &object->m_typeStyle2};
    for (int list = 1; list <= StyleListCount; ++list) {
        if (!Expect(line, "style names" + of, false)) return false;
        *styles[list - 1] = StyleNamesToBits(object->m_type, line, list);
    }
    if (current_) {
        if (!Expect(line, "the flags" + of, false)) return false;
        object->m_flags = ParseFieldNumber(line);
    }
    if (!Expect(line, "the anchor" + of)) return false;
    object->m_anchor = ParseFieldNumber(ValueOf(line));
    if (!ReadColor(object->m_color1, "a colour \"R,G,B\"" + of) ||
        !ReadColor(object->m_color2, "a colour \"R,G,B\"" + of))
        return false;
    if (!Expect(line, "the text" + of)) return false;
    object->m_text = ValueOf(line);

    object->m_properties.clear();
    for (;;) {
        if (!Expect(line, "a property or \"END\xA4\"" + of)) return false;
        std::string value = ValueOf(line);
        if (value == PropertiesEnd) break;
        object->m_properties.push_back(value);
    }

    if (!Expect(line, "\"EVENTS:\"" + of, false)) return false;
    size_t colon = line.rfind(':');
    if (colon == std::string::npos) return Fail(At() + "\"EVENTS:\"" + of + " was expected.");
    int events = NumberAfter(line, colon);
    std::vector<bool> placed(object->EventCount(), false);
    for (int e = 0; e < events; ++e)
        if (!ReadEvent(dialog, *object, placed)) return false;
    return true;
}

bool ScriptReader::ReadEvent(DialogRecord& dialog, ObjectRecord& object, std::vector<bool>& placed)
{
    std::string name, line;
    std::string of = " of object " + object.m_name;
    if (!Expect(name, "the name of an event" + of)) return false;
    name = ValueOf(name);
    std::string where = "event " + name + of;
    if (!Expect(line, "the debug flag of " + where)) return false;
    bool debug = ValueOf(line) == "1";

    std::vector<std::string> lines;
    for (;;) {
        if (!Expect(line, "a line of " + where + " or its \"END\"")) return false;
        std::string value = ValueOf(line);
        if (value == "END") break;
        lines.push_back(value);
    }

    std::string place = "Dialog " + DialogName(dialog) + ", object " + object.m_name + ": ";
    int index = FindEventIndex(engine_, dialog.m_id, object.m_id, name);
    if (index < 0 || index >= object.EventCount()) {
        leftOut_.push_back(place + "the event \"" + name + "\" is not known; its " +
                           (lines.size() == 1 ? std::string("1 line was")
                                              : std::to_string(lines.size()) + " lines were") +
                           " left out.");
        return true;
    }
    if (placed[index])
        leftOut_.push_back(place + "the event \"" + name +
                           "\" is given twice; its first lines were replaced by the second.");
    placed[index] = true;
    object.m_events[index].debugFlag = debug;
    object.m_events[index].lines = std::move(lines);
    return true;
}

void ScriptReader::ReportLeftOut()
{
    if (leftOut_.empty()) return;
    constexpr size_t shown = 20;
    std::string text = "Parts of the project file could not be placed and were left out:\n";
    for (size_t i = 0; i < leftOut_.size() && i < shown; ++i) text += "\n" + leftOut_[i];
    if (leftOut_.size() > shown)
        text += "\n... and " + std::to_string(leftOut_.size() - shown) + " more.";
    ShowMessageBox(nullptr, text, "Read Error", MB_OK | MB_ICONWARNING);
}

// What a file's first line (up to its CR, at most 64 characters of it) says it is.
enum class ProjectScriptForm { Unreadable, NotAProject, Version090, Version100 };

ProjectScriptForm FindProjectScriptForm(const std::string& path)
{
    CDiskFile file;
    if (path.empty() || !file.Open(path, CDiskFile::ModeRead)) return ProjectScriptForm::Unreadable;
    char head[65];
    std::string line(head, file.Read(head, sizeof head));
    size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    if (line.size() > 64) line.resize(64);
    if (line == "SCRIPT v1.00") return ProjectScriptForm::Version100;
    if (line == "SCRIPT v0.90") return ProjectScriptForm::Version090;
    return ProjectScriptForm::NotAProject;
}

}  // namespace

void CheckDialogLines(RuntimeEngine& engine, DialogRecord& dialog)
{
    for (const auto& object : dialog.m_objects)
        for (int e = 0; e < object->EventCount(); ++e)
            for (std::string& line : object->m_events[e].lines) {
                if (!line.empty() && line[0] == InstructionCodes::CommentMark) continue;
                std::string token;
                if (EncodeInstructionLine(engine, dialog.m_id, line, token, true)) {
                    line = std::move(token);
                    continue;
                }
                ShowMessageBox(nullptr,
                               "This instruction is not correct :\n" + line +
                                   "\n\nfrom this event :\n" + DialogName(dialog) + " : " +
                                   EventFileName(engine, dialog, *object, e),
                               "Read Error", MB_OK | MB_ICONWARNING);
                line.insert(line.begin(), InstructionCodes::CommentMark);
            }
}

bool ReadProjectScriptV100(RuntimeEngine& engine, const std::string& path)
{
    return ScriptReader(engine, true).Read(path);
}

bool ReadProjectScriptV090(RuntimeEngine& engine, const std::string& path)
{
    return ScriptReader(engine, false).Read(path);
}

const char* ProjectScriptRefusal(const std::string& path)
{
    switch (FindProjectScriptForm(path)) {
    case ProjectScriptForm::Unreadable: return "FILE_OPEN_FAILED";
    case ProjectScriptForm::NotAProject: return "FILE_NOT_PROJECT";
    default: return nullptr;
    }
}

bool LoadProjectScript(RuntimeEngine& engine, const std::string& path)
{
    switch (FindProjectScriptForm(path)) {
    case ProjectScriptForm::Version100: return ReadProjectScriptV100(engine, path);
    case ProjectScriptForm::Version090: return ReadProjectScriptV090(engine, path);
    default: return false;
    }
}

std::unique_ptr<RuntimeEngine> ReadProjectScriptApart(const RuntimeEngine& like,
                                                      const std::string& path)
{
    std::unique_ptr<RuntimeEngine> engine = EngineWithCatalogueOf(like);
    if (!LoadProjectScript(*engine, path)) return nullptr;
    return engine;
}
