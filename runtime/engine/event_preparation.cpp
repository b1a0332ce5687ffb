/*
 * Turns the text lines of an event into prepared entries, so that running a line needs no parsing
 * or lookup of its names. Each executable line is split into its target and parameters, its nested
 * calls are resolved, and the parameters are then cut into operands that refer to those calls by
 * index. Function calls and conditions are prepared from that result, and jumps come last, when
 * the whole event has its entries. The entries hold plain pointers to dialogs and objects, so
 * those records must outlive them.
 */
#include <algorithm>
#include <vector>

#include "runtime/actions/numbervar_actions.h"
#include "runtime/engine/action_routing.h"
#include "runtime/engine/block_scanner.h"
#include "runtime/engine/call_token.h"
#include "runtime/engine/conditions.h"
#include "runtime/engine/dialog_functions.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/parameter_reader.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_scan.h"

namespace {

// An empty line is no comment: it counts as executable and takes a prepared entry.
bool IsComment(const std::string& line)
{
    return !line.empty() && line[0] == InstructionCodes::CommentMark;
}

const ActionRoute* RouteOf(const ObjectRecord* object, int action)
{
    return object ? FindRoute(object->m_type, action) : nullptr;
}

// Every call inside the line's parameters, at any depth, with its dialog and object found.
void ResolveNestedCalls(const RuntimeEngine& engine, EventRecord::Prepared& line)
{
    const std::string& bytes = line.parameters;
    // A stack of call starts still waiting for their end, so an end byte closes the innermost one.
    // An end without a start is skipped, and a start without an end makes no call.
    std::vector<uint32_t> open;
    for (uint32_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == InstructionCodes::CallStart) {
            open.push_back(i);
            continue;
        }
        if (bytes[i] != InstructionCodes::CallEnd || open.empty()) continue;
        NestedCall call;
        call.begin = open.back();
        call.end = i + 1;
        open.pop_back();
        CallTokenParts parts =
            SplitCallToken(std::string_view(bytes).substr(call.begin, call.end - call.begin));
        call.dialog = engine.FindDialog(parts.dialogId);
        call.object = engine.FindObject(call.dialog, parts.objectId);
        call.action = parts.action;
        call.route = RouteOf(call.object, call.action);
        // Recognised by the handler, not by an action number, so it holds for whatever type and
        // action are routed to NumberVar_Get.
        call.getsOwnNumber = call.route && call.route->handler == NumberVar_Get;
        // The pointer difference turns the view into an offset in the line's parameters. A call
        // without parameters gets an empty range at its end, from which no parameter is cut.
        call.parametersBegin = parts.parameters.empty()
                                   ? call.end
                                   : static_cast<uint32_t>(parts.parameters.data() - bytes.data());
        call.parametersEnd = call.parametersBegin + static_cast<uint32_t>(parts.parameters.size());
        line.calls.push_back(call);
    }
    // Calls were added as they closed, inner before outer: starts at 0 and 5 with ends at 8 and 12
    // give (5, 9), then (0, 13). Sorting by begin puts the outer first, as the binary search in
    // CallOfOperand needs. Indexes into the list are taken only after this.
    std::sort(line.calls.begin(), line.calls.end(),
              [](const NestedCall& a, const NestedCall& b) { return a.begin < b.begin; });
}

// The call that is exactly the operand, or LooseCall.
int32_t CallOfOperand(const EventRecord::Prepared& line, uint32_t begin, uint32_t end)
{
    auto before = [](const NestedCall& call, uint32_t at) { return call.begin < at; };
    auto found = std::lower_bound(line.calls.begin(), line.calls.end(), begin, before);
    // Both ends must match. A call from 4 to 10 in an operand from 4 to 12 has other bytes after
    // it, so the operand is a LooseCall.
    if (found == line.calls.end() || found->begin != begin || found->end != end)
        return PreparedOperand::LooseCall;
    return static_cast<int32_t>(found - line.calls.begin());
}

// The NumberVar whose Get the lone call is, or null.
const ObjectRecord* OwnNumberOf(const EventRecord::Prepared& line, int32_t lone)
{
    // Literal, LooseCall and NotLone are all negative, so one test turns away everything that is
    // not an index.
    if (lone < 0) return nullptr;
    const NestedCall& call = line.calls[static_cast<size_t>(lone)];
    return call.getsOwnNumber && call.dialog ? call.object : nullptr;
}

// How the parameter's operands are joined, when one rule joins two or more literals and
// resolved calls.
PreparedParameter::Shape ShapeOf(const EventRecord::Prepared& line,
                                 const PreparedParameter& parameter)
{
    using namespace InstructionCodes;
    if (parameter.operandCount < 2) return PreparedParameter::Mixed;
    bool arithmetic = false, concatenation = false;
    for (uint32_t k = 0; k < parameter.operandCount; ++k) {
        const PreparedOperand& operand = line.operands[parameter.firstOperand + k];
        if (operand.call == PreparedOperand::LooseCall) return PreparedParameter::Mixed;
        // The last operand's closing byte ends the parameter and joins nothing, so it must not
        // count as an operator.
        if (k + 1 == parameter.operandCount) break;  // closed by the parameter's end
        (operand.closing == Concatenate ? concatenation : arithmetic) = true;
    }
    // With two operands or more at least one flag is set, so equal flags mean both kinds of
    // operator occur. Three operands joined by one arithmetic operator and one Concatenate are
    // therefore Mixed.
    if (arithmetic == concatenation) return PreparedParameter::Mixed;
    return arithmetic ? PreparedParameter::Arithmetic : PreparedParameter::Concatenation;
}

// Whether the parameter is arithmetic of literals and NumberVar Gets only, one Get at least.
bool OfOwnNumbersOnly(const EventRecord::Prepared& line, const PreparedParameter& parameter)
{
    // Reads the shape, so it must be set first; that also rules out loose calls and concatenation.
    if (parameter.shape != PreparedParameter::Arithmetic) return false;
    bool gets = false;
    for (uint32_t k = 0; k < parameter.operandCount; ++k) {
        const PreparedOperand& operand = line.operands[parameter.firstOperand + k];
        if (operand.ownNumber)
            gets = true;
        else if (operand.call != PreparedOperand::Literal)
            return false;
    }
    // Arithmetic of literals alone gives false, since it has no Get.
    return gets;
}

// Cuts the parameters in bytes [from, to) of the line into parameters and operands, the way the
// evaluator walks them (a parameter cut short ends with the bytes); the calls found as operands
// are queued to have their own parameters cut in turn.
void CutParameters(EventRecord::Prepared& line, uint32_t from, uint32_t to,
                   std::vector<int32_t>& queued)
{
    using namespace InstructionCodes;
    std::string_view bytes(line.parameters);
    uint32_t i = from;
    while (i < to) {
        PreparedParameter parameter;
        parameter.begin = i;
        // Kept as an index, because the operand list grows while lines are cut and may move in
        // memory.
        parameter.firstOperand = static_cast<uint32_t>(line.operands.size());
        uint32_t operandStart = i;
        for (;;) {
            bool hasCall = false;
            // The view stops at to, so the operand search cannot run past a nested call's range
            // into the bytes of the line around it.
            i = static_cast<uint32_t>(OperandEnd(bytes.substr(0, to), operandStart, hasCall));
            // When the bytes run out, an end byte is supplied, so a parameter cut short closes
            // like any other and the inner loop stops.
            const char b = i < to ? bytes[i] : ParamEnd;
            PreparedOperand operand;
            operand.begin = operandStart;
            operand.length = i - operandStart;
            operand.closing = b;
            if (hasCall) {
                operand.call = CallOfOperand(line, operandStart, i);
                if (operand.call >= 0) queued.push_back(operand.call);
                operand.ownNumber = OwnNumberOf(line, operand.call);
            } else {
                // Both readings are kept because number and integer rules can differ on the same
                // bytes; the comparison test below uses the number just read.
                operand.number = TextToNumber(bytes.substr(operandStart, operand.length));
                operand.integer = TextToInt(bytes.substr(operandStart, operand.length));
                operand.comparesAsNumber = ComparesAsNumber(
                    bytes.substr(operandStart, operand.length), operand.number);
            }
            line.operands.push_back(operand);
            operandStart = i + 1;
            if (b == ParamEnd) break;
        }
        // Steps past the end byte, but not past the range. One-byte operands at 0 and 2 with the
        // end byte at 3 give end 4; if the range stops at 3, end is 3.
        i = std::min(i + 1, to);
        parameter.end = i;
        parameter.operandCount =
            static_cast<uint32_t>(line.operands.size()) - parameter.firstOperand;
        const int32_t only = line.operands[parameter.firstOperand].call;
        if (parameter.operandCount == 1 && only != PreparedOperand::LooseCall)
            parameter.lone = only;
        // The steps from here build on each other: ownNumber needs lone, the shape needs the
        // operand count, and ownNumbersOnly needs the shape.
        parameter.ownNumber = OwnNumberOf(line, parameter.lone);
        parameter.shape = ShapeOf(line, parameter);
        parameter.ownNumbersOnly = OfOwnNumbersOnly(line, parameter);
        line.parameterList.push_back(parameter);
    }
}

// The line's parameters, then those of every call that forms an operand, level by level.
void CutAllParameters(EventRecord::Prepared& line)
{
    // Works as a queue: cutting one call's parameters may add the calls found in them, which wait
    // until the present call is done. That keeps the parameters of each call side by side, so a
    // first index and a count describe them. A call inside a loose operand is not queued and keeps
    // a count of 0.
    std::vector<int32_t> queued;
    CutParameters(line, 0, static_cast<uint32_t>(line.parameters.size()), queued);
    line.ownParameterCount = static_cast<uint32_t>(line.parameterList.size());
    // Goes by index, because CutParameters appends to the queue and would invalidate an iterator.
    // The reference to the call stays valid, as the list of calls no longer grows.
    for (size_t next = 0; next < queued.size(); ++next) {
        NestedCall& call = line.calls[static_cast<size_t>(queued[next])];
        call.firstParameter = static_cast<uint32_t>(line.parameterList.size());
        CutParameters(line, call.parametersBegin, call.parametersEnd, queued);
        call.parameterCount = static_cast<uint32_t>(line.parameterList.size()) - call.firstParameter;
    }
}

// Where the runner goes when the statement at index jumps: the scanner it would call, once.
int JumpTarget(const EventRecord& event, int index)
{
    const EventRecord::Prepared& line = event.prepared[index];
    if (!line.dialog || !line.object) return -1;
    const ActionRoute* route = FindRoute(line.object->m_type, line.action);
    if (!route) return -1;
    switch (route->code) {
    case CodeIfTrue:
    case CodeElse:
        // Starts one line further on, so that an Else does not meet itself.
        return ScanElseOrEndIf(event, index + 1);
    case CodeLoopTrue:
        return ScanLoopEnd(event, index + 1);
    case CodeLoopEnd:
        // Starts on the line before, leaving the loop end itself out, while the continue and break
        // cases below start on their own line.
        return ScanLoopHead(event, index - 1);
    case CodeLoopContinue:
        return ScanLoopHead(event, index);
    case CodeLoopBreak:
        return ScanLoopEnd(event, index);
    default:
        return -1;
    }
}

void PrepareEvent(const RuntimeEngine& engine, EventRecord& event)
{
    event.prepared.clear();
    // Sized once by the same comment test the loop below uses, so k stays within the entries and
    // the reference to the current entry stays valid.
    event.prepared.resize(static_cast<size_t>(CountExecutableLines(event, false)));
    size_t k = 0;
    for (const std::string& text : event.lines) {
        if (IsComment(text)) continue;
        EventRecord::Prepared& line = event.prepared[k++];
        // A copy, so the event keeps its text whole while the call token is parsed out of this
        // one. Offsets stored later count in what then remains, so parsing must come before the
        // calls are resolved.
        line.parameters = text;
        int dialogId, objectId;
        ParseCallToken(line.parameters, dialogId, objectId, line.action);
        line.dialog = engine.FindDialog(dialogId);
        line.object = engine.FindObject(line.dialog, objectId);
        line.route = RouteOf(line.object, line.action);
        // The order matters: cutting looks operands up in the sorted calls, and the two steps
        // after it receive the line with its parameters already cut.
        ResolveNestedCalls(engine, line);
        CutAllParameters(line);
        PrepareFunctionCalls(engine, line);
        line.condition = PrepareCondition(line);
    }
    // A second pass, because a jump may lead forward to lines that have no target or route until
    // the first pass is over.
    for (int i = 0; i < event.ExecutableCount(); ++i) event.prepared[i].jump = JumpTarget(event, i);
}

}  // namespace

int CountExecutableLines(const EventRecord& event, bool all)
{
    // Of five lines with two comments, all gives 5 and otherwise the count is 3, the number of
    // prepared entries.
    if (all) return static_cast<int>(event.lines.size());
    auto executable = [](const std::string& line) { return !IsComment(line); };
    return static_cast<int>(std::count_if(event.lines.begin(), event.lines.end(), executable));
}

// May be called again: the run state starts afresh and each event's old entries are replaced.
void PrepareEvents(RuntimeEngine& engine, ObjectRecord& object)
{
    object.m_runState1 = -1;
    object.m_runState2 = 0;
    object.m_runFlag = 0;
    for (EventRecord& event : object.m_events) PrepareEvent(engine, event);
}

bool CopyEventRecord(const EventRecord& source, EventRecord& destination)
{
    // Appends instead of replacing: two lines copied to an event that has three leave five. The
    // flag, however, is overwritten.
    destination.lines.insert(destination.lines.end(), source.lines.begin(), source.lines.end());
    destination.debugFlag = source.debugFlag;
    // The old entries no longer match the lines, so the destination has nothing to run until it is
    // prepared again.
    destination.prepared.clear();
    return true;
}
