// The paths of files dropped from the shell.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Every path of the drop, each whole however long it is, in drop order; the drop is freed
// (DragFinish): it is the receiver's to free.
std::vector<std::string> TakeDroppedFiles(HDROP drop);
