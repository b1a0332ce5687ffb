// Writing the project file: the whole text is made and checked in memory first, so that a
// project the format cannot hold is refused before any file is touched.
#include <string>
#include <vector>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/file_replace.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/project/project_script_texts.h"
#include "authoring/project/style_names.h"
#include "framework/message_box.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The property list in the file has no count, so this mark alone closes it. The escape has to stay
// last in the literal, because a hex digit after it would be read as part of it.
constexpr const char* PropertiesEnd = "END\xA4";

std::string Flag(unsigned char value) { return value ? "1" : "0"; }

// A colour is written as three decimal numbers, lowest byte first: 0xFF8000 gives "0,128,255".
std::string ColorText(int color)
{
    // Without this case -1 would come out as "255,255,255", the same text as 0xFFFFFF, and the two
    // could not be told apart.
    if (color == -1) return "-1,-1,-1";
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

// Builds the text top down: each Write method appends its lines to text_ and passes what it finds
// wrong to Problem, then usually carries on, so that one attempt reports as many faults as
// possible. The text is therefore of use only when the problem list stays empty. An object serves
// for one Write, since text_ is not cleared, and the engine must outlive it.
class ScriptWriter {
public:
    explicit ScriptWriter(const RuntimeEngine& engine) : engine_(engine) {}

    // The file's text; problems lists every place the format cannot hold.
    std::string Write(std::vector<std::string>& problems);

private:
    // tabs is the depth of the line in the file. Nothing is checked here; text that might hold a
    // tab or CR goes through Value, or through Check piece by piece.
    void Line(int tabs, const std::string& value)
    {
        text_.append(tabs, '\t').append(value) += "\r\n";
    }

    // A value that must come back as it was: no byte that ends a line or a value. (A bare LF
    // ends nothing: lines end at their CR, and the LF after it is skipped.) what() names the
    // value in a problem; it is asked only then.
    template <typename What>
    void Value(int tabs, const std::string& value, const What& what)
    {
        Check(value, what, "");
        Line(tabs, value);
    }
    // ... nor a separator of the line it is part of.
    template <typename What>
    void Check(const std::string& value, const What& what, const char* separators)
    {
        // The break test comes first and excludes the other, so a value adds at most one problem
        // per Check.
        if (value.find_first_of("\r\t") != std::string::npos)
            Problem(ScriptText("SAVE_HOLDS_BREAK", {what()}));
        else if (*separators && value.find_first_of(separators) != std::string::npos)
            Problem(ScriptText("SAVE_HOLDS_SEPARATOR", {what(), separators}));
    }
    void Problem(const std::string& text) { problems_->push_back(text); }

    void WriteGeneral();
    void Setting(const std::string& value, const char* whatKey)
    {
        const auto what = [whatKey] { return ScriptText(whatKey); };
        // The reader ends this section at a value of its own.
        if (value == "SUB APPLICATION") Problem(ScriptText("SAVE_SECTION_NAME", {what()}));
        Value(1, value, what);
    }
    void WriteExports();
    // whatKey names an entry ("%1") of the list of an exported function ("%2").
    std::string ListLine(const std::vector<std::string>& entries, const char* whatKey,
                         const std::string& function = "");
    void WriteDialog(const DialogRecord& dialog);
    void WriteObject(const DialogRecord& dialog, const ObjectRecord& object);
    void WriteEvent(const DialogRecord& dialog, const ObjectRecord& object, int index,
                    const std::string& where);

    const RuntimeEngine& engine_;
    std::string text_;
    // Null until Write sets it; Problem dereferences it, so no other method may run earlier.
    std::vector<std::string>* problems_ = nullptr;
};

std::string ScriptWriter::Write(std::vector<std::string>& problems)
{
    problems_ = &problems;
    // WriteObject indexes TypeNames by object type. A catalogue that is too short ends the work
    // here, with one problem and before any line is added.
    if (static_cast<int>(engine_.Catalogue.TypeNames.size()) < ObjectTypeCount) {
        Problem(ScriptText("SAVE_NO_CATALOGUE"));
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
    // The values are written bare, without their names, so the order of this table is part of the
    // format. The struct holds references into the engine and copies nothing.
    const struct {
        const std::string& value;
        const char* what;   // the key of its name
    } settings[] = {
        {engine_.AppName, "SAVE_APP_NAME"},
        {engine_.AuthorName, "SAVE_AUTHOR_NAME"},
        {engine_.InstallFolder, "SAVE_INSTALL_FOLDER"},
        {engine_.SetupPicture, "SAVE_SETUP_PICTURE"},
        {engine_.StartMenuShortcut, "SAVE_SHORTCUT"},
    };
    for (const auto& setting : settings) Setting(setting.value, setting.what);
    // The two flags stand between the shortcut and the working folder in the file, which is why
    // the working folder is not in the table above.
    Line(1, Flag(engine_.DebugEnabled));
    Line(1, Flag(engine_.CompressRuntime));
    Setting(engine_.WorkingFolder, "SAVE_WORKING_FOLDER");
}

// Every entry is followed by the separator, the last one too: {"Add", "Sub"} gives "Add|Sub|". An
// empty list gives an empty line, while a list of one empty entry gives "|".
std::string ScriptWriter::ListLine(const std::vector<std::string>& entries, const char* whatKey,
                                   const std::string& function)
{
    std::string line;
    for (const std::string& entry : entries) {
        Check(entry, [&] { return ScriptText(whatKey, {entry, function}); }, "|");
        line += entry + "|";
    }
    return line;
}

void ScriptWriter::WriteExports()
{
    Line(0, "SUB APPLICATION");
    // The four lists are parallel: the same index means the same function in each.
    size_t count = engine_.ExportNames.size();
    if (engine_.ExportTargets.size() != count || engine_.ExportReturnKinds.size() != count ||
        engine_.ExportParameters.size() != count)
        Problem(ScriptText("SAVE_EXPORTS_DIFFER"));
    Line(1, ListLine(engine_.ExportNames, "SAVE_EXPORT_NAME"));
    Line(1, ListLine(engine_.ExportTargets, "SAVE_EXPORT_TARGET"));
    Line(1, ListLine(engine_.ExportReturnKinds, "SAVE_EXPORT_KIND"));
    // A difference in length is only noted above, so the second bound keeps the loop inside a
    // shorter ExportParameters. A function without parameters still gets its own, empty, line.
    for (size_t i = 0; i < count && i < engine_.ExportParameters.size(); ++i)
        Line(1, ListLine(engine_.ExportParameters[i], "SAVE_EXPORT_PARAMETER",
                         engine_.ExportNames[i]));
}

void ScriptWriter::WriteDialog(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    // A dialog without its own object gets an empty name, so the checks below can still run and
    // report.
    std::string name = self ? self->m_name : std::string();
    std::string where = ScriptText("SAVE_DIALOG", {name});
    Check(name, [&] { return ScriptText("SAVE_ITS_NAME", {where}); }, ":");
    // For example "Main:12" for twelve objects. The colon splits name from count, so the name
    // itself may not hold one.
    Line(1, name + ":" + std::to_string(dialog.ObjectCount()));

    // The names carry no key, so a function is known by its position. An empty name still leaves
    // its comma: "A", "", "B" gives "A,,B,".
    if (dialog.m_functionNames.size() != DialogFunctionCount)
        Problem(ScriptText("SAVE_FUNCTION_COUNT", {where, std::to_string(DialogFunctionCount)}));
    std::string functions;
    for (const std::string& function : dialog.m_functionNames) {
        Check(function, [&] { return ScriptText("SAVE_FUNCTION_NAME", {where, function}); }, ",");
        functions += function + ",";
    }
    Line(2, functions);

    // The reader puts the first objects into the built-in slots whatever type they name.
    for (int slot = 0; slot < BuiltInObjectCount; ++slot)
        if (!dialog.Slot(slot) || dialog.Slot(slot)->m_type != slot)
            Problem(ScriptText("SAVE_BUILTIN_MISSING", {where, std::to_string(slot)}));
    for (const auto& object : dialog.m_objects) WriteObject(dialog, *object);
}

void ScriptWriter::WriteObject(const DialogRecord& dialog, const ObjectRecord& object)
{
    const ObjectRecord* self = dialog.DialogObject();
    std::string where =
        ScriptText("SAVE_OBJECT", {self ? self->m_name : std::string(), object.m_name});
    int type = object.m_type;
    // Must come before the type is used as an index. The object's lines are left out, which does
    // no harm because the noted problem keeps the text from being saved.
    if (!IsValidObjectType(type)) {
        Problem(ScriptText("SAVE_TYPE_MISSING", {where, std::to_string(type)}));
        return;
    }
    const std::string& typeName = engine_.Catalogue.TypeNames[type];
    // The file holds the type's name, not its number, so the name must lead back to this type. If
    // types 3 and 7 shared a name and the lookup found 3, an object of type 7 would be reported
    // here.
    if (FindTypeByName(engine_, typeName) != type)
        Problem(ScriptText("SAVE_TYPE_UNNAMED", {where}));

    Value(2, object.m_name, [&] { return ScriptText("SAVE_ITS_NAME", {where}); });
    Line(3, typeName);
    Value(3, object.m_caption, [&] { return ScriptText("SAVE_ITS_CAPTION", {where}); });
    Line(3, std::to_string(object.m_x) + "," + std::to_string(object.m_y) + "," +
                std::to_string(object.m_width) + "," + std::to_string(object.m_height));
    const uint32_t styles[StyleListCount] = {object.m_style, object.m_exStyle, object.m_typeStyle1,
                                             object.m_typeStyle2};
    // Lists are numbered from 1 and the array from 0. Each list gets a line even when names stays
    // empty, so that the values after it keep their places.
    for (int list = 1; list <= StyleListCount; ++list) {
        std::string names;
        StyleBitsToNames(names, type, styles[list - 1], list);
        Line(3, names);
    }
    Line(3, std::to_string(object.m_flags));
    Line(3, std::to_string(object.m_anchor));
    Line(3, ColorText(object.m_color1));
    Line(3, ColorText(object.m_color2));
    Value(3, object.m_text, [&] { return ScriptText("SAVE_ITS_TEXT", {where}); });
    for (const std::string& property : object.m_properties) {
        const auto what = [&] {
            // A property is named in the problem by the part before its separator; without one,
            // find gives npos and the whole property is shown.
            return ScriptText("SAVE_PROPERTY",
                              {where, property.substr(0, property.find(PropertySeparator))});
        };
        // Such a property would close the list early and the rest would be read as something else.
        // Only an exact match counts: a plain "END" passes.
        if (property == PropertiesEnd) Problem(ScriptText("SAVE_PROPERTIES_END", {what()}));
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
    // An event is stored under its name, which must lead back to the same index or its lines would
    // end up elsewhere. One with no lines and no debug flag has nothing to lose, so it is let
    // through.
    bool holdsSomething = !event.lines.empty() || event.debugFlag;
    if (holdsSomething && FindEventIndex(engine_, dialog.m_id, object.m_id, name) != index)
        Problem(ScriptText("SAVE_EVENT_LOST", {where, std::to_string(index), name}));
    Line(4, name);
    Line(5, Flag(event.debugFlag));
    for (const std::string& line : event.lines) {
        std::string text;
        // Empty lines and comments are written as they are; others are turned into readable text
        // first. The check that follows sees the resulting text, not the stored line.
        if (line.empty() || line[0] == InstructionCodes::CommentMark)
            text = line;
        else
            FormatInstruction(engine_, line, text);
        Value(5, text, [&] { return ScriptText("SAVE_LINE", {where, name, text}); });
    }
    Line(5, "END");
}

void ShowSaveError(const std::string& path, const std::string& why)
{
    ShowMessageBox(nullptr,
                   ScriptText("SAVE_NOT_SAVED", {path}) + "\n\n" + why + "\n\n" +
                       ScriptText("SAVE_FILES_KEPT"),
                   "Save Error", MB_OK | MB_ICONERROR);
}

}  // namespace

// True means that the file was replaced. The engine's paths change only then, so a failed save
// under a new name leaves the project with its old path.
bool SaveProjectScript(RuntimeEngine& engine, const std::string& path)
{
    if (path.empty()) {
        ShowSaveError(ScriptText("SAVE_NO_FILE_NAME"), ScriptText("SAVE_NO_FILE_NAME_GIVEN"));
        return false;
    }
    std::vector<std::string> problems;
    std::string text = ScriptWriter(engine).Write(problems);
    if (!problems.empty()) {
        constexpr size_t shown = 20;
        std::string why = ScriptText("SAVE_CANNOT_HOLD");
        // With 25 problems the box lists 20 and then the count of the 5 left over.
        why += ShortList(problems, problems.size(), shown, "\n");
        ShowSaveError(path, why);
        return false;
    }
    FileReplaceResult replaced = ReplaceFileContents(path, text, path + ".sav");
    if (!replaced.replaced) {
        ShowSaveError(path, replaced.error);
        return false;
    }
    // An error text can come with a successful replacement; it is then shown as a warning and the
    // save still counts as done.
    if (!replaced.error.empty())
        ShowMessageBox(nullptr, ScriptText("SAVE_SAVED", {path}) + "\n\n" + replaced.error,
                       "Save Error", MB_OK | MB_ICONWARNING);

    SetProjectPaths(engine, path);
    return true;
}

// Sets strings only and creates no folder. "C:\Work\demo.txt" gives the folder "C:\Work\" and the
// release folder "C:\Work\Release\". The backslash is kept so that names can be appended directly.
// A path without one gives an empty folder and the relative "Release\".
void SetProjectPaths(RuntimeEngine& engine, const std::string& path)
{
    engine.ProjectFilePath = path;
    size_t slash = path.rfind('\\');
    engine.ProjectFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    engine.ReleaseFolder = engine.ProjectFolder + "Release\\";
}
