// The document of a single-document program: its file path and title, the modified flag, and
// the save, save-as and "save changes?" steps. The program derives from it and overrides the
// hooks that read and write its data; the single-document template (doc_template.h) calls them
// for New, Open and the recent files, the document itself handles Save and Save As.
//
//     class CMyDoc : public CDocument {
//         bool OnNewDocument() override;                    // base first, then empty data
//         bool OnOpenDocument(const std::string& path) override;   // read; report own errors
//         bool OnSaveDocument(const std::string& path) override;   // write; report own errors
//     };
//
// Editors call SetModified(true); the frame's title is "<file title> - <application>".
#pragma once
#include "framework/command.h"

#include <string>

class CSingleDocTemplate;

class CDocument : public CCommandTarget {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The hooks. The base versions clear the modified flag and return true; a derived version
    // returns false when it failed, after telling the user why.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    // The document is going away (the frame closes).
    virtual void OnCloseDocument() {}

    virtual bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }

    const std::string& PathName() const { return path_; }
    // The path (a full path, or empty for a new document); the title follows it, the frame's
    // title follows the title.
    void SetPathName(const std::string& path);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // When modified, asks SaveChangesQuestion with Yes, No and Cancel; Yes saves. False when
    // the user cancelled or the save failed: whatever was going to happen must not.
    virtual bool SaveModified();
    // "Save changes to <title>?" and the title of a document without a file; a program in
    // another language gives its own.
    virtual std::string SaveChangesQuestion() const { return "Save changes to " + title_ + "?"; }
    virtual std::string UntitledTitle() const { return "Untitled"; }
    // Saves to the path, or asks for one (the save dialog) when none is given; true when saved.
    bool DoSave(const std::string& path);
    // Save: to the document's own path, or as Save As when it has none.
    bool DoFileSave();

    // Save (cmd::FileSave) and Save As (cmd::FileSaveAs).
    bool OnCommand(UINT id) override;

    CSingleDocTemplate* Template() const { return template_; }

private:
    friend class CSingleDocTemplate;
    CSingleDocTemplate* template_ = nullptr;
    std::string path_;
    std::string title_;
    bool modified_ = false;
};
