// Import Project: dialogs of another project file, with their objects and on request their
// event code, copied into the open project under fresh ids. The dialog lists the other
// project's dialogs with a status each; rows whose name the open project already uses must be
// deleted (Delete key) before OK is accepted.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "runtime/engine/runtime_engine.h"

class CZtxApp;

// One dialog of the other project as the list shows it.
struct ImportRow {
    std::string name;
    int objectCount = 0;   // the built-in objects included
    int id = 0;            // its id in the other project
    bool nameTaken = false;
};

std::vector<ImportRow> ImportRows(const RuntimeEngine& project, const RuntimeEngine& source);

// Appends a copy of each of the source's dialogs with these ids to the project, each under a
// fresh id; withCode false leaves every event of the copies without instruction lines. Calls
// between the imported dialogs follow them to their new ids, calls of a dialog left behind go to
// the open project's dialog of that name, and calls of one that has none here address no
// dialog. The new ids, in order.
std::vector<int> ImportDialogs(RuntimeEngine& project, const RuntimeEngine& source,
                               const std::vector<int>& sourceIds, bool withCode);

class CImportDlg : public CDialogBox {
public:
    CImportDlg(CZtxApp& app, const std::string& path);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND List() const { return Item(1057); }
    void OnListKeyDown(WORD key);
    std::string CellText(int row, int column) const;

    CZtxApp* m_pApp;
    RuntimeEngine* m_pProject;
    std::string m_strPath;
    RuntimeEngine m_engine;
    std::string m_strTaken;   // the status of a row whose name is used
};
