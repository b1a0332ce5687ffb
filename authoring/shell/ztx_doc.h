// The document of the authoring program. It holds no project data: New, Open and Save work on
// the application's project engine, and Undo and Select All go to the editor of the current
// view mode. Copy, Cut and Paste are routed here for the editors' clipboard.
#pragma once
#include <string>

#include "framework/document.h"

class CZtxApp;

class CZtxDoc : public CDocument {
public:
    CZtxDoc();
    ~CZtxDoc() override;

    // New asks for a template and where to save the new project, then makes it; cancelling
    // either question leaves the open project as it was. The empty document made while the
    // program starts asks nothing.
    bool OnNewDocument() override;
    // Open reads the file into a project of its own and takes it only once it was read whole:
    // a file that is no project, or one that fails on the way, leaves the open project, its
    // file name and its editors as they were.
    bool OnOpenDocument(const std::string& path) override;
    // The modified flag is cleared only when the save succeeded.
    bool OnSaveDocument(const std::string& path) override;
    // Only an open project (one with a file) can hold changes.
    bool IsModified() const override;
    // A value still being typed into the property bar counts as a change.
    bool SaveModified() override;
    std::string SaveChangesQuestion() const override;
    std::string UntitledTitle() const override;

    bool OnCommand(UINT id) override;

private:
    bool MakeNewProject(const std::string& choice, const std::string& projectPath);
    void OnEditUndo();
    void OnEditSelectAll();

    CZtxApp* m_pApp;
};
