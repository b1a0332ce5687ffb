// The two-column list of the property bar: a title and a value per row, and one in-place editor
// at a time over the value of the row clicked, chosen by the row's kind (the item data): a
// TRUE/FALSE list, a colour or font button with an "X" that clears it, an edit box, or a list
// of the row's choices. A value changed in an editor is written into the row and offered to the
// owner through the change callback; a refusal puts the previous value back. The control knows
// nothing of objects: its owner fills it and reads it back.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"

class CPropertyListCtrl;

// Keeps the columns fixed: a press on the header only closes the open editor.
class CPropertyHeader : public CWindow {
public:
    explicit CPropertyHeader(CPropertyListCtrl& list) : list_(list) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPropertyListCtrl& list_;
};

class CPropertyListCtrl : public CListViewControl {
public:
    // Called with the row whose value changed: 0 accepts it, anything else puts the old back.
    using ChangeCallback = int (*)(CPropertyListCtrl* list, int row);

    // Child ids of the editors.
    static constexpr int ButtonId = 1000;
    static constexpr int ClearButtonId = 1001;
    static constexpr int EditId = 1002;
    static constexpr int ListId = 1003;

    CPropertyListCtrl();
    ~CPropertyListCtrl() override;

    // A row at the end: its title, value and kind; a choice row (kind 5) lists choices.
    int AddRow(const std::string& title, const std::string& value, int kind,
               std::vector<std::string> choices = {});
    void DeleteAllRows();
    int RowCount() const;
    int RowKind(int row) const;
    // The value of the first row of exactly this title; "" when none.
    std::string GetValue(const std::string& title) const;
    void SetValue(const std::string& title, const std::string& value);
    virtual std::string GetCellText(int row, int column) const;

    // Closes the open editor (writing its value back when commit is set) and opens the editor
    // of row; -1 opens none.
    void OpenEditor(int row, bool commit);
    int OpenKind() const { return m_nOpenKind; }
    HWND Editor() const { return m_pEditor ? m_pEditor->GetHwnd() : nullptr; }

    ChangeCallback m_pfnChange = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Asks the owner; a refusal puts old back into the row.
    void OfferChange(int row, const std::string& old);
    void SetCellValue(int row, const std::string& value);
    // The value cell of a row, in client coordinates; false when the row has none.
    bool ValueCell(int row, RECT& cell) const;
    void OpenChoiceList(int row, const RECT& cell, const std::vector<std::string>& items, bool scroll);
    void OpenButtons(const RECT& cell, const char* text);
    void OpenEdit(int row, const RECT& cell);
    void OnButton();
    void OnClear();
    bool OnLButtonDown(POINT point);
    void SizeColumns();

    int m_nOpenKind = 0;
    int m_nOpenRow = -1;
    std::unique_ptr<CControl> m_pEditor;
    std::unique_ptr<CButtonControl> m_pClearButton;
    std::vector<std::vector<std::string>> m_arrChoices;   // by row
    std::unique_ptr<CPropertyHeader> m_pHeader;
};
