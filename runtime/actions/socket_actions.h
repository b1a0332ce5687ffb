// The SocketClient object, one TCP connection to a server, and the SocketServer object, which
// listens on a port and keeps a numbered list of the clients it accepted. Both exchange texts as
// frames (runtime/services/socket_frame.h) and hear of connections, messages and closings on
// their hidden socket window (runtime/engine/socket_window.h).
#pragma once
#include "runtime/engine/action_dispatcher.h"

void SocketClient_Connect(const ActionCall& call);
void SocketClient_Close(const ActionCall& call);
void SocketClient_Send(const ActionCall& call);

void SocketServer_Close(const ActionCall& call);
void SocketServer_GetClientCount(const ActionCall& call);
void SocketServer_GetClientNumber(const ActionCall& call);
void SocketServer_GetClientAddress(const ActionCall& call);
void SocketServer_Listen(const ActionCall& call);
void SocketServer_CloseClient(const ActionCall& call);
void SocketServer_SendAll(const ActionCall& call);
void SocketServer_Send(const ActionCall& call);
