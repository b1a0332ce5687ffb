#include "runtime/services/url_transfer.h"

#include <wininet.h>
#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "framework/file.h"
#include "runtime/engine/text_number.h"
#include "runtime/services/internet_handle.h"
#include "runtime/services/protocol_line.h"

namespace {

constexpr char Agent[] = "Quibby";
constexpr DWORD BlockSize = 10000;
constexpr int MostFailedReads = 10;
constexpr int ProgressBarId = 2999;

// One opened URL: the session and the request, closed in reverse order.
struct OpenedUrl {
    explicit OpenedUrl(const std::string& url)
        : session(InternetOpenA(Agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)),
          request(session ? InternetOpenUrlA(session.Get(), url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0)
                          : nullptr)
    {
    }
    InternetHandle session;
    InternetHandle request;
};

// An HTTP error status (a missing page, a refused request) is no content; other schemes have
// no status.
bool AnswersWithContent(HINTERNET request)
{
    DWORD status = 0, size = sizeof status;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return true;
    return status >= 200 && status < 300;
}

// -1 when there is no Content-Length header or it is no number.
long long ContentLength(HINTERNET request)
{
    char text[32] = {};
    DWORD size = sizeof text - 1;
    if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr) || size == 0) return -1;
    char* end = nullptr;
    const long long length = strtoll(text, &end, 10);
    return end && *end == '\0' && length >= 0 ? length : -1;
}

// Reads the next block; a failing read is tried again, up to ten times in a row. False when
// reading failed; read 0 at the end.
bool ReadBlock(HINTERNET request, std::vector<char>& block, DWORD& read)
{
    for (int failures = 0; failures < MostFailedReads; ++failures) {
        read = 0;
        if (InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &read)) return true;
    }
    return false;
}

bool EscapeIsDown()
{
    return GetAsyncKeyState(VK_ESCAPE) < 0;
}

// The window that shows how far a download is, centred on the screen; it repaints only when
// its title or bar changes, since the download pumps no messages.
class ProgressWindow {
public:
    explicit ProgressWindow(long long total) : totalKb_(IntToText(static_cast<int>(total / 1024)))
    {
        const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 150, y = GetSystemMetrics(SM_CYSCREEN) / 2 - 30;
        window_ = CreateWindowExA(0, "ZENTRIXEMPTY", Title(0).c_str(), WS_BORDER, x, y, 300, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!window_) return;
        bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 5, 5, 280, 30, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ProgressBarId)),
                               GetModuleHandleA(nullptr), nullptr);
        SendMessageA(bar_, PBM_SETRANGE32, 0, 100);
        SendMessageA(bar_, PBM_SETPOS, 0, 0);
        RECT outer, inner;
        GetWindowRect(window_, &outer);
        GetClientRect(window_, &inner);
        const int frameHeight = (outer.bottom - outer.top) - (inner.bottom - inner.top);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, frameHeight + 40,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window_, SW_SHOW);
        UpdateWindow(window_);
    }
    ~ProgressWindow()
    {
        if (window_) DestroyWindow(window_);
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Show(long long received, long long total)
    {
        if (!window_) return;
        SendMessageA(bar_, PBM_SETPOS, total > 0 ? static_cast<WPARAM>(received * 100 / total) : 0, 0);
        SetWindowTextA(window_, Title(received).c_str());
    }

private:
    std::string Title(long long received) const
    {
        return "Downloading... (" + IntToText(static_cast<int>(received / 1024)) + " of " + totalKb_ + "Kb)";
    }

    std::string totalKb_;
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
};

// A new file beside the target that goes away again unless it is made the target.
class PartFile {
public:
    explicit PartFile(const std::string& target) : target_(target)
    {
        const size_t slash = target.find_last_of("\\/");
        const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
        char name[MAX_PATH];
        if (GetTempFileNameA(folder.c_str(), "~zt", 0, name) == 0) return;
        path_ = name;
        if (!file_.Open(path_, CDiskFile::ModeCreate | CDiskFile::ModeWrite)) Discard();
    }
    ~PartFile() { Discard(); }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    bool Write(const void* data, size_t size) { return file_.Write(data, size); }
    bool ReplaceTarget()
    {
        file_.Close();
        if (!MoveFileExA(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            return false;
        path_.clear();
        return true;
    }

private:
    void Discard()
    {
        file_.Close();
        if (!path_.empty()) DeleteFileA(path_.c_str());
        path_.clear();
    }

    std::string target_;
    std::string path_;
    CDiskFile file_;
};

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool ReadUrlToStream(const std::string& url, CStreamFile* stream)
{
    if (!stream) return false;
    stream->SetLength(0);
    stream->SeekToBegin();
    // WinINet writes the URL's parts into its request or command lines as they stand: a line
    // break in the user, password or path would send a command of the project's making.
    if (!IsSingleLine(url)) return false;
    OpenedUrl opened(url);
    if (!opened.request || !AnswersWithContent(opened.request.Get())) return false;
    const long long total = ContentLength(opened.request.Get());   // -1: the server did not say
    std::vector<char> block(BlockSize);
    long long received = 0;
    bool complete = false;
    for (DWORD read = 0; ReadBlock(opened.request.Get(), block, read);) {
        if (read == 0) {
            complete = total < 0 || received == total;
            break;
        }
        if (!stream->Write(block.data(), read)) break;
        received += read;
    }
    stream->SeekToBegin();
    return complete;
}

bool DownloadUrlToFile(HWND owner, const std::string& url, const std::string& path)
{
    if (!owner || !IsSingleLine(url)) return false;   // no question asked, nothing sent
    if (Exists(path) &&
        MessageBoxA(owner, "The target file already exists. Do you want to overwrite it ?", "Overwrite",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    PartFile part(path);
    if (!part.IsOpen()) return false;
    OpenedUrl opened(url);
    if (!opened.request || !AnswersWithContent(opened.request.Get())) return false;
    const long long total = ContentLength(opened.request.Get());
    if (total < 0) return false;

    ProgressWindow progress(total);
    std::vector<char> block(BlockSize);
    long long received = 0;
    for (DWORD read = 0;;) {
        if (!ReadBlock(opened.request.Get(), block, read) || EscapeIsDown()) return false;
        if (read == 0) break;
        if (!part.Write(block.data(), read)) return false;
        received += read;
        progress.Show(received, total);
    }
    // A connection that ends early gives a short file, which must not pass for the resource.
    return received == total && part.ReplaceTarget();
}
