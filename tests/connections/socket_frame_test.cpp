// The frame reader and writer on a loopback connection of this process: texts of every length a
// frame can hold arrive whole, a longer one is refused with nothing sent, and frames that
// arrive in pieces or together come apart right.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "runtime/services/socket_frame.h"
#include "tests/connections/far_end.h"

using connections::FrameOf;

namespace {

// Two ends of one loopback connection, the reading end non-blocking as the programs' are.
class Connection {
public:
    Connection()
    {
        SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        writer = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        connect(writer, reinterpret_cast<sockaddr*>(&address), sizeof address);
        reader_ = accept(listener, nullptr, nullptr);
        closesocket(listener);
        u_long nonBlocking = 1;
        ioctlsocket(reader_, FIONBIO, &nonBlocking);
    }
    // Small buffers at both ends and a sending end that does not wait, as a program's socket:
    // a long frame then goes out in several sends.
    void Narrow()
    {
        int size = 4096;
        setsockopt(writer, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
        setsockopt(reader_, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size);
        u_long nonBlocking = 1;
        ioctlsocket(writer, FIONBIO, &nonBlocking);
    }
    ~Connection()
    {
        closesocket(writer);
        closesocket(reader_);
    }
    // Everything that arrives within the time.
    std::string Arrived(size_t atLeast)
    {
        std::string bytes;
        DWORD start = GetTickCount();
        while (bytes.size() < atLeast && GetTickCount() - start < 5000) {
            if (!ReceiveAvailable(reader_, bytes)) break;
            Sleep(5);
        }
        return bytes;
    }

    SOCKET writer = INVALID_SOCKET;

private:
    SOCKET reader_ = INVALID_SOCKET;
};

}  // namespace

TEST(SocketFrame, TextsUpToTheLongestArriveWholeAndLongerOnesAreRefused)
{
    Connection connection;
    const std::string longest(MaxFramePayload, 'L');
    EXPECT_FALSE(SendFramed(connection.writer, longest + "!"));
    EXPECT_TRUE(SendFramed(connection.writer, ""));
    EXPECT_TRUE(SendFramed(connection.writer, "hello"));
    EXPECT_TRUE(SendFramed(connection.writer, std::string(300, 'a')));
    EXPECT_TRUE(SendFramed(connection.writer, longest));
    std::string expected = "0000" + std::string("0005hello") + "012C" + std::string(300, 'a') + "FFFF" + longest;
    EXPECT_EQ(connection.Arrived(expected.size()), expected);
}

TEST(SocketFrame, AFrameBeyondTheConnectionsBuffersIsFinishedWhileTheReaderIsSlow)
{
    Connection connection;
    connection.Narrow();
    const std::string longest(MaxFramePayload, 'S');
    std::string arrived;
    std::thread slowReader([&] {
        Sleep(300);
        arrived = connection.Arrived(longest.size() + 4);
    });
    EXPECT_TRUE(SendFramed(connection.writer, longest));
    slowReader.join();
    EXPECT_EQ(arrived, "FFFF" + longest);
}

TEST(SocketFrame, FramesComeApartWhateverPiecesTheyArriveIn)
{
    std::string pending;
    std::string text;
    EXPECT_FALSE(TakeFrame(pending, text));
    pending = "00";
    EXPECT_FALSE(TakeFrame(pending, text));
    pending += "05ab";
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_EQ(pending, "0005ab");  // kept for the rest
    pending += "cde" + FrameOf("") + FrameOf("two") + "00";
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "abcde");
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_EQ(pending, "00");

    pending = "000ahalf-ready";  // lower-case digits are read as well
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "half-ready");

    // No length to go by: nothing that follows can be trusted to start a frame.
    pending = "12G4abcd" + FrameOf("lost");
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_TRUE(pending.empty());
}
