// The authoring program's vocabulary of every object type: its name, its events and, for every
// action, what it returns and what parameters it takes. Read from the instruction catalogue
// (authoring/project/instruction_catalogue.h); the action names themselves are the engine's
// ActionNames, which the runtime also has.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "runtime/engine/object_type.h"

// What an action answers.
enum ReturnKind : int { ReturnValue = 0, ReturnString = 1, ReturnNone = 2, ReturnUser = 3 };

// How the instruction wizard asks for a parameter: the digit stored per parameter.
enum ParamEditorKind : int {
    EditorEdit = 0, EditorList, EditorColor, EditorListResource, EditorListDialogNames,
    EditorListSubAppFunc, EditorListFontNames, EditorListFuncNames, EditorListPointerFuncNames,
    EditorListExtFuncNames,
};

struct CatalogueTables {
    template <class T>
    using PerType = std::array<std::vector<T>, ObjectTypeCount>;

    std::vector<std::string> TypeNames;     // one per type once read
    PerType<std::string> EventNames;        // index = event number
    PerType<std::string> EventDescriptions; // description lines joined by "\n"

    // Per action (index = action number, parallel to the engine's ActionNames):
    PerType<int> ReturnKinds;               // ReturnKind
    PerType<std::string> ParamNames;        // parameter names joined by "\n"
    PerType<std::string> ParamValueTypes;   // one digit per parameter: '0' VALUE, '1' STRING
    // One ParamEditorKind digit per parameter, one space, then per parameter its fixed choices
    // ("a,b,c") each ended by ";". Example, two parameters without choices: "03 ;;".
    PerType<std::string> ParamKinds;
    PerType<int> ParamCounts;               // = length of the action's ParamValueTypes

    // The words of the comment lines a new object's events start with, in the interface
    // language: "Object Type :", "Event Name :", "Parameter". Not emptied by Clear.
    std::array<std::string, 3> EventHeaderWords = {"Object Type :", "Event Name :", "Parameter"};

    void Clear()
    {
        TypeNames.clear();
        for (int t = 0; t < ObjectTypeCount; ++t) {
            EventNames[t].clear();
            EventDescriptions[t].clear();
            ReturnKinds[t].clear();
            ParamNames[t].clear();
            ParamValueTypes[t].clear();
            ParamKinds[t].clear();
            ParamCounts[t].clear();
        }
    }
};

