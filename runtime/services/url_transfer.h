// Reading the resource behind a URL through WinINet: into a stream, or into a file with a small
// progress window that the Escape key stops. Both run on the calling thread and return when done.
#pragma once
#include <windows.h>

#include <string>

class CStreamFile;

// The stream is emptied, then filled and left at its start. False when the URL cannot be
// opened, the server answers with an error status, reading fails or the connection ends before
// the length the server gave (the stream keeps what arrived). A URL is only ever read as a URL, never as a path on this machine.
// A URL holding a line break or NUL is refused before anything is sent.
bool ReadUrlToStream(const std::string& url, CStreamFile* stream);

// Asks before replacing an existing file. The bytes go to a temporary file beside the target,
// which replaces it only when the whole resource (as long as the server said) has arrived; on
// any failure, a refusal to overwrite or a stop with Escape the target stays as it was and
// the result is false. A URL holding a line break or NUL is refused before anything is asked
// or sent.
bool DownloadUrlToFile(HWND owner, const std::string& url, const std::string& path);
