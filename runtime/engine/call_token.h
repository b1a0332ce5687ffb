// The encoded form of one call: call start, dialog id, object mark, object id, action mark,
// action number, parameters start, the parameters, call end (ids and number in decimal).
#pragma once
#include <string>
#include <string_view>

struct CallTokenParts {
    bool valid = false;  // false when a mark is missing; the ids are then -1
    int dialogId = -1;
    int objectId = -1;
    int action = -1;
    std::string_view parameters;  // after the parameters start, without the token's last byte
};

// The numbers are read as atoi reads them, each from the bytes between its marks (the dialog id
// after the token's first byte); the marks are the first object mark, the first action mark
// after it and the first parameters start after that.
CallTokenParts SplitCallToken(std::string_view token);

// The same on a text: token is replaced by its parameters (empty when it is not a call).
bool ParseCallToken(std::string& token, int& dialogId, int& objectId, int& action);

// How deep calls nest in a line: 1 for a call without nested calls, 0 for none.
int CallNestingDepth(std::string_view line);
