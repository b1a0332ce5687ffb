// The document of the authoring program. It holds no project data: New, Open and Save work on
// the application's project engine, and Undo and Select All go to the editor of the current
// view mode. Copy, Cut and Paste are routed here for the editors' clipboard.
#pragma once
#include <memory>
#include <string>

#include "framework/document.h"

class CZtxApp;
class RuntimeEngine;

class CZtxDoc : public CDocument {
public:
    CZtxDoc();
    ~CZtxDoc() override;

    // New asks for a template and where to save the new project, then makes it. Like Open it
    // takes the new project only once it is whole: cancelling either question, a template
    // whose project file does not read (said in a box), or a folder or file that cannot be
    // written leaves the open project, its file name and its editors as they were. The empty
    // document made while the program starts asks nothing.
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
    // The new project in an engine apart: the built-in "Default" project, or the one the
    // template folder brings (empty when it holds no project file); null when the template's
    // project file did not read, after saying so.
    std::unique_ptr<RuntimeEngine> StartNewProject(const std::string& choice);
    // Writes the new project where the author chose, in a folder made for it, with the
    // default icon and setup picture or the template's files beside it; false after a box.
    bool SaveNewProject(RuntimeEngine& made, const std::string& choice, const std::string& projectPath);
    // The project file read apart from the open project; null once the author has been told
    // why not. A failure key names the box that then follows (in place of the one that names
    // a file that is no project); without it, only the reader's own box tells of a file it
    // gave up on.
    std::unique_ptr<RuntimeEngine> ReadProjectApart(const std::string& path, const char* failure);
    // Makes the project read or made apart the open one; the old project goes with that engine.
    void TakeProject(std::unique_ptr<RuntimeEngine> project);
    void OnEditUndo();
    void OnEditSelectAll();

    CZtxApp* m_pApp;
};
