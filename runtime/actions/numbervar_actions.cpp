#include "runtime/actions/numbervar_actions.h"

#include <cmath>

#include "runtime/actions/local_variable.h"

namespace {

// Where a handler finds its number: null when there is none. create makes a NumberVar's number
// (0) on first use; reading it does not.
using NumberValue = double* (*)(const ActionCall& call, bool create);

double* OwnNumber(const ActionCall& call, bool create)
{
    std::vector<double>& numbers = call.object.m_numbers;
    if (numbers.empty() && create) numbers.push_back(0.0);
    return numbers.empty() ? nullptr : &numbers[0];
}

// A LocalNumberVar's number in the running event's frame; null when the frame has no slot for
// it (an object of another dialog than the one whose event runs).
double* FrameNumber(const ActionCall& call, bool)
{
    int slot = LocalVariableSlot(call.dialog, call.object);
    if (slot < 0 || static_cast<size_t>(slot) >= call.frame.numbers.size()) return nullptr;
    return &call.frame.numbers[static_cast<size_t>(slot)];
}

enum class Op { Add, AddOne, Divide, Multiply, Set, Subtract, SubtractOne };

bool TakesParameter(Op op)
{
    return op != Op::AddOne && op != Op::SubtractOne;
}

double Apply(Op op, double value, double x)
{
    switch (op) {
    case Op::Add: return value + x;
    case Op::AddOne: return value + 1;
    case Op::Divide: return value / x;  // IEEE: by 0 gives an infinity or nan, no trap
    case Op::Multiply: return value * x;
    case Op::Set: return x;
    case Op::Subtract: return value - x;
    case Op::SubtractOne: return value - 1;
    }
    return value;
}

void Update(const ActionCall& call, NumberValue valueOf, Op op)
{
    double x = TakesParameter(op) ? call.ReadNumber() : 0.0;
    double* value = valueOf(call, true);
    if (!value) {
        call.SetResult("0");
        return;
    }
    *value = Apply(op, *value, x);
    call.ReturnNumber(*value);
}

void Get(const ActionCall& call, NumberValue valueOf)
{
    double* value = valueOf(call, false);
    if (value)
        call.ReturnNumber(*value);
    else
        call.SetResult("0");
}

// Truncated toward zero; the low 32 bits of the whole number, so large values wrap.
int LowBits(double value)
{
    if (!std::isfinite(value)) return 0;
    double low = std::fmod(std::trunc(value), 4294967296.0);  // exact
    if (low < 0) low += 4294967296.0;
    return static_cast<int>(static_cast<uint32_t>(low));
}

void GetInteger(const ActionCall& call, NumberValue valueOf)
{
    double* value = valueOf(call, false);
    call.SetResultInt(value ? LowBits(*value) : 0);
}

}  // namespace

void NumberVar_Add(const ActionCall& call) { Update(call, OwnNumber, Op::Add); }
void NumberVar_AddOne(const ActionCall& call) { Update(call, OwnNumber, Op::AddOne); }
void NumberVar_Divide(const ActionCall& call) { Update(call, OwnNumber, Op::Divide); }
void NumberVar_Get(const ActionCall& call) { call.ReturnNumber(NumberVarNumber(call.object)); }
void NumberVar_GetInteger(const ActionCall& call) { GetInteger(call, OwnNumber); }
void NumberVar_Multiply(const ActionCall& call) { Update(call, OwnNumber, Op::Multiply); }
void NumberVar_Set(const ActionCall& call) { Update(call, OwnNumber, Op::Set); }
void NumberVar_Subtract(const ActionCall& call) { Update(call, OwnNumber, Op::Subtract); }
void NumberVar_SubtractOne(const ActionCall& call) { Update(call, OwnNumber, Op::SubtractOne); }

void LocalNumberVar_Add(const ActionCall& call) { Update(call, FrameNumber, Op::Add); }
void LocalNumberVar_AddOne(const ActionCall& call) { Update(call, FrameNumber, Op::AddOne); }
void LocalNumberVar_Divide(const ActionCall& call) { Update(call, FrameNumber, Op::Divide); }
void LocalNumberVar_Get(const ActionCall& call) { Get(call, FrameNumber); }
void LocalNumberVar_GetInteger(const ActionCall& call) { GetInteger(call, FrameNumber); }
void LocalNumberVar_Multiply(const ActionCall& call) { Update(call, FrameNumber, Op::Multiply); }
void LocalNumberVar_Set(const ActionCall& call) { Update(call, FrameNumber, Op::Set); }
void LocalNumberVar_Subtract(const ActionCall& call) { Update(call, FrameNumber, Op::Subtract); }
void LocalNumberVar_SubtractOne(const ActionCall& call)
{
    Update(call, FrameNumber, Op::SubtractOne);
}
