// The link of the project tree's objects pane: the one object selected there is shown in the
// property bar (view mode 3; the view then shows only its background).
#pragma once
#include <windows.h>

class CZtxApp;
class RuntimeEngine;

class SelectionLink {
public:
    // Once the view exists: the application, its project engine and the view.
    void Attach(HWND view);
    // Shows the object (dialog id, object id) in the property bar; -1 as dialog shows none.
    void Select(int dialogId, int objectId);
    bool IsValid() const { return m_bValid; }
    int DialogId() const { return m_nDialogId; }
    int ObjectId() const { return m_nObjectId; }

private:
    CZtxApp* m_pApp = nullptr;
    RuntimeEngine* m_pProject = nullptr;
    HWND m_hView = nullptr;
    int m_nDialogId = 0;
    int m_nObjectId = 0;
    bool m_bValid = false;
};
