// The single-document template: one document shown in one frame, and the file commands that
// replace it (New, Open, the recent files). The program's application object owns the
// document and the frame (as members or otherwise) and hands them to a template in InitInstance:
//
//     template_ = std::make_unique<CSingleDocTemplate>(IDR_MAIN, document_, frame_);
//     SetDocTemplate(template_.get());                 // New, Open, recent files reach it
//     template_->RecentFiles().Read("Software\\Me\\Prog\\Recent File List");
//     return template_->ProcessShellCommand(GetCommandLineA(), ShowCommand());
//
// The template string (string resource resourceId) holds seven fields separated by line feeds:
// program name, document name, new-file name, filter name ("Text Files (*.txt)"), extension
// (".txt"), file type id and file type name. Empty fields are allowed; the program name is the
// frame's title after " - ".
#pragma once
#include "framework/command.h"
#include "framework/recent_files.h"

#include <string>

class CDocument;
class CFrameWindow;

class CSingleDocTemplate {
public:
    enum Field { AppName, DocName, FileNewName, FilterName, FilterExt, TypeId, TypeName };

    CSingleDocTemplate(UINT resourceId, CDocument& document, CFrameWindow& frame);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    const std::string& GetField(Field field) const { return fields_[field]; }
    CDocument& Document() const { return document_; }
    CFrameWindow& Frame() const { return frame_; }
    CRecentFileList& RecentFiles() { return recent_; }

    // Creates the frame (LoadFrame with the resource number) and joins document, frame and view.
    bool CreateFrame(DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    // Start-up: creates the frame when it does not exist, opens the file the command line names
    // (the first argument after the program's own path that is not a switch) or starts a new
    // document, and shows the frame. False when the frame or the document could not be made.
    bool ProcessShellCommand(const std::string& commandLine, int showCommand);

    // New: the save question, then a new document. False when cancelled or failed.
    bool NewDocument();
    // Open: the save question, then the file. A path that is already the document's only brings
    // the frame forward. On failure the document reported why; it keeps its old contents when
    // the reading left them untouched, and becomes a new document otherwise.
    bool OpenDocumentFile(const std::string& path);
    // The file dialogs with the template's filter: a file to open, a path to save to (initial:
    // the suggested name). False when cancelled.
    bool ChooseFileToOpen(std::string& path) const;
    bool ChooseFileToSave(const std::string& suggested, std::string& path) const;

    // New, Open and the recent files; the recent files' menu items.
    bool OnCommand(UINT id);
    bool OnUpdateCommand(CCommandState& state);

    // The file argument of a command line: the first token after the program's own path that
    // does not start with '/' or '-', without its quotes; empty when there is none.
    static std::string FileArgument(const std::string& commandLine);

    // The file types Open and Save As offer, in the form of FileDialogOptions::filter; by
    // default the resource's file type and "All Files (*.*)".
    void SetFilter(const std::string& filter) { filter_ = filter; }

private:
    std::string Filter() const;
    void Opened(const std::string& path);

    std::string fields_[7];
    std::string filter_;
    UINT resourceId_;
    CDocument& document_;
    CFrameWindow& frame_;
    CRecentFileList recent_;
};
