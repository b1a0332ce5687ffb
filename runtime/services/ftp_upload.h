// Stores a stream's bytes as a file on an FTP server through WinINet.
#pragma once
#include <string>

class CStreamFile;

struct FtpTarget {
    std::string server;
    int port = 0;  // 0: the FTP default
    std::string user;
    std::string password;
    std::string remoteName;
};

// The whole stream, from its start, in blocks of 1024 bytes; holding Escape stops it before
// the next block. The stream's position is left where it was. False when the server, the login
// or the remote file fails, a block is not written whole or Escape stopped it, and, before
// anything is sent, when the server, user, password or remote name holds a line break or NUL.
bool UploadStreamToFtp(const FtpTarget& target, CStreamFile& stream);
