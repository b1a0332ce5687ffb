// Sub Application Properties: which functions a project built as a sub-application exports,
// and for each the dialog function it calls, its return kind and its parameters. The dialog
// edits a working copy of the project's export lists and writes it back on OK only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"

class CZtxApp;
class RuntimeEngine;

// The project's export lists, one entry per exported function.
struct ExportTable {
    std::vector<std::string> names;
    std::vector<std::string> targets;        // dialog name ":" function name, or "None"
    std::vector<std::string> returnKinds;    // "None", "Number" or "String"
    std::vector<std::vector<std::string>> parameters;   // name 0xA4 kind

    static ExportTable Of(const RuntimeEngine& project);
    void StoreIn(RuntimeEngine& project) const;
    // A name that can be exported: an identifier not listed yet (skip: the entry being renamed).
    bool Accepts(const std::string& name, int skip = -1) const;
    void Add(const std::string& name, const std::string& target);
    void Remove(int index);
};

// The dialog functions an export can call: "dialog:function" for every named function slot of
// every dialog, then "None".
std::vector<std::string> ExportTargetChoices(const RuntimeEngine& project);

// The word the interface language shows for a stored kind ("None", "Number", "String"); an
// unknown kind shows as it is.
std::string ExportKindShown(const std::string& kind);

// A parameter entry and its two parts.
std::string ExportParameter(const std::string& name, const std::string& kind);
std::string ExportParameterName(const std::string& entry);
std::string ExportParameterKind(const std::string& entry);

class CSubApplicationDlg : public CDialogBox {
public:
    explicit CSubApplicationDlg(CZtxApp& app);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int GetSelectedItem(HWND list);
    int SelectedFunction() const;
    int SelectedParameter() const;
    void UpdateControls();
    void OnAddFunction();
    void OnRemoveFunction();
    void OnAddParameter();
    void OnRemoveParameter();
    void OnStringCheck();
    void OnChoiceChange(int comboId);
    void OnFunctionChanged();
    bool OnLabelEdited(int listId, const char* text);
    void AddParameterRow(const std::string& entry);

    RuntimeEngine* m_pProject;
    ExportTable m_exports;
};
