// The text work of the instruction wizard on the line it builds (CallToken bytes 1 to 6), and
// the catalogue texts it reads per parameter. Kept apart from the dialogs so that the cuts the
// wizard makes when the author goes back can be checked without windows.
#pragma once
#include <string>
#include <vector>

class RuntimeEngine;

// Cuts the line just before the last occurrence of the byte; unchanged when there is none.
void CutBeforeLast(std::string& line, char byte);
// Cuts the line right after the last occurrence of the byte; unchanged when there is none.
void CutAfterLast(std::string& line, char byte);
// Removes the last parameter of the call being built (with a nested call that filled it), so
// that the parameter before it can be asked again.
void RemoveLastParameter(std::string& line);

// Which dialog asks for a parameter of the kind: 0 the text dialog, 1 the list dialog, 2 the
// colour dialog. Kinds outside 0 to 9 are typed as text.
int ParamEditorRoute(int kind);
// The kind of parameter index in a ParamKindString; the text kind when it holds no digit there.
int ParamKindAt(const std::string& kinds, int index);
// The fixed choices of parameter index: the group after the first blank, groups ended by ";",
// choices separated by ",". None when the text has no such group.
std::vector<std::string> FixedChoices(const std::string& kinds, int index);
// The index-th name of "\n"-separated names; "" when there are fewer.
std::string NthName(const std::string& names, int index);

// The help topic of function f of object type t.
std::string FunctionHelpTopic(const RuntimeEngine& engine, int type, int function);
