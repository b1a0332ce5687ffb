/*
 * Passes the selection on to the property bar, clearing the bar first when the dialog changes.
 */
#include "authoring/shell/selection_link.h"

#include "authoring/dialogeditor/property_bar.h"
#include "authoring/shell/ztx_app.h"

void SelectionLink::Attach(HWND view)
{
    m_pApp = &theApp;
    m_pProject = theApp.m_pProject.get();
    m_hView = view;
}

void SelectionLink::Select(int dialogId, int objectId)
{
    CPropertyBar* bar = m_pApp ? m_pApp->m_pPropertyBar : nullptr;
    if (dialogId != m_nDialogId && bar && bar->ShownObject()) bar->ClearObject(true);
    m_nDialogId = dialogId;
    m_nObjectId = objectId;
    // The ids are kept even when no object is found; only this flag tells whether they name an
    // existing one.
    m_bValid = false;
    if (dialogId == -1 || !m_pProject) return;
    ObjectRecord* object = m_pProject->FindObjectInDialog(dialogId, objectId);
    if (!object) return;
    if (bar) bar->FillPropertyGrid(dialogId, object);
    m_bValid = true;
}
