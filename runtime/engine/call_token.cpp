/*
 * Takes encoded calls apart. SplitCallToken finds the marks in order and returns views into the
 * caller's text, ParseCallToken wraps it for callers that want the parameters left in their own
 * string, and CallNestingDepth measures nesting without looking at the other marks.
 */
#include "runtime/engine/call_token.h"

#include <algorithm>

#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/text_scan.h"

CallTokenParts SplitCallToken(std::string_view token)
{
    CallTokenParts parts;
    size_t object = token.find(InstructionCodes::ObjectMark);
    if (token.empty() || object == std::string_view::npos) return parts;
    size_t action = token.find(InstructionCodes::ActionMark, object);
    if (action == std::string_view::npos) return parts;
    size_t parameters = token.find(InstructionCodes::ParamsStart, action);
    if (parameters == std::string_view::npos) return parts;

    parts.valid = true;
    // With the object mark at position 0, object - 1 would wrap round to a huge length, hence the
    // 0.
    parts.dialogId = TextToInt(token.substr(1, object > 0 ? object - 1 : 0));
    parts.objectId = TextToInt(token.substr(object + 1, action - object - 1));
    parts.action = TextToInt(token.substr(action + 1, parameters - action - 1));
    // The last byte is the call end; a token cut short right after its parameters start has
    // no parameters at all.
    size_t first = parameters + 1;
    size_t last = token.size() - 1;
    // With three parameter bytes after a parameters start at 7, the size is 12, first is 8 and
    // last is 11, which gives those three bytes.
    parts.parameters = first < last ? token.substr(first, last - first) : std::string_view();
    return parts;
}

bool ParseCallToken(std::string& token, int& dialogId, int& objectId, int& action)
{
    CallTokenParts parts = SplitCallToken(token);
    dialogId = parts.dialogId;
    objectId = parts.objectId;
    action = parts.action;
    // The parameters are a view into token, so they are copied to a new string before token is
    // overwritten.
    token = std::string(parts.parameters);
    return parts.valid;
}

int CallNestingDepth(std::string_view line)
{
    int depth = 0, deepest = 0;
    for (char b : line) {
        if (b == InstructionCodes::CallStart) deepest = std::max(deepest, ++depth);
        // A call end without a start is ignored, so it cannot push the depth below 0 and hide a
        // later call.
        if (b == InstructionCodes::CallEnd && depth > 0) --depth;
    }
    return deepest;
}
