// A communications port used synchronously: every read and write is one ReadFile or WriteFile
// that waits at most as long as the port's time-outs allow. Every failing system call throws
// CTqSerialPortException with the system's error code.
#pragma once
#include <windows.h>

#include <string>

class CTqSerialPortException {
public:
    explicit CTqSerialPortException(DWORD errorCode) : errorCode_(errorCode) {}
    DWORD ErrorCode() const { return errorCode_; }
    // The system's text for the code; empty when the system has none.
    std::string GetErrorMessage() const;

private:
    DWORD errorCode_;
};

// Throws with the code, or with GetLastError's when the code is 0.
[[noreturn]] void ThrowSerialException(DWORD errorCode = 0);

class CTqSerialPort {
public:
    // Indexes of the settings Open takes; others leave the port's setting as it is.
    enum Parity { ParityEven, ParityMark, ParityNone, ParityOdd, ParitySpace };
    enum StopBits { StopBitsOne, StopBitsOneAndHalf, StopBitsTwo };
    enum Flow { FlowNone, FlowCtsRts, FlowCtsDtr, FlowDsrRts, FlowDsrDtr, FlowXonXoff };

    CTqSerialPort() = default;
    ~CTqSerialPort() { Close(); }
    CTqSerialPort(const CTqSerialPort&) = delete;
    CTqSerialPort& operator=(const CTqSerialPort&) = delete;

    // Opens "\\.\COM<number>" for exclusive use. A failure after the port opened (its
    // settings refused) leaves it open with the driver's settings.
    void Open(int number, DWORD baudRate, int parity, BYTE dataBits, int stopBits, int flow,
              bool overlapped);
    void Close();
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

    DWORD Read(void* buffer, DWORD count);
    DWORD Write(const void* buffer, DWORD count);

    void SetBreak();
    void ClearBreak();
    void SetDTR();
    void ClearDTR();
    void SetRTS();
    void ClearRTS();
    void SetXon();
    void SetXoff();

    DWORD GetBaudRate();
    void SetBaudRate(DWORD baudRate);
    void ClearWriteBuffer();
    void ClearReadBuffer();
    void SetTimeouts(const COMMTIMEOUTS& timeouts);
    COMMTIMEOUTS GetTimeouts();

private:
    DCB GetState();
    void Escape(DWORD function);

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool overlapped_ = false;
};
