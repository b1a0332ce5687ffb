#include "authoring/project/instruction_text.h"

#include <cstdlib>

#include "runtime/engine/call_token.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace IC = InstructionCodes;

namespace {

// Stands for a double quote inside FormatInstruction until the whole line is written.
constexpr char QuotePlaceholder = 0x07;

struct SignCode {
    char sign;
    char code;
};
const SignCode OperatorSigns[] = {
    {'+', IC::Add}, {'-', IC::Subtract}, {'*', IC::Multiply}, {'/', IC::Divide},
    {'&', IC::Concatenate},
};

// The instruction byte of an operator sign, or 0.
char OperatorCode(char sign)
{
    for (const SignCode& s : OperatorSigns)
        if (s.sign == sign) return s.code;
    return 0;
}

// The sign of an operator byte, or 0.
char OperatorSign(char code)
{
    for (const SignCode& s : OperatorSigns)
        if (s.code == code) return s.sign;
    return 0;
}

bool IsSeparatorCode(char code)
{
    return code == IC::ParamEnd || OperatorSign(code) != 0;
}

// A quote opens and a call starts only at the start of a term.
bool StartsTerm(char previous)
{
    return previous == '<' || previous == ',' || OperatorCode(previous) != 0;
}

// Bytes that would break the structure of the encoded line (or the quoting of the display
// text) if a typed text carried them into it. ActionMark and ParamsStart are let through:
// unquoted "." and "<" in a parameter become them, and they show (and type back) as literals.
bool IsStructureByte(char c)
{
    return c == IC::CallStart || c == IC::ObjectMark || c == IC::ParamEnd || c == IC::CallEnd ||
           c == QuotePlaceholder;
}

// The clipboard's name form of a line carries these bytes in place of the signs, outside
// quotes; a literal never holds CallStart or CallEnd.
const SignCode NameFormBytes[] = {
    {'#', IC::CallStart}, {'.', IC::ActionMark}, {'<', IC::ParamsStart}, {'>', IC::CallEnd},
};

char SignOfNameFormByte(char c)
{
    for (const SignCode& s : NameFormBytes)
        if (s.code == c) return s.sign;
    return c;
}

// Text, typed or in the clipboard's name form, to tokens, see ParseInstruction. Rejects what the encoded form could not carry back
// into the same text: a quote or "#" not at the start of a term, unbalanced calls, literal text
// straight after a nested call's ">", and, where the rest is refused, anything but blanks after
// the call's own ">".
bool TokenizeInstruction(const std::string& text, std::string& tokens, LineRest rest)
{
    bool inQuotes = false;
    char previous = '+';
    int depth = 0;
    bool closedNestedCall = false;
    bool inCallName = false;  // between "#" and "<", where "." parts object and action
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inQuotes) {
            if (IsStructureByte(c)) return false;
            if (c != '"') {
                tokens += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                tokens += '"';  // a doubled quote is one quote of the text
                ++i;
            } else {
                inQuotes = false;
                previous = c;
            }
            continue;
        }
        if (c == ' ') continue;
        c = SignOfNameFormByte(c);
        if (IsStructureByte(c)) return false;
        if (closedNestedCall && c != ',' && c != '>' && !OperatorCode(c)) return false;
        closedNestedCall = false;
        if ((c == '"' || c == '#') && !StartsTerm(previous)) return false;
        previous = c;
        switch (c) {
        case '"': inQuotes = true; break;
        case '#':
            if (++depth > IC::MaxCallNesting) return false;
            tokens += IC::CallStart;
            inCallName = true;
            break;
        // Elsewhere a point is a decimal point: as a separator byte it would cut the number
        // short where the runtime reads it (0.05 would be 0).
        case '.': tokens += inCallName ? IC::ActionMark : '.'; break;
        case '<':
            tokens += IC::ParamsStart;
            inCallName = false;
            break;
        case ',': tokens += IC::ParamEnd; break;
        case '>':
            tokens += IC::ParamEnd;
            tokens += IC::CallEnd;
            if (--depth < 0) return false;
            if (depth == 0)
                return rest == LineRest::Ignored || text.find_first_not_of(' ', i + 1) == std::string::npos;
            closedNestedCall = true;
            break;
        default: {
            char code = OperatorCode(c);
            tokens += code ? code : c;
        }
        }
    }
    return depth == 0;
}

struct ActionRef {
    int type;
    int action;
};

bool IsIn(const ActionRef* first, const ActionRef* last, int type, int action)
{
    for (; first != last; ++first)
        if (first->type == type && first->action == action) return true;
    return false;
}

// Actions whose parameters are not fixed: a short list stays short and a long one is kept.
const ActionRef VariableActions[] = {
    {TypeFunctions, 1},   // CallSubApplicationFunction
    {TypeObjectRef, 2},   // Run
    {TypeExtension, 31},  // CallExtensionFunction
    {TypeApplication, 3}, // Format
};
// Further actions that accept more parameters than the catalogue lists.
const ActionRef ExtraParameterActions[] = {
    {TypeDllCall, 2},
    {TypeDllCall, 4},
    {TypeObjectList, 3},
};

bool IsVariableAction(int type, int action)
{
    return IsIn(std::begin(VariableActions), std::end(VariableActions), type, action);
}

bool AcceptsExtraParameters(int type, int action, int given, int declared)
{
    return IsVariableAction(type, action) || (type == TypeFunctions && given >= 2) ||
           IsIn(std::begin(ExtraParameterActions), std::end(ExtraParameterActions), type, action) ||
           (declared == 0 && given == 1);  // "<>" is one empty parameter
}

int DeclaredParameterCount(const RuntimeEngine& engine, int type, int action)
{
    const auto& counts = engine.Catalogue.ParamCounts[type];
    return action >= 0 && action < static_cast<int>(counts.size()) ? counts[action] : 0;
}

// Adds empty parameters before the call's closing bytes at the end of result.
void PadParameters(std::string& result, int missing)
{
    size_t closing = result.size();
    while (closing > 0 && result[closing - 1] == IC::CallEnd) --closing;
    result.insert(closing, static_cast<size_t>(missing), IC::ParamEnd);
}

const std::string* ActionName(const RuntimeEngine& engine, const ObjectRecord* object, int action)
{
    if (!object || !IsValidObjectType(object->m_type)) return nullptr;
    const auto& names = engine.ActionNames[object->m_type];
    return action >= 0 && action < static_cast<int>(names.size()) ? &names[action] : nullptr;
}

void AppendLiteral(const std::string& piece, std::string& result)
{
    result += QuotePlaceholder;
    for (char c : piece) {
        result += c;
        if (c == '"') result += '"';
    }
    result += QuotePlaceholder;
}

void FormatCall(const RuntimeEngine& engine, const std::string& token, std::string& result,
                bool last, bool display)
{
    std::string parameters = token;
    int dialogId = 0, objectId = 0, action = 0;
    ParseCallToken(parameters, dialogId, objectId, action);
    const ObjectRecord* object = engine.FindObjectInDialog(dialogId, objectId);
    const std::string* actionName = ActionName(engine, object, action);

    result += display ? '#' : IC::CallStart;
    if (object) result += object->m_name;
    result += display ? '.' : IC::ActionMark;
    if (actionName) result += *actionName;
    result += display ? '<' : IC::ParamsStart;

    // An action without parameters shows "<>" for its one empty parameter; a parameter that is
    // not empty is shown, so that the text encodes back to the same line.
    int count = CountParameters(parameters);
    if (parameters == std::string(1, IC::ParamEnd) &&
        (!actionName || DeclaredParameterCount(engine, object->m_type, action) == 0))
        count = 0;
    for (int i = 0; i < count; ++i) {
        bool lastParameter = i == count - 1;
        std::string parameter, piece;
        TakeFirstParameter(parameters, parameter);
        int depth = 0;
        for (char b : parameter) {
            if (b == IC::CallStart) ++depth;
            if (b == IC::CallEnd && depth > 0) --depth;
            char sign = OperatorSign(b);
            if (!sign || depth > 0) {
                piece += b;
                continue;
            }
            if (!piece.empty() && piece[0] == IC::CallStart)
                FormatCall(engine, piece, result, true, display);
            else
                AppendLiteral(piece, result);
            result += sign;
            piece.clear();
        }
        if (!piece.empty() && piece[0] == IC::CallStart) {
            FormatCall(engine, piece, result, lastParameter, display);  // adds its own ", "
        } else {
            AppendLiteral(piece, result);
            if (!lastParameter) result += ", ";
        }
    }
    result += display ? '>' : IC::CallEnd;
    if (!last) result += ", ";
}

// The decimal number in line[from, to): what atoi reads there, or -1 when the range is empty.
long NumberBetween(const std::string& line, size_t from, size_t to)
{
    if (to <= from) return -1;
    return std::strtol(line.substr(from, to - from).c_str(), nullptr, 10);
}

bool LineCalls(const std::string& line, int dialogId, int objectId)
{
    for (size_t start = line.find(IC::CallStart); start != std::string::npos;
         start = line.find(IC::CallStart, start + 1)) {
        size_t object = line.find(IC::ObjectMark, start + 1);
        if (object == std::string::npos) return false;
        size_t action = line.find(IC::ActionMark, object + 1);
        if (action == std::string::npos) return false;
        if (NumberBetween(line, start + 1, object) == dialogId &&
            NumberBetween(line, object + 1, action) == objectId)
            return true;
    }
    return false;
}

}  // namespace

bool EncodeInstructionLine(const RuntimeEngine& engine, int dialogId, const std::string& text,
                           std::string& result, bool acceptComment, LineRest rest)
{
    if (acceptComment && !text.empty() && text[0] == IC::CommentMark) {
        result += text;
        return true;
    }
    std::string tokens;
    if (!TokenizeInstruction(text, tokens, rest)) return false;
    return ParseInstruction(engine, dialogId, tokens, result);
}

bool ParseInstruction(const RuntimeEngine& engine, int dialogId, const std::string& tokens,
                      std::string& result)
{
    if (tokens.empty() || tokens[0] != IC::CallStart) return false;
    size_t objectEnd = tokens.find(IC::ActionMark, 1);
    if (objectEnd == std::string::npos) return false;
    int objectId = engine.FindObjectIdByName(dialogId, tokens.substr(1, objectEnd - 1));
    const ObjectRecord* object = objectId >= 0 ? engine.FindObjectInDialog(dialogId, objectId) : nullptr;
    if (!object) return false;
    size_t actionEnd = tokens.find(IC::ParamsStart, objectEnd + 1);
    if (actionEnd == std::string::npos) return false;
    int type = object->m_type;
    int action = engine.FindTypeListName(type, tokens.substr(objectEnd + 1, actionEnd - objectEnd - 1));
    if (action < 0) return false;

    result += IC::CallStart + std::to_string(dialogId) + IC::ObjectMark + std::to_string(objectId) +
              IC::ActionMark + std::to_string(action) + IC::ParamsStart;
    if (actionEnd + 1 >= tokens.size()) return false;

    std::string piece;
    int depth = 0;
    int given = 0;
    for (size_t i = actionEnd + 1; i < tokens.size(); ++i) {
        char b = tokens[i];
        if (b == IC::CallStart) {
            piece += b;
            ++depth;
            continue;
        }
        if (b == IC::CallEnd) {
            if (depth > 0) --depth;
        } else if (!IsSeparatorCode(b)) {
            piece += b;
            continue;
        }
        if (depth > 0) {  // inside a nested call: its own separators
            piece += b;
            continue;
        }
        if (!piece.empty() && piece[0] == IC::CallStart) {
            if (!ParseInstruction(engine, dialogId, piece, result)) return false;
        } else {
            result += piece;
        }
        result += b;
        if (b == IC::ParamEnd) ++given;
        piece.clear();
    }

    int declared = DeclaredParameterCount(engine, type, action);
    if (given < declared && !IsVariableAction(type, action)) PadParameters(result, declared - given);
    return given <= declared || AcceptsExtraParameters(type, action, given, declared);
}

void FormatInstruction(const RuntimeEngine& engine, const std::string& token, std::string& result,
                       bool quote, bool last, bool display)
{
    if (token.empty() || token[0] == IC::CommentMark) {
        result += token;
        return;
    }
    FormatCall(engine, token, result, last, display);
    if (quote)
        for (char& c : result)
            if (c == QuotePlaceholder) c = '"';
}

int CountParameters(const std::string& parameters)
{
    int count = 0, depth = 0;
    bool tail = false;
    for (char b : parameters) {
        if (b == IC::CallStart) ++depth;
        if (b == IC::CallEnd && depth > 0) --depth;
        tail = true;
        if (b == IC::ParamEnd && depth == 0) {
            ++count;
            tail = false;
        }
    }
    return count + (tail ? 1 : 0);
}

bool TakeFirstParameter(std::string& parameters, std::string& first)
{
    int depth = 0;
    size_t end = 0;
    for (; end < parameters.size(); ++end) {
        char b = parameters[end];
        if (b == IC::CallStart) ++depth;
        if (b == IC::CallEnd && depth > 0) --depth;
        if (b == IC::ParamEnd && depth == 0) break;
    }
    first = parameters.substr(0, end);
    parameters.erase(0, end < parameters.size() ? end + 1 : end);
    return first.find(IC::CallStart) != std::string::npos;
}

bool IsObjectReferenced(const RuntimeEngine& engine, int dialogId, int objectId)
{
    const DialogRecord* dialog = engine.FindDialog(dialogId);
    if (!dialog) return false;
    for (const auto& object : dialog->m_objects) {
        if (object->m_id == objectId) continue;
        for (const EventRecord& event : object->m_events)
            for (const std::string& line : event.lines)
                if (LineCalls(line, dialogId, objectId)) return true;
    }
    return false;
}
