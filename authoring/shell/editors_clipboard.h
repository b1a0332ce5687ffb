// Copy, Cut and Paste of the two editors. Instruction lines travel through the system
// clipboard as a text that first lists the objects of the dialog they came from (name and type),
// so that a paste into another dialog, or into another running copy of the program, can bind
// each name to an object there, creating the missing ones. Controls and whole dialogs travel
// through the application's own clipboard engine (one dialog: the copied dialog, or dialog 0
// holding the copied controls beyond its built-in slots).
#pragma once
#include <string>
#include <utility>
#include <vector>

class CZtxApp;
class RuntimeEngine;
struct DialogRecord;

// The objects of the dialog the lines were copied from, in slot order.
struct ClipboardHeader {
    std::vector<std::string> names;
    std::vector<int> types;
};

// Names changed during one paste: an object of the target dialog carried the name with
// another type, so the pasted lines use a fresh object instead (old name, new name).
using PasteRenames = std::vector<std::pair<std::string, std::string>>;

// The clipboard text of the lines (stored form) of an event of the dialog: "name,type;" for
// every object, ".", then each line in the name form followed by byte 0x15.
std::string EventClipboardText(const RuntimeEngine& project, const DialogRecord& dialog,
                               const std::vector<std::string>& lines);

// Splits a clipboard text into its header and its lines (name form); false for a text that is
// not one (no header entry, an entry without "," or ";", a type that is no number, a last line
// without its end byte).
bool ParseEventClipboardText(const std::string& text, ClipboardHeader& header,
                             std::vector<std::string>& lines);

// Binds the object names of a pasted line (name form, changed in place) to the target dialog:
// the source dialog's own dialog object becomes the target's, an object the target lacks is
// created there with the header's name and type, and one the target has with another type is
// replaced by a fresh object for the rest of the paste. True when it created objects or
// changed names. Comment and empty lines are left alone.
bool RemapPastedLine(RuntimeEngine& project, int dialogId, std::string& line,
                     const ClipboardHeader& header, PasteRenames& renames);

// The result of pasting a clipboard text into an event's lines.
struct PastedLines {
    bool valid = false;        // the text was a clipboard text of lines
    int inserted = 0;          // lines inserted (those that did not encode are dropped)
    bool objectsChanged = false;
};

// Inserts the clipboard text's lines that encode for the dialog into target at index at, kept
// together and in order.
PastedLines PasteEventLines(RuntimeEngine& project, int dialogId, std::vector<std::string>& target,
                            int at, const std::string& text);

// The document's three commands; each does nothing in a view mode it does not apply to.
void EditorsCopy(CZtxApp& app, bool cut);
void EditorsPaste(CZtxApp& app);
