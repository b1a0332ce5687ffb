// The bytes of an encoded instruction line, and the codes that flow-control actions return to
// the event runner. Both are part of the stored project format: never renumber them.
#pragma once

// A line is  CallStart dialog ObjectMark object ActionMark action ParamsStart params CallEnd,
// ids and the action number as decimal text; each parameter ends with ParamEnd and may hold
// operators and nested calls. A line that starts with CommentMark is a comment.
namespace InstructionCodes {
constexpr char CallStart = 0x01;
constexpr char ObjectMark = 0x02;
constexpr char ActionMark = 0x03;
constexpr char ParamsStart = 0x04;
constexpr char ParamEnd = 0x05;
constexpr char CallEnd = 0x06;
constexpr char Add = 0x09;          // also TAB: a literal operand can never hold these three
constexpr char Subtract = 0x0A;     // also LF
constexpr char Multiply = 0x0D;     // also CR
constexpr char Divide = 0x0E;
constexpr char Concatenate = 0x0F;
constexpr char CommentMark = '$';

// Calls nest inside each other's parameters at most this deep (the line's own call counts):
// deeper than any real instruction needs, and what keeps the recursive encoder, formatter and
// evaluator within the stack whatever a project holds.
constexpr int MaxCallNesting = 64;
}  // namespace InstructionCodes

// What DispatchAction answers for each instruction.
enum ControlCode : int {
    CodeContinue = 0,
    CodeIfTrue = 1,
    CodeIfFalse = 2,
    CodeElse = 3,
    CodeEndIf = 4,
    CodeLoopTrue = 5,
    CodeLoopFalse = 6,
    CodeLoopEnd = 7,
    CodeLoopContinue = 8,
    CodeLoopBreak = 9,
    CodeReturn = 10,
    CodeEndApplication = 11,
};
