/*
 * Sends a stream to an FTP server through a chain of WinINet handles: session, connection, remote
 * file. UploadStreamToFtp checks the target, opens each handle from the one before and gives up at
 * the first failure; CopyStream then moves the bytes. The stream's position belongs to the caller,
 * so it is put back whether or not the copy succeeded.
 */
#include "runtime/services/ftp_upload.h"

#include "framework/file.h"
#include "runtime/services/internet_handle.h"
#include "runtime/services/protocol_line.h"

namespace {

constexpr char Agent[] = "Zentrix";
constexpr size_t BlockSize = 1024;

bool CopyStream(CStreamFile& stream, HINTERNET remote)
{
    char block[BlockSize];
    // 2500 bytes go out as 1024, 1024 and 452; an empty stream skips the loop and counts as
    // copied.
    while (stream.GetPosition() < stream.GetLength()) {
        const size_t count = stream.Read(block, sizeof block);
        // Reading nothing before the end has to fail, or the loop would never finish. A negative
        // key state means Escape is down.
        if (count == 0 || GetAsyncKeyState(VK_ESCAPE) < 0) return false;
        DWORD written = 0;
        if (!InternetWriteFile(remote, block, static_cast<DWORD>(count), &written) || written != count)
            return false;
    }
    return true;
}

}  // namespace

bool UploadStreamToFtp(const FtpTarget& target, CStreamFile& stream)
{
    // WinINet writes these into command lines as they stand: a line break would send a command
    // of the project's making (a "DELE" after the "STOR"), so such a target is not contacted.
    for (const std::string* text : {&target.server, &target.user, &target.password, &target.remoteName})
        if (!IsSingleLine(*text)) return false;
    InternetHandle session(InternetOpenA(Agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return false;
    InternetHandle connection(InternetConnectA(session.Get(), target.server.c_str(),
                                               static_cast<INTERNET_PORT>(target.port), target.user.c_str(),
                                               target.password.c_str(), INTERNET_SERVICE_FTP, 0, 0));
    if (!connection) return false;
    InternetHandle remote(FtpOpenFileA(connection.Get(), target.remoteName.c_str(), GENERIC_WRITE,
                                       FTP_TRANSFER_TYPE_BINARY, 0));
    if (!remote) return false;
    const int64_t kept = stream.GetPosition();
    stream.SeekToBegin();
    const bool copied = CopyStream(stream, remote.Get());
    stream.Seek(kept, CStreamFile::FromBegin);
    return copied;
}
