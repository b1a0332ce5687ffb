/*
 * Turns the engine's project into a run of shifted, terminated text fields. WriteProjectData
 * chooses the header and the dialogs for the variant, then WriteDialog and WriteObject walk down
 * through objects, events and lines, sharing one FieldWriter over the output stream. Fields carry
 * no names, so their order and the counts and end marks between them are the format. The trailer
 * goes on last, after the data whose offset it holds.
 */
#include "authoring/project/project_data_writer.h"

#include <cstdio>
#include <fstream>

#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

class FieldWriter {
public:
    explicit FieldWriter(std::ostream& out) : out_(out) {}
    void Text(const std::string& text) { WriteField(text, out_, FieldTerminator, AppendedDataShift); }
    void Number(int value) { Text(IntToText(value)); }
    // A word of 0x80000000 is written as -2147483648.
    void Number(uint32_t word) { Number(static_cast<int>(word)); }   // the bit pattern, signed
    // Entries are ended, not separated, by the byte 1, so a list of a and b becomes one field with
    // two such bytes.
    void List(const std::vector<std::string>& items)
    {
        std::string field;
        for (const std::string& item : items) field += item + '\x01';
        Text(field);
    }

private:
    std::ostream& out_;
};

bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == InstructionCodes::CommentMark;
}

// A dialog without its own object counts as not main and is therefore written to a
// sub-application.
bool IsMainDialog(const DialogRecord& dialog)
{
    const ObjectRecord* self = dialog.DialogObject();
    return self && self->m_name == MainDialogName;
}

// ids: how the dialog ids in the lines change, or null when they stay as they are.
void WriteObject(FieldWriter& fields, const ObjectRecord& object, int dialogId, const DialogIdMap* ids)
{
    fields.Text(object.m_name);
    fields.Number(object.m_type);
    fields.Text(object.m_caption);
    for (int value : {object.m_x, object.m_y, object.m_width, object.m_height}) fields.Number(value);
    for (uint32_t word : {object.m_style, object.m_exStyle, object.m_typeStyle1, object.m_typeStyle2})
        fields.Number(word);
    for (int value : {object.m_flags, object.m_anchor, object.m_color1, object.m_color2})
        fields.Number(value);
    fields.Text(object.m_text);
    for (const std::string& property : object.m_properties) fields.Text(property);
    fields.Text(PropertyListEnd);

    // Comments and the editor's debug marks stay in the project file.
    fields.Number(object.EventCount());
    for (const EventRecord& event : object.m_events) {
        // The count must skip the same lines as the loop below, or a reader would lose its place:
        // three lines with one comment give 2 and two fields. An empty line is no comment and is
        // counted.
        int code = 0;
        for (const std::string& line : event.lines) code += IsComment(line) ? 0 : 1;
        fields.Number(code);
        for (const std::string& line : event.lines)
            if (!IsComment(line)) fields.Text(ids ? RebindLineDialogIds(line, dialogId, *ids) : line);
    }
}

void WriteDialog(FieldWriter& fields, const DialogRecord& dialog, const DialogIdMap* ids)
{
    fields.Number(dialog.ObjectCount());
    // Longer lists are cut and shorter ones padded, so the block has a fixed length and needs no
    // count.
    for (int n = 0; n < DialogFunctionCount; ++n)
        fields.Text(n < static_cast<int>(dialog.m_functionNames.size()) ? dialog.m_functionNames[n] : "");
    for (const auto& object : dialog.m_objects) WriteObject(fields, *object, dialog.m_id, ids);
}

}  // namespace

bool WriteProjectData(const RuntimeEngine& engine, std::ostream& out, bool executable)
{
    FieldWriter fields(out);
    fields.Text(ProjectDataMagic);

    std::vector<const DialogRecord*> dialogs;
    DialogIdMap ids;
    if (executable) {
        for (const auto& names : engine.ActionNames) {
            for (const std::string& name : names) fields.Text(name);
            fields.Text(ActionListEnd);
        }
        fields.Text(engine.AppName);
        fields.Text(engine.AuthorName);
        for (const auto& dialog : engine.m_dialogs) dialogs.push_back(dialog.get());
    } else {
        fields.List(engine.ExportNames);
        fields.List(engine.ExportTargets);
        fields.List(engine.ExportReturnKinds);
        for (const auto& parameters : engine.ExportParameters) fields.List(parameters);

        // "MAIN" stays out of a sub-application. Its readers address the dialogs of the file
        // by their position in it, so the ids in the lines follow the dialogs that are
        // written; a call to a dialog not written gets an id no dialog of the file has.
        ids.unknown = DialogIdMap::UnknownToNone;
        for (const auto& dialog : engine.m_dialogs) {
            if (IsMainDialog(*dialog)) continue;
            // The size before the push is the dialog's new position: with "MAIN" as dialog 0,
            // dialogs 1 and 2 become 0 and 1.
            ids.ids[dialog->m_id] = static_cast<int>(dialogs.size());
            dialogs.push_back(dialog.get());
        }
    }

    fields.Number(static_cast<int>(dialogs.size()));
    // Writing starts after the map is complete, because a line in the first dialog may call a
    // later one.
    for (const DialogRecord* dialog : dialogs) WriteDialog(fields, *dialog, executable ? nullptr : &ids);
    return static_cast<bool>(out.flush());
}

bool WriteProjectData(const RuntimeEngine& engine, const std::string& path, bool executable)
{
    if (path.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    bool written = WriteProjectData(engine, out, executable);
    out.close();
    return written && !out.fail();
}

bool AppendOffsetTrailer(const std::string& path, int64_t dataOffset)
{
    // The range check also keeps the number within the digits buffer, so snprintf cannot cut it
    // short.
    if (dataOffset < 0 || dataOffset > TrailerMaxOffset) return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    char digits[TrailerDigits + 1];
    // Zero padding gives the trailer a fixed length, so it can be found from the end of the file:
    // offset 4096 becomes 00004096.
    std::snprintf(digits, sizeof digits, "%0*lld", TrailerDigits, static_cast<long long>(dataOffset));
    WriteField(digits, out, FieldTerminator, AppendedDataShift);
    out.close();
    return !out.fail();
}
