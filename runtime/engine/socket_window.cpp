/*
 * Turns the socket notifications that arrive as window messages into events of the object owning
 * the window. The window procedure picks a handler by message and event code; the handler finds
 * the owner through the window's parent dialog and checks that the socket still belongs to it,
 * since a queued notice can outlast its connection. Client lists and socket fields are brought up
 * to date before the client-came, client-left and connection-closed events run, because an event
 * may itself close or open connections.
 */
#include "runtime/engine/socket_window.h"

#include <algorithm>
#include <string>

#include "runtime/engine/dialog_window.h"
#include "runtime/engine/object_events.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/socket_frame.h"

namespace {

// Both pointers are set or both are null, so callers test object alone.
struct SocketOwner {
    DialogRecord* dialog = nullptr;
    ObjectRecord* object = nullptr;
};

// Looked up afresh after every event: an event may close the dialog and with it the window.
SocketOwner FindOwner(HWND window)
{
    RuntimeEngine& engine = theRunEngine;
    HWND parent = GetParent(window);
    for (int i = 0; i < engine.DialogCount(); ++i) {
        DialogRecord* dialog = engine.DialogAt(i);
        // Without the parent test, a window with no parent would match a dialog whose handle is
        // null.
        if (!parent || dialog->GetHwnd() != parent) continue;
        ObjectRecord* object = engine.FindObjectByWindowHandle(dialog, window);
        if (object && (object->m_type == TypeSocketClient || object->m_type == TypeSocketServer))
            return {dialog, object};
    }
    return {};
}

void CloseSocketHandle(ObjectRecord& object, uintptr_t socket)
{
    if (socket) closesocket(static_cast<SOCKET>(socket));
    // Windows can give a later connection the same handle value; left in place, the old bytes
    // would be taken as the start of its input.
    object.m_socketInput.erase(socket);
}

// The connection the notification names, as the owner sees it now: for a server the client's
// position (-1 when it is not one of its clients any more); for a client 0 when it is its own
// connection, -1 otherwise.
int ConnectionIndex(const ObjectRecord& object, uintptr_t socket)
{
    if (object.m_type == TypeSocketServer) return FindClientBySocket(object, socket);
    return object.m_socket && object.m_socket == socket ? 0 : -1;
}

// One message event for every whole frame that has arrived on the connection.
void DeliverFrames(HWND window, uintptr_t socket)
{
    SocketOwner owner = FindOwner(window);
    if (!owner.object || ConnectionIndex(*owner.object, socket) < 0) return;
    // The index operator creates the input entry on the first read. It stays until the socket is
    // closed, so input carries over from one notification to the next.
    ReceiveAvailable(static_cast<SOCKET>(socket), owner.object->m_socketInput[socket].bytes);
    std::string text;
    for (;;) {
        // The event of the previous pass may have changed everything, so owner, position and input
        // are all fetched again. With clients 5, 6 and 7, dropping 5 during an event moves 7 from
        // position 2 to 1. The input is looked up with find, which adds no entry for a connection
        // that is gone.
        owner = FindOwner(window);
        if (!owner.object) return;
        int index = ConnectionIndex(*owner.object, socket);
        auto pending = owner.object->m_socketInput.find(socket);
        if (index < 0 || pending == owner.object->m_socketInput.end() || !TakeFrame(pending->second, text))
            return;
        if (owner.object->m_type == TypeSocketServer)
            FireEvent(owner.dialog, owner.object, ServerEventMessage,
                      {text, IntToText(ClientNumberAt(*owner.object, index))});
        else
            FireEvent(owner.dialog, owner.object, ClientEventMessage, {text});
    }
}

// The peer closed the connection or it failed. What had arrived before is delivered first.
void ConnectionClosed(HWND window, uintptr_t socket)
{
    DeliverFrames(window, socket);
    // The message events just delivered may have closed this connection or the dialog, so nothing
    // found before them is used.
    SocketOwner owner = FindOwner(window);
    if (!owner.object) return;
    int index = ConnectionIndex(*owner.object, socket);
    if (index < 0) return;  // closed here meanwhile, or a notice about an earlier connection
    if (owner.object->m_type == TypeSocketServer) {
        CloseClient(*owner.dialog, *owner.object, index);
    } else {
        // Closed before the event runs, so a new connection opened by the event is not the one
        // closed here.
        CloseOwnSocket(*owner.object);
        FireEvent(owner.dialog, owner.object, ClientEventClosed);
    }
}

void Accept(HWND window, uintptr_t listening)
{
    SocketOwner owner = FindOwner(window);
    if (!owner.object || owner.object->m_type != TypeSocketServer || owner.object->m_socket != listening)
        return;
    SOCKET client = accept(static_cast<SOCKET>(listening), nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    // An accepted socket starts with the listening socket's notification settings; this call moves
    // it to the client message and the connection events. On failure it is closed at once, before
    // it has entered either list.
    if (WSAAsyncSelect(client, window, UM_SOCKET_CLIENT, ConnectionEvents) != 0) {
        closesocket(client);
        return;
    }
    ObjectRecord& server = *owner.object;
    // The counter gives this client its number and moves on: at 4, the client becomes 4 and the
    // next one 5. Both lists grow before the event, so its handler can already find the client by
    // number.
    int number = server.m_value++;
    server.m_handles.push_back(static_cast<uintptr_t>(client));
    server.m_numberList.push_back(number);
    FireEvent(owner.dialog, owner.object, ServerEventClientCame, {IntToText(number)});
}

void ListeningClosed(HWND window, uintptr_t listening)
{
    SocketOwner owner = FindOwner(window);
    if (owner.object && owner.object->m_type == TypeSocketServer && owner.object->m_socket == listening)
        CloseServer(*owner.dialog, *owner.object);
}

}  // namespace

ATOM RegisterSocketClass(HINSTANCE instance)
{
    return RegisterProgramClass(instance, "ZENTRIXSOCKET", CS_HREDRAW | CS_VREDRAW, SocketWndProc,
                                COLOR_APPWORKSPACE);
}

LRESULT CALLBACK SocketWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != UM_SOCKET_SERVER && message != UM_SOCKET_CLIENT)
        return DefWindowProcA(window, message, wParam, lParam);
    uintptr_t socket = static_cast<uintptr_t>(wParam);
    // The low word of lParam holds the event code. The error code in the high word is not looked
    // at, so a connection that failed takes the same path as one closed normally.
    WORD event = WSAGETSELECTEVENT(lParam);
    if (message == UM_SOCKET_SERVER) {
        if (event == FD_ACCEPT) Accept(window, socket);
        else if (event == FD_CLOSE) ListeningClosed(window, socket);
    } else {
        if (event == FD_READ) DeliverFrames(window, socket);
        else if (event == FD_CLOSE) ConnectionClosed(window, socket);
    }
    return 0;
}

void CloseOwnSocket(ObjectRecord& object)
{
    // The handle is passed by value and the field cleared afterwards; a second call then finds 0
    // and closes nothing.
    CloseSocketHandle(object, object.m_socket);
    object.m_socket = 0;
}

int ClientCount(const ObjectRecord& server)
{
    // The shorter list sets the count, so a position below it is valid in both.
    return static_cast<int>(std::min(server.m_handles.size(), server.m_numberList.size()));
}

int FindClientByNumber(const ObjectRecord& server, int number)
{
    size_t count = static_cast<size_t>(ClientCount(server));
    for (size_t i = 0; i < count; ++i)
        if (server.m_numberList[i] == number) return static_cast<int>(i);
    return -1;
}

int FindClientBySocket(const ObjectRecord& server, uintptr_t socket)
{
    if (!socket) return -1;
    size_t count = static_cast<size_t>(ClientCount(server));
    for (size_t i = 0; i < count; ++i)
        if (server.m_handles[i] == socket) return static_cast<int>(i);
    return -1;
}

int ClientNumberAt(const ObjectRecord& server, int index)
{
    // The index is not checked: it must lie from 0 to ClientCount - 1.
    return static_cast<int>(server.m_numberList[static_cast<size_t>(index)]);
}

int DropClient(ObjectRecord& server, int index)
{
    size_t at = static_cast<size_t>(index);
    // Read before the erasures, after which this position belongs to the next client. Both lists
    // lose the same position, which keeps sockets and numbers paired.
    int number = ClientNumberAt(server, index);
    CloseSocketHandle(server, server.m_handles[at]);
    server.m_handles.erase(server.m_handles.begin() + index);
    server.m_numberList.erase(server.m_numberList.begin() + index);
    return number;
}

void CloseClient(DialogRecord& dialog, ObjectRecord& server, int index)
{
    // The client is gone from the lists when the event runs, so the handler gets its number rather
    // than a position.
    int number = DropClient(server, index);
    FireEvent(&dialog, &server, ServerEventClientLeft, {IntToText(number)});
}

void CloseServer(DialogRecord& dialog, ObjectRecord& server)
{
    // Remembered to notice when an event replaces or closes the listening socket. Closing position
    // 0 each time works through the list in order, as the rest move down.
    uintptr_t listening = server.m_socket;
    // An event may listen again: the clients it then gets, and its new socket, stay.
    while (ClientCount(server) > 0 && server.m_socket == listening)
        CloseClient(dialog, server, 0);
    if (server.m_socket != listening) return;
    FireEvent(&dialog, &server, ServerEventClosed);
    // The closed event runs with the listening socket still open; if its handler has put another
    // in its place, that one is kept.
    if (server.m_socket == listening) CloseOwnSocket(server);
}
