// Reading the project file of either form into an engine: records are made as the file names
// them, ids in read order, and every instruction line is encoded again against the catalogue
// and the dialog just read.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/project/catalogue_names.h"
#include "authoring/project/instruction_catalogue.h"
#include "authoring/project/instruction_text.h"
#include "authoring/project/project_script.h"
#include "authoring/project/project_script_texts.h"
#include "authoring/project/style_names.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "runtime/engine/dialog_series.h"
#include "runtime/engine/field_source.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

namespace {

constexpr const char* PropertiesEnd = "END\xA4";
constexpr int64_t LargestScript = 256 * 1024 * 1024;
constexpr size_t LeftOutShown = 20;

// The text after the line's last TAB; the whole line when it has none.
std::string_view ValueView(std::string_view line)
{
    // The result points into the caller's text and is valid only as long as that text. A line
    // ending in a TAB gives an empty value.
    size_t tab = line.rfind('\t');
    return tab == std::string_view::npos ? line : line.substr(tab + 1);
}

std::string ValueOf(const std::string& line) { return std::string(ValueView(line)); }

// What the reader expected, for its message when it is missing: the words of a key of the
// language file, or a text as the file writes it.
auto Said(const char* key)
{
    return [key] { return ScriptText(key); };
}
auto Literally(const char* text)
{
    return [text] { return std::string(text); };
}

// An export list holds one entry for every "|"; what follows the last one is not an entry.
size_t CountEntries(std::string_view list)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), '|'));
}

// The entries of an export list appended to the list, which grows once, by exactly as many.
void AppendEntries(std::vector<std::string>& entries, std::string_view list)
{
    entries.reserve(entries.size() + CountEntries(list));
    // From "a|b|rest" come a and b, and "||" gives two empty entries, in step with CountEntries.
    for (size_t start = 0, end; (end = list.find('|', start)) != std::string_view::npos;
         start = end + 1)
        entries.emplace_back(list.substr(start, end - start));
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
    // The number starts after the given colon, so "DIALOGS:3" gives 3; without a colon the count
    // is 0 and the caller's loop does not run.
    return colon == std::string::npos ? 0 : ParseFieldNumber(line.substr(colon + 1));
}

std::string DialogName(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    return self ? self->m_name : std::string();
}

// One read of one file. Read loads the whole text, then the other Read methods consume it strictly
// line by line through NextLine and Expect, so a line read too many or too few shifts what
// follows. When one of those methods answers false, Fail has already shown the box, and callers
// pass the false up without another message. The line number and the left-out lists are not reset,
// so a reader serves a single file.
class ScriptReader {
public:
    ScriptReader(RuntimeEngine& engine, bool current) : engine_(engine), current_(current) {}

    bool Read(const std::string& path, size_t* leftOut);

private:
    // The next line as it stands in the file's text; at the end of the file, false with what
    // is left of it.
    bool NextLine(std::string_view& line);
    bool NextLine(std::string& line);
    // The next line into line; a missing line, or one without a TAB when a TAB is required,
    // fails the file with what was expected there: what() puts it into words, only then.
    template <typename What>
    bool Expect(std::string_view& line, const What& what, bool tab = true)
    {
        if (!NextLine(line)) return Fail(ScriptText("READ_ENDS", {Line(), what()}));
        if (tab && line.find('\t') == std::string_view::npos)
            return Fail(ScriptText("READ_EXPECTED", {Line(), what()}));
        return true;
    }
    template <typename What>
    bool Expect(std::string& line, const What& what, bool tab = true)
    {
        std::string_view view;
        const bool read = Expect(view, what, tab);
        line.assign(view);
        return read;
    }
    bool Fail(const std::string& detail);
    // After a line was read this is that line's own number; at the end of the file it is the
    // number of the last complete line.
    std::string Line() const { return std::to_string(lineNumber_); }

    bool ReadGeneral(std::string& line);
    bool ReadExports(std::string& line);
    bool ReadDialog(DialogSeries& dialogs, int index, int count);
    bool ReadObject(DialogRecord& dialog, int slot);
    template <typename What>
    bool ReadNumbers(std::vector<std::string>& pieces, size_t count, const What& what);
    template <typename What>
    bool ReadColor(int& color, const What& what);
    bool ReadEvent(DialogRecord& dialog, ObjectRecord& object, std::vector<bool>& placed);
    void ReportLeftOut();

    RuntimeEngine& engine_;
    bool current_;  // "SCRIPT v1.00": objects have a flags line; the path is made full
    std::string path_;
    // The views handed out by NextLine point into this text, so it must not change once reading
    // has begun.
    std::string contents_;
    std::optional<CFieldSource> in_;
    int lineNumber_ = 0;
    CommentedLines commented_;
    std::vector<std::string> leftOut_;
};

bool ScriptReader::NextLine(std::string_view& line)
{
    const std::string_view rest =
        std::string_view(contents_).substr(static_cast<size_t>(in_->Position()));
    const size_t end = rest.find(LineTerminator);
    line = rest.substr(0, end);
    // A last line without its terminator is handed out but counts as missing. A file cut inside
    // its final "END" line therefore fails, although the text of that line is there.
    if (end == std::string_view::npos) {
        in_->Skip(static_cast<int64_t>(rest.size()));
        return false;
    }
    // With "SCRIPT v1.00" at position 0 the CR stands at 12, and the next line starts at 14.
    in_->Skip(static_cast<int64_t>(end) + 2);   // the CR, and the byte after it (its LF)
    ++lineNumber_;
    return true;
}

bool ScriptReader::NextLine(std::string& line)
{
    std::string_view view;
    const bool read = NextLine(view);
    // The remainder is copied on failure too: Read and ReadDialog look at it to tell a clean end
    // from leftover text.
    line.assign(view);
    return read;
}

// Read sets the paths before it parses, so they are cleared here; otherwise the partly read
// project would stay tied to the file. The fixed answer false lets callers fail and return in one
// statement.
bool ScriptReader::Fail(const std::string& detail)
{
    engine_.ProjectFilePath.clear();
    engine_.ProjectFolder.clear();
    engine_.ReleaseFolder.clear();
    ShowMessageBox(nullptr,
                   "Bad File\n\n" + ScriptText("READ_BAD_FILE") + "\n" + path_ + "\n" + detail,
                   "Error #0", MB_OK);
    return false;
}

bool ScriptReader::Read(const std::string& path, size_t* leftOut)
{
    if (path.empty()) return false;
    path_ = path;
    // The open project is gone from here on, even if the file turns out to be unreadable. Callers
    // that must keep it read through ReadProjectScriptApart.
    engine_.UnloadProject();
    if (!ReadWholeFile(path, contents_, LargestScript)) return Fail(ScriptText("READ_UNREADABLE"));
    in_.emplace(contents_);

    std::string line;
    // The form was settled by the caller through current_, so these two lines are just read past.
    if (!Expect(line, Said("READ_FORMAT_LINE"), false) ||
        !Expect(line, Literally("\"GENERAL\""), false))
        return false;

    std::string projectPath = path;
    if (current_) {
        char full[MAX_PATH];
        DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
        // GetFullPathNameA answers 0 on failure and the needed size when the buffer is too small.
        // In both cases the path stays as it was given.
        if (length > 0 && length < sizeof full) projectPath = full;
    }
    SetProjectPaths(engine_, projectPath);

    if (!ReadGeneral(line)) return false;
    // Checked here for both ways in: ReadExports hands over whatever line follows the parameters,
    // and ReadGeneral accepts "DIALOGS" without a colon.
    if (line.rfind("DIALOGS:", 0) != 0)
        return Fail(ScriptText("READ_EXPECTED", {Line(), "\"DIALOGS:\""}));
    int count = NumberAfter(line, line.find(':'));
    DialogSeries dialogs(engine_);
    for (int d = 0; d < count; ++d)
        if (!ReadDialog(dialogs, d, count)) return false;

    // A file ending right after the last CR LF gives false and no text. Anything else, even one
    // blank line, is reported as a single left-out part, whatever its length.
    if (NextLine(line) || !line.empty())
        leftOut_.push_back(ScriptText("READ_AFTER_LAST_DIALOG", {std::to_string(lineNumber_ + 1)}));
    // Set only on success, so after a failed read the caller's number is unchanged.
    if (leftOut) *leftOut = commented_.count + leftOut_.size();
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
        if (!Expect(line, Said("READ_SETTING"), false)) return false;
        std::string value = ValueOf(line);
        // Both section marks are tested before the position, so a file with fewer than eight
        // settings is accepted and the remaining engine fields keep the values they had.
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

// The three lists are only counted, where they stand in the file's text, until every export
// has shown its parameter line: a file of long lists that is no project is refused before a
// single entry is made, and a project's lists take memory in proportion to their lines.
bool ScriptReader::ReadExports(std::string& line)
{
    // These are views into contents_, not copies, so they stay valid while the parameter lines
    // below overwrite line.
    std::string_view names, targets, kinds;
    if (!Expect(names, Said("READ_EXPORT_NAMES")) ||
        !Expect(targets, Said("READ_EXPORT_TARGETS")) ||
        !Expect(kinds, Said("READ_EXPORT_KINDS")))
        return false;
    const std::string_view nameList = ValueView(names);
    const size_t count = CountEntries(nameList);
    // Entry i of the three lists describes the same export, so lists of different length cannot be
    // matched and are refused.
    if (CountEntries(ValueView(targets)) != count || CountEntries(ValueView(kinds)) != count)
        return Fail(ScriptText("READ_EXPORTS_DIFFER", {Line()}));
    for (size_t i = 0, start = 0; i < count; ++i) {
        // The loop runs once for each "|", so the search cannot fail. In "Add|Sub|" the first name
        // ends at 3 and the second runs from 4 to 7.
        const size_t end = nameList.find('|', start);
        const std::string name(nameList.substr(start, end - start));
        start = end + 1;
        if (!Expect(line, [&] { return ScriptText("READ_EXPORT_PARAMETERS", {name}); }))
            return false;
        // An export without parameters still gets its own empty list, which keeps the index equal
        // to the one in ExportNames.
        engine_.ExportParameters.emplace_back();
        AppendEntries(engine_.ExportParameters.back(), ValueView(line));
    }
    AppendEntries(engine_.ExportNames, nameList);
    AppendEntries(engine_.ExportTargets, ValueView(targets));
    AppendEntries(engine_.ExportReturnKinds, ValueView(kinds));
    return Expect(line, Literally("\"DIALOGS:\""), false);
}

bool ScriptReader::ReadDialog(DialogSeries& dialogs, int index, int count)
{
    DialogRecord* dialog = dialogs.New();
    std::string line;
    // The index equals the number of dialogs read before this one: failing on the third of five
    // reports 2 and 5.
    const auto cut = [&] {
        return ScriptText("READ_DIALOGS_MISSING", {std::to_string(index), std::to_string(count)});
    };
    if (!NextLine(line) || line.find(':') == std::string::npos) {
        // Nothing of this dialog was read: it must not stay behind as an empty dialog.
        engine_.RemoveDialog(dialog->m_id);
        // Nothing left at the end of the file means it was cut short; other text here is a line
        // that is not a dialog's heading, and gets a different message.
        if (line.empty() && in_->AtEnd()) return Fail(ScriptText("READ_ENDS_AT", {Line(), cut()}));
        return Fail(ScriptText("READ_DIALOG_EXPECTED", {Line(), cut()}));
    }
    int objects = NumberAfter(line, line.find(':'));

    if (!Expect(line, Said("READ_FUNCTION_NAMES"))) return false;
    std::vector<std::string> names = SplitAt(line, ',');
    // The comma after the last name makes one piece more than there are names, so 100 names give
    // 101 pieces and exactly 100 pieces are too few. Pieces beyond the needed names are dropped.
    if (names.size() <= DialogFunctionCount)
        return Fail(
            ScriptText("READ_FUNCTION_COUNT", {Line(), std::to_string(DialogFunctionCount)}));
    // The whole line was split, so the indenting TABs are still in front of the first name.
    names[0] = ValueOf(names[0]);
    dialog->m_functionNames.assign(names.begin(), names.begin() + DialogFunctionCount);

    for (int slot = 0; slot < objects; ++slot)
        if (!ReadObject(*dialog, slot)) return false;
    // This waits for the dialog's last object, because a line may call an object that stands
    // further down, and names are looked up in this dialog.
    CheckDialogLines(engine_, *dialog, commented_);
    return true;
}

template <typename What>
bool ScriptReader::ReadNumbers(std::vector<std::string>& pieces, size_t count, const What& what)
{
    std::string line;
    if (!Expect(line, what)) return false;
    pieces = SplitAt(ValueOf(line), ',');
    // Extra pieces are accepted and left to the caller; only too few fail. The pieces are still
    // text, so a piece that is no number is not noticed here.
    if (pieces.size() < count) return Fail(ScriptText("READ_EXPECTED", {Line(), what()}));
    return true;
}

template <typename What>
bool ScriptReader::ReadColor(int& color, const What& what)
{
    std::vector<std::string> rgb;
    if (!ReadNumbers(rgb, 3, what)) return false;
    int red = ParseFieldNumber(rgb[0]);
    // A red part of -1 makes the whole colour -1, whatever follows it. Otherwise red is the lowest
    // byte, as in a COLORREF: "255,128,0" gives 255 + 128 * 256 = 33023. The masks keep a part
    // above 255 from spilling into its neighbour.
    color = red == -1 ? -1
                      : (red & 0xFF) | (ParseFieldNumber(rgb[1]) & 0xFF) << 8 |
                            (ParseFieldNumber(rgb[2]) & 0xFF) << 16;
    return true;
}

bool ScriptReader::ReadObject(DialogRecord& dialog, int slot)
{
    std::string name, line;
    if (!Expect(name, Said("READ_OBJECT_NAME"))) return false;
    name = ValueOf(name);
    if (!Expect(line, [&] { return ScriptText("READ_OBJECT_TYPE", {name}); })) return false;

    // The first BuiltInObjectCount positions take the record already in the dialog, and their type
    // line is read without being used. Later positions get a new record of the type named in the
    // file, so the catalogue must know that name.
    ObjectRecord* object = dialog.Slot(slot);
    if (slot >= BuiltInObjectCount) {
        int type = FindTypeByName(engine_, ValueOf(line));
        if (type < 0) return Fail(ScriptText("READ_UNKNOWN_TYPE", {Line(), ValueOf(line), name}));
        object = engine_.NewObjectDefaults(dialog.m_id, type);
    }
    if (!object) return Fail(ScriptText("READ_OBJECT_UNMADE", {Line(), name}));
    object->m_name = name;

    if (!Expect(line, [&] { return ScriptText("READ_CAPTION", {name}); })) return false;
    object->m_caption = ValueOf(line);

    std::vector<std::string> numbers;
    if (!ReadNumbers(numbers, 4, [&] { return ScriptText("READ_POSITION", {name}); })) return false;
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = ParseFieldNumber(numbers[i]);
    // Negative values are replaced, but zero is kept: "-5,10,0,-1" becomes 0, 10, 0 and 100.
    object->m_x = values[0] < 0 ? 0 : values[0];
    object->m_y = values[1] < 0 ? 0 : values[1];
    object->m_width = values[2] < 0 ? 100 : values[2];
    object->m_height = values[3] < 0 ? 100 : values[3];

    uint32_t* styles[StyleListCount] = {&object->m_style, &object->m_exStyle, &object->m_typeStyle1,
                                        &object->m_typeStyle2};
    for (int list = 1; list <= StyleListCount; ++list) {
        // No TAB is demanded, so a blank line can stand for a list without names. The names are
        // looked up by the object's type, which must be settled before this loop.
        if (!Expect(line, [&] { return ScriptText("READ_STYLES", {name}); }, false)) return false;
        *styles[list - 1] = StyleNamesToBits(object->m_type, line, list);
    }
    // Asking for this line in the older form would take the anchor line instead and shift the rest
    // of the object; there m_flags keeps the value the record came with.
    if (current_) {
        if (!Expect(line, [&] { return ScriptText("READ_FLAGS", {name}); }, false)) return false;
        object->m_flags = ParseFieldNumber(line);
    }
    if (!Expect(line, [&] { return ScriptText("READ_ANCHOR", {name}); })) return false;
    object->m_anchor = ParseFieldNumber(ValueOf(line));
    const auto color = [&] { return ScriptText("READ_COLOR", {name}); };
    if (!ReadColor(object->m_color1, color) || !ReadColor(object->m_color2, color)) return false;
    if (!Expect(line, [&] { return ScriptText("READ_TEXT", {name}); })) return false;
    object->m_text = ValueOf(line);

    // A new record may come with default properties, which would otherwise stand in front of those
    // from the file.
    object->m_properties.clear();
    const auto property = [&] { return ScriptText("READ_PROPERTY", {name}); };
    for (;;) {
        if (!Expect(line, property)) return false;
        std::string value = ValueOf(line);
        if (value == PropertiesEnd) break;
        object->m_properties.push_back(value);
    }

    const auto events = [&] { return ScriptText("READ_EVENTS", {name}); };
    if (!Expect(line, events, false)) return false;
    size_t colon = line.rfind(':');
    if (colon == std::string::npos) return Fail(ScriptText("READ_EXPECTED", {Line(), events()}));
    int eventCount = NumberAfter(line, colon);
    // One mark for each event the object has, shared by the ReadEvent calls below so that a name
    // occurring twice is noticed.
    std::vector<bool> placed(object->EventCount(), false);
    for (int e = 0; e < eventCount; ++e)
        if (!ReadEvent(dialog, *object, placed)) return false;
    return true;
}

bool ScriptReader::ReadEvent(DialogRecord& dialog, ObjectRecord& object, std::vector<bool>& placed)
{
    std::string name, line;
    if (!Expect(name, [&] { return ScriptText("READ_EVENT_NAME", {object.m_name}); })) return false;
    name = ValueOf(name);
    if (!Expect(line, [&] { return ScriptText("READ_DEBUG_FLAG", {name, object.m_name}); }))
        return false;
    bool debug = ValueOf(line) == "1";

    // The lines are gathered up to "END" before the name is looked up, so an unknown event is
    // still read past and the next one starts at the right line.
    std::vector<std::string> lines;
    const auto what = [&] { return ScriptText("READ_EVENT_LINE", {name, object.m_name}); };
    for (;;) {
        if (!Expect(line, what)) return false;
        std::string value = ValueOf(line);
        if (value == "END") break;
        lines.push_back(value);
    }

    int index = FindEventIndex(engine_, dialog.m_id, object.m_id, name);
    // The upper bound matters as well, since the index is used for both placed and m_events.
    if (index < 0 || index >= object.EventCount()) {
        const std::string dialogName = DialogName(dialog);
        leftOut_.push_back(
            lines.size() == 1
                ? ScriptText("READ_EVENT_UNKNOWN_LINE", {dialogName, object.m_name, name})
                : ScriptText("READ_EVENT_UNKNOWN",
                             {dialogName, object.m_name, name, std::to_string(lines.size())}));
        // An unknown event costs its own lines but not the file, so the reading goes on.
        return true;
    }
    // The later event wins: its flag and lines replace the earlier ones, and the loss is reported
    // as one part.
    if (placed[index])
        leftOut_.push_back(
            ScriptText("READ_EVENT_TWICE", {DialogName(dialog), object.m_name, name}));
    placed[index] = true;
    object.m_events[index].debugFlag = debug;
    object.m_events[index].lines = std::move(lines);
    return true;
}

// Everything the read left out, in one box, however much it is.
void ScriptReader::ReportLeftOut()
{
    std::vector<std::string> parts;
    if (commented_.count == 1) {
        // The first entry exists whenever the count is 1, because CheckDialogLines stores the
        // place before it counts the line.
        const CommentedLines::Place& place = commented_.first.front();
        parts.push_back("This instruction is not correct :\n" + place.line +
                        "\n\nfrom this event :\n" + place.dialog + " : " + place.event);
    } else if (commented_.count > 1) {
        std::vector<std::string> places;
        for (const CommentedLines::Place& place : commented_.first)
            places.push_back(place.dialog + " : " + place.event + "\n" + place.line);
        // The full count goes along with the stored places, since there may be more failures than
        // places.
        parts.push_back(ScriptText("READ_LINES_NOT_CORRECT", {std::to_string(commented_.count)}) +
                        ShortList(places, commented_.count, CommentedLines::Shown, "\n\n"));
    }
    if (!leftOut_.empty())
        parts.push_back(ScriptText("READ_LEFT_OUT") + "\n" +
                        ShortList(leftOut_, leftOut_.size(), LeftOutShown, "\n"));
    if (parts.empty()) return;
    std::string text = parts.front();
    // There are at most two parts, the commented lines and the other losses, so front and back
    // cover both.
    if (parts.size() > 1) text += "\n\n" + parts.back();
    ShowMessageBox(nullptr, text, "Read Error", MB_OK | MB_ICONWARNING);
}

// What a file's first line (up to its CR, at most 64 characters of it) says it is.
enum class ProjectScriptForm { Unreadable, NotAProject, Version090, Version100 };

ProjectScriptForm FindProjectScriptForm(const std::string& path)
{
    CDiskFile file;
    if (path.empty() || !file.Open(path, CDiskFile::ModeRead)) return ProjectScriptForm::Unreadable;
    char head[65];
    // The number of bytes read sets the length, so a short file gives just its own bytes. The
    // comparison below is exact: a trailing blank makes the file no project.
    std::string line(head, file.Read(head, sizeof head));
    size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    if (line.size() > 64) line.resize(64);
    if (line == "SCRIPT v1.00") return ProjectScriptForm::Version100;
    if (line == "SCRIPT v0.90") return ProjectScriptForm::Version090;
    return ProjectScriptForm::NotAProject;
}

}  // namespace

// Works in place: afterwards a line that was no comment is either a CallToken or a comment. The
// dialog's objects must already have their names, and the lines must still be display text.
void CheckDialogLines(RuntimeEngine& engine, DialogRecord& dialog, CommentedLines& commented)
{
    for (const auto& object : dialog.m_objects)
        for (int e = 0; e < object->EventCount(); ++e)
            for (std::string& line : object->m_events[e].lines) {
                if (!line.empty() && line[0] == InstructionCodes::CommentMark) continue;
                // A fresh token for each line, because encoding appends to it and may leave a
                // partial result on failure; the line itself is replaced only after success.
                std::string token;
                // Text after the call would be lost at the next save: the line is not taken.
                if (EncodeInstructionLine(engine, dialog.m_id, line, token, true,
                                          LineRest::Refused)) {
                    line = std::move(token);
                    continue;
                }
                // The place is stored before the mark is put in front, so the message shows the
                // line as the file has it. Of seven failures the first five are kept, while the
                // count reaches 7.
                if (commented.first.size() < CommentedLines::Shown)
                    commented.first.push_back(
                        {line, DialogName(dialog), EventFileName(engine, dialog, *object, e)});
                ++commented.count;
                line.insert(line.begin(), InstructionCodes::CommentMark);
            }
}

bool ReadProjectScriptV100(RuntimeEngine& engine, const std::string& path, size_t* leftOut)
{
    return ScriptReader(engine, true).Read(path, leftOut);
}

bool ReadProjectScriptV090(RuntimeEngine& engine, const std::string& path, size_t* leftOut)
{
    return ScriptReader(engine, false).Read(path, leftOut);
}

const char* ProjectScriptRefusal(const std::string& path)
{
    switch (FindProjectScriptForm(path)) {
    case ProjectScriptForm::Unreadable: return "FILE_OPEN_FAILED";
    case ProjectScriptForm::NotAProject: return "FILE_NOT_PROJECT";
    default: return nullptr;
    }
}

bool LoadProjectScript(RuntimeEngine& engine, const std::string& path, size_t* leftOut)
{
    // The form is found without touching the engine, so a file refused here leaves the open
    // project loaded; a failure inside the readers does not.
    switch (FindProjectScriptForm(path)) {
    case ProjectScriptForm::Version100: return ReadProjectScriptV100(engine, path, leftOut);
    case ProjectScriptForm::Version090: return ReadProjectScriptV090(engine, path, leftOut);
    default: return false;
    }
}

std::unique_ptr<RuntimeEngine> ReadProjectScriptApart(const RuntimeEngine& like,
                                                      const std::string& path)
{
    // The catalogue must be there before reading, as type names, event names and instruction lines
    // are looked up in it. If the read fails, the new engine is destroyed with whatever it had
    // taken in.
    std::unique_ptr<RuntimeEngine> engine = EngineWithCatalogueOf(like);
    if (!LoadProjectScript(*engine, path)) return nullptr;
    return engine;
}
