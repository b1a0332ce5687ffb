// The grid file of Grid objects: the grid's counts and every cell's text as one run of fields,
// each ended by the byte 0x01 and none after the last: column count, row count, fixed column
// count, fixed row count (decimal texts), then the cells column by column, every row of a
// column from row 0 on. Texts are stored as they are, except that a 0x01 inside a text is
// written as 0x02 0x01 and a 0x02 as 0x02 0x02, so that no text splits into two fields; a
// 0x02 before any other byte stands for itself, so files without those pairs read as before.
#pragma once
#include <string>
#include <string_view>

class CGridCtrl;

std::string WriteGridFile(const CGridCtrl& grid);

// Rebuilds the grid from a file's bytes as far as they go: the counts make the rows and
// columns, then each field fills the next cell (fields past the grid are dropped) and every
// column that got a text is sized to its texts. False, with the grid unchanged, for no bytes
// and for counts no grid file has: fixed counts above the counts, or more cells than a grid
// holds. Memory running out throws std::bad_alloc, the grid half filled.
bool ReadGridFile(CGridCtrl& grid, std::string_view bytes);
