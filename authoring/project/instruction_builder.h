// The instruction wizard writes an encoded line straight into an event, call by call:
//     BeginInstructionEdit(engine, d, o, e, -1, false);   // target: a new last line
//     OpenInstructionCall(engine, d, 12, 4);               // #obj12.action4<
//     *InstructionBuilderLine(engine) += "text" + ParamEnd;  // a literal parameter
//     OpenInstructionCall(engine, d, 13, 0);               //   a nested call as the next one
//     CloseInstructionCall(engine);                        //   >,
//     CloseInstructionCall(engine);                        // >
// The state is the engine's Builder; unloading a project resets it (Builder = {}).
#pragma once
#include <string>

class RuntimeEngine;

// Makes a line of event eventIndex of the object the target, at nesting depth 0: lineIndex -1
// appends an empty line; with insert an empty line is inserted at lineIndex (up to the line
// count); otherwise the line at lineIndex is emptied. False, with no target, when the object,
// the event or the line does not exist.
bool BeginInstructionEdit(RuntimeEngine& engine, int dialogId, int objectId, int eventIndex,
                          int lineIndex, bool insert);

// Appends the start of a call of action `action` of object objectId (of dialogId) to the target
// line and goes one level deeper.
void OpenInstructionCall(RuntimeEngine& engine, int dialogId, int objectId, int action);

// Ends the innermost open call, followed by ParamEnd when it was a parameter of another call.
// Nothing when no call is open.
void CloseInstructionCall(RuntimeEngine& engine);

// The target line, for the parameters the wizard appends; null when there is none.
std::string* InstructionBuilderLine(RuntimeEngine& engine);
