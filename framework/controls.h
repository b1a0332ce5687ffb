// The standard and common controls: each wrapper creates its control's window class (or takes
// over an existing control) and reads texts and items back without buffer handling at the call
// site. Everything else is the control's own messages, sent to GetHwnd().
#pragma once
#include "framework/window.h"

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <utility>

// Registers the common control classes with the system (once per process).
void InitCommonControlClasses();

// An item's text by the control's messages for its length and its text (LB_GETTEXTLEN and
// LB_GETTEXT, CB_GETLBTEXTLEN and CB_GETLBTEXT); empty for an index the control does not know.
std::string ItemTextOf(HWND control, UINT lengthMessage, UINT textMessage, int index);

// A child control of a fixed window class.
class CControl : public CWindow {
public:
    bool Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, int id,
                DWORD exStyle = 0);
    const char* ClassName() const { return className_; }

protected:
    explicit CControl(const char* className) : className_(className) {}

private:
    const char* className_;
};

class CButtonControl : public CControl {
public:
    CButtonControl() : CControl("BUTTON") {}
};

class CStaticControl : public CControl {
public:
    CStaticControl() : CControl("STATIC") {}
};

class CEditControl : public CControl {
public:
    CEditControl() : CControl("EDIT") {}
    // A line of a multi-line edit without its line break; empty past the last line.
    std::string GetLine(int line) const;
};

class CListBoxControl : public CControl {
public:
    CListBoxControl() : CControl("LISTBOX") {}
    // The item's text; empty for an index out of range.
    std::string GetString(int index) const;
};

class CComboBoxControl : public CControl {
public:
    CComboBoxControl() : CControl("COMBOBOX") {}
    // The text of an item of the list; empty for an index out of range.
    std::string GetString(int index) const;
};

class CScrollBarControl : public CControl {
public:
    CScrollBarControl() : CControl("SCROLLBAR") {}
};

class CListViewControl : public CControl {
public:
    CListViewControl() : CControl(WC_LISTVIEWA) {}
    int InsertColumn(int index, const std::string& heading, int width, int format = LVCFMT_LEFT);
    // Returns the new item's index, -1 on failure.
    int InsertItem(int index, const std::string& text, int image = -1);
    bool SetItemText(int item, int subItem, const std::string& text);
    std::string GetItemText(int item, int subItem) const;
};

class CTreeViewControl : public CControl {
public:
    CTreeViewControl() : CControl(WC_TREEVIEWA) {}
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST, int image = -1, int selectedImage = -1,
                         LPARAM data = 0);
    std::string GetItemText(HTREEITEM item) const;
    LPARAM GetItemData(HTREEITEM item) const;
};

class CTabControl : public CControl {
public:
    CTabControl() : CControl(WC_TABCONTROLA) {}
    // Returns the new tab's index, -1 on failure.
    int InsertTab(int index, const std::string& text, int image = -1);
    std::string GetTabText(int index) const;
};

class CSliderControl : public CControl {
public:
    CSliderControl() : CControl(TRACKBAR_CLASSA) {}
};

class CProgressControl : public CControl {
public:
    CProgressControl() : CControl(PROGRESS_CLASSA) {}
};

// A tooltip pop-up owned by a window. Tools are identified by their window and shown for the
// mouse messages relayed to the tooltip (RelayEvent) from the message loop.
class CToolTipControl : public CControl {
public:
    CToolTipControl() : CControl(TOOLTIPS_CLASSA) {}
    bool Create(HWND owner, DWORD style = 0);
    // A tool covering the whole of a window, with the text shown for it.
    bool AddTool(HWND tool, const std::string& text);
    void RemoveTool(HWND tool);
    void UpdateTipText(HWND tool, const std::string& text);
    // The tool's text, at most maxLength characters; empty for a window without a tool.
    std::string GetText(HWND tool, int maxLength) const;
    void RelayEvent(MSG& message) const;

private:
    // A window's tool, known by the window and its parent.
    static TTTOOLINFOA ToolOf(HWND tool, const char* text);
};

// The rich edit control (version 2, ANSI).
class CRichEditControl : public CControl {
public:
    CRichEditControl() : CControl("RichEdit20A") {}
    // Loads the rich edit library first.
    bool Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, int id,
                DWORD exStyle = 0);
};

// Loads the library of the rich edit classes ("RichEdit20A"; "RICHEDIT" of version 1 with
// version1); it stays loaded for the life of the process.
bool LoadRichEditLibrary(bool version1 = false);
// Replaces the contents (or the selection with SFF_SELECTION) of any rich edit control with a
// text or RTF stream (format SF_TEXT or SF_RTF, with flags); true when the control took it.
bool StreamInRichEdit(HWND richEdit, const std::string& data, UINT format);
// The contents as a text or RTF stream.
std::string StreamOutRichEdit(HWND richEdit, UINT format);

// Owns an image list and destroys it.
class CImageListHandle {
public:
    CImageListHandle() = default;
    explicit CImageListHandle(HIMAGELIST list) : list_(list) {}
    ~CImageListHandle() { Reset(); }
    CImageListHandle(CImageListHandle&& other) noexcept : list_(other.Release()) {}
    CImageListHandle& operator=(CImageListHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    CImageListHandle(const CImageListHandle&) = delete;
    CImageListHandle& operator=(const CImageListHandle&) = delete;

    bool Create(int width, int height, UINT flags, int initial, int grow);
    // Appends the images of a bitmap resource of this program; false when it does not load.
    bool AddBitmap(UINT resourceId);
    HIMAGELIST Get() const { return list_; }
    explicit operator bool() const { return list_ != nullptr; }
    void Reset(HIMAGELIST list = nullptr);
    HIMAGELIST Release() { return std::exchange(list_, nullptr); }

private:
    HIMAGELIST list_ = nullptr;
};
