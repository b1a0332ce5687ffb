// The property bar: the docking bar on the right of the main frame that shows and edits the
// properties of one object. The main frame attaches it to the application, creates it, gives it
// its column titles from the language table and clears it when the frame goes; what it shows
// and how a change is written back go into this class and its files.
#pragma once
#include <windows.h>

#include <array>
#include <string>

#include "framework/sizing_bar.h"

class CZtxApp;
class CDialogEditor;
class RuntimeEngine;
struct ObjectRecord;

class CPropertyBar : public CSizingBar {
public:
    // Before the window is created: the application, its dialog editor and project engine.
    void Attach(CZtxApp& app);
    // Column 0 (titles) or 1 (values); at most 63 characters are used.
    void SetColumnTitle(int column, const std::string& title);
    const std::string& ColumnTitle(int column) const { return m_strColumn[column & 1]; }
    // Drops the object shown, first writing its open edit back when commit is set; false when
    // nothing was shown.
    bool ClearObject(bool commit);
    // Shows the object (of the dialog with this id), dropping the one shown before.
    void FillPropertyGrid(int dialogId, ObjectRecord* object);
    // The object shown, or null.
    ObjectRecord* ShownObject() const { return m_pObject; }
    // Closes the open in-place edit of a row, writing it back.
    void CommitOpenEdit();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CZtxApp* m_pApp = nullptr;
    CDialogEditor* m_pDialogEditor = nullptr;
    RuntimeEngine* m_pProject = nullptr;
    int m_nDialogId = -1;
    ObjectRecord* m_pObject = nullptr;
    std::array<std::string, 2> m_strColumn;
    bool m_bCreated = false;
};
