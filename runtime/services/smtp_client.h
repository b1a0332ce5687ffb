// Sends one plain-text mail over SMTP with blocking Windows Sockets calls. Every reply of the
// server is read and its code checked, so a refused mail is a failure, not a success; texts
// that end up in commands or header lines may not hold a line break, nor an address an angle
// bracket, the sender's name goes out as a quoted string, and the body with the transparency
// procedure, so nothing the project passes on can add a command, a parameter or a header.
// Failures are also written as a line to standard output.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CSmtpClient {
public:
    // How long one mail may take, from the connection to the server's last reply, whatever the
    // number of recipients; past it the connection is given up and the mail fails. The program
    // has one thread: a server that stops answering, keeps sending lines or answers every
    // command slowly must not hold it for longer.
    static constexpr DWORD DefaultMailTimeoutMs = 120000;
    // A reply longer than this is no server's honest answer.
    static constexpr size_t LongestReply = 65536;

    explicit CSmtpClient(DWORD mailTimeoutMs = DefaultMailTimeoutMs) : mailTimeoutMs_(mailTimeoutMs) {}
    virtual ~CSmtpClient();
    CSmtpClient(const CSmtpClient&) = delete;
    CSmtpClient& operator=(const CSmtpClient&) = delete;

    // Port 0: the services entry "mail", else 25. True once the server greeted and took HELO.
    // The mail's time starts here.
    bool Connect(const std::string& server, int port);
    bool IsConnected() const { return socket_ != NoSocket; }

    void SetSenderAddress(const std::string& address) { senderAddress_ = address; }
    void SetSenderName(const std::string& name) { senderName_ = name; }
    void SetSubject(const std::string& subject) { subject_ = subject; }
    void SetBody(const std::string& body) { body_ = body; }
    void SetReplyTo(const std::string& replyTo) { replyTo_ = replyTo; }
    // False for an empty address.
    bool AddRecipient(const std::string& address, const std::string& name);

    // A sender address, a recipient, no line break in any text that goes into a command or a
    // header line, and no angle bracket in an address.
    bool IsSendable() const;
    // The header block, ending with its empty line; "" without recipients.
    std::string FormatHeader() const;
    // True only when the server accepted the sender, every recipient and the message.
    bool SendMail();
    // Says goodbye and closes the connection. False when not connected.
    bool Quit();

private:
    struct Recipient {
        std::string name;
        std::string address;
    };

    bool Fail(const char* what);
    void Drop();
    bool SendText(const std::string& text);
    // Reads one whole reply (every line of a multi-line one); its code, or 0 when the
    // connection broke, the reply is not one, or it grew too long or came after the mail's
    // deadline (the connection is then dropped).
    int ReadReply();
    // Waits until the server has sent something, at most until the mail's deadline.
    bool WaitForReply() const;
    bool Command(const std::string& line, int expectedClass);

    // A SOCKET, kept as its underlying type so that users of this header need not include
    // winsock2.h before windows.h.
    static constexpr UINT_PTR NoSocket = ~UINT_PTR(0);
    DWORD mailTimeoutMs_;
    ULONGLONG deadline_ = 0;  // GetTickCount64 when the mail's time is up
    UINT_PTR socket_ = NoSocket;
    std::string senderAddress_, senderName_, subject_, body_, replyTo_;
    std::vector<Recipient> to_;
    std::string pending_;  // bytes received beyond the reply last read
};

// The body as SMTP carries it: every line end CRLF, a line that starts with "." gets a second
// one, and the text ends with the line that holds only ".".
std::string SmtpDataBlock(const std::string& body);
// The date and time for a Date header line, in UTC: "Thu, 17 Dec 2026 18:55:02 +0000".
std::string SmtpDate(const SYSTEMTIME& utc);
