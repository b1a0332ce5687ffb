/*
 * Shortens the instruction line from its end and picks single entries out of the catalogue's
 * packed texts. The cutting functions change the caller's string in place and leave it alone when
 * they meet no marker to cut at. The lookups change nothing and answer 0, an empty list or an
 * empty string when an index leads nowhere, so a caller need not test the range first.
 */
#include "authoring/eventeditor/wizard_line.h"

#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

using namespace InstructionCodes;

void CutBeforeLast(std::string& line, char byte)
{
    const size_t at = line.rfind(byte);
    if (at != std::string::npos) line.erase(at);
}

void CutAfterLast(std::string& line, char byte)
{
    const size_t at = line.rfind(byte);
    if (at != std::string::npos) line.erase(at + 1);
}

void RemoveLastParameter(std::string& line)
{
    // Walking backwards, CallEnd enters a nested call and its ParamsStart leaves it again, so a
    // ParamEnd inside a nested call is not counted.
    int nesting = 0;
    int endsMet = 0;
    for (size_t k = line.size(); k-- > 0;) {
        const char c = line[k];
        if (c == CallEnd) {
            ++nesting;
        } else if (c == ParamsStart) {
            // A ParamsStart without a CallEnd behind it opens the call being built: there is no
            // earlier parameter to keep, so the list is left empty.
            if (--nesting == -1) {
                line.erase(k + 1);
                return;
            }
        } else if (c == ParamEnd && nesting == 0 && ++endsMet == 2) {
            // The first ParamEnd met closes the parameter to remove, the second the one before it.
            // From ParamsStart, a, ParamEnd, b, ParamEnd this keeps everything up to the ParamEnd
            // after a.
            line.erase(k + 1);
            return;
        }
    }
}

int ParamEditorRoute(int kind)
{
    static constexpr int Routes[] = {0, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    return kind >= 0 && kind < 10 ? Routes[kind] : 0;
}

int ParamKindAt(const std::string& kinds, int index)
{
    if (index < 0 || index >= static_cast<int>(kinds.size())) return 0;
    const char digit = kinds[static_cast<size_t>(index)];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

std::vector<std::string> FixedChoices(const std::string& kinds, int index)
{
    std::vector<std::string> choices;
    size_t at = kinds.find(' ');
    if (at == std::string::npos || index < 0) return choices;
    // For "11 a,b;c,d;" and index 1 the search starts at "a", steps over one ";" and takes the
    // group "c,d", which gives "c" and "d".
    ++at;
    for (int group = 0; group < index; ++group) {
        at = kinds.find(';', at);
        if (at == std::string::npos) return choices;
        ++at;
    }
    const size_t end = kinds.find(';', at);
    // A group needs its closing ";" to count, even the last one; an empty group offers no choices.
    if (end == std::string::npos || end == at) return choices;
    const std::string group = kinds.substr(at, end - at);
    size_t start = 0;
    for (;;) {
        const size_t comma = group.find(',', start);
        choices.push_back(group.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return choices;
}

std::string NthName(const std::string& names, int index)
{
    // In "A\nB" index 1 skips one line break and gives "B"; index 2 finds no second break and
    // gives "".
    if (index < 0) return "";
    size_t start = 0;
    for (int k = 0; k < index; ++k) {
        start = names.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const size_t end = names.find('\n', start);
    return names.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string FunctionHelpTopic(const RuntimeEngine& engine, int type, int function)
{
    if (type < 0 || type >= ObjectTypeCount) return "";
    const std::vector<std::string>& actions = engine.ActionNames[static_cast<size_t>(type)];
    const std::string name =
        function >= 0 && function < static_cast<int>(actions.size()) ? actions[static_cast<size_t>(function)] : "";
    // The order of the tests matters: functions 0 and 1 of these types go to the common object
    // page before the control page is considered, and what neither test takes goes to the type's
    // own page.
    if (function < 2 && (type == TypeDialog || type >= TypeByteArray)) return "/ref_obj.htm#" + name;
    if (function >= 2 && function <= 30 && (type == TypeDialog || type >= FirstControlType))
        return "/ref_ctrl.htm#" + name;
    const std::vector<std::string>& types = engine.Catalogue.TypeNames;
    const std::string typeName = type < static_cast<int>(types.size()) ? types[static_cast<size_t>(type)] : "";
    return "/ref_" + typeName + ".htm#" + name;
}
