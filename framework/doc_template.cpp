/*
 * Joins one document to one frame and carries out the commands that replace the document's
 * contents. Start-up creates the frame, takes a file from the command line and ends in NewDocument
 * or OpenDocumentFile, the same two methods the menu commands reach. Both ask about unsaved
 * changes first, then let the document load or empty itself, and tell the view last, when the path
 * and the modified flag are settled. The document and the frame are held by reference and must
 * outlive the template.
 */
#include "framework/doc_template.h"

#include "framework/common_dialogs.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/text.h"
#include "framework/view.h"

namespace {

// The next token of a command line from position: quoted (quotes dropped) or up to a blank.
std::string NextToken(const std::string& line, size_t& position)
{
    while (position < line.size() && (line[position] == ' ' || line[position] == '\t')) ++position;
    std::string token;
    bool quoted = false;
    for (; position < line.size(); ++position) {
        char c = line[position];
        // Quotes only switch the mode and may stand inside a token: a"b c"d gives ab cd. A quote
        // left open runs to the end of the line.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) break;
        token += c;
    }
    return token;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH * 2] = "";
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // When the buffer is too small the function returns the size it needs, which is not below
    // sizeof full; in that case, as on failure, the path is used as given.
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CDocument& document, CFrameWindow& frame)
    : resourceId_(resourceId), document_(document), frame_(frame)
{
    std::string text = LoadResourceString(resourceId);
    size_t start = 0;
    for (auto& field : fields_) {
        // A start equal to the size still yields one empty field, as after a closing line feed;
        // size + 1 marks the end. "Prog\n\nDoc" fills the first three fields with "Prog", "" and
        // "Doc" and leaves the rest empty.
        if (start > text.size()) break;
        size_t feed = text.find('\n', start);
        field = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        start = feed == std::string::npos ? text.size() + 1 : feed + 1;
    }
    document_.template_ = this;
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may have been handed to another template since; that link must stay.
    if (document_.template_ == this) document_.template_ = nullptr;
}

bool CSingleDocTemplate::CreateFrame(DWORD style)
{
    // An existing frame window is kept, so a further call only joins the parts again.
    if (!frame_.GetHwnd() && !frame_.LoadFrame(resourceId_, style)) return false;
    if (!fields_[AppName].empty()) frame_.SetAppName(fields_[AppName]);
    frame_.SetDocument(&document_);
    return true;
}

std::string CSingleDocTemplate::FileArgument(const std::string& commandLine)
{
    size_t position = 0;
    NextToken(commandLine, position);  // the program's own path
    while (position < commandLine.size()) {
        // For "C:\My Prog\p.exe" /n "C:\a b.txt" the first call drops the program, /n is skipped
        // as a switch and C:\a b.txt is returned. Quotes are gone before the test, so a quoted
        // "-x" counts as a switch too.
        std::string token = NextToken(commandLine, position);
        if (!token.empty() && token[0] != '/' && token[0] != '-') return token;
    }
    return {};
}

// The frame comes first so that the view exists when the document is loaded, and it is shown last,
// with its contents in place. If the document fails, the frame is destroyed again.
bool CSingleDocTemplate::ProcessShellCommand(const std::string& commandLine, int showCommand)
{
    if (!CreateFrame()) return false;
    std::string file = FileArgument(commandLine);
    bool opened = file.empty() ? NewDocument() : OpenDocumentFile(file);
    if (!opened) {
        frame_.Destroy();
        return false;
    }
    ShowWindow(frame_.GetHwnd(), showCommand);
    UpdateWindow(frame_.GetHwnd());
    return true;
}

bool CSingleDocTemplate::NewDocument()
{
    if (frame_.GetHwnd() && !document_.SaveModified()) return false;
    // The base OnNewDocument empties the path; a document that gives its new contents a file
    // of their own (a new project saved at once) keeps that path.
    if (!document_.OnNewDocument()) return false;
    document_.SetModified(false);
    if (CView* view = frame_.View()) view->OnInitialUpdate();
    return true;
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& path)
{
    std::string full = FullPath(path);
    // Full paths are compared without regard to case. An empty path belongs to a document without
    // a file and is not compared. A match does not read the file again, even if the document was
    // changed.
    if (!document_.PathName().empty() && EqualNoCase(document_.PathName(), full)) {
        SetForegroundWindow(frame_.GetHwnd());
        return true;
    }
    if (frame_.GetHwnd() && !document_.SaveModified()) return false;
    bool wasModified = document_.IsModified();
    // Cleared so that the flag can serve as a signal: if the reading fails and the flag is set
    // again, the old contents were touched.
    document_.SetModified(false);
    if (!document_.OnOpenDocument(full)) {
        if (!document_.IsModified()) {
            document_.SetModified(wasModified);  // the reading left the old contents alone
        } else if (document_.OnNewDocument()) {  // it spoilt them: start afresh
            document_.SetPathName("");
            document_.SetModified(false);
            if (CView* view = frame_.View()) view->OnInitialUpdate();
        }
        return false;
    }
    Opened(full);
    return true;
}

// Runs after a successful reading, so a file that fails to open does not enter the recent list.
void CSingleDocTemplate::Opened(const std::string& path)
{
    document_.SetPathName(path);
    document_.SetModified(false);
    recent_.Add(path);
    if (CView* view = frame_.View()) view->OnInitialUpdate();
}

// A filter set by SetFilter replaces the whole text. Otherwise the fields "Text Files (*.txt)" and
// ".txt" give "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"; if either is empty, just the last
// type remains.
std::string CSingleDocTemplate::Filter() const
{
    if (!filter_.empty()) return filter_;
    std::string filter;
    if (!fields_[FilterName].empty() && !fields_[FilterExt].empty())
        filter = fields_[FilterName] + "|*" + fields_[FilterExt] + "|";
    return filter + "All Files (*.*)|*.*||";
}

bool CSingleDocTemplate::ChooseFileToOpen(std::string& path) const
{
    FileDialogOptions options;
    options.owner = frame_.GetHwnd();
    options.filter = Filter();
    options.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    std::vector<std::string> paths;
    if (!ChooseFilesToOpen(options, paths) || paths.empty()) return false;
    path = paths.front();
    return true;
}

bool CSingleDocTemplate::ChooseFileToSave(const std::string& suggested, std::string& path) const
{
    FileDialogOptions options;
    options.owner = frame_.GetHwnd();
    options.filter = Filter();
    options.initialName = suggested;
    const std::string& extension = fields_[FilterExt];
    // The dot is dropped, ".txt" becoming "txt"; an empty field or a lone dot sets no default.
    if (extension.size() > 1) options.defaultExtension = extension.substr(1);
    options.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    std::vector<std::string> paths;
    if (!ChooseFilesToSave(options, paths) || paths.empty()) return false;
    path = paths.front();
    return true;
}

// The result says whether the command belongs to the template, not whether it succeeded: a
// cancelled Open also returns true.
bool CSingleDocTemplate::OnCommand(UINT id)
{
    if (id == cmd::FileNew) {
        NewDocument();
        return true;
    }
    if (id == cmd::FileOpen) {
        std::string path;
        if (ChooseFileToOpen(path)) OpenDocumentFile(path);
        return true;
    }
    if (id < cmd::FileRecentFirst || id > cmd::FileRecentLast) return false;
    size_t index = id - cmd::FileRecentFirst;
    if (index >= recent_.Paths().size()) return true;
    // A copy, because a successful opening changes the list through recent_.Add. After a failure
    // nothing was added, so index still names the same entry for Remove.
    std::string path = recent_.Paths()[index];
    // A file that is gone leaves the list (its failure was reported by the document).
    if (!OpenDocumentFile(path) && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        recent_.Remove(index);
    return true;
}

bool CSingleDocTemplate::OnUpdateCommand(CCommandState& state)
{
    if (state.id < cmd::FileRecentFirst || state.id > cmd::FileRecentLast) return false;
    // The first id fills in the whole list at once; the other ids of the range are just reported
    // as handled.
    if (state.id == cmd::FileRecentFirst && state.menu) recent_.UpdateMenu(state.menu, state.index);
    return true;
}
