// The project file (".ztx"): the authoring program's only saved form of a project. A text of
// CR LF lines indented by TABs, a value being the text after a line's last TAB:
//     SCRIPT v1.00
//     GENERAL                 then 8 values: application name, author, install folder, setup
//     <TAB>value              picture, shortcut, debug (1/0), compress (1/0), working folder
//     SUB APPLICATION         then the export names, targets and return kinds, each list one
//     <TAB>a|b|               line of entries ended by "|", and one parameter line per export
//     DIALOGS:<count>
//     <TAB>name:<objects>     per dialog, then its 100 function names ended by ","
//     <TAB><TAB>name          per object: type, caption, "x,y,w,h", the four style words as
//     <TAB><TAB><TAB>...      name lists (style_names.h), flags word, anchor, two colours
//                             "R,G,B", text, properties, "END\xA4", "EVENTS:<count>",
//     <TAB>*4 event name      per event: its debug flag, its lines in display form, "END"
// Types and events are stored by their catalogue names, instructions as display text, ids not
// at all: reading gives ids in read order and encodes every line again, so the engine must hold
// the catalogue before a file is read or written. "SCRIPT v0.90" files lack the flags line.
//
// Every message goes through ShowMessageBox (framework/message_box.h).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RuntimeEngine;
struct DialogRecord;

// Writes the project to path in the "SCRIPT v1.00" form; the file that was there is kept as
// path + ".sav". A project holding what the form cannot store (a CR or TAB in any value, a
// dialog name with ":", a function name with ",", an export entry with "|", an event that would
// not be found again by its name) is refused whole with a "Save Error" box naming each such
// place. Any failure leaves the previous file and its backup as they were, says so in the box
// and answers false. On success the engine's ProjectFilePath becomes path, ProjectFolder the
// path up to its last backslash and ReleaseFolder that folder + "Release\".
bool SaveProjectScript(RuntimeEngine& engine, const std::string& path);

// ProjectFilePath becomes path, ProjectFolder the path up to its last backslash (with it; ""
// when there is none) and ReleaseFolder that folder + "Release\".
void SetProjectPaths(RuntimeEngine& engine, const std::string& path);

// Why the file cannot be read as a project at all, as the key of its message in section MSG of
// the language file: "FILE_OPEN_FAILED" (it cannot be opened) or "FILE_NOT_PROJECT" (its first
// line names neither form); null when it names one.
const char* ProjectScriptRefusal(const std::string& path);

// Reads a project file of either form after looking at its first line; false without a message
// for an empty path, a file that cannot be opened, or a first line naming neither form. When
// the read succeeds, leftOut (if given) receives how many instruction lines were kept as
// comments and how many other parts of the file were left out (see ReadProjectScriptV100).
bool LoadProjectScript(RuntimeEngine& engine, const std::string& path, size_t* leftOut = nullptr);

// Reads a project file of either form into a fresh engine that shares the catalogue of like;
// null when the file was not read whole (with the reader's messages, as LoadProjectScript).
// The engine that holds the open project is left alone until the reading succeeded.
std::unique_ptr<RuntimeEngine> ReadProjectScriptApart(const RuntimeEngine& like,
                                                      const std::string& path);

// Read a file of that form, first line included, into the engine after unloading its project.
// A malformed or cut-short file gives the "Bad File" box (caption "Error #0") naming the file,
// the line and the fault, empties the engine's project paths and answers false; what was read
// stays. An instruction line that does not encode (text after its call included) is kept as a
// comment ("$" in front); events whose names are not found, and anything after the last
// dialog, are left out. All of these are told in one "Read Error" box at the end, however many
// there are; the answer is still true, and leftOut (if given) receives their number.
bool ReadProjectScriptV100(RuntimeEngine& engine, const std::string& path,
                           size_t* leftOut = nullptr);
bool ReadProjectScriptV090(RuntimeEngine& engine, const std::string& path,
                           size_t* leftOut = nullptr);

// The instruction lines of a read that did not encode: how many, and where the first few stood.
struct CommentedLines {
    static constexpr size_t Shown = 5;
    struct Place {
        std::string line;
        std::string dialog;
        std::string event;
    };
    size_t count = 0;
    std::vector<Place> first;   // at most Shown
};

// Encodes every line of the dialog's events that is not a comment, as the readers do after
// each dialog; a line that fails (or has more after its call) becomes a comment and is counted
// in commented, for the reader to tell once.
void CheckDialogLines(RuntimeEngine& engine, DialogRecord& dialog, CommentedLines& commented);
