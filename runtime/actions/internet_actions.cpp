/*
 * Runs the network and mail actions of one object. Each action first reads its arguments in order,
 * then hands the work to a WinINet, MAPI, shell, FTP or SMTP helper. Those that report an outcome
 * answer "1" for success and "0" otherwise, several setting "0" early so that a later early return
 * already carries the failure. Downloads into memory and FTP uploads meet in a data buffer found
 * by id, whose memory file one replaces and the other sends.
 */
#include "runtime/actions/internet_actions.h"

#include <windows.h>
#include <wininet.h>
#include <mapi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/engine/shell_utils.h"
#include "runtime/engine/text_splitter.h"
#include "runtime/services/ftp_upload.h"
#include "runtime/services/smtp_client.h"
#include "runtime/services/url_transfer.h"

namespace {

constexpr size_t GrowStep = 1024;

void SetDone(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

// A port as atoi reads it; -1 outside 0 to 65535 (0 lets WinINet take the FTP default).
int PortOf(const std::string& text)
{
    // strtoll clamps numbers too long for it, so they fail the range test instead of wrapping into
    // it: "70000" gives -1, "21" gives 21, and text without digits gives 0.
    const long long port = strtoll(text.c_str(), nullptr, 10);
    return port >= 0 && port <= 65535 ? static_cast<int>(port) : -1;
}

bool SendMapiMessage(const std::string& address, const std::string& subject, const std::string& text,
                     const std::string& attachment)
{
    // Loaded once and kept: the mail program's library may hold on to state of its own.
    HMODULE library = LoadLibraryA("MAPI32.DLL");
    if (!library) return false;
    auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(library, "MAPISendMail")));
    if (!send) return false;
    MapiRecipDesc recipient{};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszAddress = const_cast<char*>(address.c_str());
    MapiFileDesc file{};
    // Position -1 tells MAPI that the attachment has no particular place in the message text.
    file.nPosition = static_cast<ULONG>(-1);
    file.lpszPathName = const_cast<char*>(attachment.c_str());
    MapiMessage message{};
    message.lpszSubject = const_cast<char*>(subject.c_str());
    message.lpszNoteText = const_cast<char*>(text.c_str());
    // With a count of 0 MAPI ignores the descriptor, so an empty address opens the message without
    // a recipient; the attachment count below works likewise.
    message.nRecipCount = address.empty() ? 0 : 1;
    message.lpRecips = &recipient;
    message.nFileCount = attachment.empty() ? 0 : 1;
    message.lpFiles = &file;
    // MAPI_DIALOG lets the user edit the message first; cancelling there gives another code and so
    // counts as not sent.
    return send(0, 0, &message, MAPI_DIALOG, 0) == SUCCESS_SUCCESS;
}

}  // namespace

void Internet_Download(const ActionCall& call)
{
    std::string url, path;
    call.Read(url);
    call.Read(path);
    call.SetResult("0");
    HWND owner = call.dialog.GetHwnd();
    if (owner && DownloadUrlToFile(owner, url, path)) call.SetResult("1");
}

void Internet_ReadUrlToBuffer(const ActionCall& call)
{
    std::string url;
    call.Read(url);
    const int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    // The old content goes before the transfer starts, so a failed read does not bring it back.
    buffer->m_pMemFile = std::make_unique<CMemoryFile>(GrowStep);
    SetDone(call, ReadUrlToStream(url, buffer->m_pMemFile.get()));
}

void Internet_IsConnected(const ActionCall& call)
{
    SetDone(call, InternetCheckConnectionA(nullptr, 0, 0) != FALSE);
}

void Internet_SendMapiMail(const ActionCall& call)
{
    std::string address, subject, text, attachment;
    call.Read(address);
    call.Read(subject);
    call.Read(text);
    call.Read(attachment);
    call.SetResult("0");
    SetDone(call, SendMapiMessage(address, subject, text, attachment));
}

void Internet_OpenUrl(const ActionCall& call)
{
    std::string target;
    call.Read(target);
    ShellOpen(target);
}

void Internet_SendSmtpMail(const ActionCall& call)
{
    std::string server, senderName, senderAddress, recipients, subject, text;
    for (std::string* field : {&server, &senderName, &senderAddress, &recipients, &subject, &text})
        call.Read(*field);
    call.SetResult("0");
    // Blanks around an address are dropped: "a@x; b@x" must not make the server refuse " b@x".
    CTextSplitter splitter;
    // Either separator splits the list, and the quote character is passed so that one inside
    // quotes can stay part of its piece.
    splitter.SplitText(recipients, ",;", '"', CTextSplitter::Trim);
    CSmtpClient client;
    client.SetSenderName(senderName);
    client.SetSenderAddress(senderAddress);
    client.SetReplyTo(senderAddress);
    for (const std::string& piece : splitter.GetTokens()) client.AddRecipient(piece, "");
    // An empty subject or body is sent as one blank.
    client.SetSubject(subject.empty() ? " " : subject);
    client.SetBody(text.empty() ? " " : text);
    // Checked before the server hears anything: a mail that cannot go leaves no trace there.
    if (!client.IsSendable() || !client.Connect(server, 0)) return;
    if (client.SendMail()) call.SetResult("1");
}

void Internet_FtpUpload(const ActionCall& call)
{
    FtpTarget target;
    std::string port;
    call.Read(target.server);
    call.Read(port);
    call.Read(target.user);
    call.Read(target.password);
    call.Read(target.remoteName);
    const int id = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    target.port = PortOf(port);
    if (!buffer || target.port < 0) return;
    // A buffer without a memory file gets an empty one, since the upload takes a reference and
    // needs a stream to exist.
    if (!buffer->m_pMemFile) buffer->m_pMemFile = std::make_unique<CMemoryFile>(GrowStep);
    SetDone(call, UploadStreamToFtp(target, *buffer->m_pMemFile));
}
