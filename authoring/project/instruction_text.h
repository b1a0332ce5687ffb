// The two forms of an instruction line. Authors type, and project files store, the display text
//     #Object.Action<"text", #Other.Get<> + "1", "">
// (literals in double quotes, a double quote inside a literal doubled, operators + - * / and &
// for concatenation, nested calls unquoted, a line starting with "$" a comment); the engine
// holds and runs the encoded CallToken (runtime/engine/instruction_codes.h): dialog, object and
// action by number, each parameter ended by ParamEnd. The catalogue (instruction_catalogue.h)
// gives the action names and parameter counts both directions use.
#pragma once
#include <string>

class RuntimeEngine;

// Encodes the typed text for the given dialog and appends the CallToken to result (callers
// pass it empty). With acceptComment, a text starting with "$" is appended unchanged. False for
// any syntax error and any object or action name not found (result may then hold a partial
// encoding, to be discarded). Objects are looked up in that dialog only, names and actions
// case-sensitively. Missing trailing parameters are added empty; more parameters than the
// action takes are refused, except for the actions that take a variable number.
// Text after the ">" that closes the call is ignored, as project files have always had it, or
// refused (only blanks may follow), where an author would lose it without a word. The
// clipboard's name form (see FormatInstruction) encodes as its display text does.
enum class LineRest { Ignored, Refused };
bool EncodeInstructionLine(const RuntimeEngine& engine, int dialogId, const std::string& text,
                           std::string& result, bool acceptComment,
                           LineRest rest = LineRest::Ignored);

// The second step of EncodeInstructionLine: tokens is the text with blanks and quotes removed
// and the signs replaced by their instruction bytes ("#" CallStart, "." ActionMark, "<"
// ParamsStart, "," ParamEnd, ">" ParamEnd CallEnd, operators by theirs). Recursive.
bool ParseInstruction(const RuntimeEngine& engine, int dialogId, const std::string& tokens,
                      std::string& result);

// Appends the display text of a CallToken (a comment or empty line is appended unchanged).
// display off gives the clipboard's name form: CallStart, ActionMark, ParamsStart and CallEnd
// stand in place of "#", ".", "<" and ">". Callers use the defaults for quote and last, which
// only the recursion for nested calls changes. A token naming no object or no action of its
// type gives empty names, which do not encode again.
void FormatInstruction(const RuntimeEngine& engine, const std::string& token, std::string& result,
                       bool quote = true, bool last = true, bool display = true);

// Number of parameters of a ParameterString: its ParamEnd bytes outside nested calls, plus one
// for a tail without ParamEnd; 0 for an empty string.
int CountParameters(const std::string& parameters);

// Moves the first parameter (without its ParamEnd) from parameters into first; true when that
// parameter holds a nested call. An empty string gives an empty parameter and false.
bool TakeFirstParameter(std::string& parameters, std::string& first);

// True when a line of another object's events in the dialog calls the given object, nested
// calls included; false when the dialog does not exist.
bool IsObjectReferenced(const RuntimeEngine& engine, int dialogId, int objectId);
