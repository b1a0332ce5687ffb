// What the project tree accepts, apart from its windows: the names a resource file may be
// renamed to, and the help topics of the tree's "See Help..." command.
#pragma once
#include <string>

// A name a resource file may be renamed to inside its kind folder: a plain file name, which
// cannot lead out of the folder (no separator, no drive, not "." or ".."), name a device or
// hold a character that file names cannot.
bool IsResourceFileName(const std::string& name);

// The help viewer's parameter for a type's page, with an anchor after "#" when one is given.
std::string TypeHelpTopic(const std::string& typeName, const std::string& anchor = "");
// The page of the dialog functions.
constexpr char FunctionHelpTopic[] = "/ref_function.htm";
