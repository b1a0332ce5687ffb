#include "authoring/eventeditor/event_editor.h"

void CEventEditor::SelectEvent(int dialogId, int objectId, int event)
{
    m_nDialogId = dialogId;
    m_nObjectId = objectId;
    m_nEvent = dialogId < 0 || objectId < 0 ? -1 : event;
}

void CEventEditor::OnPopupCommand(UINT) {}
void CEventEditor::ShowPopupMenu(POINT) {}
void CEventEditor::Undo() {}
void CEventEditor::SelectAll() {}
void CEventEditor::Print(HDC) {}
