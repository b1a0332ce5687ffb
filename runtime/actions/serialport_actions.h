// The SerialPort object: one communications port, opened by number at 9600 baud, no parity,
// 8 data bits, one stop bit and no flow control, read and written synchronously within its
// time-outs. A port that fails (missing, in use, settings refused, a line the driver cannot
// drive) ends the action with its failure result, never the program; what was read or written
// stays where it is, so that no byte is dropped behind the project's back.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void SerialPort_ClearBreak(const ActionCall& call);
void SerialPort_ClearDtr(const ActionCall& call);
void SerialPort_ClearRts(const ActionCall& call);
void SerialPort_Close(const ActionCall& call);
void SerialPort_GetBaudRate(const ActionCall& call);
void SerialPort_GetTimeouts(const ActionCall& call);
void SerialPort_Open(const ActionCall& call);
void SerialPort_ReadToBuffer(const ActionCall& call);
void SerialPort_ReadByte(const ActionCall& call);
void SerialPort_SetBreak(const ActionCall& call);
void SerialPort_SetDtr(const ActionCall& call);
void SerialPort_SetRts(const ActionCall& call);
void SerialPort_SetBaudRate(const ActionCall& call);
void SerialPort_SetTimeouts(const ActionCall& call);
void SerialPort_SetXoff(const ActionCall& call);
void SerialPort_SetXon(const ActionCall& call);
void SerialPort_WriteFromBuffer(const ActionCall& call);
void SerialPort_WriteByte(const ActionCall& call);
void SerialPort_WriteText(const ActionCall& call);
