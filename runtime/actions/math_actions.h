// The Math object's actions: pure functions of their parameters. Angles are in degrees, converted
// with pi taken as 3.141593, as projects have always computed them.
#pragma once
#include "runtime/engine/action_dispatcher.h"

// Declares handlers of one shape: parameters come out of the ActionCall, the result goes back into
// it and nothing is returned. Where a result has two coordinates there is a handler for each, so
// Math_PointTowardX and Math_PointTowardY are called with the same five parameters to get one
// point.
void Math_Abs(const ActionCall& call);
void Math_Acos(const ActionCall& call);
void Math_Asin(const ActionCall& call);
void Math_Atan(const ActionCall& call);
void Math_BitAnd(const ActionCall& call);
void Math_GetBit(const ActionCall& call);
void Math_BitLength(const ActionCall& call);
void Math_BitOr(const ActionCall& call);
void Math_BitXor(const ActionCall& call);
void Math_Cos(const ActionCall& call);
void Math_Distance(const ActionCall& call);
void Math_Distance3D(const ActionCall& call);
void Math_Exp(const ActionCall& call);
void Math_GetAngle(const ActionCall& call);
void Math_Log(const ActionCall& call);
void Math_Mod(const ActionCall& call);
void Math_Pi(const ActionCall& call);
// Tells three cases apart (1 inside, 0 on the edge, -1 outside), while the rectangle and triangle
// tests answer only 1 or 0.
void Math_PointInCircle(const ActionCall& call);
void Math_PointInRect(const ActionCall& call);
void Math_PointInTriangle(const ActionCall& call);
void Math_Pow(const ActionCall& call);
void Math_Random(const ActionCall& call);
void Math_Round(const ActionCall& call);
void Math_RoundTo(const ActionCall& call);
void Math_Sin(const ActionCall& call);
void Math_Sqrt(const ActionCall& call);
void Math_Tan(const ActionCall& call);
void Math_PointTowardX(const ActionCall& call);
void Math_PointTowardY(const ActionCall& call);
