// The instruction catalogue: the ".lan" file that spells out, for every object type, its name,
// its events and its actions with their return kinds and parameters. The position of an action
// in its type's list is the action number stored in every encoded instruction, so the order of
// the file's lines fixes the meaning of stored projects.
//
// The file is an outline indented by TABs, lines ended by CR LF:
//   _Objects                  optional group sections first ("_Objects": types 3 and 12-73,
//   <TAB>#END#                "_Controls": types 3 and 45-73); their actions come before
//   <TAB>Action               each type's own
//   <TAB><TAB>NONE            return kind: VALUE, STRING, NONE or USER
//   ...
//   TypeName                  then the 74 types in ObjectType order
//   <TAB>EventName            its events, each with description lines
//   <TAB><TAB>Description
//   <TAB>#END#
//   <TAB>ActionName           its actions: the return kind, then per parameter its name
//   <TAB><TAB>VALUE           and "VALUETYPE EDITORKIND" (VALUE|STRING, EDIT|LIST|COLOR|...)
//   <TAB><TAB>Name            optionally followed by choice lines
//   <TAB><TAB><TAB>STRING LIST
//   <TAB><TAB><TAB>a,b,       ("..." as a parameter name adds 49 optional STRING parameters)
#pragma once
#include <memory>
#include <string>

class CStreamFile;
class RuntimeEngine;

// Reads one line from the file's position: TABs anywhere in it are counted, not stored; a CR
// ends it and the byte after the CR is dropped whatever it is; every other byte (LF too) is
// stored. Answers the number of TABs (the line's depth). At the end of the file the line ends
// with what was read.
int ReadCatalogueLine(CStreamFile& file, std::string& text);

// Fills the engine's ActionNames and Catalogue from the file. An empty path fills 74 empty type
// names and an empty name and description for every event, with no actions: TRUE. A file that
// cannot be opened: FALSE, tables untouched. Otherwise the tables are rebuilt from the file and
// the answer is TRUE; faults in the file are reported in message boxes (ShowMessageBox,
// framework/message_box.h), each titled "Error : ..." or starting "eRRor<n> : ", and do not stop
// the reading. Afterwards every table has an entry for each of the 74 types and at least
// EventCountByType[t] events, and every action's ParamCounts is the length of its
// ParamValueTypes.
bool ParseCatalogue(RuntimeEngine& engine, const std::string& path);

// A fresh engine, holding no project, with the catalogue of like: a project is read or made in
// one apart from the open project, which stays as it is until the new one is whole.
std::unique_ptr<RuntimeEngine> EngineWithCatalogueOf(const RuntimeEngine& like);
