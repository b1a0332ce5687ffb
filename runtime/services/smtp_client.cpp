#include <winsock2.h>
#include <ws2tcpip.h>

#include "runtime/services/smtp_client.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/services/protocol_line.h"

namespace {

constexpr int DefaultPort = 25;

int ServicePort()
{
    const servent* service = getservbyname("mail", nullptr);
    return service ? ntohs(service->s_port) : DefaultPort;
}

DWORD MsUntil(ULONGLONG deadline)
{
    const ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

// Whether the connection begun on the non-blocking socket is made within ms.
bool ConnectionMadeWithin(SOCKET s, DWORD ms)
{
    if (ms == 0) return false;
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_SET(s, &writable);
    FD_ZERO(&failed);
    FD_SET(s, &failed);
    timeval wait{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
    if (select(0, nullptr, &writable, &failed, &wait) != 1 || !FD_ISSET(s, &writable)) return false;
    int error = 0, size = sizeof error;
    return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 &&
           error == 0;
}

// A blocking connect to a host that never answers (its packets dropped, its queue full) would
// hold the program for minutes: the attempt waits no longer than the mail may take.
bool ConnectBefore(SOCKET s, const addrinfo& address, ULONGLONG deadline)
{
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) return false;
    bool connected = connect(s, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0;
    if (!connected && WSAGetLastError() == WSAEWOULDBLOCK)
        connected = ConnectionMadeWithin(s, MsUntil(deadline));
    nonBlocking = 0;
    return connected && ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}

// The first address of the host that accepts a connection before the deadline, or INVALID_SOCKET.
SOCKET ConnectTo(const std::string& host, int port, ULONGLONG deadline)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return INVALID_SOCKET;
    SOCKET s = INVALID_SOCKET;
    for (const addrinfo* a = found; a && s == INVALID_SOCKET; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) continue;
        if (!ConnectBefore(s, *a, deadline)) {
            closesocket(s);
            s = INVALID_SOCKET;
        }
    }
    freeaddrinfo(found);
    return s;
}

// "host" or "host:port" (the port written in decimal); port stays as it is without one.
std::string SplitPort(const std::string& server, int& port)
{
    const size_t colon = server.rfind(':');
    if (colon == std::string::npos || colon + 1 == server.size() || server.find(':') != colon)
        return server;
    for (size_t i = colon + 1; i < server.size(); ++i)
        if (server[i] < '0' || server[i] > '9') return server;
    port = atoi(server.c_str() + colon + 1);
    return server.substr(0, colon);
}

// Written between angle brackets in a command and in the header: a bracket of its own would
// close them early and make the rest parameters of the command or addresses of their own.
bool IsAddress(const std::string& text)
{
    return IsSingleLine(text) && text.find_first_of("<>") == std::string::npos;
}

// A display name as a quoted string, so that a quote or backslash in it stays part of the name.
std::string QuotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

int ReplyCode(const std::string& line)
{
    if (line.size() < 3) return 0;
    for (int i = 0; i < 3; ++i)
        if (line[static_cast<size_t>(i)] < '0' || line[static_cast<size_t>(i)] > '9') return 0;
    return atoi(line.substr(0, 3).c_str());
}

}  // namespace

CSmtpClient::~CSmtpClient()
{
    if (IsConnected()) Quit();
}

bool CSmtpClient::Fail(const char* what)
{
    printf("%s\r\n", what);
    fflush(stdout);
    return false;
}

void CSmtpClient::Drop()
{
    if (socket_ != NoSocket) closesocket(socket_);
    socket_ = NoSocket;
    pending_.clear();
}

bool CSmtpClient::Connect(const std::string& server, int port)
{
    if (IsConnected()) Quit();
    if (!IsSingleLine(server) || server.empty()) return Fail("Invalid server name");
    const std::string host = SplitPort(server, port);
    deadline_ = GetTickCount64() + mailTimeoutMs_;
    socket_ = ConnectTo(host, port > 0 ? port : ServicePort(), deadline_);
    if (socket_ == NoSocket) return Fail("Invalid socket");
    if (ReadReply() / 100 != 2 || !Command("HELO " + host, 2)) {
        Drop();
        return Fail("The server refused the connection");
    }
    return true;
}

bool CSmtpClient::AddRecipient(const std::string& address, const std::string& name)
{
    if (address.empty()) return false;
    to_.push_back({name, address});
    return true;
}

bool CSmtpClient::SendText(const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        // A server that stops reading holds a send no longer than the mail may take.
        const DWORD left = MsUntil(deadline_);   // 0 would be no limit at all
        if (left == 0 || setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO,
                                    reinterpret_cast<const char*>(&left), sizeof left) != 0) {
            Drop();
            return Fail("The mail took too long");
        }
        const int n = send(socket_, text.data() + sent, static_cast<int>(text.size() - sent), 0);
        if (n <= 0) {
            printf("Socket send error: %d\r\n", WSAGetLastError());
            Drop();
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

int CSmtpClient::ReadReply()
{
    // The mail's one deadline bounds every read: a server that trickles continuation lines, or
    // answers each of many recipients slowly, would never run into a limit on each read.
    size_t taken = 0;  // bytes of this reply's lines already read
    for (;;) {
        const size_t end = pending_.find("\r\n");
        if (end != std::string::npos) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 2);
            taken += end + 2;
            const int code = ReplyCode(line);
            if (code == 0 || taken > LongestReply) break;
            if (line.size() > 3 && line[3] == '-') continue;  // more lines of the same reply
            return code;
        }
        if (taken + pending_.size() > LongestReply || !WaitForReply()) break;
        char block[4096];
        const int n = recv(socket_, block, sizeof block, 0);
        if (n <= 0) break;
        pending_.append(block, static_cast<size_t>(n));
    }
    Drop();
    return 0;
}

bool CSmtpClient::WaitForReply() const
{
    const DWORD left = MsUntil(deadline_);
    if (left == 0) return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(static_cast<SOCKET>(socket_), &readable);
    timeval wait{static_cast<long>(left / 1000), static_cast<long>(left % 1000 * 1000)};
    return select(0, &readable, nullptr, nullptr, &wait) == 1;
}

bool CSmtpClient::Command(const std::string& line, int expectedClass)
{
    if (!SendText(line + "\r\n")) return false;
    return ReadReply() / 100 == expectedClass;
}

bool CSmtpClient::IsSendable() const
{
    if (senderAddress_.empty() || to_.empty()) return false;
    if (!IsAddress(senderAddress_) || !IsSingleLine(senderName_) || !IsSingleLine(subject_) ||
        !IsSingleLine(replyTo_))
        return false;
    for (const Recipient& r : to_)
        if (!IsAddress(r.address) || !IsSingleLine(r.name)) return false;
    return true;
}

std::string CSmtpClient::FormatHeader() const
{
    if (to_.empty()) return {};
    SYSTEMTIME now;
    GetSystemTime(&now);
    std::string header = "DATE: " + SmtpDate(now) + "\r\n";
    if (!senderName_.empty()) header += "FROM: " + QuotedName(senderName_) + "<" + senderAddress_ + ">\r\n";
    header += "To: ";
    for (size_t i = 0; i < to_.size(); ++i)
        header += (i ? "," : "") + to_[i].name + "<" + to_[i].address + ">";
    header += "\r\nCc: \r\n";
    if (!subject_.empty()) header += "Subject: " + subject_ + "\r\n";
    if (!replyTo_.empty()) header += "Reply-To: " + replyTo_ + "\r\n";
    header += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n";
    return header;
}

bool CSmtpClient::SendMail()
{
    if (senderAddress_.empty()) return Fail("Please specify a sender email address");
    if (to_.empty()) return Fail("Please add a message recipient!");
    if (!IsSendable()) return Fail("A sender, recipient or subject cannot be written into the mail");
    if (!IsConnected()) return Fail("Not connected to server!");
    bool accepted = Command("MAIL FROM: <" + senderAddress_ + ">", 2);
    for (size_t i = 0; accepted && i < to_.size(); ++i)
        accepted = Command("RCPT TO: <" + to_[i].address + ">", 2);
    if (accepted && Command("DATA", 3) && SendText(FormatHeader() + SmtpDataBlock(body_)) &&
        ReadReply() / 100 == 2)
        return true;
    // A refusal leaves a transaction half made: it is cleared, so nothing of it is delivered.
    if (IsConnected()) Command("RSET", 2);
    return Fail("The server did not accept the mail");
}

bool CSmtpClient::Quit()
{
    if (!IsConnected()) return Fail("Not connected to server!");
    if (SendText("QUIT\r\n")) ReadReply();
    Drop();
    return true;
}

std::string SmtpDataBlock(const std::string& body)
{
    std::string block;
    block.reserve(body.size() + body.size() / 32 + 8);
    bool lineStart = true;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            block += "\r\n";
            lineStart = true;
            continue;
        }
        if (lineStart && c == '.') block += '.';
        block += c;
        lineStart = false;
    }
    block += "\r\n.\r\n";
    return block;
}

std::string SmtpDate(const SYSTEMTIME& utc)
{
    static const char* const Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    snprintf(text, sizeof text, "%s, %02u %s %04u %02u:%02u:%02u +0000", Days[utc.wDayOfWeek % 7],
             utc.wDay, Months[(utc.wMonth + 11) % 12], utc.wYear, utc.wHour, utc.wMinute, utc.wSecond);
    return text;
}
