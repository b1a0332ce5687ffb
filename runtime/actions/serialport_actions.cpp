/*
 * Operates the one serial port an object holds: opens it, switches its lines, and moves bytes and
 * texts through it. Most handlers pass a step to OnPort, which runs it only on an open port and
 * absorbs a port exception. Handlers with a result therefore set the failure answer first and
 * overwrite it inside the step, once the port call has returned. The two buffer handlers exchange
 * their bytes with the memory file of a DataBuffer object.
 */
#include "runtime/actions/serialport_actions.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/services/serial_port.h"

namespace {

constexpr DWORD OpeningBaudRate = 9600;
constexpr DWORD OpeningTimeoutMs = 3000;
constexpr size_t BufferGrowStep = 1024;

// A read returns what has arrived, waiting at most the time for the first byte.
COMMTIMEOUTS TimeoutsOf(DWORD milliseconds)
{
    // Zero initialisation leaves both multipliers at 0, so the total time does not grow with the
    // number of bytes: with 3000, a write of 10 bytes and one of 1000 have the same limit.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = milliseconds;
    timeouts.WriteTotalTimeoutConstant = milliseconds;
    return timeouts;
}

// An object can hold a port that is closed, after Close or a failed Open, so a non-null pointer
// alone is not enough.
CTqSerialPort* OpenPort(const ActionCall& call)
{
    CTqSerialPort* port = call.object.m_pSerialPort.get();
    return port && port->IsOpen() ? port : nullptr;
}

// Runs a step on the open port; a port error ends it and leaves the result as it was.
template <typename Step>
void OnPort(const ActionCall& call, Step step)
{
    CTqSerialPort* port = OpenPort(call);
    if (!port) return;
    try {
        step(*port);
    } catch (const CTqSerialPortException&) {
    }
}

// The member function is a template argument, not a captured value, so each line action below is
// its own instantiation and the lambda needs no capture for it.
template <void (CTqSerialPort::*Line)()>
void Signal(const ActionCall& call)
{
    OnPort(call, [](CTqSerialPort& port) { (port.*Line)(); });
}

}  // namespace

void SerialPort_ClearBreak(const ActionCall& call) { Signal<&CTqSerialPort::ClearBreak>(call); }
void SerialPort_ClearDtr(const ActionCall& call) { Signal<&CTqSerialPort::ClearDTR>(call); }
void SerialPort_ClearRts(const ActionCall& call) { Signal<&CTqSerialPort::ClearRTS>(call); }
void SerialPort_SetBreak(const ActionCall& call) { Signal<&CTqSerialPort::SetBreak>(call); }
void SerialPort_SetDtr(const ActionCall& call) { Signal<&CTqSerialPort::SetDTR>(call); }
void SerialPort_SetRts(const ActionCall& call) { Signal<&CTqSerialPort::SetRTS>(call); }
void SerialPort_SetXoff(const ActionCall& call) { Signal<&CTqSerialPort::SetXoff>(call); }
void SerialPort_SetXon(const ActionCall& call) { Signal<&CTqSerialPort::SetXon>(call); }

void SerialPort_Close(const ActionCall& call)
{
    // The object keeps the closed port; later actions are turned away by OpenPort until Open
    // replaces it.
    if (CTqSerialPort* port = OpenPort(call)) port->Close();
}

// The previous port closes first. A port that does not open leaves the object with a closed
// one; one whose settings are refused stays open with the driver's settings.
void SerialPort_Open(const ActionCall& call)
{
    int number = call.ReadInt();
    // The old port goes before the new one is opened, because Windows does not share a serial port
    // between handles: opening the same number again would otherwise fail.
    call.object.m_pSerialPort.reset();
    call.object.m_pSerialPort = std::make_unique<CTqSerialPort>();
    try {
        CTqSerialPort& port = *call.object.m_pSerialPort;
        port.Open(number, OpeningBaudRate, CTqSerialPort::ParityNone, 8, CTqSerialPort::StopBitsOne,
                  CTqSerialPort::FlowNone, false);
        // Reached only when Open did not throw.
        port.SetTimeouts(TimeoutsOf(OpeningTimeoutMs));
    } catch (const CTqSerialPortException&) {
    }
}

void SerialPort_SetBaudRate(const ActionCall& call)
{
    int rate = call.ReadInt();
    // Tested before the cast to an unsigned type, where -1 would become 4294967295.
    if (rate <= 0) return;
    OnPort(call, [rate](CTqSerialPort& port) { port.SetBaudRate(static_cast<DWORD>(rate)); });
}

// A negative time would wait for ever.
void SerialPort_SetTimeouts(const ActionCall& call)
{
    int milliseconds = call.ReadInt();
    if (milliseconds < 0) return;
    OnPort(call, [milliseconds](CTqSerialPort& port) { port.SetTimeouts(TimeoutsOf(static_cast<DWORD>(milliseconds))); });
}

void SerialPort_GetBaudRate(const ActionCall& call)
{
    call.SetResult("0");
    OnPort(call, [&](CTqSerialPort& port) { call.SetResultInt(static_cast<int>(port.GetBaudRate())); });
}

void SerialPort_GetTimeouts(const ActionCall& call)
{
    // -1 rather than 0 marks the failure, since SetTimeouts accepts 0 as a time.
    call.SetResult("-1");
    OnPort(call, [&](CTqSerialPort& port) {
        // One field is enough to answer, as TimeoutsOf gives reads and writes the same constant.
        call.SetResultInt(static_cast<int>(port.GetTimeouts().ReadTotalTimeoutConstant));
    });
}

void SerialPort_ReadByte(const ActionCall& call)
{
    // Bytes answer 0 to 255, so -1 cannot be mistaken for data.
    call.SetResult("-1");
    OnPort(call, [&](CTqSerialPort& port) {
        unsigned char byte = 0;
        if (port.Read(&byte, 1) == 1) call.SetResultInt(byte);
    });
}

// The buffer is emptied before the read, so a read that brings nothing leaves it empty.
void SerialPort_ReadToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    int count = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    // These tests come before the buffer is replaced, so a refused call leaves its contents alone.
    if (!OpenPort(call) || !buffer || count <= 0) return;
    buffer->m_pMemFile = std::make_unique<CMemoryFile>(BufferGrowStep);
    OnPort(call, [&](CTqSerialPort& port) {
        std::vector<char> bytes;
        try {
            bytes.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc&) {
            return;  // a count beyond the memory: nothing read
        }
        // The port may deliver fewer bytes than asked for; from here on only the number read
        // counts, not the size of the vector.
        DWORD read = port.Read(bytes.data(), static_cast<DWORD>(bytes.size()));
        if (read == 0) return;
        CMemoryFile& file = *buffer->m_pMemFile;
        if (!file.Write(bytes.data(), read)) return;
        // Writing moved the position to the end; the next read from the buffer should start at the
        // first new byte.
        file.SeekToBegin();
        call.SetResultInt(static_cast<int>(read));
    });
}

// Sends from the buffer's start, whatever its position, which stays where it was.
void SerialPort_WriteFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    int count = call.ReadInt();
    call.SetResult("0");
    CMemoryFile* file = FindBufferFile(call, id);
    if (!OpenPort(call) || !file) return;
    std::string_view contents = ContentsOf(*file);
    // -1 means the whole buffer, and other negative counts mean nothing. With 10 bytes held, -1
    // gives 10, 4 gives 4, 50 is cut to 10 below, and -5 gives 0.
    size_t n = count == -1 ? contents.size() : static_cast<size_t>(count < 0 ? 0 : count);
    if (n > contents.size()) n = contents.size();
    if (n == 0) return;
    OnPort(call, [&](CTqSerialPort& port) {
        call.SetResultInt(static_cast<int>(port.Write(contents.data(), static_cast<DWORD>(n))));
    });
}

void SerialPort_WriteByte(const ActionCall& call)
{
    int value = call.ReadInt();
    call.SetResult("0");
    // A value outside one byte is refused instead of being cut to its low 8 bits, as the cast
    // would do with 256.
    if (value < 0 || value > 255) return;
    OnPort(call, [&](CTqSerialPort& port) {
        unsigned char byte = static_cast<unsigned char>(value);
        call.SetResultInt(static_cast<int>(port.Write(&byte, 1)));
    });
}

void SerialPort_WriteText(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    call.SetResult("0");
    OnPort(call, [&](CTqSerialPort& port) {
        // The length comes from the string, so no terminator or line ending is added.
        call.SetResultInt(static_cast<int>(port.Write(text.data(), static_cast<DWORD>(text.size()))));
    });
}
