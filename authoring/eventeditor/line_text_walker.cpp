/*
 * Translates a stored event line into an ordered series of pieces for a sink, which decides how
 * they look. FindCallHead turns the numbers of a call into names, and WalkCall sends that head,
 * then each parameter, then the closing bracket. Parameters are split at their operators by
 * ScanParameter, and a term that is itself a call leads back into WalkCall one level deeper.
 * WalkStructureLine uses the same scanning for block lines. The order of the sink calls is the
 * order of the text, so moving one changes what is shown.
 */
#include "authoring/eventeditor/line_text_walker.h"

#include "authoring/project/instruction_text.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/runtime_engine.h"

namespace IC = InstructionCodes;

namespace {

bool IsOperatorCode(char c)
{
    return c == IC::Add || c == IC::Subtract || c == IC::Multiply || c == IC::Divide ||
           c == IC::Concatenate;
}

template <class T>
const T* Entry(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

std::string Missing(const char* what, int number)
{
    return std::string("(") + what + " " + std::to_string(number) + ")";
}

// The name of a structure line's function: the condition and loop objects are also types 0 and 1.
std::string StructureName(const RuntimeEngine& engine, int type, int action)
{
    if (!IsValidObjectType(type)) return Missing("function", action);
    const std::string* name = Entry(engine.ActionNames[static_cast<size_t>(type)], action);
    return name ? *name : Missing("function", action);
}

// Gives -1 for an unknown type or function, which ParametersShown must tell apart from a declared
// 0.
int DeclaredParameters(const RuntimeEngine& engine, int type, int action)
{
    if (!IsValidObjectType(type)) return -1;
    const int* count = Entry(engine.Catalogue.ParamCounts[static_cast<size_t>(type)], action);
    return count ? *count : -1;
}

}  // namespace

std::string VisibleText(const std::string& raw)
{
    struct Glyph {
        char code;
        char sign;
    };
    constexpr Glyph glyphs[] = {
        {IC::CallStart, '#'}, {IC::ObjectMark, ':'}, {IC::ActionMark, '.'}, {IC::ParamsStart, '<'},
        {IC::ParamEnd, ','}, {IC::CallEnd, '>'}, {IC::Add, '+'}, {IC::Subtract, '-'},
        {IC::Multiply, '*'}, {IC::Divide, '/'}, {IC::Concatenate, '&'},
    };
    std::string shown = raw;
    for (char& c : shown) {
        // Without the cast, letters above 127 would be negative where char is signed, and would be
        // taken for control bytes and blanked.
        if (static_cast<unsigned char>(c) >= 32) continue;
        const char code = c;
        c = ' ';
        for (const Glyph& g : glyphs)
            if (g.code == code) c = g.sign;
    }
    return shown;
}

const char* OperatorText(char code)
{
    switch (code) {
    case IC::Add: return "+";
    case IC::Subtract: return "-";
    case IC::Multiply: return "*";
    case IC::Divide: return "/";
    default: return "&";
    }
}

CallHead FindCallHead(const RuntimeEngine& engine, int dialogId, int objectId, int action)
{
    CallHead head;
    const ObjectRecord* object = engine.FindObjectInDialog(dialogId, objectId);
    if (!object || !IsValidObjectType(object->m_type)) {
        // The number is kept in the text: a missing object 7 shows as "(object 7)". Return kind
        // and parameter count stay at -1.
        head.objectName = head.typeName = Missing("object", objectId);
        head.functionName = Missing("function", action);
        return head;
    }
    const int type = object->m_type;
    head.objectName = object->m_name;
    const std::string* typeName = Entry(engine.Catalogue.TypeNames, type);
    head.typeName = typeName ? *typeName : ObjectTypeName(type);
    // The dialog is left out because its own name is shown, not its type's.
    head.builtIn = type < BuiltInObjectCount && type != TypeDialog;
    const std::string* function = Entry(engine.ActionNames[static_cast<size_t>(type)], action);
    head.functionName = function ? *function : Missing("function", action);
    if (const int* kind = Entry(engine.Catalogue.ReturnKinds[static_cast<size_t>(type)], action))
        head.returnKind = *kind;
    head.paramCount = DeclaredParameters(engine, type, action);
    return head;
}

int LineTextWalker::ParametersShown(const std::string& parameters, int declared)
{
    const int n = CountParameters(parameters);
    // A call without parameters still counts one empty one, which must not appear as a pair of
    // quotes. With an unknown declaration (-1) nothing is hidden.
    return n == 1 && declared == 0 ? 0 : n;
}

void LineTextWalker::Quoted(const std::string& text)
{
    sink_.Part("\"", textFunction_);
    sink_.Literal(text, textNormal_);
    sink_.Part("\"", textFunction_);
}

void LineTextWalker::FlushTerm(const std::string& term, bool last, int nesting)
{
    // Nested calls are recognised by their first byte; any other term, an empty one included, is
    // shown in quotes.
    if (!term.empty() && term[0] == IC::CallStart)
        WalkCall(term, last, nesting + 1);
    else
        Quoted(term);
}

// The level counts open calls, so an operator inside a nested call stays part of its term. In the
// signs of VisibleText, 5+#1:2.3<4-6,> sends "5" and the plus, then returns the whole call with
// its minus inside. The last term is returned unwritten because what follows it depends on the
// caller.
std::string LineTextWalker::ScanParameter(const std::string& parameter, int nesting)
{
    std::string term;
    int level = 0;
    for (char c : parameter) {
        if (IsOperatorCode(c) && level == 0) {
            // An operator follows this term, so a call here must close without a comma.
            FlushTerm(term, true, nesting);
            sink_.Operator(c, textFunction_);
            term.clear();
            continue;
        }
        term += c;
        if (c == IC::CallStart) ++level;
        if (c == IC::CallEnd) --level;
    }
    return term;
}

void LineTextWalker::WalkCall(const std::string& call, bool last, int nesting)
{
    // Deeper than any encoder writes: a hand-made line cannot run the walk out of stack.
    if (nesting > IC::MaxCallNesting) {
        sink_.Comparison(call);
        return;
    }
    const CallTokenParts token = SplitCallToken(call);
    const CallHead head = FindCallHead(engine_, token.dialogId, token.objectId, token.action);
    sink_.Head(head);
    // Copied because the loop takes parameters off its front; the count is therefore fixed before
    // the loop starts.
    std::string parameters(token.parameters);
    const int n = ParametersShown(parameters, head.paramCount);
    for (int k = 0; k < n; ++k) {
        std::string parameter;
        TakeFirstParameter(parameters, parameter);
        const std::string term = ScanParameter(parameter, nesting);
        if (!term.empty() && term[0] == IC::CallStart) {
            WalkCall(term, k >= n - 1, nesting + 1);   // the nested call draws the separator
        } else {
            Quoted(term);
            if (k + 1 != n) sink_.Part(", ", textFunction_);
        }
    }
    // Here last concerns this call's place in the parameter list around it. With two parameters, a
    // nested call in the first closes with a comma and one in the second without.
    sink_.Part(last ? ">" : ">, ", textFunction_);
}

void LineTextWalker::WalkStructureLine(const std::string& line)
{
    const CallTokenParts token = SplitCallToken(line);
    // In a block line the object field holds the type itself, so no object is looked up.
    const int type = token.objectId;
    sink_.Keyword(std::string(" ").append(StructureName(engine_, type, token.action)), token.action == 0);
    std::string parameters(token.parameters);
    const int n = ParametersShown(parameters, DeclaredParameters(engine_, type, token.action));
    for (int k = 0; k < n; ++k) {
        std::string parameter;
        TakeFirstParameter(parameters, parameter);
        const std::string term = ScanParameter(parameter, 0);
        // The second parameter goes to the sink raw, without quotes; the others are written as
        // ordinary terms with no comma between them.
        if (k == 1)
            sink_.Comparison(term);
        else
            FlushTerm(term, true, 0);
    }
}
