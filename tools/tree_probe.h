// Reading the items of a tree view of another program, for tests that drive it from outside.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace probe {

// The text of an item of a tree view of any process (through memory lent in that process);
// "" for a null item or when it cannot be read.
std::string TreeItemText(HWND tree, HTREEITEM item);
std::string SelectedTreeText(HWND tree);

}  // namespace probe
