/*
 * Makes TCP connections for a client object and accepts them for a server object; a non-zero
 * m_socket marks an object in use. Connect and Listen set the socket up step by step and then hand
 * it to WSAAsyncSelect, after which its events arrive as window messages. A server's clients stand
 * in m_handles and m_numberList, matched by position. Projects name a client by number, which is
 * looked up again on each call because dropping a client shifts the positions after it.
 */
#include <winsock2.h>  // before the windows.h that the handler header brings

#include "runtime/actions/socket_actions.h"

#include <cstring>
#include <string>

#include "runtime/engine/socket_window.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/socket_frame.h"

namespace {

constexpr size_t LongestHostName = 127;

// A port number the connection can name; 0 (any free port) is no port a peer could find.
bool IsPort(int port)
{
    // The upper bound keeps the cast to u_short in Address exact: 70000 would otherwise wrap to
    // port 4464.
    return port > 0 && port <= 0xFFFF;
}

// host must already be in network byte order, while the port is converted here.
sockaddr_in Address(unsigned long host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = host;
    return address;
}

// The live client with the number, by position; -1 when there is none. A dead entry (no
// socket) met on the way is removed.
int LiveClient(ObjectRecord& server, int position)
{
    // Lets the -1 of a failed search pass straight through. There is no upper check, so other
    // callers must test the position against the client count first.
    if (position < 0) return -1;
    if (server.m_handles[static_cast<size_t>(position)] == 0) {
        DropClient(server, position);
        return -1;
    }
    return position;
}

int ClientOfNumber(const ActionCall& call, int number)
{
    // A server that is not listening has no clients to look for.
    if (!call.object.m_socket) return -1;
    return LiveClient(call.object, FindClientByNumber(call.object, number));
}

// Closes the listening socket and every client without events, and numbers from 0 again.
void ResetServer(ObjectRecord& server)
{
    while (ClientCount(server) > 0) DropClient(server, 0);
    server.m_handles.clear();
    server.m_numberList.clear();
    CloseOwnSocket(server);
    server.m_value = 0;
}

}  // namespace

void SocketClient_Connect(const ActionCall& call)
{
    std::string host;
    call.Read(host);
    int port = call.ReadInt();
    call.SetResult("0");
    ObjectRecord& client = call.object;
    // The old connection is closed before the parameters are checked, so even a refused call
    // leaves the client disconnected.
    CloseOwnSocket(client);
    if (host.size() > LongestHostName || !IsPort(port)) return;

    SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connection == INVALID_SOCKET) return;
    // Stored at once, so that CloseOwnSocket can release it on the failure paths below.
    client.m_socket = static_cast<uintptr_t>(connection);
    // Resolving and connecting hold the program's one thread until they are done.
    hostent* entry = gethostbyname(host.c_str());
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0]) {
        CloseOwnSocket(client);
        return;
    }
    unsigned long hostAddress = 0;
    // The list entry points to raw address bytes already in network order, so they are copied
    // without conversion.
    std::memcpy(&hostAddress, entry->h_addr_list[0], sizeof hostAddress);
    sockaddr_in address = Address(hostAddress, port);
    // WSAAsyncSelect must follow connect: it makes the socket non-blocking, and a connect after it
    // would return before the connection stood.
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        WSAAsyncSelect(connection, client.GetHwnd(), UM_SOCKET_CLIENT, ConnectionEvents) != 0) {
        CloseOwnSocket(client);
        return;
    }
    call.SetResult("1");
}

void SocketClient_Close(const ActionCall& call)
{
    CloseOwnSocket(call.object);
}

void SocketClient_Send(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    call.SetResult("0");
    if (call.object.m_socket && SendFramed(static_cast<SOCKET>(call.object.m_socket), text))
        call.SetResult("1");
}

void SocketServer_Close(const ActionCall& call)
{
    if (call.object.m_socket) CloseServer(call.dialog, call.object);
}

void SocketServer_GetClientCount(const ActionCall& call)
{
    call.SetResult("0");
    if (call.object.m_socket) call.SetResultInt(ClientCount(call.object));
}

void SocketServer_GetClientNumber(const ActionCall& call)
{
    int position = call.ReadInt();
    call.SetResult("-1");
    ObjectRecord& server = call.object;
    // The range is tested first because LiveClient indexes the list with the position.
    if (!server.m_socket || position < 0 || position >= ClientCount(server)) return;
    // A dead entry is removed here and answers -1, after which the same position may belong to the
    // next client.
    if (LiveClient(server, position) < 0) return;
    call.SetResultNumber(server.m_numberList[static_cast<size_t>(position)]);
}

void SocketServer_GetClientAddress(const ActionCall& call)
{
    int number = call.ReadInt();
    int index = ClientOfNumber(call, number);
    // No answer is set on this path or when the peer's address cannot be had; the result stays as
    // it was.
    if (index < 0) return;
    sockaddr_in peer{};
    int size = sizeof peer;
    SOCKET client = static_cast<SOCKET>(call.object.m_handles[static_cast<size_t>(index)]);
    if (getpeername(client, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET)
        return;
    call.SetResult(inet_ntoa(peer.sin_addr));
}

void SocketServer_Listen(const ActionCall& call)
{
    int port = call.ReadInt();
    call.SetResult("0");
    ObjectRecord& server = call.object;
    // The reset comes before the port check, so a call with an unusable port still ends the former
    // server and its clients.
    ResetServer(server);
    if (!IsPort(port)) return;

    SOCKET listening = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listening == INVALID_SOCKET) return;
    server.m_socket = static_cast<uintptr_t>(listening);
    sockaddr_in address = Address(htonl(INADDR_ANY), port);
    // The steps depend on each other in this order, and the first to fail skips the rest and
    // closes the socket.
    if (bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 5) != 0 ||
        WSAAsyncSelect(listening, server.GetHwnd(), UM_SOCKET_SERVER, ListeningEvents) != 0) {
        CloseOwnSocket(server);
        return;
    }
    call.SetResult("1");
}

void SocketServer_CloseClient(const ActionCall& call)
{
    int number = call.ReadInt();
    call.SetResult("0");
    int index = ClientOfNumber(call, number);
    if (index < 0) return;
    CloseClient(call.dialog, call.object, index);
    call.SetResult("1");
}

// A client that cannot take the text is dropped without an event; the others still get it.
// A text too long for a frame is sent to nobody and costs no client its place.
void SocketServer_SendAll(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    ObjectRecord& server = call.object;
    if (!server.m_socket || text.size() > MaxFramePayload) return;
    int index = 0;
    // The index advances only after a successful send. If the client at position 1 of three fails,
    // the third moves to position 1 and is served next; advancing would skip it.
    while (index < ClientCount(server)) {
        if (SendFramed(static_cast<SOCKET>(server.m_handles[static_cast<size_t>(index)]), text)) ++index;
        else DropClient(server, index);
    }
}

void SocketServer_Send(const ActionCall& call)
{
    std::string text;
    call.Read(text);
    int number = call.ReadInt();
    call.SetResult("0");
    int index = ClientOfNumber(call, number);
    if (index < 0) return;
    // Unlike SendAll, a failed send here leaves the client in the list and only answers "0".
    if (SendFramed(static_cast<SOCKET>(call.object.m_handles[static_cast<size_t>(index)]), text))
        call.SetResult("1");
}
