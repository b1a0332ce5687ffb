// Mail over SMTP from a generated program to a real SMTP server on 127.0.0.1, which stores what
// it accepts; the test reads the stored messages.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/engine/object_type.h"
#include "runtime/engine/sockets_scope.h"
#include "runtime/services/smtp_client.h"
#include "tests/e2e/generated_program.h"
#include "tests/internet/host_peer.h"
#include "tests/support/test_support.h"

using namespace e2e;
using internet_test::HostPeer;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The whole text of a file beside the program, read through a DataBuffer (a literal cannot
// hold a line break).
std::string TextOf(const std::string& name)
{
    return "#" + name + ".ReadText<#" + name + ".GetLength<>>";
}

// A listening socket on 127.0.0.1 at a free port, closed with this object.
class Listener {
public:
    explicit Listener(int backlog)
    {
        socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket_, backlog) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { Close(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // A connection that never came is waited for no longer.
    void Close()
    {
        if (socket_ != INVALID_SOCKET) closesocket(socket_);
        socket_ = INVALID_SOCKET;
    }
    SOCKET Socket() const { return socket_; }
    int Port() const { return port_; }

private:
    SOCKET socket_ = INVALID_SOCKET;
    int port_ = 0;
};

bool Say(SOCKET client, const std::string& line)
{
    return send(client, line.data(), static_cast<int>(line.size()), 0) == static_cast<int>(line.size());
}

// A server on 127.0.0.1 that greets with continuation lines ("220-...") and does not end its
// greeting until the client goes or GiveUpMs have passed; then it greets for good and answers
// every command with 250. It serves one connection and lives as long as this object.
class EndlessGreeter {
public:
    static constexpr DWORD GiveUpMs = 8000;

    explicit EndlessGreeter(DWORD pauseMs)
    {
        if (Port()) server_ = std::thread([this, pauseMs] { Serve(pauseMs); });
    }
    ~EndlessGreeter()
    {
        listener_.Close();
        if (server_.joinable()) server_.join();
    }
    EndlessGreeter(const EndlessGreeter&) = delete;
    EndlessGreeter& operator=(const EndlessGreeter&) = delete;

    int Port() const { return listener_.Port(); }

private:
    void Serve(DWORD pauseMs)
    {
        const SOCKET client = accept(listener_.Socket(), nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        const DWORD start = GetTickCount();
        bool there = true;
        while (there && GetTickCount() - start < GiveUpMs) {
            there = Say(client, "220-peer.test is still greeting you, line after line after line\r\n");
            if (pauseMs) Sleep(pauseMs);
        }
        if (there && Say(client, "220 peer.test ready\r\n")) {
            char block[512];
            while (recv(client, block, sizeof block, 0) > 0 && Say(client, "250 OK\r\n")) {
            }
        }
        closesocket(client);
    }

    Listener listener_{1};
    std::thread server_;
};

// A server on 127.0.0.1 that answers every command, and greets, after a pause, as a busy or
// distant server does: 220 to the greeting, 354 to DATA, 250 to the message and every other
// command. It serves connections one after another while it lives and keeps every byte it
// received, so a test sees exactly what the client said.
class AnsweringServer {
public:
    explicit AnsweringServer(DWORD pauseMs = 0)
    {
        if (Port()) server_ = std::thread([this, pauseMs] { Serve(pauseMs); });
    }
    ~AnsweringServer()
    {
        listener_.Close();
        if (server_.joinable()) server_.join();
    }
    AnsweringServer(const AnsweringServer&) = delete;
    AnsweringServer& operator=(const AnsweringServer&) = delete;

    int Port() const { return listener_.Port(); }
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
    // Each line is kept before it is answered: once the client has its answer, the line is here.
    std::string Received() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Serve(DWORD pauseMs)
    {
        for (SOCKET client; (client = accept(listener_.Socket(), nullptr, nullptr)) != INVALID_SOCKET;) {
            Converse(client, pauseMs);
            closesocket(client);
        }
    }

    void Converse(SOCKET client, DWORD pauseMs)
    {
        Sleep(pauseMs);
        bool there = Say(client, "220 peer.test ready\r\n");
        std::string pending;
        bool inData = false;
        char block[4096];
        for (int n = 0; there && (n = recv(client, block, sizeof block, 0)) > 0;) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                received_.append(block, static_cast<size_t>(n));
            }
            pending.append(block, static_cast<size_t>(n));
            for (size_t end; there && (end = pending.find(inData ? "\r\n.\r\n" : "\r\n")) != std::string::npos;) {
                const bool data = pending.compare(0, end, "DATA") == 0 && !inData;
                pending.erase(0, end + (inData ? 5 : 2));
                inData = data;
                Sleep(pauseMs);
                there = Say(client, data ? "354 go on\r\n" : "250 OK\r\n");
            }
        }
    }

    Listener listener_{1};
    std::thread server_;
    mutable std::mutex mutex_;
    std::string received_;
};

}  // namespace

// Each reply has one bound on its size, and the mail one on its time, whatever the reply is made
// of: a server that sends continuation lines fast is left at the size bound, one that sends them
// slowly at the deadline, which the client is given.
TEST(SmtpMail, AGreetingThatNeverEndsIsLeftAtTheReplysSizeOrDeadline)
{
    SocketsScope sockets(true);
    struct Case {
        DWORD pauseMs;          // between the server's lines
        DWORD mailTimeoutMs;    // the client's bound on the whole mail
    };
    const Case cases[] = {
        {0, CSmtpClient::DefaultMailTimeoutMs},
        {20, 500},
    };
    for (const Case& c : cases) {
        EndlessGreeter server(c.pauseMs);
        ASSERT_NE(server.Port(), 0);
        CSmtpClient client(c.mailTimeoutMs);
        const DWORD start = GetTickCount();
        EXPECT_FALSE(client.Connect("127.0.0.1:" + std::to_string(server.Port()), 0)) << c.pauseMs;
        EXPECT_LT(GetTickCount() - start, EndlessGreeter::GiveUpMs / 2) << c.pauseMs;
        EXPECT_FALSE(client.IsConnected()) << c.pauseMs;
    }
}

// One mail has one deadline, however many recipients it has: a server that takes its time over
// every reply, each well within the deadline, can no longer hold the program's one thread for
// longer by being given more recipients. A quick server takes many of them in time.
TEST(SmtpMail, OneDeadlineBoundsTheWholeMailWhateverTheNumberOfRecipients)
{
    SocketsScope sockets(true);
    constexpr DWORD DeadlineMs = 2000;
    struct Case {
        DWORD pauseMs;    // before each reply of the server
        int recipients;   // the mail takes recipients + 5 replies
        bool sent;
    };
    const Case cases[] = {
        {0, 40, true},
        {150, 1, true},     // 0.9 s
        {150, 20, false},   // would take 3.75 s
    };
    for (const Case& c : cases) {
        AnsweringServer server(c.pauseMs);
        ASSERT_NE(server.Port(), 0);
        CSmtpClient client(DeadlineMs);
        client.SetSenderAddress("sender@example.test");
        for (int i = 0; i < c.recipients; ++i) client.AddRecipient(std::to_string(i) + "@example.test", "");
        client.SetBody("text");
        const DWORD start = GetTickCount();
        const bool sent = client.Connect("127.0.0.1:" + std::to_string(server.Port()), 0) && client.SendMail();
        const DWORD took = GetTickCount() - start;
        EXPECT_EQ(sent, c.sent) << c.recipients;
        EXPECT_LT(took, DeadlineMs + 1000) << c.recipients;
        if (!c.sent) {
            EXPECT_FALSE(client.IsConnected()) << c.recipients;
        }
    }
}

// A server whose queue of connections is full never takes the connection; the attempt is given
// up at the mail's deadline, not after the system's own minutes of retries.
TEST(SmtpMail, AServerThatNeverTakesTheConnectionIsLeftAtTheDeadline)
{
    SocketsScope sockets(true);
    Listener full(0);
    ASSERT_NE(full.Port(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(full.Port()));
    // Fills the queue: connections go in until one is no longer taken.
    std::vector<SOCKET> waiting;
    for (bool taken = true; taken && waiting.size() < 64;) {
        const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(s, &writable);
        timeval wait{0, 500000};
        taken = select(0, nullptr, &writable, nullptr, &wait) == 1;
        waiting.push_back(s);
    }
    ASSERT_LT(waiting.size(), 64u);

    constexpr DWORD DeadlineMs = 1500;
    CSmtpClient client(DeadlineMs);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(client.Connect("127.0.0.1:" + std::to_string(full.Port()), 0));
    EXPECT_LT(GetTickCount() - start, DeadlineMs + 1000);
    EXPECT_FALSE(client.IsConnected());
    for (SOCKET s : waiting) closesocket(s);
}

// An address is written between angle brackets: one that holds a bracket itself would close
// them early and make the rest of the command parameters of its own. Such a mail is refused
// before any of it reaches the server.
TEST(SmtpMail, AnAddressHoldingAnAngleBracketIsRefusedBeforeAnyCommand)
{
    SocketsScope sockets(true);
    struct Case {
        const char* sender;
        const char* recipient;
        bool sent;
    };
    const Case cases[] = {
        {"s@example.test", "a@example.test", true},
        {"s@example.test", "a@example.test> NOTIFY=SUCCESS", false},
        {"s@example.test> BODY=8BITMIME", "a@example.test", false},
        {"s@example.test", "<a@example.test>", false},
        {"<s@example.test", "a@example.test", false},
    };
    for (const Case& c : cases) {
        AnsweringServer server;
        ASSERT_NE(server.Port(), 0);
        CSmtpClient client;
        ASSERT_TRUE(client.Connect(server.Address(), 0)) << c.recipient;
        client.SetSenderAddress(c.sender);
        client.AddRecipient(c.recipient, "");
        client.SetBody("text");
        EXPECT_EQ(client.IsSendable(), c.sent) << c.sender << " " << c.recipient;
        EXPECT_EQ(client.SendMail(), c.sent) << c.sender << " " << c.recipient;
        EXPECT_TRUE(client.Quit());
        const std::string received = server.Received();
        if (c.sent)
            EXPECT_EQ(received.rfind("HELO 127.0.0.1\r\nMAIL FROM: <s@example.test>\r\n"
                                     "RCPT TO: <a@example.test>\r\nDATA\r\n", 0), 0u) << received;
        else
            EXPECT_EQ(received, "HELO 127.0.0.1\r\nQUIT\r\n") << c.sender << " " << c.recipient;
    }
}

// The sender's name is a quoted string in the From line: a quote or a backslash in it is
// escaped, so the line names the sender the author wrote and nothing else.
TEST(SmtpMail, TheSenderNameGoesOutAsAQuotedString)
{
    SocketsScope sockets(true);
    struct Case {
        const char* name;
        const char* from;
    };
    const Case cases[] = {
        {"Test Sender", R"(FROM: "Test Sender"<s@example.test>)"},
        {R"(Ann "the boss" Smith)", R"(FROM: "Ann \"the boss\" Smith"<s@example.test>)"},
        {R"(C:\mail\)", R"(FROM: "C:\\mail\\"<s@example.test>)"},
        {R"(x"<evil@example.test>, ")", R"(FROM: "x\"<evil@example.test>, \""<s@example.test>)"},
    };
    for (const Case& c : cases) {
        AnsweringServer server;
        ASSERT_NE(server.Port(), 0);
        CSmtpClient client;
        ASSERT_TRUE(client.Connect(server.Address(), 0)) << c.name;
        client.SetSenderName(c.name);
        client.SetSenderAddress("s@example.test");
        client.AddRecipient("a@example.test", "");
        client.SetBody("text");
        EXPECT_TRUE(client.SendMail()) << c.name;
        EXPECT_TRUE(client.Quit());
        const std::string received = server.Received();
        EXPECT_NE(received.find(std::string("\r\n") + c.from + "\r\nTo: <a@example.test>\r\n"), std::string::npos)
            << received;
    }
}

// The mail action end to end: a recipient or sender with an angle bracket answers "0" and the
// server hears nothing of it; a sender name with quotes and a backslash reaches it quoted.
TEST(SmtpMail, TheMailActionRefusesBracketedAddressesAndQuotesTheSenderName)
{
    SocketsScope sockets(true);
    AnsweringServer server;
    ASSERT_NE(server.Port(), 0);

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    project.AddObject(main, TypeFile, "Log");
    project.AddObject(main, TypeDataBuffer, "Name");
    const auto send = [&](const std::string& name, const std::string& sender, const std::string& to) {
        return "#Log.WriteLine<#Net.SendSmtpMail<" + Quoted(server.Address()) + ", " + name + ", " + sender +
               ", " + to + R"(, "Hello", "text">>)";
    };
    const std::string from = Quoted("sender@example.test");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Name.LoadFile<" + Beside("name.txt") + ">",
        send(Quoted("n"), from, Quoted("a@example.test> NOTIFY=SUCCESS")),
        send(Quoted("n"), Quoted("sender@example.test> BODY=8BITMIME"), Quoted("a@example.test")),
        send(TextOf("Name"), from, Quoted("a@example.test")),
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    ASSERT_TRUE(WriteFileBytes(folder.File("name.txt"), R"(Ann "the boss" \ Smith)"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    ASSERT_EQ(program.Wait(30000), 0u);

    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), "0\r\n0\r\n1\r\n");
    const std::string received = server.Received();
    EXPECT_EQ(received.rfind("HELO 127.0.0.1\r\nMAIL FROM: <sender@example.test>\r\n"
                             "RCPT TO: <a@example.test>\r\nDATA\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("\r\nFROM: \"Ann \\\"the boss\\\" \\\\ Smith\"<sender@example.test>\r\n"),
              std::string::npos) << received;
    EXPECT_EQ(received.find("HELO", 1), std::string::npos) << received;   // one conversation only
}

TEST(SmtpMail, TwoRecipientsGetOneMessageWithEveryLineIntactAndRefusalsAnswerZero)
{
    HostPeer smtp("smtp");
    ASSERT_NE(smtp.Port(), 0) << smtp.Log();
    const std::string server = Quoted("127.0.0.1:" + std::to_string(smtp.Port()));

    TestProject project;
    DialogRecord* main = project.AddDialog("MAIN");
    project.AddObject(main, TypeInternet, "Net");
    project.AddObject(main, TypeFile, "Log");
    project.AddObject(main, TypeDataBuffer, "Body");
    project.AddObject(main, TypeDataBuffer, "Evil");
    const auto send = [&](const std::string& sender, const std::string& to, const std::string& subject,
                          const std::string& body) {
        return "#Log.WriteLine<#Net.SendSmtpMail<" + server + ", \"Test Sender\", " + sender + ", " + to + ", " +
               subject + ", " + body + ">>";
    };
    const std::string from = Quoted("sender@example.test");
    project.SetEvent(main->DialogObject(), 16, {
        "#Log.Open<" + Beside("log.txt") + R"(, "WRITE">)",
        "#Body.LoadFile<" + Beside("body.txt") + ">",
        "#Evil.LoadFile<" + Beside("evil.txt") + ">",
        send(from, Quoted("a@example.test;b@example.test"), Quoted("Greetings"), TextOf("Body")),
        // Blanks around an address go, a trailing separator gives no recipient; an empty
        // subject and text go as one blank.
        send(from, Quoted("c@example.test, d@example.test ;"), Quoted(""), Quoted("")),
        send(from, Quoted("a@example.test;refused@example.test"), Quoted("Refused"), Quoted("x")),
        send(Quoted(""), Quoted("a@example.test"), Quoted("No sender"), Quoted("x")),
        send(from, Quoted("a@example.test"), TextOf("Evil"), Quoted("x")),
        send(from, TextOf("Evil"), Quoted("Injected recipient"), Quoted("x")),
        "#Log.WriteLine<#Net.SendSmtpMail<\"127.0.0.1:1\", \"n\", " + from + R"(, "a@example.test", "s", "t">>)",
        "#Log.Close<>",
        "#Application.EndApplication<>",
    });

    TempFolder folder;
    const std::string path = project.Build(folder.Path());
    // A lone "." would end the message early if it went out as it stands.
    ASSERT_TRUE(WriteFileBytes(folder.File("body.txt"), "First line\r\n.\r\n.hidden\r\nlast line"));
    ASSERT_TRUE(WriteFileBytes(folder.File("evil.txt"), "x@example.test>\r\nRCPT TO: <d@example.test>\r\nBcc: d@example.test"));
    probe::Process program;
    ASSERT_TRUE(program.Start(path));
    ASSERT_EQ(program.Wait(30000), 0u);

    EXPECT_EQ(ReadFileBytes(folder.File("log.txt")), "1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(ReadFileBytes(smtp.File("mail-1.env")),
              "MAIL FROM sender@example.test\nRCPT TO a@example.test\nRCPT TO b@example.test\n");
    const std::string first = ReadFileBytes(smtp.File("mail-1.eml"));
    const size_t bodyAt = first.find("\r\n\r\n");
    ASSERT_NE(bodyAt, std::string::npos) << first;
    const std::string header = first.substr(0, bodyAt + 2);
    EXPECT_NE(header.find("\r\nTo: <a@example.test>,<b@example.test>\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nFROM: \"Test Sender\"<sender@example.test>\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nSubject: Greetings\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nReply-To: sender@example.test\r\n"), std::string::npos) << header;
    EXPECT_EQ(first.substr(bodyAt + 4), "First line\r\n.\r\n.hidden\r\nlast line\r\n");

    EXPECT_EQ(ReadFileBytes(smtp.File("mail-2.env")),
              "MAIL FROM sender@example.test\nRCPT TO c@example.test\nRCPT TO d@example.test\n");
    const std::string second = ReadFileBytes(smtp.File("mail-2.eml"));
    EXPECT_NE(second.find("\r\nTo: <c@example.test>,<d@example.test>\r\n"), std::string::npos) << second;
    EXPECT_NE(second.find("\r\nSubject:  \r\n"), std::string::npos) << second;
    // Refused, without sender, or with a line break in a header or command text: nothing stored.
    EXPECT_EQ(GetFileAttributesA(smtp.File("mail-3.eml").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SmtpMail, BodyLinesAreSentWithTransparencyAndCrlfLineEnds)
{
    struct Case {
        const char* body;
        const char* sent;
    };
    const Case cases[] = {
        {"", "\r\n.\r\n"},
        {".", "..\r\n.\r\n"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb\r\n.\r\n"},
        {"a\n.b\rc", "a\r\n..b\r\nc\r\n.\r\n"},
        {"x.y\r\n", "x.y\r\n\r\n.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(SmtpDataBlock(c.body), c.sent) << c.body;
}

TEST(SmtpMail, DateIsWrittenInTheMailFormat)
{
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDayOfWeek = 4;
    time.wDay = 7;
    time.wHour = 8;
    time.wMinute = 5;
    time.wSecond = 9;
    EXPECT_EQ(SmtpDate(time), "Thu, 07 Dec 2026 08:05:09 +0000");
}

TEST(SmtpMail, HeaderNamesTheSenderOnlyWithANameAndNeedsARecipient)
{
    CSmtpClient client;
    client.SetSenderAddress("s@example.test");
    EXPECT_EQ(client.FormatHeader(), "");
    EXPECT_FALSE(client.IsSendable());
    EXPECT_FALSE(client.AddRecipient("", ""));
    ASSERT_TRUE(client.AddRecipient("a@example.test", ""));
    const std::string header = client.FormatHeader();
    EXPECT_EQ(header.rfind("DATE: ", 0), 0u) << header;
    EXPECT_EQ(header.find("FROM:"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nTo: <a@example.test>\r\nCc: \r\nMIME-Version: 1.0\r\n"
                          "Content-type: text/plain; charset=US-ASCII\r\n\r\n"), std::string::npos) << header;
    EXPECT_TRUE(client.IsSendable());
    client.SetSubject("Hi\r\nBcc: x@example.test");
    EXPECT_FALSE(client.IsSendable());
    EXPECT_FALSE(client.SendMail());   // refused before anything is sent (it is not even connected)
}
