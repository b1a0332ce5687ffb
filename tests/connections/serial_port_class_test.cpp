// The serial port class itself on COM5 (a socat pty pair behind it): its errors carry the
// system's code and text, its settings go to the driver and a read with nothing arriving ends at
// the time-out. (Wine does not keep a port to its first opener, so that is not looked at here.)
#include <gtest/gtest.h>

#include "tests/connections/far_end.h"  // first: its sockets header must come before windows.h
#include "runtime/services/serial_port.h"

using connections::FarEnd;

namespace {

DWORD OpenFails(CTqSerialPort& port, int number)
{
    try {
        port.Open(number, 9600, CTqSerialPort::ParityNone, 8, CTqSerialPort::StopBitsOne, CTqSerialPort::FlowNone, false);
    } catch (const CTqSerialPortException& error) {
        EXPECT_FALSE(error.GetErrorMessage().empty()) << error.ErrorCode();
        return error.ErrorCode();
    }
    return ERROR_SUCCESS;
}

}  // namespace

TEST(SerialPortClass, ErrorsCarryTheSystemsCodeAndAPortOpensAgainAfterItsClose)
{
    CTqSerialPort missing;
    EXPECT_EQ(OpenFails(missing, 9), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_THROW(missing.GetBaudRate(), CTqSerialPortException);

    FarEnd peer;
    ASSERT_TRUE(peer.Ready());
    ASSERT_EQ(peer.Ask("pty").rfind("ok ", 0), 0u);
    CTqSerialPort port;
    ASSERT_EQ(OpenFails(port, 5), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_THROW(port.GetBaudRate(), CTqSerialPortException);
    EXPECT_EQ(OpenFails(port, 5), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(port.GetBaudRate(), 9600u);
}

TEST(SerialPortClass, SettingsReachTheDriverAndAQuietReadEndsAtTheTimeOut)
{
    FarEnd peer;
    ASSERT_TRUE(peer.Ready());
    ASSERT_EQ(peer.Ask("pty").rfind("ok ", 0), 0u);
    CTqSerialPort port;
    port.Open(5, 19200, CTqSerialPort::ParityNone, 8, CTqSerialPort::StopBitsOne, CTqSerialPort::FlowXonXoff, false);
    EXPECT_EQ(port.GetBaudRate(), 19200u);

    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = 300;
    port.SetTimeouts(timeouts);
    EXPECT_EQ(port.GetTimeouts().ReadTotalTimeoutConstant, 300u);
    char byte = 0;
    DWORD start = GetTickCount();
    EXPECT_EQ(port.Read(&byte, 1), 0u);
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 250u);
    EXPECT_LT(waited, 3000u);
}
