// The rows of the property bar for one object: which fields of its record each type shows, the
// text each row shows, and how a row the author changed is written back. One table serves both
// directions, so a row always writes the field it shows.
#pragma once
#include <array>
#include <string>
#include <vector>

class RuntimeEngine;
struct ObjectRecord;

// How a row is edited: read-only, "TRUE"/"FALSE", a colour, free text, a font, one of a list.
enum PropertyRowKind : int {
    RowReadOnly = 0,
    RowTrueFalse = 1,
    RowColor = 2,
    RowEdit = 3,
    RowFont = 4,
    RowChoice = 5,
};

struct PropertyRow {
    std::string title;
    std::string value;
    int kind = RowReadOnly;
    std::vector<std::string> choices;   // choice rows only
};

// The names of the 16 anchor modes, by mode (4 x horizontal + vertical).
extern const std::array<const char*, 16> AnchorNames;

// "None", then every file of one kind folder of the project ("Image\*.*") as the generated
// program names it: the folder and the file joined by "/", in lower case, sorted.
std::vector<std::string> ListProjectFiles(const std::string& projectFolder, const std::string& mask);

// The rows of an object of a dialog of the engine: the rows many types share, then its type's.
// A TRUE/FALSE row shows "TRUE" or "FALSE"; a choice row always one of its choices.
std::vector<PropertyRow> BuildPropertyRows(const RuntimeEngine& engine, int dialogId,
                                           const ObjectRecord& object);

// Writes back each row whose value (values, by row) differs from the value it was shown with;
// every field no changed row stands for stays as it is, so showing an object and leaving it
// changes nothing. A new name is checked first: the message refusing it is returned and nothing
// is written; "" when accepted.
std::string ApplyChangedRows(const RuntimeEngine& engine, int dialogId, ObjectRecord& object,
                             const std::vector<PropertyRow>& shown,
                             const std::vector<std::string>& values);

// The message refusing a name for the object, "" when the name may be taken: empty, a character
// other than a letter, digit or "_", the name of another object of its dialog, or (for a
// dialog's own object) the name of another dialog.
std::string CheckObjectName(const RuntimeEngine& engine, int dialogId, const ObjectRecord& object,
                            const std::string& name);
