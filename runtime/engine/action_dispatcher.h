// The door between the interpreter and the built-in actions. Every instruction and every call
// nested in a parameter goes through DispatchRoute, which empties the run's result, runs the one
// handler that the routing tables give the object's type and the action number, and answers the
// ControlCode the event runner acts on. Only a condition whose operator is written as it stands
// is compared by the runner itself (conditions.h), with the same result.
#pragma once
#include <string>
#include <string_view>

#include "runtime/engine/engine_records.h"
#include "runtime/engine/instruction_codes.h"
#include "runtime/engine/parameter_reader.h"
#include "runtime/engine/run_frame.h"

class RuntimeEngine;

// What every action handler receives. The dialog is the one that owns the object (not
// necessarily the one whose event runs). The handler reads its parameters in their documented
// order, all of them before it checks anything, so that the calls nested in them always run;
// it writes at most one result, after the reading (a nested call empties the result).
struct ActionCall {
    RuntimeEngine& engine;
    DialogRecord& dialog;
    ObjectRecord& object;
    ParameterString& parameters;
    RunFrame& frame;

    bool Read(std::string& value) const { return ReadParameter(parameters, value, frame); }
    // As atoi: a missing parameter or a word reads 0.
    int ReadInt() const { return ReadParameterInt(parameters, frame); }
    double ReadNumber() const { return ReadParameterNumber(parameters, frame); }  // as atof
    // The parameter as it is, a number kept a number; its text lies in storage or the line.
    bool ReadValue(ParameterValue& value, std::string& storage) const
    {
        return ReadParameterValue(parameters, value, storage, frame);
    }
    // The same, taking storage from the pool only where a text has to be kept.
    bool ReadValue(ParameterValue& value, LazyPooledText& storage) const
    {
        return ReadParameterValue(parameters, value, storage, frame);
    }
    TextPool& Texts() const;    // scratch texts lent for the duration of a handler

    std::string& Result() const { return frame.ResultText(); }
    // Whether anything reads the result. A call standing as its own line has its result
    // emptied by the next line (only a return hands one on), so a handler need not write there
    // what costs a copy, such as a whole long text.
    bool ResultRead() const { return !parameters.statement; }
    void SetResult(std::string_view text) const
    {
        frame.resultIsNumber = false;
        frame.result.clear();
        frame.result.append(text);
    }
    // A number, kept a number as ReturnNumber keeps it: a whole number's text is IntToText's.
    void SetResultInt(int value) const { frame.SetResultNumber(value); }
    void SetResultNumber(double value) const { frame.SetResultNumber(value); }
    // Hands back a number whose text (NumberToText's) is written only if something reads the
    // result as text; arithmetic on it sees exactly the number that text would read back as.
    void ReturnNumber(double value) const { frame.SetResultNumber(value); }
    // Reads the next parameter and makes it the result as it is, a number kept a number.
    void ReturnParameter() const;
};

using ActionHandler = void (*)(const ActionCall& call);

struct ActionRoute {
    int action = -1;
    ActionHandler handler = nullptr;  // null: nothing runs (a statement, or not built yet)
    int code = CodeContinue;          // what DispatchAction answers; for CodeIfTrue and
                                      // CodeLoopTrue the false code unless the result is "1"
};

// Runs one action of object. Null dialog or object: answers CodeContinue and changes nothing.
int DispatchAction(DialogRecord* dialog, ObjectRecord* object, int action,
                   ParameterString& parameters, RunFrame& frame);

// Whether the result's text is "1"; a kept number is not written for it (its text is "1"
// exactly when it reads back as 1). A condition's own 1 and 0 are told without reading back.
inline bool ResultIsOne(const RunFrame& frame)
{
    if (!frame.resultIsNumber) return frame.result == "1";
    const double number = frame.resultNumber;
    return number == 1.0 || (number != 0.0 && NumberAsRead(number) == 1.0);
}

// The same with the route of the object's type and the action found already (null: none).
// Inline: every instruction and every nested call passes here.
inline int DispatchRoute(const ActionRoute* route, DialogRecord* dialog, ObjectRecord* object,
                         int, ParameterString& parameters, RunFrame& frame)
{
    if (!dialog || !object) return CodeContinue;
    frame.ClearResult();
    if (!route) return CodeContinue;
    if (route->handler)
        route->handler(ActionCall{*frame.engine, *dialog, *object, parameters, frame});
    switch (route->code) {
    case CodeIfTrue:
        return ResultIsOne(frame) ? CodeIfTrue : CodeIfFalse;
    case CodeLoopTrue:
        return ResultIsOne(frame) ? CodeLoopTrue : CodeLoopFalse;
    default:
        return route->code;
    }
}
