// Rewriting the dialog ids inside a dialog's instruction lines, for dialogs whose lines were
// written for other ids: clones and the dialogs of sub-applications.
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// The id every call of the line addresses from now on, given the id as written.
std::string MappedId(const std::string& written, int ownId, const DialogIdMap& map)
{
    auto found = map.ids.find(ParseFieldNumber(written));
    if (found != map.ids.end()) return std::to_string(found->second);
    switch (map.unknown) {
    case DialogIdMap::UnknownToOwn: return std::to_string(ownId);
    case DialogIdMap::UnknownToNone: return "-1";
    default: return written;
    }
}

}  // namespace

// Every CallToken, nested ones included, has its dialog id between CallStart and ObjectMark.
std::string RebindLineDialogIds(const std::string& line, int ownId, const DialogIdMap& map)
{
    if (!line.empty() && line[0] == InstructionCodes::CommentMark) return line;
    std::string result;
    result.reserve(line.size());
    bool inId = false;
    std::string id;
    for (char c : line) {
        if (!inId) {
            result.push_back(c);
            if (c == InstructionCodes::CallStart) {
                inId = true;
                id.clear();
            }
        } else if (c == InstructionCodes::ObjectMark) {
            result += MappedId(id, ownId, map);
            result.push_back(c);
            inId = false;
        } else {
            id.push_back(c);
        }
    }
    return result;
}

void RuntimeEngine::RebindDialogId(DialogRecord* dialog, const DialogIdMap& map)
{
    if (!dialog) return;
    for (const auto& object : dialog->m_objects)
        for (EventRecord& event : object->m_events)
            for (std::string& line : event.lines)
                line = RebindLineDialogIds(line, dialog->m_id, map);
}

void RuntimeEngine::RebindDialogId(DialogRecord* dialog)
{
    DialogIdMap everyIdToOwn;
    everyIdToOwn.unknown = DialogIdMap::UnknownToOwn;
    RebindDialogId(dialog, everyIdToOwn);
}
