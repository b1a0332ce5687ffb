// The hidden window of every socket object, on which Windows Sockets reports the object's
// connections, and the keeping of a server's client list that its notifications and the socket
// actions share. A server keeps its client sockets in m_handles, their numbers (never reused
// before the next listen) in m_numberList, and the next number in m_value.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include "runtime/engine/engine_records.h"

// The class "ZENTRIXSOCKET", with SocketWndProc as its procedure.
ATOM RegisterSocketClass(HINSTANCE instance);
LRESULT CALLBACK SocketWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a connection of a socket object reports: a server's listening socket and every
// connected socket.
constexpr long ListeningEvents = FD_ACCEPT | FD_CLOSE;
constexpr long ConnectionEvents = FD_READ | FD_WRITE | FD_CLOSE;

// Events of the two types.
enum SocketClientEvent { ClientEventClosed, ClientEventMessage };
enum SocketServerEvent { ServerEventClientLeft, ServerEventClientCame, ServerEventMessage, ServerEventClosed };

// Closes the object's own socket (a client's connection, a server's listening socket); its
// unread bytes go with it.
void CloseOwnSocket(ObjectRecord& object);

// Entries in the client list.
int ClientCount(const ObjectRecord& server);
// The position in the client list of the client with this number or this socket; -1 when none.
int FindClientByNumber(const ObjectRecord& server, int number);
int FindClientBySocket(const ObjectRecord& server, uintptr_t socket);
int ClientNumberAt(const ObjectRecord& server, int index);

// Takes the client at index out of both lists and closes its socket; gives its number.
int DropClient(ObjectRecord& server, int index);
// The same, then the server's client-left event runs with the number.
void CloseClient(DialogRecord& dialog, ObjectRecord& server, int index);
// Every client closed, each with its client-left event, first to last; then the server's
// closed event and the listening socket closed.
void CloseServer(DialogRecord& dialog, ObjectRecord& server);
