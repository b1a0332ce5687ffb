/*
 * Drives a Windows communications port through a single handle that Open obtains and Close gives
 * up. Settings changes read the port's current DCB, alter some fields and write it back, so the
 * rest stay as the driver had them. Failing system calls after the open pass through Check, which
 * turns them into an exception carrying the thread's last error code. The line-control methods all
 * go through Escape with a different function code.
 */
#include "runtime/services/serial_port.h"

#include <iterator>
#include <string>

namespace {

void Check(BOOL succeeded)
{
    // Nothing may run between the failed call and this one, since the code is taken from
    // GetLastError and another system call could overwrite it.
    if (!succeeded) ThrowSerialException();
}

// Both tables are indexed by the class's enums, so their order must follow those. ParityOdd is 3
// and picks ODDPARITY, whose own value is 1.
constexpr BYTE ParityTable[] = {EVENPARITY, MARKPARITY, NOPARITY, ODDPARITY, SPACEPARITY};
constexpr BYTE StopBitsTable[] = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};

template <typename Table>
bool InTable(const Table& table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < std::size(table);
}

void ApplyFlow(DCB& dcb, int flow)
{
    // An unknown flow value, such as 6, returns before any field is touched.
    if (flow < CTqSerialPort::FlowNone || flow > CTqSerialPort::FlowXonXoff) return;
    dcb.fDsrSensitivity = FALSE;
    bool cts = flow == CTqSerialPort::FlowCtsRts || flow == CTqSerialPort::FlowCtsDtr;
    bool dsr = flow == CTqSerialPort::FlowDsrRts || flow == CTqSerialPort::FlowDsrDtr;
    bool xon = flow == CTqSerialPort::FlowXonXoff;
    // Output waits on at most one of CTS and DSR: FlowDsrDtr sets dsr, leaves cts false and below
    // selects the DTR handshake for input.
    dcb.fOutxCtsFlow = cts;
    dcb.fOutxDsrFlow = dsr;
    dcb.fOutX = xon;
    dcb.fInX = xon;
    if (flow == CTqSerialPort::FlowCtsRts || flow == CTqSerialPort::FlowDsrRts)
        dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    if (flow == CTqSerialPort::FlowCtsDtr || flow == CTqSerialPort::FlowDsrDtr)
        dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    if (xon) {
        dcb.XonChar = 17;
        dcb.XoffChar = 19;
        // Both limits are bytes of the input buffer: XOFF goes out when less than XoffLim is free,
        // XON once less than XonLim is in use.
        dcb.XonLim = 100;
        dcb.XoffLim = 100;
    }
}

}  // namespace

std::string CTqSerialPortException::GetErrorMessage() const
{
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in text, hence the
    // cast; LocalFree must release it.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, errorCode_, MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT),
                                  reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : std::string();
    if (text) LocalFree(text);
    return message;
}

void ThrowSerialException(DWORD errorCode)
{
    throw CTqSerialPortException(errorCode ? errorCode : GetLastError());
}

void CTqSerialPort::Open(int number, DWORD baudRate, int parity, BYTE dataBits, int stopBits,
                         int flow, bool overlapped)
{
    // The port is opened unshared, so reopening the same number would fail while the old handle is
    // still held.
    Close();
    std::string name = "\\\\.\\COM" + std::to_string(number);
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                overlapped ? FILE_FLAG_OVERLAPPED : 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowSerialException();
    // Stored before the settings are applied because GetState works on handle_.
    handle_ = handle;
    overlapped_ = overlapped;

    DCB dcb = GetState();
    dcb.BaudRate = baudRate;
    if (InTable(ParityTable, parity)) dcb.Parity = ParityTable[parity];
    dcb.ByteSize = dataBits;
    if (InTable(StopBitsTable, stopBits)) dcb.StopBits = StopBitsTable[stopBits];
    ApplyFlow(dcb, flow);
    Check(SetCommState(handle_, &dcb));
}

void CTqSerialPort::Close()
{
    // Also reached from the destructor and from Open on a port that was never opened, so a closed
    // port must pass through harmlessly.
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    overlapped_ = false;
}

DWORD CTqSerialPort::Read(void* buffer, DWORD count)
{
    DWORD read = 0;
    // Running into a time-out is no failure: ReadFile succeeds with fewer bytes than asked,
    // possibly 0, so callers must look at the returned count.
    Check(ReadFile(handle_, buffer, count, &read, nullptr));
    return read;
}

DWORD CTqSerialPort::Write(const void* buffer, DWORD count)
{
    DWORD written = 0;
    Check(WriteFile(handle_, buffer, count, &written, nullptr));
    return written;
}

void CTqSerialPort::SetBreak() { Check(SetCommBreak(handle_)); }
void CTqSerialPort::ClearBreak() { Check(ClearCommBreak(handle_)); }
void CTqSerialPort::Escape(DWORD function) { Check(EscapeCommFunction(handle_, function)); }
void CTqSerialPort::SetDTR() { Escape(SETDTR); }
void CTqSerialPort::ClearDTR() { Escape(CLRDTR); }
void CTqSerialPort::SetRTS() { Escape(SETRTS); }
void CTqSerialPort::ClearRTS() { Escape(CLRRTS); }
void CTqSerialPort::SetXon() { Escape(SETXON); }
void CTqSerialPort::SetXoff() { Escape(SETXOFF); }

DCB CTqSerialPort::GetState()
{
    DCB dcb{};
    // GetCommState expects the structure's size to be filled in beforehand.
    dcb.DCBlength = sizeof dcb;
    Check(GetCommState(handle_, &dcb));
    return dcb;
}

DWORD CTqSerialPort::GetBaudRate()
{
    return GetState().BaudRate;
}

void CTqSerialPort::SetBaudRate(DWORD baudRate)
{
    DCB dcb = GetState();
    dcb.BaudRate = baudRate;
    Check(SetCommState(handle_, &dcb));
}

void CTqSerialPort::ClearWriteBuffer() { Check(PurgeComm(handle_, PURGE_TXCLEAR)); }
void CTqSerialPort::ClearReadBuffer() { Check(PurgeComm(handle_, PURGE_RXCLEAR)); }

void CTqSerialPort::SetTimeouts(const COMMTIMEOUTS& timeouts)
{
    // SetCommTimeouts takes a non-const pointer, so it gets a copy.
    COMMTIMEOUTS copy = timeouts;
    Check(SetCommTimeouts(handle_, &copy));
}

COMMTIMEOUTS CTqSerialPort::GetTimeouts()
{
    COMMTIMEOUTS timeouts{};
    Check(GetCommTimeouts(handle_, &timeouts));
    return timeouts;
}
