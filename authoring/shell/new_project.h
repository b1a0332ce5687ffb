// New projects: the built-in "Default" project (a MAIN dialog and an ABOUT box), a copy of a
// template folder, and where a new project's file goes.
#pragma once
#include <string>

class RuntimeEngine;

// folder\name.ext as chosen in the save dialog: a file that exists already is used as it is;
// otherwise the project gets a folder of its own, folder\name\name.ext.
std::string NewProjectPath(const std::string& chosen, bool chosenExists);

// Fills the (empty) engine with the default project; year is the current year.
void BuildDefaultProject(RuntimeEngine& project, int year);

// The project file a template brings: the last ".ztx" file below the template folder (ending
// in a backslash) in listing order, the one CopyTemplateFiles leaves as the new project's file;
// "" when it holds none.
std::string TemplateProjectFile(const std::string& templateFolder);

// Copies every file below the template folder (ending in a backslash) into the folder of the
// project file; a template's project file (".ztx") becomes the project file itself. False when
// a file could not be copied.
bool CopyTemplateFiles(const std::string& templateFolder, const std::string& projectPath);
