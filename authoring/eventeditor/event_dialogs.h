// Three small dialogs around events and the project: the Debug Mode of one event, the Print and
// Save Event page (the event's lines as an HTML page in the web browser, printed through its
// preview or saved as a file) and the Application Comment, a rich-text note kept beside the
// project file under its title with ".rtf".
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/dialog.h"

class CWebBrowserHost;
class RuntimeEngine;
struct EventRecord;

class CDebugModeDlg : public CDialogBox {
public:
    explicit CDebugModeDlg(EventRecord& event);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    EventRecord* m_pEvent;
};

class CPrintEventDlg : public CDialogBox {
public:
    CPrintEventDlg(RuntimeEngine& project, int dialogId, int objectId, int event);
    ~CPrintEventDlg() override;

    // The whole page as it is shown and saved.
    std::string Page() const;
    // The page written to the file; false, with a message, when it could not be.
    bool SaveTo(const std::string& path);
    const std::string& TempFile() const { return m_strTempFile; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void OnSave();

    std::unique_ptr<CWebBrowserHost> m_browser;
    std::string m_strTempFile;
    std::string m_strHtml;
};

class CCommentDlg : public CDialogBox {
public:
    explicit CCommentDlg(const RuntimeEngine& project);
    // The comment file of the project: its folder, its file's title and ".rtf".
    static std::string CommentPath(const RuntimeEngine& project);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const RuntimeEngine& m_project;
};
