// The authoring program's command line: "/build" followed by a project file builds that
// project and ends the program without a main window.
#pragma once
#include <optional>
#include <string>

// The project path after "/build" on the whole command line (program path first, quoted or
// not); the project path may be quoted or not and hold blanks. No value when the switch is not
// there; an empty path when nothing follows it.
std::optional<std::string> FindBuildSwitch(const std::string& commandLine);
