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
    PendingFrames pending;
    std::string text;
    EXPECT_FALSE(TakeFrame(pending, text));
    pending.bytes = "00";
    EXPECT_FALSE(TakeFrame(pending, text));
    pending.bytes += "05ab";
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_EQ(pending.bytes, "0005ab");  // kept for the rest
    pending.bytes += "cde" + FrameOf("") + FrameOf("two") + "00";
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "abcde");
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "");
    pending.bytes += "03o";   // more arrives while frames are being taken
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "two");
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_EQ(pending.bytes, "0003o");
    pending.bytes += "ne";
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "one");

    pending = {"000ahalf-ready"};  // lower-case digits are read as well
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "half-ready");

    // No length to go by: nothing that follows can be trusted to start a frame.
    pending = {FrameOf("first") + "12G4abcd" + FrameOf("lost")};
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(TakeFrame(pending, text));
    EXPECT_TRUE(pending.bytes.empty());
    pending.bytes = FrameOf("after");
    ASSERT_TRUE(TakeFrame(pending, text));
    EXPECT_EQ(text, "after");
}

// A megabyte of small frames that came in one read: each is taken in turn, in order, without
// the rest being moved up for every one of them. Taking them all takes some tens of
// milliseconds; the limit only tells that from moving the rest each time, which takes seconds.
TEST(SocketFrame, AMegabyteOfSmallFramesInOneReadComesApartInOrderAndQuickly)
{
    const auto payload = [](int i) { return std::string{static_cast<char>(i & 0xFF), static_cast<char>(i >> 8 & 0xFF)}; };
    PendingFrames pending;
    int count = 0;
    while (pending.bytes.size() < (1u << 20)) pending.bytes += "0002" + payload(count++);
    pending.bytes += "00";  // the start of a frame still on its way

    std::string text;
    int taken = 0;
    bool inOrder = true;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000 && TakeFrame(pending, text)) {
        inOrder = inOrder && text == payload(taken);
        ++taken;
    }
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(taken, count);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(pending.bytes == "00") << pending.bytes.size() << " bytes left";
}
