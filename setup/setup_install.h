// The installer's work once the user has chosen a folder: every coded file of the payload
// expanded into it, and the Start-menu shortcut.
#pragma once
#include <functional>
#include <string>

#include "setup/setup_payload.h"

struct InstallOutcome {
    int installed = 0;
    std::string problem;    // a sentence for the user when the installation stopped early
};

// Installs the files of the payload (read by ReadSetupHeader from ownPath) below folder, in
// payload order, calling progress with the count installed after each file. Stops at the first
// file that cannot be read, expanded or written: the files before it stay.
InstallOutcome InstallPayloadFiles(const std::string& ownPath, const SetupPayload& payload,
                                   const std::string& folder,
                                   const std::function<void(int installed)>& progress);

// Creates every missing folder of a file path (the text before its last backslash).
bool MakePath(const std::string& path);

// The shortcut named in the header, below the Programs folder of the user's Start menu,
// pointing to the executable in folder. False when it could not be made, also when its name
// cannot be a file name; true without making one when the header names no shortcut.
bool MakeStartMenuShortcut(const SetupPayload& payload, const std::string& folder);
