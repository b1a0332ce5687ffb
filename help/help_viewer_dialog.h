// The help viewer's window: the contents tree on the left, the pages in a web browser control
// on the right, a search box with its GO button above them and a splitter between tree and
// pages. Selecting an entry shows its page; a link followed inside a page moves the selection
// to that page's entry; the search steps through the pages in tree order.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "help/help_contents.h"
#include "help/help_resource_ids.h"
#include "runtime/services/activex_views.h"

class CHelpViewerDlg : public CDialogBox {
public:
    // helpBase: the folder that holds the language folders, ending in a backslash; topic: the
    // link of the entry to select at the start (empty for the first page).
    CHelpViewerDlg(const std::string& helpBase, const std::string& topic);
    ~CHelpViewerDlg() override;

    // The language folder in use, ending in a backslash.
    const std::string& HelpFolder() const { return m_strHelpFolder; }
    // The page view; null when the browser control could not be made.
    CWebBrowserHost* Browser() { return m_browser.IsBound() ? &m_browser : nullptr; }

    // Rebuilds the tree from the language folder's contents file; false when it cannot be read.
    bool LoadContents();
    // Selects the first entry (after the first top-level one, in pre-order) with this link.
    void SelectItemByLink(const std::string& link);
    // Searches the pages after the selected entry's for the search box's text; wraps around.
    void Search();
    // The item after this one in pre-order; null after the last.
    HTREEITEM GetNextItemPreorder(HTREEITEM item) const;
    // The link of an item of the tree; "" for none.
    std::string LinkOf(HTREEITEM item) const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND Tree() const { return Item(IDC_HELP_TREE); }

    void CreateBrowser();
    void ApplyLanguage();
    void OnSelChangedTree();
    void OnBrowserClicked(POINT screen);
    void OnTimer();
    void SelectShownPage();
    void OnPrint();
    void OnSize(int width, int height);
    bool OnSetCursor();
    void OnLButtonDown(POINT point);
    void OnSplitterDrag(POINT point);
    void ShowAbout();

    // The splitter: the band between the tree and the pages, within the tree's height.
    bool InSplitter(POINT client) const;
    RECT ChildRect(int id) const;
    void MoveChild(int id, const RECT& rect);

    std::string m_strHelpBase;
    std::string m_strHelpFolder;
    std::string m_strTopic;
    HICON m_hIcon;
    HIMAGELIST m_imageList = nullptr;
    CWebBrowserHost m_browser;
    std::vector<std::string> m_links;  // item data: an index into this list
    SIZE m_minSize{250, 250};
    SIZE m_lastClient{0, 0};
    bool m_bClicked = false;           // a press in the page waits for its button to come up
    bool m_bDragging = false;
    int m_dragX = 0;
};
