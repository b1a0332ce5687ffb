// The one reader of instruction parameters. A parameter is evaluated in one left-to-right pass
// over its bytes: nested calls run through the dispatcher and their results become operands,
// * and / bind tighter than +, - and concatenation, operators of one level group from the left.
// Values are texts: a parameter of a single operand keeps its text, arithmetic writes its result
// with NumberToText.
#pragma once
#include <string>
#include <string_view>

#include "runtime/engine/engine_records.h"
#include "runtime/engine/run_frame.h"

// The parameters of an instruction not read yet. It looks at the prepared line's bytes, so
// reading a parameter copies nothing and never changes the prepared line; the line also lends
// its nested calls, resolved once when it was prepared.
struct ParameterString {
    std::string_view text;
    const EventRecord::Prepared* line = nullptr;  // null for parameters of no prepared line

    ParameterString() = default;
    ParameterString(std::string_view bytes, const EventRecord::Prepared* owner = nullptr)
        : text(bytes), line(owner)
    {
    }
};

// Empties value, then evaluates the first parameter into it and removes that parameter and its
// end byte from the front. False, with nothing changed, when no parameter is left. Nested calls
// run with frame, so they see the run's local variables and arguments; value must therefore not
// be the frame's result.
bool ReadParameter(ParameterString& parameters, std::string& value, RunFrame& frame);
