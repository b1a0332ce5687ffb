#include "authoring/dialogeditor/property_bar.h"

#include "authoring/shell/ztx_app.h"

void CPropertyBar::Attach(CZtxApp& app)
{
    m_pApp = &app;
    m_pDialogEditor = app.m_pDialogEditor.get();
    m_pProject = app.m_pProject.get();
}

void CPropertyBar::SetColumnTitle(int column, const std::string& title)
{
    m_strColumn[column & 1] = title.substr(0, 63);
}

bool CPropertyBar::ClearObject(bool)
{
    if (!m_bCreated || !m_pObject) return false;
    m_pObject = nullptr;
    m_nDialogId = -1;
    return true;
}

void CPropertyBar::FillPropertyGrid(int dialogId, ObjectRecord* object)
{
    if (!m_bCreated || !object) return;
    ClearObject(true);
    m_nDialogId = dialogId;
    m_pObject = object;
}

void CPropertyBar::CommitOpenEdit() {}

LRESULT CPropertyBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        if (CSizingBar::WindowProc(message, wParam, lParam) == -1) return -1;
        m_bCreated = true;
        return 0;
    }
    if (message == WM_DESTROY) m_bCreated = false;
    return CSizingBar::WindowProc(message, wParam, lParam);
}
