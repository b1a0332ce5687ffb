// The property bar: the docking bar on the right of the main frame that shows and edits the
// properties of one object (a control, a non-visual object or a dialog's own object) as rows of
// a property list. Each change the author makes is written into the object's record at once;
// the dialog editor's preview, the project tree and the undo step follow it.
//
// The main frame attaches it to the application, creates it, gives it its column titles and
// clears it when the frame goes; the dialog editor and the project tree give it its object.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "authoring/dialogeditor/property_list_ctrl.h"
#include "authoring/dialogeditor/property_rows.h"
#include "framework/gdi.h"
#include "framework/sizing_bar.h"

class CZtxApp;
class CDialogEditor;
class RuntimeEngine;
struct ObjectRecord;

class CPropertyBar : public CSizingBar {
public:
    static constexpr UINT ListId = 2005;

    // Before the window is created: the application, its dialog editor and project engine.
    void Attach(CZtxApp& app);
    // Column 0 (titles) or 1 (values); at most 63 characters are used.
    void SetColumnTitle(int column, const std::string& title);
    const std::string& ColumnTitle(int column) const { return m_strColumn[column & 1]; }
    // Drops the object shown, first writing back what the author changed when commit is set;
    // false when nothing was shown.
    bool ClearObject(bool commit);
    // Shows the object (of the dialog with this id), dropping the one shown before.
    void FillPropertyGrid(int dialogId, ObjectRecord* object);
    // The object shown, or null.
    ObjectRecord* ShownObject() const { return m_pObject; }
    // Closes the open in-place edit of a row, writing it back.
    void CommitOpenEdit();
    // Writes the rows the author changed into the shown object; false when nothing is shown or
    // the new name is refused (the record is then unchanged).
    bool ApplyPropertyChange();
    CPropertyListCtrl& List() { return m_list; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int OnRowChanged(CPropertyListCtrl* list, int row);
    bool OnCreate();
    void RefreshObject(bool nameChanged);
    void RenameTreeItem();
    // The rows "Width" and "Height" take the record's size (a self-sizing picture's).
    void ShowRecordSize();
    void ApplyColumnTitles();

    CZtxApp* m_pApp = nullptr;
    CDialogEditor* m_pDialogEditor = nullptr;
    RuntimeEngine* m_pProject = nullptr;
    int m_nDialogId = -1;
    ObjectRecord* m_pObject = nullptr;
    CFontHandle m_ownFont;   // only when the stock font is missing
    CPropertyListCtrl m_list;
    std::vector<PropertyRow> m_rows;   // the rows as last shown or written back
    std::string m_strColumn[2] = {"Property Title", "Property Value"};
    bool m_bCreated = false;
};
