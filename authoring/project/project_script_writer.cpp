// Writing the project file: the whole text is made and checked in memory first, so that a
// project the format cannot hold is refused before any file is touched.
#include <string>
#include <vector>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/file_replace.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/project/style_names.h"
#include "framework/message_box.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr const char* PropertiesEnd = "END\xA4";

std::string Flag(unsigned char value) { return value ? "1" : "0"; }

std::string ColorText(int color)
{
    if (color == -1) return "-1,-1,-1";
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

class ScriptWriter {
public:
    explicit ScriptWriter(const RuntimeEngine& engine) : engine_(engine) {}

    // The file's text; problems lists every place the format cannot hold.
    std::string Write(std::vector<std::string>& problems);

private:
    void Line(int tabs, const std::string& value)
    {
        text_.append(tabs, '\t').append(value) += "\r\n";
    }

    // A value that must come back as it was: no byte that ends a line or a value. (A bare LF
    // ends nothing: lines end at their CR, and the LF after it is skipped.)
    void Value(int tabs, const std::string& value, const std::string& what)
    {
        Check(value, what, "");
        Line(tabs, value);
    }
    // ... nor a separator of the line it is part of.
    void Check(const std::string& value, const std::string& what, const char* separators)
    {
        if (value.find_first_of("\r\t") != std::string::npos)
            Problem(what + " holds a line break or a TAB.");
        else if (*separators && value.find_first_of(separators) != std::string::npos)
            Problem(what + " holds \"" + separators + "\".");
    }
    void Problem(const std::string& text) { problems_->push_back(text); }

    void WriteGeneral();
    void WriteExports();
    std::string ListLine(const std::vector<std::string>& entries, const std::string& what);
    void WriteDialog(const DialogRecord& dialog);
    void WriteObject(const DialogRecord& dialog, const ObjectRecord& object);
    void WriteEvent(const DialogRecord& dialog, const ObjectRecord& object, int index,
                    const std::string& where);

    const RuntimeEngine& engine_;
    std::string text_;
    std::vector<std::string>* problems_ = nullptr;
};

std::string ScriptWriter::Write(std::vector<std::string>& problems)
{
    problems_ = &problems;
    if (static_cast<int>(engine_.Catalogue.TypeNames.size()) < ObjectTypeCount) {
        Problem("No instruction catalogue is loaded.");
        return text_;
    }
    Line(0, "SCRIPT v1.00");
    WriteGeneral();
    WriteExports();
    Line(0, "DIALOGS:" + std::to_string(engine_.DialogCount()));
    for (const auto& dialog : engine_.m_dialogs) WriteDialog(*dialog);
    return text_;
}

void ScriptWriter::WriteGeneral()
{
    Line(0, "GENERAL");
    const struct {
        const std::string& value;
        const char* what;
    } settings[] = {
        {engine_.AppName, "The application name"},
        {engine_.AuthorName, "The author name"},
        {engine_.InstallFolder, "The install folder"},
        {engine_.SetupPicture, "The setup picture"},
        {engine_.StartMenuShortcut, "The start menu shortcut"},
    };
    for (const auto& setting : settings) {
        // The reader ends this section at a value of its own.
        if (setting.value == "SUB APPLICATION")
            Problem(std::string(setting.what) + " is \"SUB APPLICATION\".");
        Value(1, setting.value, setting.what);
    }
    Line(1, Flag(engine_.DebugEnabled));
    Line(1, Flag(engine_.CompressRuntime));
    if (engine_.WorkingFolder == "SUB APPLICATION")
        Problem("The working folder is \"SUB APPLICATION\".");
    Value(1, engine_.WorkingFolder, "The working folder");
}

std::string ScriptWriter::ListLine(const std::vector<std::string>& entries, const std::string& what)
{
    std::string line;
    for (const std::string& entry : entries) {
        Check(entry, what + " \"" + entry + "\"", "|");
        line += entry + "|";
    }
    return line;
}

void ScriptWriter::WriteExports()
{
    Line(0, "SUB APPLICATION");
    size_t count = engine_.ExportNames.size();
    if (engine_.ExportTargets.size() != count || engine_.ExportReturnKinds.size() != count ||
        engine_.ExportParameters.size() != count)
        Problem("The lists of exported functions differ in length.");
    Line(1, ListLine(engine_.ExportNames, "The exported function"));
    Line(1, ListLine(engine_.ExportTargets, "The export target"));
    Line(1, ListLine(engine_.ExportReturnKinds, "The export return kind"));
    for (size_t i = 0; i < count && i < engine_.ExportParameters.size(); ++i)
        Line(1, ListLine(engine_.ExportParameters[i],
                         "A parameter of the exported function " + engine_.ExportNames[i]));
}

void ScriptWriter::WriteDialog(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    std::string name = self ? self->m_name : std::string();
    std::string where = "Dialog " + name;
    Check(name, where + ": its name", ":");
    Line(1, name + ":" + std::to_string(dialog.ObjectCount()));

    if (dialog.m_functionNames.size() != DialogFunctionCount)
        Problem(where + ": it does not have " + std::to_string(DialogFunctionCount) +
                " function names.");
    std::string functions;
    for (const std::string& function : dialog.m_functionNames) {
        Check(function, where + ": the function name \"" + function + "\"", ",");
        functions += function + ",";
    }
    Line(2, functions);

    // The reader puts the first objects into the built-in slots whatever type they name.
    for (int slot = 0; slot < BuiltInObjectCount; ++slot)
        if (!dialog.Slot(slot) || dialog.Slot(slot)->m_type != slot)
            Problem(where + ": its built-in object " + std::to_string(slot) + " is missing.");
    for (const auto& object : dialog.m_objects) WriteObject(dialog, *object);
}

void ScriptWriter::WriteObject(const DialogRecord& dialog, const ObjectRecord& object)
{
    const ObjectRecord* self = dialog.DialogObject();
    std::string where =
        "Dialog " + (self ? self->m_name : std::string()) + ", object " + object.m_name;
    int type = object.m_type;
    if (!IsValidObjectType(type)) {
        Problem(where + ": its type " + std::to_string(type) + " does not exist.");
        return;
    }
    const std::string& typeName = engine_.Catalogue.TypeNames[type];
    if (FindTypeByName(engine_, typeName) != type)
        Problem(where + ": its type has no name of its own in the catalogue.");

    Value(2, object.m_name, where + ": its name");
    Line(3, typeName);
    Value(3, object.m_caption, where + ": its caption");
    Line(3, std::to_string(object.m_x) + "," + std::to_string(object.m_y) + "," +
                std::to_string(object.m_width) + "," + std::to_string(object.m_height));
    const uint32_t styles[StyleListCount] = {object.m_style, object.m_exStyle, object.m_typeStyle1,
                                             object.m_typeStyle2};
    for (int list = 1; list <= StyleListCount; ++list) {
        std::string names;
        StyleBitsToNames(names, type, styles[list - 1], list);
        Line(3, names);
    }
    Line(3, std::to_string(object.m_flags));
    Line(3, std::to_string(object.m_anchor));
    Line(3, ColorText(object.m_color1));
    Line(3, ColorText(object.m_color2));
    Value(3, object.m_text, where + ": its text");
    for (const std::string& property : object.m_properties) {
        std::string what = where + ": the property \"" +
                           property.substr(0, property.find(PropertySeparator)) + "\"";
        if (property == PropertiesEnd) Problem(what + " reads as the end of the properties.");
        Value(3, property, what);
    }
    Line(3, PropertiesEnd);
    Line(3, "EVENTS:" + std::to_string(object.EventCount()));
    for (int i = 0; i < object.EventCount(); ++i) WriteEvent(dialog, object, i, where);
}

void ScriptWriter::WriteEvent(const DialogRecord& dialog, const ObjectRecord& object, int index,
                              const std::string& where)
{
    const EventRecord& event = object.m_events[index];
    std::string name = EventFileName(engine_, dialog, object, index);
    bool holdsSomething = !event.lines.empty() || event.debugFlag;
    if (holdsSomething && FindEventIndex(engine_, dialog.m_id, object.m_id, name) != index)
        Problem(where + ": event " + std::to_string(index) + " (\"" + name +
                "\") would not be found again by its name.");
    Line(4, name);
    Line(5, Flag(event.debugFlag));
    for (const std::string& line : event.lines) {
        std::string text;
        if (line.empty() || line[0] == InstructionCodes::CommentMark)
            text = line;
        else
            FormatInstruction(engine_, line, text);
        Value(5, text, where + ", event " + name + ": the line \"" + text + "\"");
    }
    Line(5, "END");
}

void ShowSaveError(const std::string& path, const std::string& why)
{
    ShowMessageBox(nullptr,
                   "The project was not saved to " + path + ".\n\n" + why +
                       "\n\nThe previous file and its backup were left as they were.",
                   "Save Error", MB_OK | MB_ICONERROR);
}

std::string ProblemList(const std::vector<std::string>& problems)
{
    constexpr size_t shown = 20;
    std::string text;
    for (size_t i = 0; i < problems.size() && i < shown; ++i) text += (i ? "\n" : "") + problems[i];
    if (problems.size() > shown)
        text += "\n... and " + std::to_string(problems.size() - shown) + " more.";
    return text;
}

}  // namespace

bool SaveProjectScript(RuntimeEngine& engine, const std::string& path)
{
    if (path.empty()) {
        ShowSaveError("(no file name)", "No file name was given.");
        return false;
    }
    std::vector<std::string> problems;
    std::string text = ScriptWriter(engine).Write(problems);
    if (!problems.empty()) {
        ShowSaveError(path, "The project file cannot hold this:\n" + ProblemList(problems));
        return false;
    }
    FileReplaceResult replaced = ReplaceFileContents(path, text, path + ".sav");
    if (!replaced.replaced) {
        ShowSaveError(path, replaced.error);
        return false;
    }
    if (!replaced.error.empty())
        ShowMessageBox(nullptr, "The project was saved to " + path + ".\n\n" + replaced.error,
                       "Save Error", MB_OK | MB_ICONWARNING);

    SetProjectPaths(engine, path);
    return true;
}

void SetProjectPaths(RuntimeEngine& engine, const std::string& path)
{
    engine.ProjectFilePath = path;
    size_t slash = path.rfind('\\');
    engine.ProjectFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    engine.ReleaseFolder = engine.ProjectFolder + "Release\\";
}
