// Reading the items of a list view of another program, for tests that drive it from outside.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace probe {

// The text of a cell of a list view of any process (through memory lent in that process); ""
// when there is no such cell or it cannot be read.
std::string ListViewText(HWND list, int row, int column = 0);
// The texts of the first column, row by row.
std::vector<std::string> ListViewTexts(HWND list);
// A cell of a list view of any process: its rectangle in the list's client coordinates (in
// views other than the report view, column 0 is the whole item); empty when there is no such
// cell.
RECT ListViewCellRect(HWND list, int row, int column = 0);

}  // namespace probe
