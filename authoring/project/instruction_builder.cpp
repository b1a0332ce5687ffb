/*
 * Edits one encoded line of an event in place, with the engine's Builder as the only state between
 * calls. BeginInstructionEdit chooses the line, and the other functions find it again through the
 * stored indices, since a pointer would dangle once the event's lines move. The nesting depth
 * decides how each call is closed.
 */
#include "authoring/project/instruction_builder.h"

#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace IC = InstructionCodes;

namespace {

EventRecord* FindEvent(RuntimeEngine& engine, int dialogId, int objectId, int eventIndex)
{
    ObjectRecord* object = engine.FindObjectInDialog(dialogId, objectId);
    if (!object || eventIndex < 0 || eventIndex >= object->EventCount()) return nullptr;
    return &object->m_events[eventIndex];
}

}  // namespace

bool BeginInstructionEdit(RuntimeEngine& engine, int dialogId, int objectId, int eventIndex,
                          int lineIndex, bool insert)
{
    // Reset first, so that a failed start does not leave the earlier target in place.
    engine.Builder = {};
    EventRecord* event = FindEvent(engine, dialogId, objectId, eventIndex);
    if (!event) return false;
    std::vector<std::string>& lines = event->lines;
    int count = static_cast<int>(lines.size());
    if (lineIndex == -1) {
        lines.emplace_back();
        // The count was taken before the append, so it is the index of the new line.
        lineIndex = count;
    } else if (insert && lineIndex >= 0 && lineIndex <= count) {
        lines.emplace(lines.begin() + lineIndex);
    } else if (!insert && lineIndex >= 0 && lineIndex < count) {
        lines[lineIndex].clear();
    } else {
        return false;
    }
    engine.Builder = {dialogId, objectId, eventIndex, lineIndex, 0};
    return true;
}

std::string* InstructionBuilderLine(RuntimeEngine& engine)
{
    const auto& b = engine.Builder;
    EventRecord* event = FindEvent(engine, b.dialogId, b.objectId, b.eventIndex);
    if (!event || b.lineIndex < 0 || b.lineIndex >= static_cast<int>(event->lines.size()))
        return nullptr;
    return &event->lines[b.lineIndex];
}

void OpenInstructionCall(RuntimeEngine& engine, int dialogId, int objectId, int action)
{
    std::string* line = InstructionBuilderLine(engine);
    if (!line) return;
    *line += IC::CallStart + std::to_string(dialogId) + IC::ObjectMark + std::to_string(objectId) +
             IC::ActionMark + std::to_string(action) + IC::ParamsStart;
    ++engine.Builder.depth;
}

void CloseInstructionCall(RuntimeEngine& engine)
{
    std::string* line = InstructionBuilderLine(engine);
    if (!line || engine.Builder.depth <= 0) return;
    *line += IC::CallEnd;
    // Only a nested call is a parameter: at depth 2 CallEnd and ParamEnd are written, at depth 1
    // just CallEnd.
    if (engine.Builder.depth > 1) *line += IC::ParamEnd;
    --engine.Builder.depth;
}
