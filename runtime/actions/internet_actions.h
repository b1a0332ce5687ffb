// The Internet object: downloads a URL to a file, reads one into a DataBuffer, tests the
// connection, opens a URL or document with the shell, sends mail through the user's mail
// program or over SMTP, and stores a DataBuffer's bytes on an FTP server. It keeps no state;
// each action is done when it returns.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void Internet_Download(const ActionCall& call);
void Internet_ReadUrlToBuffer(const ActionCall& call);
void Internet_IsConnected(const ActionCall& call);
void Internet_SendMapiMail(const ActionCall& call);
void Internet_OpenUrl(const ActionCall& call);
void Internet_SendSmtpMail(const ActionCall& call);
void Internet_FtpUpload(const ActionCall& call);
